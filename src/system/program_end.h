// The one way the program ends from deep inside: throw ProgramEnd. The top level
// catches it, writes the closing line when asked, closes the report file, restores
// the terminal and leaves the process with the exit code.
#ifndef VORANTIK_SYSTEM_PROGRAM_END_H_
#define VORANTIK_SYSTEM_PROGRAM_END_H_

namespace vorantik {

struct ProgramEnd {
  int exit_code = 0;
  bool closing_line = false;  // write " DATE: ...   ELAPSED: ..." before ending
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_PROGRAM_END_H_
