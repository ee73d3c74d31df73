// Builds the real platform and runs the program.
#include <unistd.h>

#include <cstdio>

#include "control/driver.h"
#include "system/script_backend.h"

int main(int argc, char** argv) {
  using namespace vorantik;
  ScriptBackend backend(STDIN_FILENO, stdout);
  Console console(backend);
  DosFileSystem files;
  HostClock clock;
  HostMemory memory;
  return RunProgram(Platform{console, files, clock, memory}, argc, argv);
}
