// The rank listings of every variable of a full data set, after Spearman's matrix,
// allocate nothing: those that take Spearman's ranks and those that rank their own
// values, with large numbers in scientific notation and stars.
#include <gtest/gtest.h>

#include "allocations/allocation_counter.h"
#include "allocations/full_data_set.h"
#include "report/listings.h"
#include "stats/spearman.h"

namespace vorantik {
namespace {

TEST_F(FullDataSet, TheRankListingsAllocateNothing) {
  // Observation 3 is incomplete; VAR1 and VAR2 are missing there, the others are not.
  state.storage.Missing(1, 3) = true;
  state.storage.Missing(2, 3) = true;
  state.storage.Value(4, 5) = 12345678;
  state.storage.Value(5, 6) = 2e37;
  SelectCompleteObservations();
  ComputeSpearman(kMaxVariables, kMaxObservations, state.storage, [] {});
  ReportWriter writer = FileWriter(0, false);
  EXPECT_EQ(AllocationsDuring([&] {
              for (int v = 1; v <= kMaxVariables; ++v) {
                CopyVariable(v, state.storage);
                RankListing(state, writer, v, kReportField);
              }
            }),
            0);
  const std::string report = ReportText();
  EXPECT_NE(report.find("     3        missing             ..\n"), std::string::npos);
  EXPECT_NE(report.find("     5    1.23457E+07"), std::string::npos);
  EXPECT_NE(report.find("     6   ********.***"), std::string::npos);
  EXPECT_NE(report.find("Obs nr          VAR25           RANK\n"), std::string::npos);
}

}  // namespace
}  // namespace vorantik
