// A whole scripted run of the program on the largest data set it takes (25 variables of
// 400 observations, read from a file): every report into a report file. Goal: under 2.5 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "control/driver.h"
#include "data/program_state.h"
#include "data/working_storage.h"
#include "input/observations.h"
#include "input/variable_names.h"
#include "system/test_console.h"

namespace vorantik {
namespace {

constexpr char kDataFile[] = "full.dat";
constexpr char kReportFile[] = "report.txt";

constexpr int kItemsPerLine = 5;  // a row of 25 items continues over five lines

// Writes the items of one row, continuing the row with "&" after every fifth.
template <typename Item>
void WriteRow(std::ofstream& data, Item item) {
  for (int v = 1; v <= kMaxVariables; ++v) {
    data << " " << item(v);
    if (v % kItemsPerLine == 0) data << (v < kMaxVariables ? " &\n" : "\n");
  }
}

void WriteFullDataFile(const std::string& path) {
  std::ofstream data(path);
  std::mt19937 random(1992);
  std::uniform_int_distribution<int> hundredths(-100000, 100000);
  WriteRow(data, [](int v) { return "VAR" + std::to_string(v); });
  for (int i = 1; i <= kMaxObservations; ++i) {
    WriteRow(data, [&](int) { return hundredths(random) / 100.0; });
  }
  data << "END\n";
}

// The answers that read the file and write every report, with the ranks of every variable.
std::string EveryReportKeys() {
  std::string keys = std::string("Y\r") + kDataFile + "\rY\rN\r" + kReportFile + "\rN\r\rY\rY\rY\rY\r";
  for (int v = 1; v <= kMaxVariables; ++v) keys += "VAR" + std::to_string(v) + "\r";
  return keys + "END\rN\r";
}

void BM_WholeRunEveryReport(benchmark::State& run) {
  char pattern[] = "/tmp/vorantik-bench-XXXXXX";
  const std::string directory = mkdtemp(pattern);
  WriteFullDataFile(directory + "/" + kDataFile);
  const std::string keys_typed = EveryReportKeys();
  const std::string report = directory + "/" + kReportFile;
  for (auto _ : run) {
    std::remove(report.c_str());
    TestConsole keys;
    keys.Type(keys_typed);
    Console console(keys);
    DosFileSystem files(directory);
    SettableClock clock;
    SettableMemory memory(1 << 20);
    if (RunProgram(Platform{console, files, clock, memory}, {}) != 0 || keys.keys_left() != 0) {
      run.SkipWithError("the run did not take its answers as planned");
    }
  }
  std::filesystem::remove_all(directory);
}
BENCHMARK(BM_WholeRunEveryReport)->Unit(benchmark::kMillisecond);

// The data file alone: its names row and 400 observation rows read as a pass reads them.
// Goal: under 0.4 ms.
void BM_ReadFullDataFile(benchmark::State& run) {
  char pattern[] = "/tmp/vorantik-bench-XXXXXX";
  const std::string directory = mkdtemp(pattern);
  WriteFullDataFile(directory + "/" + kDataFile);
  TestConsole keys;
  Console console(keys);
  console.StartTextMode();
  DosFileSystem files(directory);
  SettableClock clock;
  SettableMemory memory(1 << 20);
  ProgramState state(Platform{console, files, clock, memory});
  AllocateWorkingStorage(console, memory, state.storage);
  state.driver.inputName = files.FullPath(kDataFile);
  for (auto _ : run) {
    keys.ForgetOutput();
    int error = 0;
    const std::unique_ptr<TextFileReader> file = files.OpenText(state.driver.inputName, &error);
    if (file == nullptr || !ReadVariableNames(state, file.get(), false) ||
        !ReadObservations(state, file.get(), false) ||
        state.driver.numberOfObservations != kMaxObservations) {
      run.SkipWithError("the data file was not read");
    }
  }
  std::filesystem::remove_all(directory);
}
BENCHMARK(BM_ReadFullDataFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorantik
