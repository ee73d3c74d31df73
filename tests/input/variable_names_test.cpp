/*
 * Checks how a row of variable names, from a data file or typed, becomes the names of the data set
 * or is refused with a message and a beep. Most tests pass text through ReadVariableNames and
 * compare the stored names, the transcript and the beep count; the last one calls SplitRow
 * directly on a prepared row. The tests share the state and recorded output of the fixture, so
 * loops over cases clear that output before each row. Refusals from a file are expected to end
 * with a line number, while typed ones carry none and lead to a new question.
 */
#include "input/variable_names.h"

#include <gtest/gtest.h>

#include <string>

#include "input/input_fixture.h"

namespace vorantik {
namespace {

constexpr char kNoLetter[] = "VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED";
constexpr char kTooManyItems[] = "CAPACITY EXCEEDED: OVER 25 ITEMS ON A ROW";

// "A1 A2 ... An" with the separator between the names.
std::string NumberedNames(int n, const std::string& separator = " ") {
  // The first name stands outside the loop so that no separator leads or trails: n = 3 with ","
  // gives "a1,a2,a3". An n below 1 still gives "a1".
  std::string names = "a1";
  for (int i = 2; i <= n; ++i) names += separator + "a" + std::to_string(i);
  return names;
}

// Gives the tests the stored names and split items as lists they can compare whole, and owns the
// row that SplitRow works on.
class VariableNamesTest : public InputTest {
 protected:
  // The names of the data set, in order.
  Lines Names() const {
    // Names are stored from index 1, so the range starts there and runs for numberOfVariables
    // entries; with no variables it is empty.
    return Lines(&state_.storage.names[1],
                 &state_.storage.names[1] + state_.driver.numberOfVariables);
  }
  Lines Items(int count) const {
    // The count must be the one SplitRow has just reported, since entries beyond it do not belong
    // to the current row.
    return Lines(&state_.storage.items[1], &state_.storage.items[1] + count);
  }
  // A logical row holding the text, as the row reader delivers it; kept until the next
  // call, so that the items split from it stay valid.
  const LogicalRow& Row(std::string_view text) {
    // The same row object is reused, so without clearing it the text of the previous call would
    // stay in front of the new one.
    row_.Clear();
    row_.Append(text);
    return row_;
  }

