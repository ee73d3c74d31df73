#include "input/row_reader.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "input/input_fixture.h"
#include "system/keys.h"

namespace vorantik {
namespace {

constexpr char kMisplacedMark[] = "MISPLACED CONTINUATION MARK (& or * or \\)";
constexpr char kLineTooLong[] =
    "A ROW MUST NOT EXCEED 132 CHARACTERS, APPLY CONTINUATION MARK (& or * or \\)";
constexpr char kRowTooLong[] = "THE COMBINED ROW EXCEEDS 1023 CHARACTERS";

struct Expected {
  RowStatus status;
  std::string row;  // the row text when status is kRow
  Lines lines;      // the screen lines written
};

class RowReaderTest : public InputTest {
 protected:
  // Reads one row of the kind from a data file holding content, on a fresh screen.
  RowStatus Read(const std::string& content, RowKind kind, bool echo = false) {
    program_.keys.ForgetOutput();
    return ReadLogicalRow(state_, File(content), kind, echo, 1, &row_);
  }

  void ExpectRead(const std::string& content, RowKind kind, const Expected& expected) {
    SCOPED_TRACE(content.substr(0, 40));
    EXPECT_EQ(Read(content, kind), expected.status);
    if (expected.status == RowStatus::kRow) {
      EXPECT_EQ(row_.text(), expected.row);
    }
    EXPECT_EQ(Transcript(), expected.lines);
    EXPECT_EQ(Beeps(), expected.lines.empty() ? 0 : 1);
  }

  std::string PrematureEnd() const {
    return "PREMATURE END OF FILE " + program_.directory.DosName(kDataFile);
  }

