// The one way the program ends from deep inside: throw ProgramEnd. The top level
// catches it, writes the closing line when asked, closes the report file, restores
// the terminal and leaves the process with the exit code.
#ifndef VORANTIK_SYSTEM_PROGRAM_END_H_
#define VORANTIK_SYSTEM_PROGRAM_END_H_

#include <cerrno>

namespace vorantik {

struct ProgramEnd {
  int exit_code = 0;
  bool closing_line = false;  // write " DATE: ...   ELAPSED: ..." before ending
};

// Exit codes of the endings that are failures without an error number of their own.
// A report file or device that fails ends with the system's error number of the failed
// write or close, and a signal with 128 + its number.
constexpr int kUsageErrorExitCode = 2;        // a switch that cannot be used
constexpr int kOutOfMemoryExitCode = ENOMEM;  // the working storage cannot be had

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_PROGRAM_END_H_
