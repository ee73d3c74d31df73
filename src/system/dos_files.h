// DOS-style file names over the host file system. Drive C: is the host's root and "\"
// separates directories. The program's names are CP437, the host's UTF-8; they are
// matched component by component without regard to the letter case of A-Z and of the
// national letters that have both cases, and a file that does not exist yet is created
// under its lower-case name. The reserved device names open as devices, never as disk
// files.
#ifndef VORANTIK_SYSTEM_DOS_FILES_H_
#define VORANTIK_SYSTEM_DOS_FILES_H_

#include <sys/types.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorantik {

// True for a file mode without the owner's write permission: a read-only file, for
// every user, root too.
bool IsReadOnlyMode(mode_t mode);

// A path split as DOS splits it: directory with its final "\", name, extension with its dot.
struct PathParts {
  std::string directory;
  std::string name;
  std::string extension;
};
PathParts SplitPath(std::string_view path);

// Reads a text file line by line through a buffer of 64 KiB, handing out each line as a
// view of that buffer. A line ends at LF, CR LF or CR; the file ends at its physical
// end or at the first code-26 byte. A UTF-8 byte-order mark at the start of the file is
// skipped.
class TextFileReader {
 public:
  // The most bytes of a line that BeginLine views.
  static constexpr size_t kMaxKeptLength = 1024;
  // The byte that ends a DOS text file before its physical end.
  static constexpr char kEndOfFileMark = 26;

  // The open file, or null (with *error set to the system's error number).
  static std::unique_ptr<TextFileReader> Open(const std::string& host_path, int* error);
  // A reader and an output file take their memory from one block (see dos_files.cpp).
  static void* operator new(size_t size);
  static void operator delete(void* memory);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Begins the next line and returns the bytes from its start on: max_length of them, or
  // as many as the file still holds. Its end is then found by the caller
  // (TakeLine(kept)) or by the reader (TakeLine()). At the physical end of the file and
  // at its first code-26 byte, no line begins and the view returned has no data (null).
  // REQUIRES: max_length <= kMaxKeptLength.
  std::string_view BeginLine(size_t max_length) {
    // Most lines begin with more than max_length bytes of the file in view; the first
    // begins with none.
    size_t view = max_length;
    if (length_ - position_ <= max_length) {
      if (!FillView(max_length)) return {};
      view = std::min(length_ - position_, max_length);
    } else if (buffer_[position_] == kEndOfFileMark) {
      return {};
    }
    ++lines_read_;
    line_view_ = view;
    return {buffer_ + position_, view};
  }
  // Takes the line begun, keeping its first `kept` bytes, which lie before its end, and
  // skipping the rest of the line and its end. Returns the bytes kept, a view that stays
  // valid until the next call of BeginLine; error() tells whether a read failed.
  std::string_view TakeLine(size_t kept) {
    size_t start = position_;
    position_ += kept;
    // Most lines end in view with a plain LF: nothing of them is left to skip.
    if (position_ < length_ && buffer_[position_] == '\n') {
      ++position_;
    } else {
      SkipRestOfLine(&start, kept);
    }
    return {buffer_ + start, kept};
  }
  // TakeLine for the line begun, keeping the bytes before its first LF, CR or code-26
  // byte, as many as BeginLine returned at most.
  std::string_view TakeLine();
  // The number of lines read so far: the number (from 1) of the line read last.
  int lines_read() const { return lines_read_; }
  int error() const { return error_; }

 private:
  explicit TextFileReader(int fd) : fd_(fd) {}
  // Moves the bytes from keep_from on to the start of the buffer and reads more of the
  // file behind them. False at the physical end of the file or after a read error.
  bool Refill(size_t keep_from);
  // The length of the line that begins at position_, within the next view bytes: the
  // bytes before its first LF, CR or code-26 byte.
  size_t LineLength(size_t view);
  // The position of the first `byte` at or after position_ in the buffer, length_ when
  // there is none. *found keeps it for the lines that follow, until they pass it or the
  // buffer is refilled: most files hold no CR or no code-26 byte at all.
  size_t Next(char byte, size_t* found);
  // The first CR or code-26 byte at or after position_ (Next), length_ when there is none.
  size_t NextOtherEnd();
  // True at the physical end of the file and at its first code-26 byte.
  bool AtEnd();
  // False at the end of the file (AtEnd). Else skips the byte-order mark before the first
  // line and brings more than max_length bytes from position_ on into view, or all that
  // the file still holds.
  bool FillView(size_t max_length);
  // Next byte without taking it, or -1 at the end of the file.
  int Peek();
  void SkipByteOrderMark();
  // Takes the rest of the line and its end, keeping the line's first kept bytes, which
  // begin at *start, in the buffer (*start follows them when the buffer is refilled).
  void SkipRestOfLine(size_t* start, size_t kept);

  static constexpr size_t kBufferSize = 65536;
  static_assert(kBufferSize > kMaxKeptLength, "a kept line and the byte after it fit");
  static constexpr size_t kNotSearched = static_cast<size_t>(-1);

