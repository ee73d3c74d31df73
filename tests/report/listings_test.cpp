#include "report/listings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dialog/key_sequence.h"
#include "report/report_fixture.h"
#include "stats/data_set_fill.h"
#include "stats/ranking.h"
#include "system/program_end.h"

namespace vorantik {
namespace {

class ListingsTest : public ReportTest {
 protected:
  void RankListingOf(int variable, ReportWriter& writer) {
    CopyVariable(variable, state.storage);
    RankListing(state, writer, variable, kReportField);
  }

  // Seven variables of 400 random values with two decimals below 1000 in magnitude, some
  // missing and some of the exact route (a million million times larger).
  void FillRandomVariables() {
    std::mt19937_64 random(11);
    std::uniform_int_distribution<long long> hundredths(-100000, 100000);
    std::vector<Variable> variables;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
      std::vector<std::optional<double>> values;
      for (int i = 0; i < 400; ++i) {
        const double x = static_cast<double>(hundredths(random)) / 100;
        values.push_back(i % 37 == 5 ? kMissingValue : i % 53 == 7 ? std::optional(x * 1e12) : x);
      }
      variables.push_back({name, values});
    }
    FillDataSet(state, variables);
  }

  // The lines of the observations in the rank table of the copied variable, each as the
  // exact route writes its two numbers.
  std::string ExactRankTableLines(NumberField field) const {
    std::string lines;
    for (int i = 1; i <= state.driver.numberOfObservations; ++i) {
      FieldText line;
      line.Prepend('\n');
      if (state.storage.excluded[i]) {
        line.PrependPadded("..", field.width);
        line.Prepend("   ");
        line.PrependPadded("missing", field.width);
      } else {
        PrependFormatNumberGenerally(line, RankOf(state.storage.ranks[i]), field);
        line.Prepend("   ");
        PrependFormatNumberGenerally(line, state.storage.column[i], field);
      }
      line.Prepend("   ");
      line.PrependPadded(std::to_string(i), 6);
      lines += line.view();
    }
    return lines;
  }

