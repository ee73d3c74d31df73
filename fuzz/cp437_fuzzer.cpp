// The CP437 and UTF-8 conversions on arbitrary bytes, taken both ways.
//  - As CP437 text: its UTF-8 form carries no control character (every byte a glyph),
//    and converting it back gives the text again, NUL shown as a blank.
//  - As UTF-8: each character becomes one byte, its CP437 code, or "?" for a character
//    that CP437 lacks; and where the bytes are valid UTF-8, the decoder finds the
//    characters that iconv finds.
#include <iconv.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "oracles.h"
#include "system/cp437.h"

namespace {

using namespace vorantik;

// The characters of valid UTF-8 as iconv decodes them; false for anything else.
bool IconvCharacters(std::string_view utf8, std::vector<char32_t>* characters) {
  static const iconv_t to_utf32 = iconv_open("UTF-32LE", "UTF-8");
  Check(to_utf32 != reinterpret_cast<iconv_t>(-1), "iconv converts UTF-8 to UTF-32");
  iconv(to_utf32, nullptr, nullptr, nullptr, nullptr);
  characters->clear();
  if (utf8.empty()) return true;
  std::string input(utf8);
  std::vector<char32_t> output(utf8.size());
  char* in = input.data();
  size_t in_left = input.size();
  char* out = reinterpret_cast<char*>(output.data());
  size_t out_left = output.size() * sizeof(char32_t);
  if (iconv(to_utf32, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1)) return false;
  output.resize(output.size() - out_left / sizeof(char32_t));
  characters->swap(output);
  return true;
}

void CheckAsCp437(std::string_view text) {
  const std::string utf8 = Cp437ToUtf8(text);
  for (const unsigned char byte : utf8) {
    Check(byte >= 0x20 && byte != 0x7F, "the UTF-8 form of CP437 text holds no control code");
  }
  std::string blanked(text);
  for (char& c : blanked) {
    if (c == '\0') c = ' ';
  }
  Check(Cp437FromUtf8(utf8) == blanked, "CP437 text survives its way through UTF-8");
}

void CheckAsUtf8(std::string_view utf8) {
  const std::string text = Cp437FromUtf8(utf8);
  const std::vector<char32_t> characters = DecodedCharacters(utf8);
  Check(text.size() == characters.size(), "one CP437 byte for each character");
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = text[i];
    const char32_t character = characters[i];
    if (character < 128) {
      Check(byte == character, "ASCII stands for itself");
    } else if (byte == '?') {
      Check(!InCodePage437(character), "only a character that CP437 lacks becomes ?");
    } else {
      Check(Cp437ToUnicode(byte) == character, "a character becomes the byte that shows it");
    }
  }
  std::vector<char32_t> expected;
  if (IconvCharacters(utf8, &expected)) {
    Check(characters == expected, "valid UTF-8 decodes to its characters");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckAsCp437(bytes);
  CheckAsUtf8(bytes);
  return 0;
}
