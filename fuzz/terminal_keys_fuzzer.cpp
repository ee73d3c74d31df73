// What the terminal's key decoding is made of, beyond ncurses: the meaning of a typed
// character, of an ncurses function-key code and of an escape sequence that ncurses
// hands over byte by byte. The first input byte is the terminal's erase character (0
// for none); the rest, as UTF-8, gives the characters typed, and each character's
// value is also taken as an ncurses key code. Every result is a PC key code and
// follows the contracts of PcKeyForCharacter and PcKeyForCursesKey, and a script never
// gives a sequence another meaning than the terminal. Every sequence of the table ends
// where the scanner ends it, and the ncurses code it is defined with (CursesKeyForPcKey)
// comes back as its PC key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "oracles.h"
#include "system/cp437.h"
#include "system/escape_sequences.h"
#include "system/keys.h"
#include "system/terminal_keys.h"

namespace {

using namespace vorantik;

constexpr int kWithoutMeaning = key::Extended(key::kWithoutMeaning);

// The ncurses code for the key goes back to the key, so defining a sequence with it
// makes the sequence mean that key.
void CheckCursesCodeOf(int pc_key) {
  if (pc_key == kWithoutMeaning || pc_key < key::kExtended) return;
  Check(PcKeyForCursesKey(CursesKeyForPcKey(pc_key)) == pc_key,
        "the ncurses code of an extended key gives the key back");
}

void CheckCharacter(char32_t character, int erase) {
  const int code = PcKeyForCharacter(character, erase);
  Check(IsPcKey(code), "a typed character gives a PC key code");
  if ((erase >= 0 && character == static_cast<char32_t>(erase)) || character == 127 ||
      character == key::kBackSpace) {
    Check(code == key::kBackSpace, "the erase character, 127 and 8 are BackSpace");
  } else if (character == '\r' || character == '\n') {
    Check(code == key::kEnter, "CR and LF are Enter");
  } else if (character == 0) {
    Check(code == kWithoutMeaning, "NUL has no meaning");
  } else if (character < 128) {
    Check(code == static_cast<int>(character), "ASCII stands for itself");
  } else if (code == kWithoutMeaning) {
    Check(!InCodePage437(character), "only a character CP437 lacks has no meaning");
  } else {
    Check(code < 256 && Cp437ToUnicode(static_cast<uint8_t>(code)) == character,
          "a character becomes the CP437 code that shows it");
  }
}

void CheckCursesKey(int curses_key) {
  const int code = PcKeyForCursesKey(curses_key);
  Check(IsPcKey(code), "an ncurses key code gives a PC key code");
  CheckCursesCodeOf(code);
}

// The sequence after an ESC, from characters[at] on, as the terminal's scanner finds
// it; empty when the ESC stands alone or the characters end before the sequence.
std::string ScanEscapeSequence(const std::vector<char32_t>& characters, size_t at) {
  EscapeSequenceScanner scanner;
  std::string sequence;
  for (size_t i = at; i < characters.size() && characters[i] <= 0xFF; ++i) {
    const uint8_t byte = static_cast<uint8_t>(characters[i]);
    const EscapeSequenceScanner::Step step = scanner.Feed(byte);
    if (step == EscapeSequenceScanner::Step::kOutside) break;
    sequence += static_cast<char>(byte);
    if (step == EscapeSequenceScanner::Step::kComplete) return sequence;
  }
  return {};
}

void CheckEscapeSequence(const std::string& sequence) {
  const int code = KeyOfEscapeSequence(sequence, false);
  Check(IsPcKey(code) && code >= key::kExtended, "a sequence gives an extended key");
  const int in_script = KeyOfEscapeSequence(sequence, true);
  Check(in_script == kWithoutMeaning || in_script == code,
        "a script never gives a sequence another meaning");
}

// The scanner ends each sequence of the table at its last byte, and each is defined to
// ncurses with a code that gives its key back.
void CheckEscapeSequenceTable() {
  for (const EscapeSequence& known : KnownEscapeSequences()) {
    const std::vector<char32_t> characters(known.bytes.begin(), known.bytes.end());
    Check(ScanEscapeSequence(characters, 0) == known.bytes,
          "the scanner ends a sequence of the table at its last byte");
    CheckCursesCodeOf(known.key);
  }
}

}  // namespace

// The table, once before the inputs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CheckEscapeSequenceTable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int erase = data[0] == 0 ? -1 : data[0];
  const std::vector<char32_t> characters =
      DecodedCharacters(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  for (size_t i = 0; i < characters.size(); ++i) {
    CheckCharacter(characters[i], erase);
    CheckCursesKey(static_cast<int>(characters[i]));
    if (characters[i] != key::kEsc) continue;
    const std::string sequence = ScanEscapeSequence(characters, i + 1);
    if (!sequence.empty()) CheckEscapeSequence(sequence);
  }
  return 0;
}