  // The observation listing of the data set, each value as the exact route writes it, six
  // cells to a line.
  std::string ExactObservationListing(NumberField field = kReportField) const {
    const auto row = [&](int i) {  // the names for i == 0
      std::string text;
      for (int v = 1; v <= state.driver.numberOfVariables; ++v) {
        FieldText cell;
        if (i == 0) {
          PrependRightJustified(cell, state.storage.names[v], field.width);
        } else if (state.storage.Missing(v, i)) {
          PrependRightJustified(cell, "missing", field.width);
        } else {
          PrependFixedPointFieldGenerally(cell, state.storage.Value(v, i), field);
        }
        text += " " + std::string(cell.view());
        if (v % 6 == 0 || v == state.driver.numberOfVariables) text += "\n";
      }
      return text;
    };
    std::string listing = row(0);
    for (int i = 1; i <= state.driver.numberOfObservations; ++i) {
      listing += "OBSERVATION " + std::to_string(i) + "\n" + row(i);
    }
    return listing;
  }
};

TEST_F(ListingsTest, RankTableOnTheScreen) {
  FillDataSet(state, {{"X1", {1, 2, 3, 4}},
                      {"X2", {2, kMissingValue, 4, 3}},
                      {"GONE", {kMissingValue, kMissingValue, kMissingValue, kMissingValue}}});
  ReportWriter writer = ScreenWriter();
  RankListingOf(2, writer);
  RankListingOf(3, writer);
  EXPECT_EQ(program.keys.TranscriptText(),
            "Obs nr             X2           RANK\n"
            "     1          2.000          3.000\n"
            "     2        missing             ..\n"
            "     3          4.000          1.000\n"
            "     4          3.000          2.000\n"
            "Obs nr           GONE           RANK\n"
            "     1        missing             ..\n"
            "     2        missing             ..\n"
            "     3        missing             ..\n"
            "     4        missing             ..\n");
}

// Large values: fixed point in the listing until it no longer fits, scientific
// notation in the rank table from 10000000 on, stars beyond 1.0E37 in both.
TEST_F(ListingsTest, LargeValuesInBothListings) {
  FillDataSet(state, {{"X1", {1, 2, 3, 4, 5}},
                      {"BIG", {12345678, 123456789, 1234567.5, kMissingValue, 2e37}}});
  ReportWriter writer = FileWriter();
  ObservationListing(state, writer, kReportField);
  RankListingOf(2, writer);
  EXPECT_EQ(FileText(), std::string(kPlainPageHeader) +
                            "           X1          BIG\n"
                            "OBSERVATION 1\n"
                            "        1.000 12345678.000\n"
                            "OBSERVATION 2\n"
                            "        2.000 ********.***\n"
                            "OBSERVATION 3\n"
                            "        3.000  1234567.500\n"
                            "OBSERVATION 4\n"
                            "        4.000      missing\n"
                            "OBSERVATION 5\n"
                            "        5.000 ********.***\n" +
                            kPlainPageHeader +
                            "Obs nr            BIG           RANK\n"
                            "     1    1.23457E+07          3.000\n"
                            "     2    1.23457E+08          2.000\n"
                            "     3    1234567.500          4.000\n"
                            "     4        missing             ..\n"
                            "     5   ********.***          1.000\n");
}

// A value whose rounded fixed-point text would be one character too long.
TEST_F(ListingsTest, RankTableKeepsItsColumnsWhenRoundingAddsADigit) {
  FillDataSet(state, {{"X", {-9999999.9995, -9999999.9994}}});
  ReportWriter writer = ScreenWriter();
  RankListingOf(1, writer);
  EXPECT_EQ(program.keys.TranscriptText(),
            "Obs nr              X           RANK\n"
            "     1   -1.00000E+07          2.000\n"
            "     2   -9999999.999          1.000\n");
}

// The lines of rank tables in fields narrower and wider than the quick writers take,
// for random values of every kind (short, large, scientific, stars, ties, missing):
// each line as the exact route writes its two numbers.
TEST_F(ListingsTest, RankTableLinesAsTheExactRouteWritesThem) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<long long> hundredths(-100000, 100000);
  std::uniform_int_distribution<int> exponents(-20, 130);
  std::vector<std::optional<double>> values;
  for (int i = 0; i < 400; ++i) {
    const double x = static_cast<double>(hundredths(random)) / 100;
    switch (i % 5) {
      case 0:
        values.push_back(kMissingValue);
        break;
      case 1:
        values.push_back(std::ldexp(x, exponents(random)));
        break;
      case 2:  // few distinct values: tied ranks
        values.push_back(std::round(x / 100));
        break;
      default:
        values.push_back(x);
        break;
    }
  }
  FillDataSet(state, {{"X", values}});
  for (const NumberField field : {NumberField{12, 3}, NumberField{16, 5}, NumberField{17, 3},
                                  NumberField{20, 15}, NumberField{8, 0}, NumberField{5, 2},
                                  NumberField{3, 3}}) {
    ReportWriter writer = FileWriter();
    CopyVariable(1, state.storage);
    RankListing(state, writer, 1, field);
    const std::string text = FileText();
    // The page header and the head line, then the lines of the observations.
    const std::string expected =
        text.substr(0, text.find('\n', sizeof kPlainPageHeader - 1) + 1) +
        ExactRankTableLines(field);
    ASSERT_EQ(text, expected) << field.width << " with " << field.decimals;
  }
}

// Both listings written into a file's block give the bytes that an unbuffered file,
// written line by line, gets: with and without a margin and form feeds, over the ends
// of blocks, with missing values and values of the exact route between the others.
TEST_F(ListingsTest, ListingsInAFileBlockAsInAnUnbufferedFile) {
  FillRandomVariables();
  const auto write_listings = [&](ReportWriter writer) {
    ObservationListing(state, writer, kReportField);
    for (int v = 1; v <= state.driver.numberOfVariables; ++v) RankListingOf(v, writer);
    writer.WriteReadyLine();
    EXPECT_TRUE(file->Close());
  };
  for (const auto& [margin, formfeed] : {std::pair{0, false}, {20, true}, {3, false}}) {
    for (const bool unbuffered : {false, true}) {
      const std::string name = unbuffered ? "raw.txt" : "out.txt";
      write_listings(DeviceWriter(program.directory.HostPath(name),
                                  program.directory.DosName(name), margin, formfeed, unbuffered));
    }
    const std::string text = program.directory.ReadFile("out.txt");
    ASSERT_GT(text.size(), OutputFile::kFileBlock);
    ASSERT_EQ(text, program.directory.ReadFile("raw.txt")) << "margin " << margin;
  }
}