  int fd_;
  char buffer_[kBufferSize];
  size_t length_ = 0;    // bytes in buffer_
  size_t position_ = 0;  // the next byte to take
  size_t next_carriage_return_ = kNotSearched;  // see Next
  size_t next_end_mark_ = kNotSearched;
  size_t next_other_end_ = kNotSearched;  // NextOtherEnd, kept as Next keeps its bytes
  bool physical_end_ = false;
  size_t line_view_ = 0;  // the bytes that BeginLine viewed
  int lines_read_ = 0;
  int error_ = 0;
};

// A file or device written in blocks: a regular file in blocks of 64 KiB, anything else
// (a device, a FIFO) in blocks of at most 2048 bytes, so that a device that fails is seen
// early, or each write at once when unbuffered. Write errors are remembered, not thrown.
// Text goes to a regular file in UTF-8 and to anything else in CP437.
class OutputFile {
 public:
  static constexpr size_t kFileBlock = 65536;
  static constexpr size_t kDeviceBlock = 2048;

  // Creates the file, or empties the existing one; a device is only opened. Null (with
  // *error set to the system's error number) when that fails, and for a read-only file
  // (EACCES), which is never overwritten.
  static std::unique_ptr<OutputFile> Create(const std::string& host_path, bool unbuffered,
                                            int* error);
  // The same block as TextFileReader's.
  static void* operator new(size_t size);
  static void operator delete(void* memory);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False once any write has failed; the error number stays in error().
  bool Write(std::string_view bytes) {
    if (bytes.size() > block_size_ - length_) return WriteBlocks(bytes);
    std::copy(bytes.begin(), bytes.end(), block() + length_);
    length_ += bytes.size();
    return error_ == 0;
  }
  // Bytes in front of the room (see Room) that a writer may write over, as long as it
  // puts them back.
  static constexpr size_t kRoomScratch = 48;

  // The bytes that fit the rest of the block being gathered, for a writer that writes
  // them straight into the block at Room(); 0 when the file is unbuffered or has failed.
  size_t RoomLeft() const { return error_ != 0 ? 0 : block_size_ - length_; }
  // The start of that room, behind the bytes gathered; kRoomScratch bytes in front of it
  // are the bytes gathered last or scratch space at the start of the block.
  char* Room() { return block() + length_; }
  // Takes the n bytes written at Room() into the block. REQUIRES: n <= RoomLeft().
  void Take(size_t n) { length_ += n; }
  // Writes CP437 text: to a regular file each code as its Unicode character in UTF-8, a
  // control code as its glyph; to anything else the CP437 bytes. False as Write.
  bool WriteText(std::string_view text);
  bool Flush();
  // Flushes and closes; false when either failed, the error number then in error().
  bool Close();
  int error() const { return error_; }

 private:
  OutputFile(int fd, size_t block_size, bool utf8)
      : fd_(fd), block_size_(block_size), utf8_(utf8) {
    std::fill_n(buffer_, kRoomScratch, '\0');
  }
  // The block being gathered, behind the scratch space of a room at its start.
  char* block() { return buffer_ + kRoomScratch; }
  // Write for bytes that do not fit the block being gathered.
  bool WriteBlocks(std::string_view bytes);
  bool WriteThrough(const char* data, size_t size);

  int fd_;
  size_t block_size_;  // bytes gathered before they are written; 0 when unbuffered
  bool utf8_;          // a regular file: text is written in UTF-8
  char buffer_[kRoomScratch + kFileBlock];
  size_t length_ = 0;  // bytes gathered in the block
  int error_ = 0;
};

class DosFileSystem {
 public:
  // Relative names are taken from working_directory, a host path; without one, or when
  // a DOS path cannot name it (a "\" or a character that code page 437 lacks in it),
  // they reach nothing.
  explicit DosFileSystem(std::optional<std::string> working_directory);
  // The process's working directory, none when the system cannot name it (a path
  // longer than PATH_MAX, a directory removed) or a DOS path cannot.
  DosFileSystem();

  // False for a name relative to the working directory (on drive C: without a leading
  // "\") when there is none; true for every other name and for device names.
  bool CanResolve(std::string_view name) const;

  // The absolute DOS form of a name: drive, "\" separators, "." and ".." resolved
  // (c:\home\ann\x.dat). Letter case is kept as given. A relative name stays as given
  // when there is no working directory.
  std::string FullPath(std::string_view name) const;

  // The host path of a name: a device node for a device name, otherwise the host file
  // that the name reaches without regard to letter case (missing components in lower
  // case). Empty for a name on a drive other than C: and one that cannot be resolved.
  std::optional<std::string> HostPath(std::string_view name) const;

  // The host path of a device name (CON, NUL, PRN, LPT1-4, COM1-4, AUX), else empty.
  static std::optional<std::string> DevicePath(std::string_view name);

  // Size in bytes of the file or device; -1 when it cannot be opened (*error then holds
  // the system's error number) or has no size (a pipe; *error 0).
  long long SizeOf(std::string_view name, int* error = nullptr) const;
  // True when both names reach the same file (the same name, a link, another spelling).
  bool SameFile(std::string_view first, std::string_view second) const;

  // The regular file that the name reaches, opened for reading; null (*error set) for
  // none, a directory or anything else. Never blocks.
  std::unique_ptr<TextFileReader> OpenText(std::string_view name, int* error) const;

 private:
  std::optional<std::string> working_directory_;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_DOS_FILES_H_
