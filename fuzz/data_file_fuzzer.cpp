// A data file of arbitrary bytes read and analysed as the driver does it: the names row,
// the observation rows and, with enough complete observations, every report into a
// report file. Whatever the file holds, nothing waits for a key or ends the program,
// and what the reading reports lies within the capacity and the names rules.
#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "data/program_state.h"
#include "data/working_storage.h"
#include "fuzz_check.h"
#include "fuzz_directory.h"
#include "input/observations.h"
#include "input/variable_names.h"
#include "report/field_format.h"
#include "report/listings.h"
#include "report/matrix_report.h"
#include "report/report_writer.h"
#include "stats/pearson.h"
#include "stats/ranking.h"
#include "system/console.h"
#include "system/program_end.h"
#include "system/test_console.h"

namespace {

using namespace vorantik;

void CheckNames(ProgramState& state) {
  const int count = state.driver.numberOfVariables;
  Check(count >= 1 && count <= kMaxVariables, "1 to 25 variables");
  std::set<std::string> seen;
  for (int i = 1; i <= count; ++i) {
    const std::string& name = state.storage.names[i];
    Check(!name.empty() && name.size() <= static_cast<size_t>(kMaxNameLength),
          "names of 1 to 10 characters");
    Check(seen.insert(name).second, "no name twice");
  }
  Check(state.driver.headerText.size() <= 255, "a title of at most 255 characters");
}

// Every report of the driver, on every variable, into a report file.
void Analyse(ProgramState& state, int columns_per_row) {
  state.columnsPerRow = columns_per_row;
  state.output.toFile = true;
  state.output.outputName = state.platform.files.FullPath("report.txt");
  state.output.leftMargin = columns_per_row;
  int error = 0;
  std::unique_ptr<OutputFile> file =
      OutputFile::Create(*state.platform.files.HostPath(state.output.outputName), false, &error);
  Check(file != nullptr, "the report file is created");
  ReportWriter writer(state, file.get());
  ObservationListing(state, writer, kReportField);
  SelectAllVariables(state.driver.numberOfVariables, state.storage);
  MarkIncompleteObservations(state.driver.numberOfVariables,
                             state.driver.numberOfObservations, state.storage);
  PearsonReport(state, writer, kReportField);
  TValuesReport(state, writer, kReportField);
  SpearmanReport(state, writer, kReportField);
  for (int variable = 1; variable <= state.driver.numberOfVariables; ++variable) {
    CopyVariable(variable, state.storage);
    RankListing(state, writer, variable, kReportField);
  }
  writer.WriteReadyLine();
  Check(file->Close(), "the report file is closed");
}

}  // namespace

// The first byte chooses the echo of the file lines (bit 0), and the cells per report
// line and the left margin (the other bits, 1 to 15); the rest is the data file.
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
  Check(file != nullptr, "the data file opens");

  try {
    if (!ReadVariableNames(state, file.get(), echo)) return 0;
    CheckNames(state);
    if (!ReadObservations(state, file.get(), echo)) return 0;
    Check(state.driver.numberOfObservations >= 0 &&
              state.driver.numberOfObservations <= kMaxObservations,
          "0 to 400 observations");
    if (CheckCompleteObservations(state)) Analyse(state, 1 + (data[0] >> 1) % 15);
  } catch (const ProgramEnd&) {
    Check(false, "nothing here waits for a key or ends the program");
  }
  return 0;
}
