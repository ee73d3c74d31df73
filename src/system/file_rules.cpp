/*
 * Judges a file name by its text, then by what the host has under it. The syntax check builds at
 * most one message, which its public wrapper writes to the console. The printer probe opens the
 * device without blocking and spends one time allowance over all its writes, so a stuck printer
 * cannot hold up the program indefinitely. Nothing is remembered between calls.
 */
#include "system/file_rules.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "system/device_names.h"
#include "system/text.h"

namespace vorantik {
namespace {

constexpr char kNoFileName[] = "NO FILENAME";
constexpr char kCharacter[] = "CHARACTER ";
constexpr char kNotAllowedIn[] = " NOT ALLOWED IN FILENAME ";
constexpr char kExtensionTooLong[] = "EXTENSION MUST NOT EXCEED THREE CHARACTERS";
constexpr char kFileName[] = "FILENAME ";
constexpr char kTooLong[] = " TOO LONG";
constexpr char kIllegal[] = " ILLEGAL";
constexpr char kNoWorkingDirectory[] = "CURRENT DIRECTORY NOT FOUND, GIVE THE FULL NAME (C:\\...)";

constexpr size_t kLongestName = 8;
constexpr size_t kLongestExtension = 3;
// The printable characters other than letters and digits that a file name may hold.
constexpr char kAllowedPunctuation[] = "!#$%&'()-.:@\\_`{}~";

constexpr char kProbeLine[] = "    \r";
constexpr int kProbeLines = 5;
constexpr std::chrono::milliseconds kProbeTimeLimit{1000};
// Without this pause, a device that polls as writable but answers EAGAIN would keep the write loop
// spinning until the deadline.
constexpr int kBusyDeviceRetryMilliseconds = 10;

bool IsAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsFileNameCharacter(unsigned char c) {
  // This test must come before strchr, which would match a NUL byte with the end of the list and
  // so allow it.
  if (c < 32 || c == 255) return false;
  if (c >= 128) return true;
  return IsAsciiLetterOrDigit(c) || std::strchr(kAllowedPunctuation, c) != nullptr;
}

// Position (0-based) of the first character that a file name may not hold, or npos.
size_t FirstForbiddenCharacter(std::string_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    if (!IsFileNameCharacter(static_cast<unsigned char>(name[i]))) return i;
  }
  return std::string_view::npos;
}

// The message for the first rule the name breaks, or empty when it breaks none.
std::string FileNameFault(std::string_view name) {
  // "C:\DATA\A.TXT" leaves "A.TXT"; "C:" leaves nothing and gets the message for a missing name.
  const size_t separator = name.find_last_of("\\:");
  const std::string_view file =
      separator == std::string_view::npos ? name : name.substr(separator + 1);
  if (file.empty()) return kNoFileName;
  // The whole name is scanned, directories included, whereas the length rules below look only at
  // the last component.
  const size_t forbidden = FirstForbiddenCharacter(name);
  if (forbidden != std::string_view::npos) {
    return kCharacter + std::string(1, name[forbidden]) + kNotAllowedIn + std::string(name);
  }
  // The last dot divides the name: "A.B.TXT" has the extension "TXT" and the three-character name
  // "A.B". In "REPORT.TEXT" the dot is at 6, so 11 - 6 - 1 = 4 characters follow it, one too many.
  const size_t dot = file.rfind('.');
  const bool has_extension = dot != std::string_view::npos;
  if (has_extension && file.size() - dot - 1 > kLongestExtension) return kExtensionTooLong;
  if ((has_extension ? dot : file.size()) > kLongestName) {
    return kFileName + std::string(name) + kTooLong;
  }
  if (name == "." || name == ".." || LowerCaseAscii(name) == "clock$") {
    return kFileName + std::string(name) + kIllegal;
  }
  return {};
}

using ProbeClock = std::chrono::steady_clock;

int MillisecondsLeft(ProbeClock::time_point deadline) {
  using std::chrono::milliseconds;
  const milliseconds left = std::chrono::duration_cast<milliseconds>(deadline - ProbeClock::now());
  // Never negative, because poll takes a negative timeout as no limit at all. Less than a whole
  // millisecond left counts as none.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Writes all bytes to the non-blocking descriptor, waiting for it while the deadline
// allows. False on a write error, a hang-up or the deadline.
bool WriteBeforeDeadline(int fd, std::string_view bytes, ProbeClock::time_point deadline) {
  while (!bytes.empty()) {
    // The wait is worked out anew on each pass, so partial writes and interrupting signals do not
    // extend the deadline.
    const int wait = MillisecondsLeft(deadline);
    if (wait == 0) return false;
    pollfd device{fd, POLLOUT, 0};
    const int ready = poll(&device, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    // A result of 0 means that the time ran out. The error flags are checked as well, since poll
    // can return a positive count for them alone.
    if (ready <= 0 || (device.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      // A device may take only part: after 2 of 5 bytes, the next pass offers the remaining 3.
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      // Some devices report writable and then refuse; give them a moment.
      poll(nullptr, 0, kBusyDeviceRetryMilliseconds);
    } else if (!(written < 0 && errno == EINTR)) {
      // A write that takes zero bytes also ends here, as a failure.
      return false;
    }
  }
  return true;
}

}  // namespace

bool CheckFileName(Console& console, std::string_view name) {
  const std::string fault = FileNameFault(name);
  if (fault.empty()) return true;
  console.WriteLine(fault);
  return false;
}

bool CheckWorkingDirectory(Console& console, const DosFileSystem& files, std::string_view name) {
  if (files.CanResolve(name)) return true;
  console.WriteLine(kNoWorkingDirectory);
  return false;
}

bool DeviceAcceptsPrinterProbe(const std::string& host_path) {
  // O_NONBLOCK keeps the open and the writes from hanging on a stuck device, and O_NOCTTY keeps a
  // terminal device from becoming the controlling terminal.
  const int fd = open(host_path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  // Set once for all the lines; a deadline set inside the loop would allow each line its own
  // second.
  const ProbeClock::time_point deadline = ProbeClock::now() + kProbeTimeLimit;
  bool accepted = true;
  for (int line = 0; line < kProbeLines && accepted; ++line) {
    accepted = WriteBeforeDeadline(fd, kProbeLine, deadline);
  }
  close(fd);
  return accepted;
}

bool PrinterReady(const DosFileSystem& files, std::string_view name) {
  if (!IsPrinterName(name)) return true;
  const std::optional<std::string> device = files.HostPath(name);
  // A printer name without a host path counts as not ready.
  return device.has_value() && DeviceAcceptsPrinterProbe(*device);
}

bool NameIsTaken(std::string_view name, const std::optional<std::string>& host_path) {
  if (DosFileSystem::DevicePath(name)) return false;
  struct stat info;
  // lstat does not follow links, so a symbolic link counts as taken even when it dangles or points
  // to a directory.
  return host_path.has_value() && lstat(host_path->c_str(), &info) == 0 &&
         !S_ISDIR(info.st_mode);
}

long long FileSizeOf(const DosFileSystem& files, std::string_view name, int* error) {
  return files.SizeOf(name, error);
}

void FlushKeyboard(Console& console) { console.FlushKeyboard(); }

}  // namespace vorantik
