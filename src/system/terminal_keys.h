// What the keys of a real terminal mean to the program: ncurses reports a key either as
// a character or as a function-key code, and each becomes a PC key code (keys.h).
#ifndef VORANTIK_SYSTEM_TERMINAL_KEYS_H_
#define VORANTIK_SYSTEM_TERMINAL_KEYS_H_

namespace vorantik {

// The PC code of an ncurses function-key code (KEY_UP, KEY_F(1), ...): the cursor and
// editing keys, PgUp/PgDn and F1-F12 give their extended codes, KEY_BACKSPACE gives
// BackSpace and KEY_ENTER Enter; any other function key is extended without meaning.
int PcKeyForCursesKey(int curses_key);

// The ncurses function-key code that PcKeyForCursesKey turns into the PC key: what the
// terminal is told a key sequence means when its terminfo entry lacks it.
// REQUIRES: pc_key is an extended key that some ncurses code gives.
int CursesKeyForPcKey(int pc_key);

// The PC code of a character typed on the terminal. The terminal's erase character
// (-1 when it has none), 127 and 8 are BackSpace; CR and LF are Enter; other characters become their CP437
// codes (control codes stand for themselves), and a character that code page 437
// lacks, or NUL, is an extended key without meaning.
int PcKeyForCharacter(char32_t character, int erase_character);

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TERMINAL_KEYS_H_
