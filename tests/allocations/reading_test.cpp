// Reading a data file works in the reader's buffer and the fixed row buffers: the names
// row and 400 observations of 25 variables, every row continued over five lines, are
// read without a heap allocation. Opening the file may allocate; reading it may not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "allocations/allocation_counter.h"
#include "data/program_state.h"
#include "input/observations.h"
#include "input/variable_names.h"
#include "support/test_platform.h"
#include "system/program_end.h"

namespace vorantik {
namespace {

constexpr int kItemsPerLine = 5;

// A screen that keeps nothing of what is written on it, so that what is counted is the
// reading alone (the test console keeps every finished row).
class ForgetfulScreen : public ConsoleBackend {
 public:
  void WritePlain(std::string_view) override {}
  void Bell() override {}
  int NextKey() override { throw ProgramEnd{0, true}; }
  bool KeyWaiting() override { return false; }
};

// The items as data-file lines, a continuation mark after every fifth but the last.
std::string Row(const std::string items[kMaxVariables]) {
  std::string row;
  for (int v = 0; v < kMaxVariables; ++v) {
    row += " " + items[v];
    if ((v + 1) % kItemsPerLine == 0) row += v + 1 < kMaxVariables ? " &\n" : "\n";
  }
  return row;
}

// Observation i of variable v: a value in hundredths, missing now and then.
bool IsMissing(int v, int i) { return (v * i) % 97 == 1; }
double Value(int v, int i) { return ((v * 7919 + i * 104729) % 200001 - 100000) / 100.0; }

// 25 variables of 400 observations after the first lines.
std::string FullDataFile(const std::string& first_lines) {
  std::string items[kMaxVariables];
  for (int v = 1; v <= kMaxVariables; ++v) items[v - 1] = "VAR" + std::to_string(v);
  std::string content = first_lines + Row(items);
  for (int i = 1; i <= kMaxObservations; ++i) {
    for (int v = 1; v <= kMaxVariables; ++v) {
      items[v - 1] = IsMissing(v, i) ? "#" : std::to_string(Value(v, i));
    }
    content += Row(items);
  }
  return content + "END\n";
}

class ReadingTest : public ::testing::Test {
 protected:
  ReadingTest() {
    console.StartTextMode();
    console.SetWindow(4, 24);
    AllocateWorkingStorage(console, memory, state.storage);
  }

  // Writes the data file and opens it as the driver does.
  TextFileReader* Open(const std::string& content) {
    directory.WriteFile("full.dat", content);
    state.driver.inputName = directory.DosName("full.dat");
    int error = 0;
    file = files.OpenText(state.driver.inputName, &error);
    EXPECT_NE(file, nullptr) << "error " << error;
    return file.get();
  }

  // Reads the names and the observations as a pass does; the allocations made.
  long long AllocationsOfReading(const std::string& content) {
    TextFileReader* data = Open(content);
    return AllocationsDuring([&] {
      EXPECT_TRUE(ReadVariableNames(state, data, false));
      EXPECT_TRUE(ReadObservations(state, data, false));
    });
  }

  ForgetfulScreen screen;
  Console console{screen};
  TemporaryDirectory directory;
  DosFileSystem files{directory.path()};
  SettableClock clock;
  SettableMemory memory{1 << 20};
  ProgramState state{Platform{console, files, clock, memory}};
  std::unique_ptr<TextFileReader> file;
};

TEST_F(ReadingTest, AFullDataFileIsReadWithoutAllocating) {
  EXPECT_EQ(AllocationsOfReading(FullDataFile("! 25 variables of 400 observations\n")), 0);
  EXPECT_EQ(state.driver.numberOfVariables, kMaxVariables);
  EXPECT_EQ(state.driver.numberOfObservations, kMaxObservations);
  EXPECT_EQ(state.storage.names[kMaxVariables], "VAR25");
  for (int v = 1; v <= kMaxVariables; ++v) {
    for (int i = 1; i <= kMaxObservations; ++i) {
      ASSERT_EQ(state.storage.Missing(v, i), IsMissing(v, i)) << v << " " << i;
      if (!IsMissing(v, i)) {
        ASSERT_DOUBLE_EQ(state.storage.Value(v, i), Value(v, i)) << v << " " << i;
      }
    }
  }
}

// The title is kept in the driver's text, which has its room once a run has held a title.
TEST_F(ReadingTest, ATitleAllocatesOnlyTheRoomOfTheDriversText) {
  const std::string content = FullDataFile("!!Sales and advertising 1991, twelve branches\n");
  EXPECT_LE(AllocationsOfReading(content), 1);
  EXPECT_EQ(AllocationsOfReading(content), 0);
  EXPECT_EQ(state.driver.headerText, "Sales and advertising 1991, twelve branches");
}

}  // namespace
}  // namespace vorantik
