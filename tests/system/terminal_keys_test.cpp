/*
 * Checks how input from curses becomes PC key codes. There are two routes: PcKeyForCursesKey
 * handles the codes curses gives to function keys, and PcKeyForCharacter handles characters,
 * taking the terminal's erase character into account. Both give the key without meaning for input
 * that has no PC counterpart. A third test goes the opposite way, from each known escape
 * sequence's key to a curses code and back.
 */
#include "system/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "system/escape_sequences.h"
#include "system/keys.h"

namespace vorantik {
namespace {

constexpr int Ext(int scan) { return key::Extended(scan); }
constexpr int kNoMeaning = Ext(key::kWithoutMeaning);

// Several curses codes may share one PC key, as KEY_HOME, KEY_FIND and KEY_A1 do. The scan codes
// of the function keys are not continuous: F1 to F10 are 59 to 68, but F11 jumps to 133.
TEST(TerminalKeys, FunctionKeys) {
  struct Case {
    int curses_key;
    int pc_key;
  } cases[] = {
      {KEY_UP, Ext(key::kUp)},           {KEY_DOWN, Ext(key::kDown)},
      {KEY_LEFT, Ext(key::kLeft)},       {KEY_RIGHT, Ext(key::kRight)},
      {KEY_HOME, Ext(key::kHome)},       {KEY_FIND, Ext(key::kHome)},
      {KEY_A1, Ext(key::kHome)},         {KEY_END, Ext(key::kEnd)},
      {KEY_SELECT, Ext(key::kEnd)},      {KEY_C1, Ext(key::kEnd)},
      {KEY_PPAGE, Ext(key::kPageUp)},    {KEY_A3, Ext(key::kPageUp)},
      {KEY_NPAGE, Ext(key::kPageDown)},  {KEY_C3, Ext(key::kPageDown)},
      {KEY_IC, Ext(key::kInsert)},       {KEY_DC, Ext(key::kDelete)},
      {KEY_F(1), Ext(59)},               {KEY_F(10), Ext(68)},
      {KEY_F(11), Ext(133)},             {KEY_F(12), Ext(134)},
      {KEY_BACKSPACE, key::kBackSpace},  {KEY_ENTER, key::kEnter},
      {KEY_F(13), kNoMeaning},           {KEY_F(0), kNoMeaning},
      {KEY_B2, kNoMeaning},              {KEY_MOUSE, kNoMeaning},
      {KEY_MAX + 5, kNoMeaning},  // a key from an extended terminfo entry (Ctrl-Left)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PcKeyForCursesKey(c.curses_key), c.pc_key) << keyname(c.curses_key);
  }
}

// A key sequence that terminfo lacks is defined under the ncurses code of its key.
TEST(TerminalKeys, EveryKnownSequenceHasANcursesCodeForItsKey) {
  for (const EscapeSequence& known : KnownEscapeSequences()) {
    // The round trip starts from the PC key because several curses codes can lead to it. Whichever
    // code is chosen must lead back to the same key.
    EXPECT_EQ(PcKeyForCursesKey(CursesKeyForPcKey(known.key)), known.key) << known.bytes;
  }
}

// Characters outside ASCII become their code page 437 bytes, so å gives 134. Zero has no meaning,
// unlike the other control codes listed.
TEST(TerminalKeys, Characters) {
  constexpr int kEraseIsDel = 127;
  struct Case {
    char32_t character;
    // Codes 8 and 127 are backspace whatever this holds; it adds one more. Code 21 is therefore
    // backspace when this is 21 and plain 21 when it is 127.
    int erase_character;
    int pc_key;
  } cases[] = {
      {'a', kEraseIsDel, 'a'},
      {'\r', kEraseIsDel, key::kEnter},
      {'\n', kEraseIsDel, key::kEnter},
      {'\t', kEraseIsDel, key::kTab},
      {27, kEraseIsDel, key::kEsc},
      {3, kEraseIsDel, key::kCtrlC},
      {127, kEraseIsDel, key::kBackSpace},
      {8, kEraseIsDel, key::kBackSpace},
      {127, 8, key::kBackSpace},
      {21, 21, key::kBackSpace},  // an erase key set with stty erase ^U
      {21, kEraseIsDel, 21},      // other control codes stand for themselves
      {0, kEraseIsDel, kNoMeaning},
      {U'å', kEraseIsDel, 134},
      {U'ä', kEraseIsDel, 132},
      {U'ö', kEraseIsDel, 148},
      {U'Ä', kEraseIsDel, 142},
      {U'═', kEraseIsDel, 205},
      {U'€', kEraseIsDel, kNoMeaning},  // not in code page 437
      {U'日', kEraseIsDel, kNoMeaning},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PcKeyForCharacter(c.character, c.erase_character), c.pc_key)
        << static_cast<unsigned>(c.character);
  }
}

}  // namespace
}  // namespace vorantik
