// Where the reports of a pass go (the screen, a file or a printer) with the page
// separator and the left margin, and the closing line on the finished report file.
#ifndef VORANTIK_REPORT_OUTPUT_OPTIONS_H_
#define VORANTIK_REPORT_OUTPUT_OPTIONS_H_

#include <string>

#include "data/program_state.h"

namespace vorantik {

// Resets state.output to the screen without margin or form feed; when ask_at_all is
// set, asks for the output name and, for a file or printer, "FORMFEED TO SEPARATE
// PAGES" and "LEFT MARGIN (DEFAULT = 0)". Returns false when the name was refused
// (a COM port, the input file itself, an existing file not to be overwritten); the
// caller may then offer the choice again.
bool AskOutputOptions(ProgramState& state, bool ask_at_all);

// Asks "OUTPUT FILE NAME? " until the answer passes the file-name rules, is a full name
// when there is no working directory and, for a printer, the printer is ready; the "/o"
// name stands pre-typed the first time of the run, and Cursor Up recalls the last
// output name (else the last input name). An empty answer is the screen ("con"). Sets
// output->outputName to the lower-case full path of a file, or a device name as typed,
// and output->outputHostPath to where the host has it, and returns false when that name
// is refused. Never accepts the input file, under any spelling or link.
bool AskOutputFileName(ProgramState& state, OutputSettings* output);

// After the report file has been closed, for a disk file or NUL: "FILE name READY,
// SIZE n BYTES", or only "FILE name READY" when it has no size that can be read (a
// pipe, a file that cannot be opened); nothing for another device. A file that has
// gone meanwhile (its directory removed) is reported as such with a beep, and then
// the system's error number is returned; otherwise 0.
int ReportFileReady(ProgramState& state, const std::string& name);

}  // namespace vorantik

#endif  // VORANTIK_REPORT_OUTPUT_OPTIONS_H_
