// Builds the real platform and runs the program.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "control/driver.h"
#include "system/script_backend.h"
#include "system/terminal_backend.h"
#include "system/termination.h"

namespace {

// The real terminal when both standard input and standard output are one that can be
// drawn on; otherwise a script: keys from standard input, a transcript on standard output.
std::unique_ptr<vorantik::ConsoleBackend> ChooseConsoleBackend() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) &&
      vorantik::TerminalBackend::CanDrawOnStandardOutput()) {
    return std::make_unique<vorantik::TerminalBackend>();
  }
  return std::make_unique<vorantik::ScriptBackend>(STDIN_FILENO, stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vorantik;
  // Only the character set comes from the environment: numbers are read and written
  // with a decimal point whatever the user's locale.
  std::setlocale(LC_CTYPE, "");
  InstallTerminationHandlers();
  std::unique_ptr<ConsoleBackend> backend = ChooseConsoleBackend();
  Console console(*backend);
  DosFileSystem files;
  HostClock clock;
  HostMemory memory;
  std::vector<std::string> parameters(argv + 1, argv + argc);
  return RunProgram(Platform{console, files, clock, memory}, parameters);
}
