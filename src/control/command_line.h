// The command-line switches: /h, /c<columns per row>, /i<input file>, /o<output file>.
#ifndef VORANTIK_CONTROL_COMMAND_LINE_H_
#define VORANTIK_CONTROL_COMMAND_LINE_H_

#include <string>
#include <vector>

#include "data/program_state.h"

namespace vorantik {

// Reads the parameters first to last into state.columnsPerRow and the last input and
// output names; returns whether the information screen was asked for (/h, or "?" as
// the first parameter). A switch's key is its first two characters in lower case;
// other parameters are ignored, and the last value given wins. A /c value that is not
// a whole number ends the program with "Invalid switch ..."; one outside 1..15 with
// the credit banner and the range message; both with the usage-error exit code.
bool ParseCommandLine(const std::vector<std::string>& parameters, ProgramState& state);

}  // namespace vorantik

#endif  // VORANTIK_CONTROL_COMMAND_LINE_H_
