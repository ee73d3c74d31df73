#include "system/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "system/cp437.h"
#include "system/text.h"

namespace vorantik {
namespace {

// The parts of the text between separators, as views of it.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  parts.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Adds the components of a relative path to an absolute list, resolving "." and "..".
void AppendComponents(std::vector<std::string_view>& path,
                      const std::vector<std::string_view>& parts) {
  for (std::string_view part : parts) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!path.empty()) path.pop_back();
      continue;
    }
    path.push_back(part);
  }
}

// True when the host name (UTF-8) is a DOS component, CP437, but for letter case. A host
// name that code page 437 cannot spell is never a match.
bool HostNameMatches(const char* host_name, std::string_view component) {
  const std::string name = Cp437FromUtf8(host_name);
  return EqualFileNames(name, component) && Cp437ToUtf8(name) == host_name;
}

// The entry of a host directory (a path ending in "/") that a DOS component (CP437)
// names, looked for in the directory's listing.
std::optional<std::string> ListedEntry(const std::string& directory, std::string_view component) {
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = readdir(listing)) {
    if (HostNameMatches(entry->d_name, component)) {
      found = entry->d_name;
      break;
    }
  }
  closedir(listing);
  return found;
}

// The entry of a host directory (a path ending in "/") that a DOS component (CP437)
// names, exact case first.
std::optional<std::string> FindEntry(const std::string& directory, std::string_view component) {
  const std::string exact = Cp437ToUtf8(component);
  struct stat info;
  if (lstat((directory + exact).c_str(), &info) == 0) return exact;
  return ListedEntry(directory, component);
}

// The host directory of the first `count` DOS components (CP437) spelt as they are, with
// a "/" after each: "/", "/home/", "/home/ann/".
std::string SpeltHostDirectory(const std::vector<std::string_view>& components, size_t count) {
  std::string host = "/";
  for (size_t i = 0; i < count; ++i) (host += Cp437ToUtf8(components[i])) += '/';
  return host;
}

// The host name of a DOS component (CP437) that no entry has: its lower-case spelling.
std::string NewHostName(std::string_view component) {
  return Cp437ToUtf8(LowerCaseFileName(component));
}

// The host path of DOS components (at least one) whose directory the host spells as
// they are, as most names are: the whole path when it is spelt so too (one look-up
// finds what a look-up of each component would), else the entry of that directory that
// the last component names in another letter case, or the new file's name in it. None
// when the directory is not spelt so.
std::optional<std::string> PathInSpeltDirectory(const std::vector<std::string_view>& components) {
  const std::string directory = SpeltHostDirectory(components, components.size() - 1);
  const std::string spelt = directory + Cp437ToUtf8(components.back());
  struct stat info;
  if (lstat(spelt.c_str(), &info) == 0) return spelt;
  if (lstat(directory.c_str(), &info) != 0) return std::nullopt;
  const std::optional<std::string> entry = ListedEntry(directory, components.back());
  return directory + (entry ? *entry : NewHostName(components.back()));
}

// The host path of DOS components looked for one by one, each without regard to letter
// case; from the first that no entry has on, the components take their new names.
std::string SearchedHostPath(const std::vector<std::string_view>& components) {
  std::string host = "/";
  bool exists = true;
  for (size_t i = 0; i < components.size(); ++i) {
    std::optional<std::string> entry;
    if (exists) entry = FindEntry(host, components[i]);
    exists = entry.has_value();
    host += exists ? *entry : NewHostName(components[i]);
    if (i + 1 < components.size()) host += '/';
  }
  return host;
}

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool HasDrive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

// True when a DOS path can name the host directory and find it again: no component
// holds "\" (which would split it) or a character that code page 437 lacks.
bool HasDosName(const std::string& host_path) {
  return host_path.find('\\') == std::string::npos &&
         Cp437ToUtf8(Cp437FromUtf8(host_path)) == host_path;
}

// The process's working directory; none when the system cannot name it.
std::optional<std::string> CurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr || buffer[0] != '/') return std::nullopt;
  return std::string(buffer);
}

// True for a name taken from the working directory: on drive C: (or without a drive)
// and not beginning with "\".
bool IsRelativeOnDriveC(std::string_view name) {
  const char drive = HasDrive(name) ? name[0] : 'C';
  if (HasDrive(name)) name.remove_prefix(2);
  return (drive == 'C' || drive == 'c') && (name.empty() || name[0] != '\\');
}

