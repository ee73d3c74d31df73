// The CP437 and UTF-8 conversions on arbitrary bytes, taken both ways.
//  - As CP437 text: its UTF-8 form carries no control character (every byte a glyph),
//    and converting it back gives the text again, NUL shown as a blank.
//  - As UTF-8 (a name, or a line of a data file): where iconv finds valid UTF-8, each
//    character becomes its CP437 code, or "?" for one that CP437 lacks, and a data-file
//    line names the first such character; any other line stays as it is, while a name
//    shows a "?" for what cannot be read.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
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

// The CP437 text of the characters: each one's code, "?" for one that CP437 lacks.
std::string Cp437Of(const std::vector<char32_t>& characters) {
  std::string text;
  for (const char32_t character : characters) {
    const int code = UnicodeToCp437(character);
    text += code < 0 ? kForeignMark : static_cast<char>(code);
  }
  return text;
}

// The position of the first character that CP437 lacks, or ForeignCharacter::kNone.
size_t FirstForeign(const std::vector<char32_t>& characters) {
  for (size_t i = 0; i < characters.size(); ++i) {
    if (UnicodeToCp437(characters[i]) < 0) return i;
  }
  return ForeignCharacter::kNone;
}

void CheckAsUtf8(std::string_view utf8) {
  const std::string name = Cp437FromUtf8(utf8);
  std::string line(utf8.size(), '\0');  // a decoded line is never longer
  ForeignCharacter foreign;
  line.resize(DecodeTextLine(utf8, line.data(), line.size(), &foreign));
  std::vector<char32_t> characters;
  if (!IconvCharacters(utf8, &characters)) {
    Check(line == utf8 && foreign.position == ForeignCharacter::kNone,
          "a line that is not UTF-8 stays as it is");
    Check(std::count(name.begin(), name.end(), kForeignMark) >
              std::count(utf8.begin(), utf8.end(), kForeignMark),
          "a name that is not UTF-8 shows a ? for what cannot be read");
    return;
  }
  const std::string expected = Cp437Of(characters);
  Check(name == expected, "a UTF-8 name becomes the CP437 code of each character");
  Check(line == expected, "a UTF-8 line becomes the CP437 code of each character");
  const size_t first = FirstForeign(characters);
  Check(foreign.position == first, "a UTF-8 line names where its first foreign character is");
  Check(first == ForeignCharacter::kNone || foreign.character == characters[first],
        "a UTF-8 line names its first foreign character");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckAsCp437(bytes);
  CheckAsUtf8(bytes);
  return 0;
}
