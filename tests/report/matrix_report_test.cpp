/*
 * Checks the printed text of the Pearson, t-value and Spearman matrix reports, on the screen and
 * in a file, against literal text, stored fixtures or text rebuilt from storage. A test fills the
 * shared state with variables, marks incomplete observations, makes a writer and runs a report
 * with it. The marking has to follow the filling and precede the report. Screen output is read
 * back from the key transcript, file output through FileText().
 */
#include "report/matrix_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "report/report_fixture.h"
#include "stats/data_set_fill.h"
#include "stats/pearson.h"

namespace vorantik {
namespace {

// Helpers that prepare the inherited state. The expected texts depend on the exact figures below,
// so changing one means recalculating the cells of the tests that use it.
class MatrixReportTest : public ReportTest {
 protected:
  // X1/X2 have r = 0.6 and t = 1.061; X3 is constant.
  void FillThreeVariables() {
    // For X1 and X2, t = 0.6 * sqrt((4 - 2) / (1 - 0.36)) = 1.061. X3 has no variance, so its
    // Pearson coefficients are undefined and print as "..", on the diagonal too.
    FillDataSet(state, {{"X1", {1, 2, 3, 4}}, {"X2", {2, 1, 4, 3}}, {"X3", {5, 5, 5, 5}}});
  }

  // Against X1: X2 0.6, X3 -0.2, X4 constant, X5 -1, X6 1, X7 -0.6, X8 0.894.
  void FillEightVariables() {
    // Eight variables are more than fit in one row of six or four columns, so heads and values
    // have to wrap. X5 and X6 give the exact limits -1 and 1.
    FillDataSet(state, {{"X1", {1, 2, 3, 4}},
                        {"X2", {2, 1, 4, 3}},
                        {"X3", {2, 3, 4, 1}},
                        {"X4", {5, 5, 5, 5}},
                        {"X5", {4, 3, 2, 1}},
                        {"X6", {10, 20, 30, 40}},
                        {"X7", {3, 4, 1, 2}},
                        {"X8", {1, 1, 2, 2}}});
  }

  // Selects all variables and then marks the incomplete observations, over the counts that the
  // last fill left in the driver. Call it again after a new fill.
  void MarkIncomplete() {
    SelectAllVariables(state.driver.numberOfVariables, state.storage);
    MarkIncompleteObservations(state.driver.numberOfVariables, state.driver.numberOfObservations,
                               state.storage);
  }

