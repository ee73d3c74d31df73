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
// the console is finished (the terminal restored). An end that would be orderly (exit
// code 0) after a finished report file has gone returns that file's error number.
int RunProgram(const Platform& platform, const std::vector<std::string>& parameters);

}  // namespace vorantik

#endif  // VORANTIK_CONTROL_DRIVER_H_
