// What the fuzz targets hold the program's results against: the key codes that a
// console back end may hand over, and the characters that code page 437 shows.
#ifndef VORANTIK_FUZZ_ORACLES_H_
#define VORANTIK_FUZZ_ORACLES_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "system/cp437.h"
#include "system/keys.h"

namespace vorantik {

// True for a CP437 code from 1 to 255, and for an extended key whose scan code the
// program knows (F1-F12, the cursor and editing keys) or that has no meaning.
inline bool IsPcKey(int code) {
  if (code >= 1 && code <= 255) return true;
  if ((code & ~0xFF) != key::kExtended) return false;
  const int scan_code = code & 0xFF;
  if (scan_code >= key::kF1 && scan_code < key::kF1 + 10) return true;
  switch (scan_code) {
    case key::kWithoutMeaning:
    case key::kHome:
    case key::kUp:
    case key::kPageUp:
    case key::kLeft:
    case key::kRight:
    case key::kEnd:
    case key::kDown:
    case key::kPageDown:
    case key::kInsert:
    case key::kDelete:
    case key::kF11:
    case key::kF12:
      return true;
    default:
      return false;
  }
}

// True when some CP437 byte shows the character.
inline bool InCodePage437(char32_t character) {
  for (int byte = 0; byte < 256; ++byte) {
    if (Cp437ToUnicode(static_cast<uint8_t>(byte)) == character) return true;
  }
  return false;
}

// The characters that the program's UTF-8 decoder finds in the bytes.
inline std::vector<char32_t> DecodedCharacters(std::string_view utf8) {
  std::vector<char32_t> characters;
  Utf8Decoder decoder;
  for (const unsigned char byte : utf8) {
    if (decoder.Feed(byte)) characters.push_back(decoder.character());
  }
  return characters;
}

}  // namespace vorantik

#endif  // VORANTIK_FUZZ_ORACLES_H_
