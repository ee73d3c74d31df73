// The names row and the observation rows read from a data file of arbitrary bytes, as
// the driver reads them. Whatever the file holds, the step ends without waiting for a
// key, and what it reports as read lies within the capacity and the names rules.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "control/program_state.h"
#include "control/working_storage.h"
#include "fuzz_directory.h"
#include "input/observations.h"
#include "input/variable_names.h"
#include "system/console.h"
#include "system/program_end.h"
#include "system/test_console.h"

namespace {

using namespace vorantik;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckNames(ProgramState& state) {
  const int count = state.driver.numberOfVariables;
  Check(count >= 1 && count <= kMaxVariables);
  std::set<std::string> seen;
  for (int i = 1; i <= count; ++i) {
    const std::string& name = state.storage.names[i];
    Check(!name.empty() && name.size() <= static_cast<size_t>(kMaxNameLength));
    Check(seen.insert(name).second);
  }
  Check(state.driver.headerText.size() <= 255);
}

}  // namespace

// The first byte chooses the echo of the file lines; the rest is the data file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool echo = (data[0] & 1) != 0;
  std::ofstream(FuzzDirectory() + "/data.txt", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

  TestConsole keys;
  Console console(keys);
  console.StartTextMode();
  console.SetWindow(4, 24);
  DosFileSystem files(FuzzDirectory());
  SettableClock clock;
  SettableMemory memory(1 << 20);
  ProgramState state(Platform{console, files, clock, memory});
  AllocateWorkingStorage(console, memory, state.storage);
  state.driver.inputName = files.FullPath("data.txt");
  int error = 0;
  std::unique_ptr<TextFileReader> file = files.OpenText(state.driver.inputName, &error);
  Check(file != nullptr);

  try {
    if (!ReadVariableNames(state, file.get(), echo)) return 0;
    CheckNames(state);
    if (!ReadObservations(state, file.get(), echo)) return 0;
    Check(state.driver.numberOfObservations >= 0 &&
          state.driver.numberOfObservations <= kMaxObservations);
    CheckCompleteObservations(state);
  } catch (const ProgramEnd&) {
    std::abort();  // reading a data file never waits for a key nor ends the program
  }
  return 0;
}