  LogicalRow row_;
};

// n items "1" separated by blanks: 2n - 1 characters.
std::string Items(int n) {
  std::string items = "1";
  for (int i = 1; i < n; ++i) items += " 1";
  return items;
}

TEST_F(RowReaderTest, ObservationRows) {
  const std::string blanks_to_132 = "1" + std::string(131, ' ') + "\n";
  // Seven lines of 129 characters that add 896 characters to the row.
  std::string seven_full_lines;
  std::string seven_full_lines_joined;
  for (int i = 0; i < 7; ++i) {
    seven_full_lines += Items(64) + " &\n";
    seven_full_lines_joined += Items(64) + ",";
  }
  const struct {
    std::string content;
    Expected expected;
  } cases[] = {
      {"1 2 &\n! a comment\n\n3\n", {RowStatus::kRow, "1 2,3", {}}},
      {"1 &\n&\n2\n", {RowStatus::kRow, "1,2", {}}},
      {"1 *\n2 \\\n3\n", {RowStatus::kRow, "1,2,3", {}}},
      {"1 2 & ! more to come\n   \n3\n", {RowStatus::kRow, "1 2,3", {}}},
      {"  1   2 ! why \n", {RowStatus::kRow, "  1   2", {}}},
      {"\n \t\n! a comment\n4 #\n5\n", {RowStatus::kRow, "4 #", {}}},
      {"a\x86\x84\x94 b\r\n", {RowStatus::kRow, "a\x86\x84\x94 b", {}}},              // CP437
      {"a\xC3\xA5\xC3\xA4\xC3\xB6 b\r\n", {RowStatus::kRow, "a\x86\x84\x94 b", {}}},  // UTF-8
      {"1\t2\t\t#\t&\n\t3\t\n", {RowStatus::kRow, "1 2  #, 3", {}}},  // tabs separate
      {"1 2", {RowStatus::kRow, "1 2", {}}},
      {"1 2\r3\n", {RowStatus::kRow, "1 2", {}}},
      {"3 END\n", {RowStatus::kRow, "3 END", {}}},
      {"!!Title\n1\n", {RowStatus::kRow, "1", {}}},
      {blanks_to_132, {RowStatus::kRow, "1", {}}},
      {seven_full_lines + std::string(127, '1') + "\n",
       {RowStatus::kRow, seven_full_lines_joined + std::string(127, '1'), {}}},
      {"end\n1\n", {RowStatus::kEndOfData, "", {}}},
      {"End\n", {RowStatus::kEndOfData, "", {}}},
      {"ENDING\n", {RowStatus::kEndOfData, "", {}}},
      {"  loppu 1 2\n", {RowStatus::kEndOfData, "", {}}},
      {"\tEND ! the end\n", {RowStatus::kEndOfData, "", {}}},
      {"eNd\n", {RowStatus::kEndOfData, "", {}}},
      {"\xC5ND\n", {RowStatus::kRow, "\xC5ND", {}}},  // a code 128 above E
      {"1 2 &\nend\n", {RowStatus::kEndOfData, "", {}}},
      {"", {RowStatus::kEndOfData, "", {}}},
      {"\n! comments only\n", {RowStatus::kEndOfData, "", {}}},
      {"\x1A"
       "1\n",
       {RowStatus::kEndOfData, "", {}}},
      {"1 & 2\n", {RowStatus::kFailed, "", {ErrorInFile(), kMisplacedMark, AtLine(1)}}},
      {"\n! x\n&1\n", {RowStatus::kFailed, "", {ErrorInFile(), kMisplacedMark, AtLine(3)}}},
      // A null character is passed over by the scan for the marks.
      {std::string("1\0 2 & ! a\0&\n3\n", 15), {RowStatus::kRow, std::string("1\0 2,3", 6), {}}},
      {std::string("1 \0& 2\n", 8),
       {RowStatus::kFailed, "", {ErrorInFile(), kMisplacedMark, AtLine(1)}}},
      {"1 2 &\n", {RowStatus::kFailed, "", {PrematureEnd()}}},
      {"1 2 &\n! a comment\n\n", {RowStatus::kFailed, "", {PrematureEnd()}}},
      {"1 !" + std::string(130, 'x') + "\n2\n",
       {RowStatus::kFailed, "", {ErrorInFile(), kLineTooLong, AtLine(1)}}},
      {"1" + std::string(132, ' ') + "\n",
       {RowStatus::kFailed, "", {ErrorInFile(), kLineTooLong, AtLine(1)}}},
      {std::string(5000, '1'), {RowStatus::kFailed, "", {ErrorInFile(), kLineTooLong, AtLine(1)}}},
      {seven_full_lines + std::string(128, '1') + "\n",
       {RowStatus::kFailed, "", {ErrorInFile(), kRowTooLong, AtLine(8)}}},
      // A full row that continues, then the longest line that is kept.
      {seven_full_lines + std::string(126, '1') + " &\n" + std::string(300, '1') + "\n",
       {RowStatus::kFailed, "", {ErrorInFile(), kLineTooLong, AtLine(9)}}},
  };
  for (const auto& c : cases) ExpectRead(c.content, RowKind::kObservation, c.expected);
}

TEST_F(RowReaderTest, NamesRows) {
  const std::string may_be_empty = PrematureEnd() + " (MAY BE EMPTY)";
  const struct {
    std::string content;
    Expected expected;
  } cases[] = {
      {"x1 x2\n", {RowStatus::kRow, "X1 X2", {}}},
      {"a\x86\x84\x94 b\r\n", {RowStatus::kRow, "A\x8F\x8E\x99 B", {}}},              // CP437
      {"a\xC3\xA5\xC3\xA4\xC3\xB6 b\r\n", {RowStatus::kRow, "A\x8F\x8E\x99 B", {}}},  // UTF-8
      {"end loppu\n", {RowStatus::kRow, "END LOPPU", {}}},
      {"", {RowStatus::kFailed, "", {may_be_empty}}},
      {"! just a comment\n\n!!A title\n", {RowStatus::kFailed, "", {may_be_empty}}},
      {"x &\n", {RowStatus::kFailed, "", {may_be_empty}}},
  };
  for (const auto& c : cases) {
    state_.driver.headerText.clear();
    ExpectRead(c.content, RowKind::kNames, c.expected);
  }
}

// The continuation mark and the line end at every place of the bytes scanned together,
// with more of the file after the row.
TEST_F(RowReaderTest, AMarkAndItsLineEndReadTheSameWhereverTheyFall) {
  for (int length = 1; length <= 40; ++length) {
    const std::string items(length, '1');
    for (const char* mark_and_end : {" &\n", "\t*\r\n", "\\\n"}) {
      SCOPED_TRACE(::testing::PrintToString(items + mark_and_end));
      EXPECT_EQ(Read(items + mark_and_end + "2\n" + std::string(64, '3'), RowKind::kObservation),
                RowStatus::kRow);
      EXPECT_EQ(row_.text(), items + ",2");
    }
  }
}

TEST_F(RowReaderTest, TheFirstTitleLineOfTheNamesRowIsKeptAsWritten) {
  EXPECT_EQ(Read("!!  Growth Study, 1992 ! draft  \n!!Second title\nx y\n", RowKind::kNames),
            RowStatus::kRow);
  EXPECT_EQ(row_.text(), "X Y");
  EXPECT_EQ(state_.driver.headerText, "  Growth Study, 1992 ! draft  ");

  state_.driver.headerText.clear();
  EXPECT_EQ(Read("!!\n!!Later\nx\n", RowKind::kNames), RowStatus::kRow);
  EXPECT_EQ(state_.driver.headerText, "Later");  // an empty title is no title

  // UTF-8 is decoded, what code page 437 lacks is "?", a tab is a blank.
  state_.driver.headerText.clear();
  EXPECT_EQ(Read("!! F\xC3\xB6rs\xC3\xA4ljning\t\xE2\x82\xAC\nx\n", RowKind::kNames),
            RowStatus::kRow);
  EXPECT_EQ(state_.driver.headerText, " F\x94rs\x84ljning ?");

  state_.driver.headerText.clear();
  EXPECT_EQ(Read("!!Title\n1\n", RowKind::kObservation), RowStatus::kRow);
  EXPECT_EQ(state_.driver.headerText, "");  // observation rows keep no title
}

TEST_F(RowReaderTest, EchoShowsEachFileLineAfterItsPrompt) {
  TextFileReader* file = File("! data\nx y\n1 2 &\n3\n");
  EXPECT_EQ(ReadLogicalRow(state_, file, RowKind::kNames, true, 0, &row_), RowStatus::kRow);
  EXPECT_EQ(ReadLogicalRow(state_, file, RowKind::kObservation, true, 7, &row_), RowStatus::kRow);
  EXPECT_EQ(row_.text(), "1 2,3");
  EXPECT_EQ(ReadLogicalRow(state_, file, RowKind::kObservation, true, 8, &row_),
            RowStatus::kEndOfData);
  EXPECT_EQ(Transcript(),
            (Lines{"VARIABLES> ! data", "VARIABLES> x y", "OBSERV007> 1 2 &", "         > 3"}));
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(RowReaderTest, ObservationNumbersHaveAtLeastThreeDigits) {
  TextFileReader* file = File("1\n2\n3\n");
  for (int number : {12, 401}) {
    EXPECT_EQ(ReadLogicalRow(state_, file, RowKind::kObservation, true, number, &row_),
              RowStatus::kRow);
  }
  EXPECT_EQ(Transcript(), (Lines{"OBSERV012> 1", "OBSERV401> 2"}));
}

TEST_F(RowReaderTest, AReadErrorFailsTheRowNamingTheFile) {
  int error = 0;
  std::unique_ptr<TextFileReader> file = TextFileReader::Open("/proc/self/mem", &error);
  ASSERT_NE(file, nullptr) << error;
  state_.driver.inputName = "c:\\proc\\self\\mem";
  EXPECT_EQ(ReadLogicalRow(state_, file.get(), RowKind::kObservation, false, 1, &row_),
            RowStatus::kFailed);
  EXPECT_EQ(Transcript(), (Lines{"ERROR IN FILE c:\\proc\\self\\mem",
                                 "INPUT/OUTPUT ERROR WHILE READING THE FILE"}));
  EXPECT_EQ(Beeps(), 1);
}

// A random first line of a file: every kind of character the scan of a line treats apart
// (tabs, marks, null characters, bytes above 127, UTF-8, letters), at random places and
// lengths up to past the longest line kept, and every line end or none.
std::string RandomLine(std::mt19937& random) {
  static const std::string kPieces[] = {"0", "7", " ", ".", "-", ",", "#", "\t", "!", "&", "*",
                                        "\\", "e", "ND", std::string(1, '\0'), "\xC5",
                                        "\xC3\xA5", "\x1A"};
  static const char* const kEnds[] = {"\n", "\r\n", "\r", "", "\x1A"};
  std::uniform_int_distribution<int> length(0, random() % 4 == 0 ? 300 : 40);
  std::string line;
  for (int n = length(random); n > 0; --n) {
    // Mostly digits and blanks, as in a data file.
    const size_t piece = random() % 3 == 0 ? random() % std::size(kPieces) : random() % 3;
    line += kPieces[piece];
  }
  return line + kEnds[random() % std::size(kEnds)];
}

// The end of a file and a code 26 after the last line mean the same: a line read with
// more of the file in view after it gives the row, messages and echo of the same line at
// the very end of the file, where the bytes after it are not read a word at a time.
TEST_F(RowReaderTest, ALineReadsTheSameWhateverFollowsItsEnd) {
  std::mt19937 random(1987);
  for (int i = 0; i < 500; ++i) {
    const std::string line = RandomLine(random);
    SCOPED_TRACE(::testing::PrintToString(line));
    for (RowKind kind : {RowKind::kObservation, RowKind::kNames}) {
      state_.driver.headerText.clear();
      const RowStatus at_end = Read(line, kind, true);
      const std::string row_at_end(row_.text());
      const Lines transcript_at_end = Transcript();
      const std::string header_at_end = state_.driver.headerText;
      state_.driver.headerText.clear();
      EXPECT_EQ(Read(line + std::string(16, '\x1A'), kind, true), at_end);
      EXPECT_EQ(row_.text(), row_at_end);
      EXPECT_EQ(Transcript(), transcript_at_end);
      EXPECT_EQ(state_.driver.headerText, header_at_end);
    }
  }
}

// Types the lines of one logical row at the keyboard.
class KeyboardRowTest : public RowReaderTest {
 protected:
  RowStatus Type(const std::string& keys, RowKind kind = RowKind::kObservation) {
    program_.keys.Type(keys);
    const RowStatus status = ReadLogicalRow(state_, nullptr, kind, false, 1, &row_);
    EXPECT_EQ(program_.keys.keys_left(), 0u);
    return status;
  }
  const std::string& History(int slot) const { return state_.storage.row_history[slot]; }
};

TEST_F(KeyboardRowTest, EachLineOfARowHasItsHistorySlot) {
  std::string keys;
  for (int line = 1; line <= 11; ++line) keys += std::to_string(line) + " &\r";
  EXPECT_EQ(Type(keys + "12\r"), RowStatus::kRow);
  EXPECT_EQ(row_.text(), "1,2,3,4,5,6,7,8,9,10,11,12");
  EXPECT_EQ(History(1), "1 &");
  EXPECT_EQ(History(9), "9 &");
  EXPECT_EQ(History(10), "12");  // slot 10 serves the tenth and every later line
  EXPECT_EQ(Transcript().front(), "OBSERV001> 1 &");
  EXPECT_EQ(Transcript().back(), "         > 12");
}

TEST_F(KeyboardRowTest, CtrlCAsksToAbortAndThenReadsTheSameLineAgain) {
  program_.keys.Type("1 &\r2");
  program_.keys.Press(key::kCtrlC);
  program_.keys.Press(key::kEsc);  // cancels the abort
  EXPECT_EQ(Type("3\r"), RowStatus::kRow);
  EXPECT_EQ(row_.text(), "1,3");
  EXPECT_EQ(Transcript(), (Lines{"OBSERV001> 1 &", "         > 2", "You requested program abort",
                                 "Press TAB to confirm, any other key to cancel", "         > 3"}));
}

TEST_F(KeyboardRowTest, ErrorsStartTheRowAgainWithoutTheFileLine) {
  const std::string long_line = std::string(60, '1') + " &";  // adds 61 characters
  std::string seventeen_lines;
  for (int i = 0; i < 17; ++i) seventeen_lines += long_line + "\r";  // 1037 characters
  EXPECT_EQ(Type("1 & 2\r" + seventeen_lines + "5\r"), RowStatus::kRow);
  EXPECT_EQ(row_.text(), "5");
  const Lines& lines = Transcript();
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "OBSERV001> 1 & 2");
  EXPECT_EQ(lines[1], kMisplacedMark);
  EXPECT_EQ(lines[2], "OBSERV001> " + long_line);
  EXPECT_EQ(lines[18], "         > " + long_line);
  EXPECT_EQ(lines[19], kRowTooLong);
  EXPECT_EQ(lines[20], "OBSERV001> 5");
  EXPECT_EQ(Beeps(), 2);
}

}  // namespace
}  // namespace vorantik
