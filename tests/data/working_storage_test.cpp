/*
 * Checks the memory limit at which the working storage is allocated or the program ends, and then
 * the layout and the release of the storage. Each case has its own console and storage, so the
 * heap line and the beeps counted belong to that case alone.
 */
#include "data/working_storage.h"

#include <gtest/gtest.h>

#include "system/program_end.h"
#include "system/test_console.h"

namespace vorantik {
namespace {

TEST(WorkingStorage, NeedsMoreThanTheRequiredAmount) {
  // The limit is strict: with 97310 bytes, the amount required, the program still ends, and 97311
  // is the least that will do.
  struct {
    long long available;
    bool allocated;
  } cases[] = {{97310, false}, {97311, true}, {0, false}};
  for (const auto& c : cases) {
    TestConsole keys;
    Console console(keys);
    console.StartTextMode();
    SettableMemory memory(c.available);
    WorkingStorage storage;
    bool ended = false;
    try {
      AllocateWorkingStorage(console, memory, storage);
    } catch (const ProgramEnd& end) {
      ended = true;
      EXPECT_EQ(end.exit_code, kOutOfMemoryExitCode);
    }
    console.Finish();
    std::string heap = "HEAP AVAILABLE: " + std::to_string(c.available) + ", REQUIRED: 97310";
    if (c.allocated) {
      EXPECT_FALSE(ended);
      EXPECT_EQ(keys.transcript(), std::vector<std::string>{heap});
      // Has to stop the test if it fails, as the next line reads through the pointer.
      ASSERT_NE(storage.row_history, nullptr);
      EXPECT_EQ(storage.row_history[10], "");
      EXPECT_EQ(keys.beeps(), 0);
    } else {
      EXPECT_TRUE(ended);
      EXPECT_EQ(keys.transcript(), (std::vector<std::string>{heap, "OUT OF MEMORY"}));
      EXPECT_EQ(keys.beeps(), 1);
    }
  }
}

TEST(WorkingStorage, VariablesAreContiguousAndReleaseEmptiesEverything) {
  TestConsole keys;
  Console console(keys);
  SettableMemory memory(1 << 20);
  WorkingStorage storage;
  AllocateWorkingStorage(console, memory, storage);
  storage.Value(2, 1) = 1.5;
  // Index 401 is one beyond the 400 observations, so each variable needs room for an extra
  // element. Writing through Value and reading through ValuesOf shows that both reach the same
  // memory.
  storage.Value(2, 401) = 2.5;
  EXPECT_EQ(storage.ValuesOf(2)[1], 1.5);
  EXPECT_EQ(storage.ValuesOf(2)[401], 2.5);
  storage.Missing(25, 401) = true;
  EXPECT_TRUE(storage.MissingOf(25)[401]);
  ReleaseWorkingStorage(storage);
  EXPECT_EQ(storage.values, nullptr);
  EXPECT_EQ(storage.row_history, nullptr);
}

}  // namespace
}  // namespace vorantik