  // One marking serves both reports, which go to the same writer in this order. The t-value report
  // does not need the Pearson report before it: another test runs it alone.
  void PearsonAndTValues(ReportWriter& writer) {
    MarkIncomplete();
    PearsonReport(state, writer, kReportField);
    TValuesReport(state, writer, kReportField);
  }
};

TEST_F(MatrixReportTest, PearsonAndTValuesOnTheScreen) {
  FillThreeVariables();
  ReportWriter writer = ScreenWriter();
  PearsonAndTValues(writer);
  // A cell is a blank and a field of 12, so 13 characters. The t-values have ".." on the diagonal
  // because r = 1 makes 1 - r * r zero.
  EXPECT_EQ(program.keys.TranscriptText(),
            "PEARSON'S CORRELATION MATRIX\n"
            "           X1           X2           X3\n"
            "X1\n"
            "        1.000        0.600           ..\n"
            "X2\n"
            "        0.600        1.000           ..\n"
            "X3\n"
            "           ..           ..           ..\n"
            "t-VALUES\n"
            "           X1           X2           X3\n"
            "X1\n"
            "           ..        1.061           ..\n"
            "X2\n"
            "        1.061           ..           ..\n"
            "X3\n"
            "           ..           ..           ..\n");
}

// In a file the page header, ending in the user's header text, comes before both titles, whereas
// the screen output has none. The ready line closes the file once, after the second report.
TEST_F(MatrixReportTest, EachReportInAFileHasItsOwnPageHeader) {
  FillThreeVariables();
  state.driver.headerText = "Sales 1991";
  ReportWriter writer = FileWriter();
  PearsonAndTValues(writer);
  writer.WriteReadyLine();
  const std::string header = std::string(kPlainPageHeader) + "Sales 1991\n";
  const std::string heads = "           X1           X2           X3\n";
  EXPECT_EQ(FileText(), header + "PEARSON'S CORRELATION MATRIX\n" + heads +
                            "X1\n        1.000        0.600           ..\n"
                            "X2\n        0.600        1.000           ..\n"
                            "X3\n           ..           ..           ..\n" +
                            header + "t-VALUES\n" + heads +
                            "X1\n           ..        1.061           ..\n"
                            "X2\n        1.061           ..           ..\n"
                            "X3\n           ..           ..           ..\n"
                            "READY\n");
  // A Pearson or t-value report to a file leaves the screen untouched, unlike the Spearman report
  // with its progress line.
  EXPECT_EQ(program.keys.transcript(), std::vector<std::string>{});
}

TEST_F(MatrixReportTest, RowsWrapAfterTheColumnsPerRow) {
  // Eight columns break as 6 + 2 in the first case and as 4 + 4 in the second. Margin and form
  // feed vary along with them, so the fixtures cover the page layout as well.
  const struct {
    int columns_per_row;
    int margin;
    bool formfeed;
    const char* fixture;
  } cases[] = {
      {6, 20, false, "pearson8_columns6_margin20.txt"},
      {4, 5, true, "pearson8_columns4_margin5_formfeed.txt"},
  };
  for (const auto& c : cases) {
    FillEightVariables();
    state.columnsPerRow = c.columns_per_row;
    ReportWriter writer = FileWriter(c.margin, c.formfeed);
    MarkIncomplete();
    PearsonReport(state, writer, kReportField);
    writer.WriteReadyLine();
    EXPECT_EQ(FileText(), Fixture(c.fixture)) << c.fixture;
  }
}

// The t-values of random data, small and large, in the report field and in fields
// narrower and wider than the quick writers take: each cell as the exact route writes it.
TEST_F(MatrixReportTest, CellsInEveryFieldAsTheExactRouteWritesThem) {
  // The fixed seed repeats the data from run to run. The standard leaves the distribution's
  // algorithm open, so another library may draw other numbers; the test still holds because the
  // expected text is built from the stored t-values.
  std::mt19937_64 random(5);
  std::uniform_int_distribution<int> hundredths(-100000, 100000);
  std::vector<Variable> variables;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) {
    std::vector<std::optional<double>> values;
    // Whole hundredths from -1000.00 to 1000.00, 40 observations per variable.
    for (int i = 0; i < 40; ++i) values.push_back(hundredths(random) / 100.0);
    variables.push_back({name, values});
  }
  variables[1].values = variables[0].values;  // A and B alike: an infinite t-value
  variables[2].values[0] = 1e6;                // C far from the others: small t-values
  FillDataSet(state, variables);
  for (const NumberField field : {kReportField, NumberField{16, 5}, NumberField{8, 3},
                                  NumberField{17, 3}, NumberField{6, 0}}) {
    ReportWriter writer = FileWriter();
    MarkIncomplete();
    TValuesReport(state, writer, field);
    // Build this after the report has run: storage.Correlation() then holds the t-values that the
    // report wrote, or the undefined mark.
    std::string expected = std::string(kPlainPageHeader) + "t-VALUES\n";
    const int variables_count = state.driver.numberOfVariables;
    // Gives the lines of one matrix row, without its label. Variables are numbered from 1, which
    // leaves row 0 free for the heads.
    const auto row = [&](int i) {  // the names for i == 0
      std::string text;
      for (int j = 1; j <= variables_count; ++j) {
        FieldText cell;
        if (i == 0) {
          PrependRightJustified(cell, state.storage.names[j], field.width);
        } else if (state.storage.Correlation(i, j) == kUndefinedMark) {
          PrependRightJustified(cell, "..", field.width);
        } else {
          // The exact route serves as the reference for whatever way the report took to write the
          // cell.
          PrependFixedPointFieldGenerally(cell, state.storage.Correlation(i, j), field);
        }
        text += " " + std::string(cell.view());
        // Breaks after six columns, the number in force here since the test sets none, and after
        // the last one. Eight variables give lines of 6 and 2 cells; a count of exactly six would
        // give one break, not two.
        if (j % 6 == 0 || j == variables_count) text += "\n";
      }
      return text;
    };
    expected += row(0);
    for (int i = 1; i <= variables_count; ++i) expected += state.storage.names[i] + "\n" + row(i);
    // Stops at the first field that differs, naming its width and decimals.
    ASSERT_EQ(FileText(), expected) << field.width << " with " << field.decimals;
  }
}

// The smallest row: three lines of heads, then a label and three value lines for each variable.
TEST_F(MatrixReportTest, OneColumnPerRowPutsEveryCellOnItsOwnLine) {
  FillThreeVariables();
  state.columnsPerRow = 1;
  ReportWriter writer = ScreenWriter();
  MarkIncomplete();
  PearsonReport(state, writer, kReportField);
  EXPECT_EQ(program.keys.TranscriptText(),
            "PEARSON'S CORRELATION MATRIX\n"
            "           X1\n           X2\n           X3\n"
            "X1\n        1.000\n        0.600\n           ..\n"
            "X2\n        0.600\n        1.000\n           ..\n"
            "X3\n           ..\n           ..\n           ..\n");
}

// A lone variable correlates 1 with itself unless it is constant. Its t-value is undefined in both
// cases, so the second half of the text is the same.
TEST_F(MatrixReportTest, SingleVariable) {
  const struct {
    std::vector<std::optional<double>> values;
    const char* coefficient;
  } cases[] = {{{1, 2, 3}, "        1.000"}, {{4, 4, 4}, "           .."}};
  for (const auto& c : cases) {
    // The transcript runs on across the cases, so the previous one has to be dropped first.
    program.keys.ForgetOutput();
    FillDataSet(state, {{"ONLY", c.values}});
    ReportWriter writer = ScreenWriter();
    PearsonAndTValues(writer);
    EXPECT_EQ(program.keys.TranscriptText(),
              std::string("PEARSON'S CORRELATION MATRIX\n         ONLY\nONLY\n") + c.coefficient +
                  "\nt-VALUES\n         ONLY\nONLY\n           ..\n");
  }
}

TEST_F(MatrixReportTest, SpearmanShowsItsProgressOnTheScreenAlsoForAFile) {
  FillThreeVariables();
  ReportWriter writer = FileWriter();
  MarkIncomplete();
  SpearmanReport(state, writer, kReportField);
  // One dot per variable: three here, two in the test with two variables.
  EXPECT_EQ(program.keys.TranscriptText(), "PLEASE WAIT ...\n");
  // Unlike Pearson, a constant variable gets figures here. All of X3 ties at rank 2.5, so against
  // X1 the squared rank differences add up to 5 and 1 - 6 * 5 / (4 * 15) = 0.5.
  EXPECT_EQ(FileText(), std::string(kPlainPageHeader) +
                            "SPEARMAN'S RANK CORRELATION MATRIX\n"
                            "           X1           X2           X3\n"
                            "X1\n        1.000        0.600        0.500\n"
                            "X2\n        0.600        1.000        0.500\n"
                            "X3\n        0.500        0.500        1.000\n");
}

// Each cell is rounded from the exact coefficient: the doubles of the first two lie just
// inside the tie (0.16249999999999998, -0.012499999999999956) and would round to 0.162
// and -0.012. The report field and a narrower one of the same decimals, whose cells take
// another way, round alike.
TEST_F(MatrixReportTest, SpearmanCellsRoundTheExactCoefficient) {
  // 400 observations in opposite order give the largest sum of squared rank differences for that
  // count, 21333200, and so exactly 1 - 2 = -1.
  std::vector<std::optional<double>> ascending, descending;
  for (int i = 1; i <= 400; ++i) {
    ascending.push_back(i);
    descending.push_back(-i);
  }
  // With nine observations the coefficient is 1 - sum / 120. The tied ranks of the first case give
  // a sum of 100.5, so 0.1625; those of the second give 121.5, so -0.0125. Both ties round away
  // from zero.
  const struct {
    std::vector<std::optional<double>> x, y;
    const char* cell;
  } cases[] = {
      {{0, 4, 5, 0, 0, 6, 0, 4, 4}, {3, 1, 3, 3, 3, 2, 0, 6, 4}, "0.163"},  // 13/80
      {{3, 1, 0, 5, 4, 6, 2, 4, 0}, {6, 2, 0, 1, 0, 3, 5, 1, 3}, "-0.013"},  // -1/80
      {{1, 2, 3, 4}, {2, 1, 4, 3}, "0.600"},
      {ascending, descending, "-1.000"},  // the largest terms
  };
  for (const NumberField field : {kReportField, NumberField{9, 3}}) {
    // Pads to the field's width after the separating blank. The text must not be longer than the
    // field, as the subtraction is unsigned; the longest here has 6 characters for a width of 9.
    const auto in_field = [&](const char* text) {
      return " " + std::string(field.width - std::strlen(text), ' ') + text;
    };
    for (const auto& c : cases) {
      program.keys.ForgetOutput();
      FillDataSet(state, {{"X", c.x}, {"Y", c.y}});
      MarkIncomplete();
      ReportWriter writer = ScreenWriter();
      SpearmanReport(state, writer, field);
      EXPECT_EQ(program.keys.TranscriptText(),
                "PLEASE WAIT ..\nSPEARMAN'S RANK CORRELATION MATRIX\n" + in_field("X") +
                    in_field("Y") + "\nX\n" + in_field("1.000") + in_field(c.cell) + "\nY\n" +
                    in_field(c.cell) + in_field("1.000") + "\n")
          << c.cell << " in " << field.width;
    }
  }
}

// The title is not counted: the 18th counted line is the label of the sixth row.
TEST_F(MatrixReportTest, ScreenPauseCountsHeadsLabelsAndValueLines) {
  FillEightVariables();
  // The Enter that answers the pause is typed ahead, and the last check sees that it was used.
  program.keys.Type("\r");
  ReportWriter writer = ScreenWriter();
  MarkIncomplete();
  PearsonReport(state, writer, kReportField);
  const std::vector<std::string>& shown = program.keys.transcript();
  // Title, two lines of heads, eight variables with a label and two value lines each, and one
  // pause. The 8 lines left after the pause are too few for a second one. Being an assertion, it
  // also guards the indexing below.
  ASSERT_EQ(shown.size(), 1 + 2 + 8 * 3 + 1u);
  // Two head lines and five rows of three make 17, so the label X6 is the 18th. The title at index
  // 0 makes index and count agree.
  EXPECT_EQ(shown[18], "X6");
  EXPECT_EQ(shown[19], "ENTER TO CONTINUE:");
  EXPECT_EQ(program.keys.keys_left(), 0u);
}

}  // namespace
}  // namespace vorantik
