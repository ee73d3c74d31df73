// Code page 437, the program's character set, and its conversion to and from Unicode.
#ifndef VORANTIK_SYSTEM_CP437_H_
#define VORANTIK_SYSTEM_CP437_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorantik {

// The Unicode character that shows a CP437 byte on screen. Control bytes map to
// their PC glyphs (1 is a smiling face, 127 a house), so no byte is ever a control code.
char32_t Cp437ToUnicode(uint8_t byte);

// The CP437 byte for a Unicode character (ASCII, control codes included, stands for
// itself), or -1 when code page 437 has none.
int UnicodeToCp437(char32_t character);

// Every byte of the CP437 text as UTF-8 glyphs.
std::string Cp437ToUtf8(std::string_view text);

// True when the text holds only codes 32 to 126, which CP437 and UTF-8 write alike.
bool IsPrintableAscii(std::string_view text);

// UTF-8 text in CP437; a character that code page 437 lacks, and each byte that is not
// part of a valid UTF-8 sequence, becomes "?".
std::string Cp437FromUtf8(std::string_view utf8);

// What stands in a decoded line for a character that code page 437 lacks.
constexpr char kForeignMark = '?';

// A character that code page 437 lacks, met in a line decoded from UTF-8: the position
// of the kForeignMark that stands for it, and the character itself.
struct ForeignCharacter {
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t position = kNone;
  char32_t character = 0;
};

// Decodes a line of a text file into out and returns the number of characters written:
// the first capacity characters of the line at most. A line that is valid UTF-8 becomes
// the CP437 code of each of its characters, kForeignMark for one that code page 437
// lacks; any other line is CP437 already and is copied as it stands (a line of ASCII is
// the same either way). *foreign receives the first character written as kForeignMark
// (position kNone when none was). REQUIRES: out holds capacity characters.
size_t DecodeTextLine(std::string_view line, char* out, size_t capacity,
                      ForeignCharacter* foreign);

// The Unicode name of a character: "U+" and at least four hexadecimal digits (U+20AC).
std::string UnicodeName(char32_t character);

// The most bytes a character takes in UTF-8.
constexpr size_t kLongestUtf8 = 4;

// Writes one Unicode character in UTF-8 at out and returns the end of what it wrote.
// REQUIRES: out has room for kLongestUtf8 bytes.
char* PutUtf8(char32_t character, char* out);

// Appends one Unicode character to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t character);

// Decodes UTF-8 incrementally, one byte at a time. Feed() returns true when a whole
// character is complete (in character()). A byte that starts no sequence, an overlong
// form, a surrogate or a value beyond U+10FFFF yields U+FFFD; a sequence broken off by a
// byte that does not continue it yields nothing, and that byte starts afresh.
class Utf8Decoder {
 public:
  bool Feed(uint8_t byte);
  char32_t character() const { return character_; }
  bool pending() const { return remaining_ > 0; }

 private:
  char32_t character_ = 0;
  int remaining_ = 0;
  char32_t smallest_ = 0;  // of the form being decoded
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_CP437_H_
