// EDREABLN, the one editing line reader through which every answer is typed.
#ifndef VORANTIK_DIALOG_LINE_EDITOR_H_
#define VORANTIK_DIALOG_LINE_EDITOR_H_

#include <string>
#include <string_view>

#include "system/console.h"

namespace vorantik {

// The last column every question of the program passes.
constexpr int kLastColumn = kScreenColumns - 1;

struct EditedLine {
  std::string answer;    // the text as shown (no trimming); empty when aborted
  bool aborted = false;  // Ctrl-C or Ctrl-Break was pressed
};

// Reads one edited line after the prompt, which is written from column 1 of the current
// row; the answer may reach last_column and never leaves the row. Each call starts in
// insert mode (the taller cursor). Cursor Up offers the recall text, cut to the room; Esc
// erases the line and makes what was typed the recall text of this call only. Prompt and
// recall text are cut to 255 characters.
// Enter: returns the text as shown, and the cursor is at the start of the next row.
// Ctrl-C or Ctrl-Break: returns aborted with an empty answer; the cursor stays on the row.
// Either way the cursor shape found at the start is back.
// A prompt of last_column characters or more ends the program (exit code 0) with
// "Out of range error during EDREABLN, Prompt too long".
// REQUIRES: last_column <= 79, so that a redraw never wraps.
EditedLine EDREABLN(Console& console, std::string_view prompt, std::string_view recall,
                    int last_column);

// The same, with the pre-typed text (cut to 255 characters) shown after the prompt as the
// initial content of the line, the cursor on its first character. Prompt and pre-typed
// text longer than last_column - 1 characters together end the program (exit code 0) with
// "Out of range error during EDREABLN, Prompt + default too long".
EditedLine EDREABLN(Console& console, std::string_view prompt, std::string_view recall,
                    std::string_view pretyped, int last_column);

// Sounds the console bell (writes BEL).
void Beep(Console& console);

// From now on console output goes to standard output, where it can be redirected.
void SwitchToStandardIO(Console& console);

}  // namespace vorantik

#endif  // VORANTIK_DIALOG_LINE_EDITOR_H_
