// What the program shows before the dialogue: the information screen, the usage line,
// the credit banner of a fatal start-up error, the title block and the status line.
#ifndef VORANTIK_CONTROL_START_SCREENS_H_
#define VORANTIK_CONTROL_START_SCREENS_H_

#include <string_view>

#include "control/command_line.h"
#include "system/console.h"

namespace vorantik {

// The program information screen, on standard output (it can be redirected).
void ShowProgramInformation(Console& console);

// "Usage: VORANTIK [/h(elp)] ..." without a line end.
void WriteUsageLine(Console& console);

// Answers a request of the command line on standard output: the information screen and
// the usage line (with a line end after it for kHelp), or the line with the program's
// name and version. REQUIRES: request is not kDialogue.
void ShowRequestedInformation(Console& console, StartRequest request);

// Writes the credit banner and the message, beeps and ends the program with the exit code.
[[noreturn]] void FatalBanner(Console& console, std::string_view message, int exit_code);

// Yellow text on black.
void SetNormalColours(Console& console);

// Rows 1 to 3: title, maker and release date, a rule of 80 "-".
void ShowTitleBlock(Console& console);

// Row 25 in black on green, with a blinking middle part; normal colours afterwards.
void ShowStatusLine(Console& console);

}  // namespace vorantik

#endif  // VORANTIK_CONTROL_START_SCREENS_H_
