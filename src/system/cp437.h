// Code page 437, the program's character set, and its conversion to and from Unicode.
#ifndef VORANTIK_SYSTEM_CP437_H_
#define VORANTIK_SYSTEM_CP437_H_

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

// UTF-8 text in CP437; a character that code page 437 lacks becomes "?".
std::string Cp437FromUtf8(std::string_view utf8);

// Appends one Unicode character to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t character);

// Decodes UTF-8 incrementally, one byte at a time. Feed() returns true when a whole
// character is complete (in character()). A malformed sequence yields U+FFFD.
class Utf8Decoder {
 public:
  bool Feed(uint8_t byte);
  char32_t character() const { return character_; }
  bool pending() const { return remaining_ > 0; }

 private:
  char32_t character_ = 0;
  int remaining_ = 0;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_CP437_H_
