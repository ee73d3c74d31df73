// Builds the real platform and runs the program.
#include <unistd.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "control/driver.h"
#include "system/backend_choice.h"
#include "system/termination.h"

int main(int argc, char** argv) {
  using namespace vorantik;
  // Only the character set comes from the environment, for the terminal library, which
  // only a terminal on standard input brings in: numbers are read and written with a
  // decimal point whatever the user's locale, and a script converts its UTF-8 itself.
  if (isatty(STDIN_FILENO)) std::setlocale(LC_CTYPE, "");
  InstallTerminationHandlers();
  std::unique_ptr<ConsoleBackend> backend = ChooseConsoleBackend();
  Console console(*backend);
  DosFileSystem files;
  HostClock clock;
  HostMemory memory;
  std::vector<std::string> parameters(argv + 1, argv + argc);
  return RunProgram(Platform{console, files, clock, memory}, parameters);
}
