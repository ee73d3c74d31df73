#include "system/transcript.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "system/console.h"
#include "system/cp437.h"

namespace vorantik {
namespace {

constexpr char kCannotWrite[] = "cannot write the screen to standard output";
constexpr uint8_t kFirstPrintable = ' ';
constexpr uint8_t kLastPrintable = '~';

bool IsPrintableAscii(uint8_t character) {
  return character >= kFirstPrintable && character <= kLastPrintable;
}

// Sixteen characters, tested at once: a character is printable ASCII when, less 32, it is
// at most 94.
using CharacterBlock = uint8_t __attribute__((vector_size(16)));

// Copies the characters to out a block of sixteen at a time, up to the end of the block
// that holds the last of them, and tells whether all of them are printable ASCII, which
// UTF-8 writes alike. A row's 80 characters are whole blocks, and the characters after
// its text are blanks, so no block reads past the row or holds anything but blanks after
// the text.
// REQUIRES: characters is a row's text; out has room for kScreenColumns bytes.
bool CopiedAsPrintableAscii(std::string_view characters, char* out) {
  constexpr size_t kBlock = sizeof(CharacterBlock);
  static_assert(kScreenColumns % kBlock == 0, "a row is whole blocks of characters");
  CharacterBlock outside{};
  for (size_t done = 0; done < characters.size(); done += kBlock) {
    CharacterBlock block;
    std::memcpy(&block, characters.data() + done, kBlock);
    std::memcpy(out + done, &block, kBlock);
    outside |= (CharacterBlock)(block - kFirstPrintable > kLastPrintable - kFirstPrintable);
  }
  uint64_t halves[2];
  std::memcpy(halves, &outside, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

}  // namespace

// The stream needs no buffer of its own: the block is sent whole.
Transcript::Transcript(std::FILE* output) : output_(output) {
  std::setvbuf(output_, nullptr, _IONBF, 0);
}

void Transcript::WritePlain(std::string_view utf8) {
  if (failed_ || utf8.empty()) return;
  if (utf8.size() > kBlockSize - used_) {
    SendBlock();
    if (utf8.size() > kBlockSize) return Send(utf8.data(), utf8.size());
  }
  std::memcpy(block_ + used_, utf8.data(), utf8.size());
  used_ += utf8.size();
}

// Converted straight into the block; a row of printable ASCII, as nearly all are, is
// copied as it stands.
void Transcript::WriteRow(const ScreenModel& screen, int row) {
  if (failed_) return;
  if (kBlockSize - used_ < kLongestRowText) SendBlock();
  const std::string_view text = screen.RowTextView(row);
  char* const out = block_ + used_;
  char* end = CopiedAsPrintableAscii(text, out) ? out + text.size() : PutCharacters(text, out);
  *end++ = '\n';
  used_ = static_cast<size_t>(end - block_);
}

char* Transcript::PutCharacters(std::string_view characters, char* out) {
  for (const char byte : characters) {
    const uint8_t character = static_cast<uint8_t>(byte);
    if (IsPrintableAscii(character)) {
      *out++ = byte;
    } else {
      out = PutUtf8(Cp437ToUnicode(character), out);
    }
  }
  return out;
}

void Transcript::Bell() {
  WritePlain("\a");
  Flush();
}

void Transcript::Flush() {
  if (failed_) return;
  SendBlock();
  Check(std::fflush(output_) == 0);
}

void Transcript::SendBlock() {
  const size_t size = used_;
  used_ = 0;
  Send(block_, size);
}

void Transcript::Send(const char* bytes, size_t size) {
  if (size != 0) Check(std::fwrite(bytes, 1, size, output_) == size);
}

void Transcript::Check(bool succeeded) {
  if (succeeded) return;
  failed_ = true;
  EndWithConsoleError(kCannotWrite, errno);
}

}  // namespace vorantik