// Values at the edges of the lines and cells written from the tables: at and near the
// rounding of 999.9995, exact ties at the fourth decimal and apparent ones, values that
// round to -0.000, a negative zero, large values; ranks with halves from ties. Both
// listings as the exact route writes them, a row's full lines and its last one.
TEST_F(ListingsTest, TabledLinesAndCellsAtTheirEdgesAsTheExactRouteWritesThem) {
  const double edges[] = {999.9995,  -999.9995, 999.99949999999, -999.99949999999, 999.9994,
                          999.999,   1000,      -1000,           2.0625,           -2.0625,
                          0.1875,    -0.0005,   0.0005,          -0.0004,          -0.0,
                          0,         871.85,    -135.7,          1e-300,           999.5,
                          -999.4999, 1.0005,    2.0005,          4503599.6,        -0.9995};
  constexpr int kEdges = sizeof edges / sizeof edges[0];
  std::vector<Variable> variables;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
    const int shift = 3 * static_cast<int>(variables.size());
    std::vector<std::optional<double>> values;
    for (int i = 0; i < kMaxObservations; ++i) {
      values.push_back(i % 31 == 30 ? kMissingValue : std::optional(edges[(i + shift) % kEdges]));
    }
    variables.push_back({name, values});
  }
  FillDataSet(state, variables);
  ReportWriter writer = FileWriter();
  ObservationListing(state, writer, kReportField);
  CopyVariable(2, state.storage);
  RankListing(state, writer, 2, kReportField);
  EXPECT_EQ(FileText(), kPlainPageHeader + ExactObservationListing() + kPlainPageHeader +
                            "Obs nr              B           RANK\n" +
                            ExactRankTableLines(kReportField));
  // The same values in other fields, narrower and wider than the quick writers take.
  for (const NumberField field : {NumberField{13, 3}, NumberField{8, 3}, NumberField{16, 5},
                                  NumberField{17, 3}, NumberField{6, 0}}) {
    ReportWriter other = FileWriter();
    ObservationListing(state, other, field);
    ASSERT_EQ(FileText(), kPlainPageHeader + ExactObservationListing(field))
        << field.width << " with " << field.decimals;
  }
}

// A row's lines written into a file's block give the bytes of an unbuffered file for
// every number of cells to a line: all lines full, a last line shorter, one cell a line.
TEST_F(ListingsTest, RowsOfEveryLengthInAFileBlockAsInAnUnbufferedFile) {
  FillRandomVariables();
  for (const int per_line : {1, 3, 7, 15}) {
    state.columnsPerRow = per_line;
    for (const int margin : {0, 5}) {
      for (const bool unbuffered : {false, true}) {
        const std::string name = unbuffered ? "raw.txt" : "out.txt";
        ReportWriter writer = DeviceWriter(program.directory.HostPath(name),
                                           program.directory.DosName(name), margin, false,
                                           unbuffered);
        ObservationListing(state, writer, kReportField);
        writer.WriteReadyLine();
        EXPECT_TRUE(file->Close());
      }
      ASSERT_EQ(program.directory.ReadFile("out.txt"), program.directory.ReadFile("raw.txt"))
          << per_line << " cells a line, margin " << margin;
    }
  }
}

TEST_F(ListingsTest, ObservationListingOnTheScreenStartsWithAnEmptyLine) {
  FillDataSet(state, {{"X1", {-0.0004}}, {"X2", {kMissingValue}}});
  ReportWriter writer = ScreenWriter();
  ObservationListing(state, writer, kReportField);
  EXPECT_EQ(program.keys.TranscriptText(),
            "\n"
            "           X1           X2\n"
            "OBSERVATION 1\n"
            "       -0.000      missing\n");
}