  LogicalRow row_;
};

TEST_F(VariableNamesTest, ValidRowsFromTheFile) {
  const struct {
    std::string row;
    Lines names;
  } cases[] = {
      {"x1 x2", {"X1", "X2"}},
      {"x", {"X"}},
      {" x ,, y ,", {"X", "Y"}},
      {"NN ENDS RESID REGRESSE", {"NN", "ENDS", "RESID", "REGRESSE"}},
      {"abcdefghij", {"ABCDEFGHIJ"}},
      {"x 123", {"X", "123"}},
      {"\x84l\x86 \x8E\x8F\x99", {"\x8EL\x8F", "\x8E\x8F\x99"}},        // äl å, ÄÅÖ
      {"F\xC3\x96RS\xC3\x84LJ f\xC3\xa5", {"F\x99RS\x8ELJ", "F\x8F"}},  // FÖRSÄLJ få in UTF-8
      {"\xEF\xBB\xBFx\ty", {"X", "Y"}},                                 // a byte-order mark, a tab
      {"x ! \xE2\x82\xAC", {"X"}},                                      // a euro sign in a comment
  };
  for (const auto& c : cases) {
    // Transcript and beeps accumulate, so they are emptied here to let the checks below see this
    // row alone.
    program_.keys.ForgetOutput();
    EXPECT_TRUE(ReadVariableNames(state_, File(c.row + "\n"), false)) << c.row;
    EXPECT_EQ(Names(), c.names) << c.row;
    EXPECT_EQ(Transcript(), Lines{}) << c.row;
    EXPECT_EQ(Beeps(), 0) << c.row;
  }
}

TEST_F(VariableNamesTest, TwentyFiveNamesFitAndTwentySixDoNot) {
  // The trailing ", ," adds separators but no item, so the count stays at 25 and the limit is not
  // reached.
  EXPECT_TRUE(ReadVariableNames(state_, File(NumberedNames(25, ",") + ", ,\n"), false));
  EXPECT_EQ(state_.driver.numberOfVariables, 25);
  EXPECT_EQ(state_.storage.names[25], "A25");

  EXPECT_FALSE(ReadVariableNames(state_, File(NumberedNames(26) + "\n"), false));
  EXPECT_EQ(Transcript(), (Lines{ErrorInFile(), kTooManyItems, AtLine(1)}));
  EXPECT_EQ(Beeps(), 1);
}

// The table also fixes which fault wins when a row has several. "# ," is refused for having no
// letter before its illegal character is looked at, "a b c b a" names A although the second B
// comes earlier, and "N LOPPU END" reports END rather than the first reserved name.
TEST_F(VariableNamesTest, RefusedRowsFromTheFile) {
  const struct {
    std::string row;
    Lines lines;
  } cases[] = {
      {"1 2 3", {ErrorInFile(), kNoLetter, AtLine(2)}},
      {"# ,", {ErrorInFile(), kNoLetter, AtLine(2)}},
      {"x_1", {ErrorInFile(), "ILLEGAL CHARACTER _", AtLine(2)}},
      {"caf\x82", {ErrorInFile(), "ILLEGAL CHARACTER \x82", AtLine(2)}},      // é
      {"caf\xC3\xA9", {ErrorInFile(), "ILLEGAL CHARACTER \x82", AtLine(2)}},  // é in UTF-8
      {"x\xE2\x82\xACy \xE2\x82\xA4",
       {ErrorInFile(), "ILLEGAL CHARACTER U+20AC", AtLine(2)}},  // € ₤
      {"x &\ny \xF0\x9F\x98\x80", {ErrorInFile(), "ILLEGAL CHARACTER U+1F600", AtLine(3)}},
      {"x? \xE2\x82\xAC", {ErrorInFile(), "ILLEGAL CHARACTER ?", AtLine(2)}},
      // The euro sign in the comment of the first line is gone; the "?" that takes its
      // place in the row is a question mark.
      {"ab & ! \xE2\x82\xAC\nc d ?", {ErrorInFile(), "ILLEGAL CHARACTER ?", AtLine(3)}},
      {"\xE2\x82\xAC", {ErrorInFile(), kNoLetter, AtLine(2)}},
      {"x-y", {ErrorInFile(), "ILLEGAL CHARACTER -", AtLine(2)}},
      {"abcdefghijk", {"OVER 10 CHARACTERS IN ABCDEFGHIJK", AtLine(2)}},
      {"x1 X1", {"DUPLICATE NAME X1", AtLine(2)}},
      {"a b c b a", {"DUPLICATE NAME A", AtLine(2)}},
      {"N", {"Name N is reserved", AtLine(2)}},
      {"x END", {"Name END is reserved", AtLine(2)}},
      {"N LOPPU END", {"Name END is reserved", AtLine(2)}},
      {"N LOPPU", {"Name LOPPU is reserved", AtLine(2)}},
      {"REGRESSED2", {"Name REGRESSED2 is reserved", AtLine(2)}},
      {"RESIDUALS", {"Name RESIDUALS is reserved", AtLine(2)}},
      {"a RESIDUAL REGRESSED", {"Name RESIDUAL is reserved", AtLine(2)}},
  };
  for (const auto& c : cases) {
    program_.keys.ForgetOutput();
    EXPECT_FALSE(ReadVariableNames(state_, File("! names\n" + c.row + "\n"), false)) << c.row;
    EXPECT_EQ(Transcript(), c.lines) << c.row;
    EXPECT_EQ(Beeps(), 1) << c.row;
  }
}

TEST_F(VariableNamesTest, TheStepEmptiesTheHeaderTextAndFailsOnARowReaderError) {
  // Starts with a leftover text, so that the empty result below proves the step clears it rather
  // than finding it empty.
  state_.driver.headerText = "from the last data set";
  EXPECT_TRUE(ReadVariableNames(state_, File("x\n"), false));
  EXPECT_EQ(state_.driver.headerText, "");

  EXPECT_TRUE(ReadVariableNames(state_, File("!!Title\nx\n"), false));
  EXPECT_EQ(state_.driver.headerText, "Title");

  EXPECT_FALSE(ReadVariableNames(state_, File("! only a comment\n"), false));
  EXPECT_EQ(Transcript(), (Lines{"PREMATURE END OF FILE " + program_.directory.DosName(kDataFile) +
                                 " (MAY BE EMPTY)"}));
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(VariableNamesTest, TypedRowsAreAskedAgainWithoutTheFileLine) {
  state_.driver.inputName = program_.directory.DosName(kDataFile);  // observations from a file
  // Each "\r" ends one typed row. The title row only leads to the question again, the next three
  // are refused with one beep each, and "x y" is accepted.
  program_.keys.Type("!!Title\rx_1\r1 2\rx x\rx y\r");
  EXPECT_TRUE(ReadVariableNames(state_, nullptr, false));
  EXPECT_EQ(Names(), (Lines{"X", "Y"}));
  EXPECT_EQ(state_.driver.headerText, "Title");  // kept across the attempts
  EXPECT_EQ(Transcript(),
            (Lines{"VARIABLES> !!Title", "VARIABLES> x_1", "ILLEGAL CHARACTER _", "VARIABLES> 1 2",
                   kNoLetter, "VARIABLES> x x", "DUPLICATE NAME X", "VARIABLES> x y"}));
  EXPECT_EQ(Beeps(), 3);
}

TEST_F(VariableNamesTest, ANamesRowSplitsAtBlanksAndCommas) {
  // Starts at a value no split can give, so a count left unset would show.
  int count = -1;
  EXPECT_TRUE(SplitRow(state_, false, Row("  A,, B2 ,C  "), &count));
  EXPECT_EQ(Items(count), (Lines{"A", "B2", "C"}));
  EXPECT_TRUE(SplitRow(state_, false, Row("X,12"), &count));
  EXPECT_EQ(Items(count), (Lines{"X", "12"}));
  std::string too_many = "A";
  // One "A" plus 25 more makes 26 items, one over the limit; their being equal does not matter, as
  // the expected message is about capacity and not duplicates.
  for (int i = 2; i <= 26; ++i) too_many += ",A";
  EXPECT_FALSE(SplitRow(state_, false, Row(too_many), &count));
  EXPECT_EQ(Transcript(), Lines{kTooManyItems});  // no file line for a typed row
}

}  // namespace
}  // namespace vorantik
