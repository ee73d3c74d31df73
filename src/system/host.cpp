#include "system/host.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

namespace vorantik {
namespace {

constexpr char kSourceDateEpoch[] = "SOURCE_DATE_EPOCH";
constexpr char kHostMemoryFile[] = "/proc/meminfo";
constexpr char kProcessStatusFile[] = "/proc/self/status";

// The start of /proc/meminfo and /proc/self/status read: a page, where the fields used
// stand well within their first kilobyte. It is a frame on the stack, and kept small.
constexpr size_t kProcFileLimit = 4096;
using ProcFileBuffer = std::array<char, kProcFileLimit>;

// The text of a /proc file, as much of it as the buffer holds; empty when it cannot be
// read.
std::string_view ReadProcFile(const char* path, ProcFileBuffer& buffer) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  size_t length = 0;
  while (length < buffer.size()) {
    const ssize_t got = read(fd, buffer.data() + length, buffer.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    length += static_cast<size_t>(got);
  }
  close(fd);
  return std::string_view(buffer.data(), length);
}

// The figure of a "Name:   123 kB" line of a /proc file, in bytes; -1 when the file or
// the line cannot be read.
long long KilobyteField(const char* path, std::string_view name) {
  ProcFileBuffer buffer;
  const std::string_view text = ReadProcFile(path, buffer);
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.substr(0, name.size()) != name) continue;
    line.remove_prefix(std::min(line.find_first_not_of(" \t", name.size()), line.size()));
    long long kilobytes = -1;
    std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    return kilobytes < 0 ? -1 : kilobytes * 1024;
  }
  return -1;
}

// The memory the host can still give: its available memory, or, when /proc cannot
// tell, its free memory and buffers as the kernel reports them.
long long AvailableHostMemory() {
  long long available = KilobyteField(kHostMemoryFile, "MemAvailable:");
  if (available >= 0) return available;
  struct sysinfo info {};
  sysinfo(&info);  // fails only for a bad address
  return static_cast<long long>(info.freeram + info.bufferram) * info.mem_unit;
}

// What a soft limit of the process leaves of itself: the limit less the use that the
// kernel counts against it (the /proc/self/status field named), -1 without a limit.
// When the use cannot be read, the whole limit: the allocation itself then tells.
long long LeftUnderLimit(int resource, const char* usage_field) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
  long long used = std::max(0LL, KilobyteField(kProcessStatusFile, usage_field));
  return std::max(0LL, static_cast<long long>(limit.rlim_cur) - used);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

ClockReading ReadingOf(const std::tm& time, int hundredths) {
  ClockReading reading;
  reading.year = time.tm_year + 1900;
  reading.month = time.tm_mon + 1;
  reading.day = time.tm_mday;
  reading.day_of_week = time.tm_wday;
  reading.hour = time.tm_hour;
  reading.minute = time.tm_min;
  reading.second = time.tm_sec;
  reading.hundredths = hundredths;
  return reading;
}

}  // namespace

void TakePagesNow(void* start, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + page - 1) / page * page;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) / page * page;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)start;
  (void)bytes;
#endif
}

HostClock::HostClock() : fixed_stamp_(UtcMomentOf(std::getenv(kSourceDateEpoch))) {}

ClockReading HostClock::Now() const {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  return ReadingOf(local, static_cast<int>(now.tv_usec / 10000));
}

ClockReading HostClock::Stamp() const { return fixed_stamp_ ? *fixed_stamp_ : Now(); }

std::optional<ClockReading> UtcMomentOf(const char* seconds_text) {
  if (seconds_text == nullptr) return std::nullopt;
  const char* end = seconds_text + std::strlen(seconds_text);
  if (seconds_text == end || !std::all_of(seconds_text, end, IsDigit)) return std::nullopt;
  time_t seconds = 0;
  std::tm utc{};
  if (std::from_chars(seconds_text, end, seconds).ec != std::errc() ||
      gmtime_r(&seconds, &utc) == nullptr) {
    return std::nullopt;  // beyond what the clock or the calendar can hold
  }
  return ReadingOf(utc, 0);
}

long long HostMemory::LargestFreeBlock() const {
  long long available = AvailableHostMemory();
  const long long left_under_limits[] = {LeftUnderLimit(RLIMIT_DATA, "VmData:"),
                                         LeftUnderLimit(RLIMIT_AS, "VmSize:")};
  for (long long left : left_under_limits) {
    if (left >= 0) available = std::min(available, left);
  }
  return available;
}

}  // namespace vorantik
