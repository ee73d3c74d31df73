// The bulk work of a pass works in the working storage and allocates nothing: the
// dialogue's short answers may allocate, the reading, the statistics and the reports
// of a full data set may not.
#include <gtest/gtest.h>

#include "allocations/allocation_counter.h"
#include "allocations/full_data_set.h"
#include "stats/pearson.h"
#include "stats/spearman.h"

namespace vorantik {
namespace {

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
