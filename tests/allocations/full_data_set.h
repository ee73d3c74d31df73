// The program's records with the largest data set it takes, on a console that keeps
// nothing of what it shows, for counting the allocations of the bulk work.
#ifndef VORANTIK_TESTS_ALLOCATIONS_FULL_DATA_SET_H_
#define VORANTIK_TESTS_ALLOCATIONS_FULL_DATA_SET_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/program_state.h"
#include "report/report_writer.h"
#include "stats/pearson.h"
#include "stats/ranking.h"
#include "support/full_data_values.h"
#include "support/test_platform.h"

namespace vorantik {

// Draws on the screen model and keeps no row of it, so that what the bulk work shows
// on the screen (Spearman's progress) costs no allocation of the test's own.
class SilentBackend : public ConsoleBackend {
 public:
  void WritePlain(std::string_view) override {}
  void Bell() override {}
  int NextKey() override { return '\r'; }
  bool KeyWaiting() override { return false; }
};

// 25 variables of 400 values in hundredths (so some tie), every observation complete,
// and a report file, report.txt, to write them to.
class FullDataSet : public ::testing::Test {
 protected:
  FullDataSet() {
    console.StartTextMode();
    AllocateWorkingStorage(console, memory, state.storage);
    FillFullDataSet(state);
    state.driver.inputName = directory.DosName("full.dat");
    state.driver.dateTimeText = "Wed-23-September-1992 14:05:09";
    SelectCompleteObservations();
  }

  void SelectCompleteObservations() {
    SelectAllVariables(kMaxVariables, state.storage);
    MarkIncompleteObservations(kMaxVariables, kMaxObservations, state.storage);
  }

  // A writer on report.txt with the layout given.
  ReportWriter FileWriter(int margin, bool formfeed) {
    state.output = OutputSettings{true, directory.DosName("report.txt"), margin, formfeed, std::nullopt};
    int error = 0;
    file = OutputFile::Create(directory.HostPath("report.txt"), false, &error);
    EXPECT_NE(file, nullptr) << "error " << error;
    return ReportWriter(state, file.get());
  }

  // Closes report.txt and gives its bytes.
  std::string ReportText() {
    EXPECT_TRUE(file->Close());
    return directory.ReadFile("report.txt");
  }

  SilentBackend backend;
  Console console{backend};
  TemporaryDirectory directory;
  DosFileSystem files{directory.path()};
  SettableClock clock;
  SettableMemory memory{1 << 20};
  ProgramState state{Platform{console, files, clock, memory}};
  std::unique_ptr<OutputFile> file;
};

}  // namespace vorantik

#endif  // VORANTIK_TESTS_ALLOCATIONS_FULL_DATA_SET_H_