struct DeviceName {
  const char* name;
  const char* host_path;
};

const DeviceName kDevices[] = {
    {"CON", "/dev/tty"},    {"NUL", "/dev/null"},   {"PRN", "/dev/lp0"},
    {"LPT1", "/dev/lp0"},   {"LPT2", "/dev/lp1"},   {"LPT3", "/dev/lp2"},
    {"LPT4", "/dev/lp3"},   {"COM1", "/dev/ttyS0"}, {"COM2", "/dev/ttyS1"},
    {"COM3", "/dev/ttyS2"}, {"COM4", "/dev/ttyS3"}, {"AUX", "/dev/ttyS0"},
};

// Opens the file for writing without truncating it; -1 (errno set) when it cannot be.
// A device is opened, never created; a pipe without a reader fails instead of waiting.
// *existed tells whether the file was there before, rather than created now.
int OpenForWriting(const std::string& host_path, bool* existed) {
  const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  *existed = true;
  if (host_path.compare(0, 5, "/dev/") == 0) return open(host_path.c_str(), flags);
  const int created = open(host_path.c_str(), flags | O_CREAT | O_EXCL, 0666);
  if (created >= 0 || errno != EEXIST) {
    *existed = false;
    return created;
  }
  return open(host_path.c_str(), flags | O_CREAT, 0666);
}

// Empties a regular file that was there before; a read-only one (EACCES), whoever runs
// the program, is left as it is. The system's error number, or 0.
int ReplaceExistingFile(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return 0;
  if (IsReadOnlyMode(info.st_mode)) return EACCES;
  return ftruncate(fd, 0) == 0 ? 0 : errno;
}

// A reader or an output file is mostly its block of bytes. The memory of the last one
// deleted is kept for the next one: the data file's reader becomes the report file,
// whose pages the process has then touched already, whatever the heap did meanwhile.
constexpr size_t kFileObjectBytes = std::max(sizeof(TextFileReader), sizeof(OutputFile));
void* g_kept_file_memory = nullptr;

void* TakeFileMemory() {
  void* const kept = std::exchange(g_kept_file_memory, nullptr);
  return kept != nullptr ? kept : ::operator new(kFileObjectBytes);
}

// Keeps one block at most: the program has one file open at a time.
void KeepFileMemory(void* memory) {
  if (g_kept_file_memory == nullptr) {
    g_kept_file_memory = memory;
  } else {
    ::operator delete(memory);
  }
}

}  // namespace

bool IsReadOnlyMode(mode_t mode) { return (mode & S_IWUSR) == 0; }

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  size_t separator = path.find_last_of("\\:");
  size_t name_start = separator == std::string_view::npos ? 0 : separator + 1;
  parts.directory = std::string(path.substr(0, name_start));
  std::string_view file = path.substr(name_start);
  size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) dot = file.size();
  parts.name = std::string(file.substr(0, dot));
  parts.extension = std::string(file.substr(dot));
  return parts;
}

// ---- TextFileReader ----

std::unique_ptr<TextFileReader> TextFileReader::Open(const std::string& host_path, int* error) {
  int fd = open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = errno;
    return nullptr;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) info.st_mode = 0;
  if (!S_ISREG(info.st_mode)) {
    *error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    close(fd);
    return nullptr;
  }
  // O_NONBLOCK, there so that opening a FIFO never waits, changes nothing for the reads
  // of a regular file: it stays.
  *error = 0;
  return std::unique_ptr<TextFileReader>(new TextFileReader(fd));
}

TextFileReader::~TextFileReader() { close(fd_); }

void* TextFileReader::operator new(size_t) { return TakeFileMemory(); }
void TextFileReader::operator delete(void* memory) { KeepFileMemory(memory); }

bool TextFileReader::Refill(size_t keep_from) {
  std::memmove(buffer_, buffer_ + keep_from, length_ - keep_from);
  length_ -= keep_from;
  position_ -= keep_from;
  next_carriage_return_ = next_end_mark_ = next_other_end_ = kNotSearched;
  if (physical_end_) return false;
  ssize_t got;
  do {
    got = read(fd_, buffer_ + length_, sizeof buffer_ - length_);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    if (got < 0) error_ = errno;
    physical_end_ = true;
    return false;
  }
  length_ += static_cast<size_t>(got);
  return true;
}

inline size_t TextFileReader::LineLength(size_t view) {
  const void* line_feed = std::memchr(buffer_ + position_, '\n', view);
  const size_t end = line_feed != nullptr ? static_cast<const char*>(line_feed) - buffer_
                                          : position_ + view;
  if (next_other_end_ == kNotSearched || next_other_end_ < position_) {
    next_other_end_ = NextOtherEnd();
  }
  return std::min(end, next_other_end_) - position_;
}

size_t TextFileReader::NextOtherEnd() {
  return std::min(Next('\r', &next_carriage_return_), Next(kEndOfFileMark, &next_end_mark_));
}

size_t TextFileReader::Next(char byte, size_t* found) {
  if (*found == kNotSearched || *found < position_) {
    const void* next = std::memchr(buffer_ + position_, byte, length_ - position_);
    *found = next != nullptr ? static_cast<const char*>(next) - buffer_ : length_;
  }
  return *found;
}

int TextFileReader::Peek() {
  if (position_ == length_ && !Refill(position_)) return -1;
  return static_cast<unsigned char>(buffer_[position_]);
}

bool TextFileReader::AtEnd() {
  return (position_ == length_ && Peek() < 0) || buffer_[position_] == kEndOfFileMark;
}

bool TextFileReader::FillView(size_t max_length) {
  if (AtEnd()) return false;
  if (lines_read_ == 0) SkipByteOrderMark();
  // At the physical end nothing more comes: the last lines are taken where they stand.
  while (length_ - position_ <= max_length && !physical_end_ && Refill(position_)) {
  }
  return true;
}

std::string_view TextFileReader::TakeLine() { return TakeLine(LineLength(line_view_)); }

void TextFileReader::SkipRestOfLine(size_t* start, size_t kept) {
  const auto next_in_view = [&] {
    if (position_ < length_) return true;
    length_ = position_ = *start + kept;  // the bytes skipped are not needed
    const bool more = Refill(*start);
    *start = 0;
    return more;
  };
  while (next_in_view()) {
    const char next = buffer_[position_];
    if (next == kEndOfFileMark) return;
    ++position_;
    if (next == '\n') return;
    if (next == '\r') {
      if (next_in_view() && buffer_[position_] == '\n') ++position_;
      return;
    }
  }
}

// The first read of a regular file fills the buffer, so the whole mark is in view.
void TextFileReader::SkipByteOrderMark() {
  Peek();
  const std::string_view ahead(buffer_ + position_, length_ - position_);
  if (ahead.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
    position_ += kUtf8ByteOrderMark.size();
  }
}

// ---- OutputFile ----

std::unique_ptr<OutputFile> OutputFile::Create(const std::string& host_path, bool unbuffered,
                                               int* error) {
  bool existed = false;
  const int fd = OpenForWriting(host_path, &existed);
  if (fd < 0) {
    *error = errno;
    return nullptr;
  }
  *error = existed ? ReplaceExistingFile(fd) : 0;
  if (*error != 0) {
    close(fd);
    return nullptr;
  }
  struct stat info;
  const bool regular_file = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // A device or FIFO takes its writes as they come; a regular file is alike either way.
  if (!regular_file) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const size_t block_size = unbuffered ? 0 : regular_file ? kFileBlock : kDeviceBlock;
  return std::unique_ptr<OutputFile>(new OutputFile(fd, block_size, regular_file));
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) Close();
}

void* OutputFile::operator new(size_t) { return TakeFileMemory(); }
void OutputFile::operator delete(void* memory) { KeepFileMemory(memory); }

bool OutputFile::WriteBlocks(std::string_view bytes) {
  if (error_ != 0) return false;
  if (block_size_ == 0) return WriteThrough(bytes.data(), bytes.size());
  while (!bytes.empty()) {
    if (length_ == block_size_ && !Flush()) return false;
    const size_t part = std::min(bytes.size(), block_size_ - length_);
    std::memcpy(block() + length_, bytes.data(), part);
    length_ += part;
    bytes.remove_prefix(part);
  }
  return true;
}

// Text that is not printable ASCII goes one glyph at a time; a glyph's few bytes stay
// in the string's own small buffer, so no conversion allocates.
bool OutputFile::WriteText(std::string_view text) {
  if (!utf8_ || IsPrintableAscii(text)) return Write(text);
  std::string glyph;
  for (const unsigned char byte : text) {
    glyph.clear();
    AppendUtf8(glyph, Cp437ToUnicode(byte));
    Write(glyph);
  }
  return error_ == 0;
}

bool OutputFile::Flush() {
  if (error_ != 0) return false;
  size_t length = length_;
  length_ = 0;
  return WriteThrough(block(), length);
}

bool OutputFile::WriteThrough(const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool OutputFile::Close() {
  bool flushed = Flush();
  bool closed = close(fd_) == 0;
  if (!closed && error_ == 0) error_ = errno;
  fd_ = -1;
  return flushed && closed;
}

// ---- DosFileSystem ----

DosFileSystem::DosFileSystem(std::optional<std::string> working_directory) {
  if (working_directory && HasDosName(*working_directory)) {
    working_directory_ = std::move(working_directory);
  }
}

DosFileSystem::DosFileSystem() : DosFileSystem(CurrentDirectory()) {}

bool DosFileSystem::CanResolve(std::string_view name) const {
  return working_directory_.has_value() || DevicePath(name) || !IsRelativeOnDriveC(name);
}

std::string DosFileSystem::FullPath(std::string_view name) const {
  const bool relative = IsRelativeOnDriveC(name);
  if (relative && !working_directory_) return std::string(name);
  char drive = 'C';
  if (HasDrive(name)) {
    drive = name[0];
    name.remove_prefix(2);
  }
  // The components are views of the working directory's name and of the name.
  const std::string working_directory = relative ? Cp437FromUtf8(*working_directory_) : "";
  const std::vector<std::string_view> directory_parts = SplitOn(working_directory, '/');
  const std::vector<std::string_view> name_parts = SplitOn(name, '\\');
  std::vector<std::string_view> components;
  components.reserve(directory_parts.size() + name_parts.size());
  AppendComponents(components, directory_parts);
  AppendComponents(components, name_parts);
  std::string path(1, drive);
  path += ":\\";
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0) path += '\\';
    path += components[i];
  }
  bool names_directory = name.empty() || name.back() == '\\';
  if (names_directory && !components.empty()) path += '\\';
  return path;
}

std::optional<std::string> DosFileSystem::DevicePath(std::string_view name) {
  for (const DeviceName& device : kDevices) {
    if (EqualIgnoringAsciiCase(name, device.name)) return std::string(device.host_path);
  }
  return std::nullopt;
}

std::optional<std::string> DosFileSystem::HostPath(std::string_view name) const {
  if (auto device = DevicePath(name)) return device;
  if (!CanResolve(name)) return std::nullopt;
  std::string full = FullPath(name);
  if (LowerCaseAscii(full[0]) != 'c') return std::nullopt;
  const std::vector<std::string_view> parts = SplitOn(std::string_view(full).substr(3), '\\');
  std::vector<std::string_view> components;
  components.reserve(parts.size());
  AppendComponents(components, parts);
  if (components.empty()) return std::string("/");
  if (auto path = PathInSpeltDirectory(components)) return path;
  return SearchedHostPath(components);
}

long long DosFileSystem::SizeOf(std::string_view name, int* error) const {
  int ignored;
  if (error == nullptr) error = &ignored;
  std::optional<std::string> host = HostPath(name);
  if (!host) {
    *error = ENOENT;
    return -1;
  }
  int fd = open(host->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = errno;
    return -1;
  }
  *error = 0;
  struct stat info;
  long long size = -1;
  if (fstat(fd, &info) == 0 && (S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
    size = info.st_size;
  }
  close(fd);
  return size;
}

bool DosFileSystem::SameFile(std::string_view first, std::string_view second) const {
  std::optional<std::string> a = HostPath(first);
  std::optional<std::string> b = HostPath(second);
  if (!a || !b) return false;
  if (*a == *b) return true;
  struct stat info_a, info_b;
  return stat(a->c_str(), &info_a) == 0 && stat(b->c_str(), &info_b) == 0 &&
         info_a.st_dev == info_b.st_dev && info_a.st_ino == info_b.st_ino;
}

std::unique_ptr<TextFileReader> DosFileSystem::OpenText(std::string_view name, int* error) const {
  std::optional<std::string> host = HostPath(name);
  if (!host) {
    *error = ENOENT;
    return nullptr;
  }
  return TextFileReader::Open(*host, error);
}

}  // namespace vorantik
