// The command-line switches: /h, /c<columns per row>, /i<input file>, /o<output file>,
// and the whole parameters --help, -h and --version.
#ifndef VORANTIK_CONTROL_COMMAND_LINE_H_
#define VORANTIK_CONTROL_COMMAND_LINE_H_

#include <string>
#include <vector>

#include "data/program_state.h"

namespace vorantik {

// What the command line asks for instead of the dialogue, if anything.
enum class StartRequest {
  kDialogue,
  kInformation,  // "/h", or "?" as the first parameter: the information screen
  kHelp,         // "--help" or "-h": the same, with a line end after the usage line
  kVersion,      // "--version": the program's name and version
};

// Reads the parameters, UTF-8 converted to CP437 (Cp437FromUtf8), first to last into
// state.columnsPerRow and the last input and output names; returns the first request
// given. A switch's key is its first two characters in lower case; other parameters are
// ignored, and the last value given wins. A /c value that is not a whole number ends the
// program with "Invalid switch ..."; one outside 1..15 with the credit banner and the
// range message; both with the usage-error exit code.
StartRequest ParseCommandLine(const std::vector<std::string>& parameters, ProgramState& state);

}  // namespace vorantik

#endif  // VORANTIK_CONTROL_COMMAND_LINE_H_
