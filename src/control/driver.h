// The program's sequence: start-up, one or more passes over a data set, exit.
#ifndef VORANTIK_CONTROL_DRIVER_H_
#define VORANTIK_CONTROL_DRIVER_H_

#include <string>
#include <vector>

#include "system/platform.h"

namespace vorantik {

// Runs the whole program with the command-line parameters (without the program name)
// and returns its exit code. Every end, also from deep inside, comes back here: the
// closing line is written where due, an open report file is flushed and closed, and
// the console is finished (the terminal restored); a console that cannot send the last
// of its output makes its error number the exit code of an otherwise orderly end, and so
// does a finished report file that has gone.
int RunProgram(const Platform& platform, const std::vector<std::string>& parameters);

}  // namespace vorantik

#endif  // VORANTIK_CONTROL_DRIVER_H_
