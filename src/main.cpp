// Builds the real platform and runs the program.
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "control/driver.h"
#include "system/backend_choice.h"
#include "system/termination.h"

namespace {

// A trim threshold that the heap of the program never reaches.
constexpr int kNeverTrim = 1 << 30;

}  // namespace

int main(int argc, char** argv) {
  using namespace vorantik;
  // The heap is kept to the end: what the program frees it soon takes again, and giving
  // memory back to the system only to fault it in again costs more than the little it
  // saves.
  mallopt(M_TRIM_THRESHOLD, kNeverTrim);
  InstallTerminationHandlers();
  std::unique_ptr<ConsoleBackend> backend = ChooseConsoleBackend();
  Console console(*backend);
  DosFileSystem files;
  HostClock clock;
  HostMemory memory;
  std::vector<std::string> parameters(argv + 1, argv + argc);
  return RunProgram(Platform{console, files, clock, memory}, parameters);
}