TEST_F(ListingsTest, NamesSixToAScreenLineInLightGrey) {
  FillDataSet(state, {{"A", {1}},
                      {"B", {1}},
                      {"C", {1}},
                      {"D", {1}},
                      {"E", {1}},
                      {"F", {1}},
                      {"LONGESTNAM", {1}}});
  state.columnsPerRow = 2;  // the list keeps six names to a line
  ReportWriter writer = FileWriter();
  VariableNameList(state).Show(program.console);
  program.console.Write("To exit the program type END");
  EXPECT_EQ(program.WindowRow(1),
            "            A            B            C            D            E            F");
  EXPECT_EQ(program.WindowRow(2), "   LONGESTNAM");
  EXPECT_EQ(program.WindowRow(3), "To exit the program type END");
  const ScreenModel& screen = program.console.screen();
  EXPECT_EQ(TextColourOf(screen.At(13, 4).attribute), 7);
  EXPECT_EQ(TextColourOf(screen.At(13, 5).attribute), 7);
  EXPECT_EQ(TextColourOf(screen.At(1, 6).attribute), 14);
  EXPECT_EQ(FileText(), "");
}

TEST_F(ListingsTest, AskVariableTurnsTheAnswerIntoAnIndex) {
  const struct {
    const char* what;
    Keys keys;
    int index;
    bool help;
    std::vector<std::string> messages;  // the lines after each refused answer
  } cases[] = {
      {"a trailing blank is removed", "x2 \r", 2, false, {}},
      {"letter case is ignored", "Y\r", 3, false, {}},
      {"N is an answer, not a name", "n\r", kVariableN, false, {}},
      {"end", "End\r", kVariableEnd, false, {}},
      {"help", "?\r", 0, true, {}},
      {"a leading blank is kept",
       {" X2\r", "END\r"},
       kVariableEnd,
       false,
       {"VARIABLE  X2 NOT FOUND"}},
      {"loppu ends only the data input",
       {"loppu\r", "end\r"},
       kVariableEnd,
       false,
       {"VARIABLE LOPPU NOT FOUND"}},
      {"blanks are no variable", {"  \r", "\r", "x1\r"}, 1, false, {"NO VARIABLE", "NO VARIABLE"}},
      {"cursor up recalls the refused answer",
       {"x\r", kUpKey, "2\r"},
       2,
       false,
       {"VARIABLE X NOT FOUND"}},
  };
  FillDataSet(state, {{"X1", {1}}, {"X2", {2}}, {"Y", {3}}});
  for (const auto& c : cases) {
    program.keys.ForgetOutput();
    state.lastAnswer.clear();
    Queue(program, c.keys);
    const VariableChoice choice = AskVariable(state, kRankQuestion);
    EXPECT_EQ(choice.index, c.index) << c.what;
    EXPECT_EQ(choice.help_requested, c.help) << c.what;
    std::vector<std::string> messages;
    for (const std::string& row : program.keys.transcript()) {
      if (row.rfind("RANKS FOR WHICH VARIABLE?", 0) != 0) messages.push_back(row);
    }
    EXPECT_EQ(messages, c.messages) << c.what;
    EXPECT_EQ(program.keys.beeps(), static_cast<int>(c.messages.size())) << c.what;
  }
}

TEST_F(ListingsTest, AskVariableKeepsTheLastNonEmptyAnswer) {
  FillDataSet(state, {{"X1", {1}}});
  state.lastAnswer = "before";
  Queue(program, {"x1 \r"});
  AskVariable(state, kRankQuestion);
  EXPECT_EQ(state.lastAnswer, "x1 ");
  Queue(program, {"\r", "?\r"});
  AskVariable(state, kRankQuestion);
  EXPECT_EQ(state.lastAnswer, "x1 ");
}

TEST_F(ListingsTest, CtrlCAtTheVariableQuestionAsksToAbort) {
  FillDataSet(state, {{"X1", {1}}});
  Queue(program, {"\x03", "x", "x1\r"});
  EXPECT_EQ(AskVariable(state, kRankQuestion).index, 1);
  Queue(program, {"\x03", key::kTab});
  EXPECT_THROW(AskVariable(state, kRankQuestion), ProgramEnd);
}

}  // namespace
}  // namespace vorantik
