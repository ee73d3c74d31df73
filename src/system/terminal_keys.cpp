/*
 * Translates between curses key codes and PC key codes. Both directions compute F1 to F10 and look
 * up the rest in one shared table, where the first match wins. Typed characters take a separate
 * path that ends in code page 437.
 */
#include "system/terminal_keys.h"

#include <curses.h>

#include "system/cp437.h"
#include "system/keys.h"

namespace vorantik {
namespace {

constexpr int kWithoutMeaning = key::Extended(key::kWithoutMeaning);

struct CursesKey {
  int curses_key;
  int pc_key;
};

// Keypad keys (KEY_A1 ...) and the vt220 names of Home and End (Find, Select) mean
// the same as the keys of the PC's editing block.
const CursesKey kCursesKeys[] = {
    {KEY_UP, key::Extended(key::kUp)},
    {KEY_DOWN, key::Extended(key::kDown)},
    {KEY_LEFT, key::Extended(key::kLeft)},
    {KEY_RIGHT, key::Extended(key::kRight)},
    {KEY_HOME, key::Extended(key::kHome)},
    {KEY_A1, key::Extended(key::kHome)},
    {KEY_FIND, key::Extended(key::kHome)},
    {KEY_END, key::Extended(key::kEnd)},
    {KEY_C1, key::Extended(key::kEnd)},
    {KEY_SELECT, key::Extended(key::kEnd)},
    {KEY_PPAGE, key::Extended(key::kPageUp)},
    {KEY_A3, key::Extended(key::kPageUp)},
    {KEY_NPAGE, key::Extended(key::kPageDown)},
    {KEY_C3, key::Extended(key::kPageDown)},
    {KEY_IC, key::Extended(key::kInsert)},
    {KEY_DC, key::Extended(key::kDelete)},
    {KEY_F(11), key::Extended(key::kF11)},
    {KEY_F(12), key::Extended(key::kF12)},
    {KEY_BACKSPACE, key::kBackSpace},
    {KEY_ENTER, key::kEnter},
};

constexpr int kFunctionKeysInARow = 10;  // F1 to F10 have consecutive scan codes

}  // namespace

int PcKeyForCursesKey(int curses_key) {
  if (curses_key >= KEY_F(1) && curses_key < KEY_F(1) + kFunctionKeysInARow) {
    // KEY_F(3) lies two past KEY_F(1), so it gives the extended code of kF1 + 2.
    return key::Extended(key::kF1 + (curses_key - KEY_F(1)));
  }
  for (const CursesKey& known : kCursesKeys) {
    if (known.curses_key == curses_key) return known.pc_key;
  }
  return kWithoutMeaning;
}

int CursesKeyForPcKey(int pc_key) {
  const int scan_code = pc_key & ~key::kExtended;
  if (scan_code >= key::kF1 && scan_code < key::kF1 + kFunctionKeysInARow) {
    return KEY_F(1) + (scan_code - key::kF1);
  }
  for (const CursesKey& known : kCursesKeys) {
    // Home has three rows, and the first, KEY_HOME, is returned; moving an alias such as KEY_A1
    // above it would change the result.
    if (known.pc_key == pc_key) return known.curses_key;
  }
  // This code is outside the F1 to F10 range and the table, so PcKeyForCursesKey maps it to
  // kWithoutMeaning.
  return KEY_F(0);
}

int PcKeyForCharacter(char32_t character, int erase_character) {
  // An erase_character of -1 becomes 0xFFFFFFFF in the cast, which is no Unicode character.
  // Testing this first lets the terminal's erase character win over its code page 437 meaning.
  if (character == static_cast<char32_t>(erase_character) || character == 127 ||
      character == key::kBackSpace) {
    return key::kBackSpace;
  }
  if (character == '\r' || character == '\n') return key::kEnter;
  if (character == 0) return kWithoutMeaning;
  int code = UnicodeToCp437(character);
  return code < 0 ? kWithoutMeaning : code;
}

}  // namespace vorantik
