#include "system/transcript.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "system/byte_words.h"
#include "system/console.h"
#include "system/cp437.h"

namespace vorantik {
namespace {

constexpr char kCannotWrite[] = "cannot write the screen to standard output";
constexpr uint8_t kFirstPrintable = ' ';
constexpr uint8_t kLastPrintable = '~';

// True when each of the eight bytes of the word is printable ASCII, the same in UTF-8.
bool IsPrintableAsciiWord(uint64_t word) {
  return !HasByteBelow(word, kFirstPrintable) &&
         ((BytesAtLeast(word & ~kHighBits, kLastPrintable + 1) | word) & kHighBits) == 0;
}

}  // namespace

Transcript::Transcript(std::FILE* output) : output_(output) {}

void Transcript::WritePlain(std::string_view utf8) {
  if (failed_ || utf8.empty()) return;
  Check(std::fwrite(utf8.data(), 1, utf8.size(), output_) == utf8.size());
}

// Converts eight characters at a time: the row has 80 of them, so the blanks after the
// text fill the last eight, and each blank is one byte in UTF-8 as well.
void Transcript::WriteRow(const ScreenModel& screen, int row) {
  constexpr size_t kEight = sizeof(uint64_t);
  static_assert(kScreenColumns % kEight == 0, "a row is whole words of characters");
  const size_t length = screen.RowTextView(row).size();
  const size_t converted = (length + kEight - 1) / kEight * kEight;
  const char* const characters = screen.RowCharacters(row).data();
  char* out = row_text_;
  for (size_t done = 0; done < converted; done += kEight) {
    uint64_t word;
    std::memcpy(&word, characters + done, sizeof word);
    if (IsPrintableAsciiWord(word)) {
      std::memcpy(out, &word, sizeof word);
      out += sizeof word;
    } else {
      out = PutEightCharacters(characters + done, out);
    }
  }
  out -= converted - length;  // the blanks after the text
  *out++ = '\n';
  WritePlain(std::string_view(row_text_, static_cast<size_t>(out - row_text_)));
}

char* Transcript::PutEightCharacters(const char* characters, char* out) {
  for (size_t i = 0; i < sizeof(uint64_t); ++i) {
    const uint8_t character = static_cast<uint8_t>(characters[i]);
    if (character >= kFirstPrintable && character <= kLastPrintable) {
      *out++ = static_cast<char>(character);
      continue;
    }
    glyph_.clear();
    AppendUtf8(glyph_, Cp437ToUnicode(character));
    out = std::copy(glyph_.begin(), glyph_.end(), out);
  }
  return out;
}

void Transcript::Bell() {
  WritePlain("\a");
  Flush();
}

void Transcript::Flush() {
  if (failed_) return;
  Check(std::fflush(output_) == 0);
}

void Transcript::Check(bool succeeded) {
  if (succeeded) return;
  failed_ = true;
  EndWithConsoleError(kCannotWrite, errno);
}

}  // namespace vorantik
