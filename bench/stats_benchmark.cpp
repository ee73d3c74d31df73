// The computations and reports on the largest data set the program takes: 25 variables
// of 400 complete observations. Goals: Spearman under 0.15 ms, Pearson under 0.08 ms,
// the three matrices and the 25 rank listings into a report file under 1.8 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/program_state.h"
#include "report/field_format.h"
#include "report/listings.h"
#include "report/matrix_report.h"
#include "report/report_writer.h"
#include "stats/pearson.h"
#include "stats/ranking.h"
#include "stats/spearman.h"
#include "support/full_data_values.h"
#include "system/program_end.h"

namespace vorantik {
namespace {

// A console whose output is drawn on the screen model and goes nowhere else.
class SilentBackend : public ConsoleBackend {
 public:
  void WritePlain(std::string_view) override {}
  void Bell() override {}
  int NextKey() override { throw ProgramEnd{0, true}; }
  bool KeyWaiting() override { return false; }
};

// The program's records with a full data set of values in hundredths (so some tie),
// its observations marked complete.
class FullDataSet {
 public:
  FullDataSet() {
    console_.StartTextMode();
    AllocateWorkingStorage(console_, memory_, state.storage);
    FillFullDataSet(state);
    state.driver.inputName = "c:\\data\\full.dat";
    state.driver.dateTimeText = "Wed-23-September-1992 14:05:09";
    SelectAllVariables(kMaxVariables, state.storage);
    MarkIncompleteObservations(kMaxVariables, kMaxObservations, state.storage);
  }

 private:
  SilentBackend backend_;
  Console console_{backend_};
  DosFileSystem files_{std::filesystem::temp_directory_path().string()};
  SettableClock clock_;
  SettableMemory memory_{1 << 20};

 public:
  ProgramState state{Platform{console_, files_, clock_, memory_}};
};

void BM_Spearman(benchmark::State& run) {
  FullDataSet data;
  for (auto _ : run) {
    ComputeSpearman(kMaxVariables, kMaxObservations, data.state.storage, [] {});
    benchmark::DoNotOptimize(data.state.storage.Correlation(1, 2));
  }
}
BENCHMARK(BM_Spearman)->Unit(benchmark::kMicrosecond);

void BM_Pearson(benchmark::State& run) {
  FullDataSet data;
  for (auto _ : run) {
    ComputePearson(kMaxVariables, kMaxObservations, data.state.storage);
    benchmark::DoNotOptimize(data.state.storage.Correlation(1, 2));
  }
}
BENCHMARK(BM_Pearson)->Unit(benchmark::kMicrosecond);

// The three matrices and the ranks of every variable, written to a file.
void BM_AllReportsToFile(benchmark::State& run) {
  FullDataSet data;
  ProgramState& state = data.state;
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("vorantik-benchmark-" + std::to_string(getpid()) + ".txt"))
                               .string();
  state.output = OutputSettings{true, path, 0, false, path};
  for (auto _ : run) {
    int error = 0;
    std::unique_ptr<OutputFile> file = OutputFile::Create(path, false, &error);
    ReportWriter writer(state, file.get());
    MarkIncompleteObservations(kMaxVariables, kMaxObservations, state.storage);
    PearsonReport(state, writer, kReportField);
    TValuesReport(state, writer, kReportField);
    SpearmanReport(state, writer, kReportField);
    for (int v = 1; v <= kMaxVariables; ++v) {
      CopyVariable(v, state.storage);
      RankListing(state, writer, v, kReportField);
    }
    writer.WriteReadyLine();
    if (!file->Close()) run.SkipWithError("the report file could not be written");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_AllReportsToFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorantik
