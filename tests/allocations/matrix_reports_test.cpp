// Computing and writing Pearson's matrix, its t-values and Spearman's matrix of a full
// data set into a report file allocates nothing.
#include <gtest/gtest.h>

#include "allocations/allocation_counter.h"
#include "allocations/full_data_set.h"
#include "report/matrix_report.h"

namespace vorantik {
namespace {

TEST_F(FullDataSet, TheMatrixReportsAllocateNothing) {
  ReportWriter writer = FileWriter(5, false);
  EXPECT_EQ(AllocationsDuring([&] {
              PearsonReport(state, writer, kReportField);
              TValuesReport(state, writer, kReportField);
              SpearmanReport(state, writer, kReportField);
            }),
            0);
  const std::string report = ReportText();
  for (const char* title : {kPearsonTitle, kTValuesTitle, kSpearmanTitle}) {
    EXPECT_NE(report.find(std::string("     ") + title + "\n"), std::string::npos) << title;
  }
  EXPECT_NE(report.find("\n     VAR25\n"), std::string::npos);
}

}  // namespace
}  // namespace vorantik
