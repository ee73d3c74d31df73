// EDREABLN, the one editing line reader through which every answer is typed.
#ifndef VORANTIK_DIALOG_LINE_EDITOR_H_
#define VORANTIK_DIALOG_LINE_EDITOR_H_

#include <string>
#include <string_view>

#include "system/console.h"

namespace vorantik {

// The last column every question of the program passes.
constexpr int kLastColumn = 79;

struct EditedLine {
  std::string answer;    // the text as shown (no trimming); empty when aborted
  bool aborted = false;  // Ctrl-C or Ctrl-Break was pressed
};

// Reads one edited line after the prompt, written from column 1 of the current row.
// Cursor Up brings the recall text; the answer may reach last_column. After Enter the
// cursor is at the start of the next row; after an abort it stays on the row.
// A prompt too long for the line ends the program with exit code 0.
EditedLine EDREABLN(Console& console, std::string_view prompt, std::string_view recall,
                    int last_column);

// The same with a pre-typed text, shown after the prompt and returned on Enter.
// A prompt and pre-typed text too long for the line end the program with exit code 0.
EditedLine EDREABLN(Console& console, std::string_view prompt, std::string_view recall,
                    std::string_view pretyped, int last_column);

// Sounds the console bell (writes BEL).
void Beep(Console& console);

// From now on console output goes to standard output, where it can be redirected.
void SwitchToStandardIO(Console& console);

}  // namespace vorantik

#endif  // VORANTIK_DIALOG_LINE_EDITOR_H_
