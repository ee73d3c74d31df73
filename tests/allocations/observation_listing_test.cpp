// Writing the observation listing of a full data set into a report file allocates
// nothing, also with a margin, form feeds, national letters and control codes to convert
// to UTF-8, missing values and numbers too large for their field.
#include <gtest/gtest.h>

#include "allocations/allocation_counter.h"
#include "allocations/full_data_set.h"
#include "report/listings.h"

namespace vorantik {
namespace {

TEST_F(FullDataSet, TheObservationListingAllocatesNothing) {
  state.driver.headerText = "F\x94rs\x84ljning \x1B[2J\x01";  // Försäljning ESC[2J ☺
  state.storage.names[2] = "V\x8ER";                         // VÄR
  state.storage.Missing(3, 7) = true;
  state.storage.Value(4, 8) = 1e20;
  state.storage.Value(5, 9) = -0.0625;
  ReportWriter writer = FileWriter(20, true);
  EXPECT_EQ(AllocationsDuring([&] { ObservationListing(state, writer, kReportField); }), 0);
  const std::string report = ReportText();
  EXPECT_NE(report.find("F\xC3\xB6rs\xC3\xA4ljning \xE2\x86\x90[2J\xE2\x98\xBA\n"),
            std::string::npos);
  EXPECT_NE(report.find("         V\xC3\x84R"), std::string::npos);
  EXPECT_NE(report.find("      missing"), std::string::npos);
  EXPECT_NE(report.find(" ********.***"), std::string::npos);
  EXPECT_NE(report.find("       -0.063"), std::string::npos);
  EXPECT_NE(report.find("OBSERVATION 400\n"), std::string::npos);
}

}  // namespace
}  // namespace vorantik
