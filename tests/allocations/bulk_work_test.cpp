// The bulk work of a pass works in the working storage and allocates nothing: the
// dialogue's short answers may allocate, the reading, the statistics and the reports
// of a full data set may not.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "allocations/allocation_counter.h"
#include "stats/pearson.h"
#include "stats/spearman.h"
#include "support/test_platform.h"

namespace vorantik {
namespace {

// The program's records with 25 variables of 400 values in hundredths (so some tie),
// every observation complete.
class FullDataSet : public ::testing::Test {
 protected:
  FullDataSet() {
    state.driver.numberOfVariables = kMaxVariables;
    state.driver.numberOfObservations = kMaxObservations;
    std::mt19937 random(1992);
    std::uniform_int_distribution<int> hundredths(-100000, 100000);
    for (int v = 1; v <= kMaxVariables; ++v) {
      state.storage.names[v] = "VAR" + std::to_string(v);
      for (int i = 1; i <= kMaxObservations; ++i) {
        state.storage.Value(v, i) = hundredths(random) / 100.0;
        state.storage.Missing(v, i) = false;
      }
    }
    SelectAllVariables(kMaxVariables, state.storage);
    MarkIncompleteObservations(kMaxVariables, kMaxObservations, state.storage);
  }

  TestProgram program;
  ProgramState& state = program.state;
};

TEST_F(FullDataSet, TheMatricesAllocateNothing) {
  WorkingStorage& storage = state.storage;
  EXPECT_EQ(AllocationsDuring([&] {
              ComputePearson(kMaxVariables, kMaxObservations, storage);
              ComputeTValues(kMaxVariables, kMaxObservations, storage);
              ComputeSpearman(kMaxVariables, kMaxObservations, storage, [] {});
            }),
            0);
}

}  // namespace
}  // namespace vorantik
