/*
 * Runs the whole program through RunProgram and compares the transcript, the screen model and the
 * report files with what is expected. The keys of a run are queued before it starts, so a key
 * string has to hold the answers in the order of the questions, each ended by \r; a bare \r takes
 * the default. Data files are likewise written first, into the fixture's temporary directory. When
 * the keys run out, the program ends with its closing line, so a test may stop typing in
 * mid-dialogue.
 */
#include "control/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_platform.h"

namespace vorantik {
namespace {

using Lines = std::vector<std::string>;

// A whole run of the program on the test console, in a temporary directory.
class DriverTest : public ::testing::Test {
 protected:
  int Run(const std::string& keys_typed, const Lines& parameters = {}) {
    keys.Type(keys_typed);
    return RunProgram(Platform{console, files, clock, memory}, parameters);
  }
  const Lines& transcript() const { return keys.transcript(); }
  // The transcript from the first line equal to `first` on.
  Lines From(const std::string& first) const {
    // Takes the first equal line, so a question repeated in a later pass is found in the earlier
    // one. Without a match the result is empty, and the comparison that follows fails instead of
    // reading past the end.
    auto start = std::find(transcript().begin(), transcript().end(), first);
    return Lines(start, transcript().end());
  }
  // Compares whole lines: a question shown with an answer behind it does not match the bare
  // question, so a bare question stands for an empty answer.
  bool Shows(const std::string& line) const {
    return std::find(transcript().begin(), transcript().end(), line) != transcript().end();
  }

  // The order of the members matters: they are constructed from the top down, and console is built
  // on keys, files on the path of directory.
  TestConsole keys;
  Console console{keys};
  TemporaryDirectory directory;
  DosFileSystem files{directory.path()};
  SettableClock clock;
  SettableMemory memory{1 << 20};
  // No test moves the clock, so the date, the time and an elapsed time of zero are the same in
  // every run.
  const std::string kClosing = " DATE: Wed-23-September-1992 14:05:09   ELAPSED: 00:00:00.00";
};

TEST_F(DriverTest, StartUpScreenThenTheEndOfInputEndsWithTheClosingLine) {
  EXPECT_EQ(Run("N\r"), 0);
  // Stops the test before the fixed indexes below could run past a short transcript.
  ASSERT_GE(transcript().size(), 9u);
  EXPECT_EQ(transcript()[2], std::string(80, '-'));
  EXPECT_EQ(transcript()[3].substr(0, 13), " VORANTIK 1.7");
  // 1048576 is the 1 << 20 bytes given to the fixture's memory.
  EXPECT_EQ(transcript()[4], "HEAP AVAILABLE: 1048576, REQUIRED: 97310");
  // The 43 bars and two corners make 45 characters, the width of the line between them. The keys
  // end at VARIABLES>, so that question stands without an answer before the closing line.
  EXPECT_EQ(Lines(transcript().begin() + 5, transcript().end()),
            (Lines{"\xC9" + std::string(43, '\xCD') + "\xBB",
                   "\xBA Enter ? for information on any item below \xBA",
                   "\xC8" + std::string(43, '\xCD') + "\xBC",
                   "INPUT FROM FILE (n,Y)? N", "VARIABLES>", kClosing}));
  EXPECT_TRUE(keys.finished());
  // The title block and the status line frame the window of rows 4 to 24.
  const ScreenModel& screen = console.screen();
  EXPECT_EQ(screen.RowText(3), std::string(80, '-'));
  // Columns 1 and 80 are both looked at because the status line has to fill its row from edge to
  // edge.
  EXPECT_EQ(BackgroundOf(screen.At(1, 25).attribute), 2);
  EXPECT_EQ(BackgroundOf(screen.At(80, 25).attribute), 2);
  EXPECT_EQ(TextColourOf(screen.At(1, 4).attribute), 14);
}

TEST_F(DriverTest, InformationScreenIsPlainOutputWithoutTheDialogue) {
  for (const char* parameter : {"?", "/h"}) {
    // A console of its own for each parameter, so that the second text is not appended to the
    // first.
    TestConsole plain;
    Console plain_console(plain);
    EXPECT_EQ(RunProgram(Platform{plain_console, files, clock, memory}, {parameter}), 0);
    // Text mode must not have been started: the information goes out as plain text, which is why
    // it is read from plain_output and not from the transcript.
    EXPECT_FALSE(plain.started());
    const std::string& text = plain.plain_output();
    EXPECT_EQ(text.substr(0, 1), "\n");
    EXPECT_NE(text.find("\nThis particular program optionally calculates:\n"), std::string::npos);
    EXPECT_NE(text.find("\nThe maximum number of variables is 25. The maximum number of observations\n"
                        "is 400 (for each variable)\n"),
              std::string::npos);
    const std::string usage =
        "question.\n\nUsage: VORANTIK [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]";
    // Compares the end of the text, so nothing may follow the usage line, not even a line end.
    EXPECT_EQ(text.substr(text.size() - usage.size()), usage);
  }
}

TEST_F(DriverTest, OutOfMemoryEndsBeforeAnyQuestion) {
  // Exactly the required amount is not enough; the program wants more than 97310 bytes.
  memory.Set(97310);
  EXPECT_EQ(Run(""), 12);
  // The message is the last line, so this ending writes no closing line.
  EXPECT_EQ(transcript().back(), "OUT OF MEMORY");
  EXPECT_EQ(keys.beeps(), 1);
}

TEST_F(DriverTest, MissingFileOffersToStartAgainAndNoEndsTheRun) {
  // The empty answer after the file name declines the directory listing, whose default is No; the
  // N after it declines to start again.
  EXPECT_EQ(Run("Y\rmissing.dat\r\rN\r"), 0);
  EXPECT_EQ(From("INPUT FILE NAME? missing.dat"),
            (Lines{"INPUT FILE NAME? missing.dat", "FILE " + directory.DosName("missing.dat") + " NOT FOUND",
                   "DIRECTORY (N,y)?", "AGAIN (from beginning) (n,Y)? N", kClosing}));
}

// The !! line is the title that the report file has to contain. x1 and x2 hold the numbers 1 to 4
// in different orders, and x3 has the same value in each row and so no variance.
const char kData[] =
    "!! Test data\n"
    "x1 x2 x3\n"
    "1 2 5\n"
    "2 1 5\n"
    "3 4 5\n"
    "4 3 5\n"
    "END\n";

TEST_F(DriverTest, KeyboardDataAreReportedOnTheScreenWithoutOutputQuestions) {
  // The 0.600 can be worked by hand: x is 1 2 3 4 and y is 2 1 4 3, both with mean 2.5. The
  // products of the deviations are 0.75 four times, together 3, and each sum of squares is 5, so r
  // is 3 / 5. The names typed in lower case are shown in upper case.
  EXPECT_EQ(Run("N\rx y\r1 2\r2 1\r3 4\r4 3\rEND\rN\rY\rN\rN\rEND\rN\r"), 0);
  Lines expected = {"INPUT FROM FILE (n,Y)? N",
                    "VARIABLES> x y",
                    "After the last observation write END",
                    "OBSERV001> 1 2",
                    "OBSERV002> 2 1",
                    "OBSERV003> 3 4",
                    "OBSERV004> 4 3",
                    "OBSERV005> END",
                    "PRINT OBSERVATIONS (N,y)? N",
                    "PRINT PEARSON'S CORRELATION MATRIX (N,y)? Y",
                    "PEARSON'S CORRELATION MATRIX",
                    "            X            Y",
                    "X",
                    "        1.000        0.600",
                    "Y",
                    "        0.600        1.000",
                    "t-VALUES FOR PEARSON'S CORRELATION MATRIX (N,y)? N",
                    "PRINT SPEARMAN'S RANK CORRELATION MATRIX (N,y)? N",
                    "            X            Y",
                    "To exit the program type END",
                    "RANKS FOR WHICH VARIABLE? END",
                    "AGAIN (from the beginning of the program) (N,y)? N",
                    kClosing};
  EXPECT_EQ(From("INPUT FROM FILE (n,Y)? N"), expected);
}

TEST_F(DriverTest, EveryReportGoesToTheFileWithANoticeAndTheSizeLine) {
  directory.WriteFile("data.txt", kData);
  // After the file name come two layout answers, then Y for the observations, Pearson's matrix,
  // the t-values and Spearman's matrix. x2 asks for one rank listing, and END leaves that
  // question.
  EXPECT_EQ(Run("Y\rdata.txt\rY\rN\rout.txt\rN\r\rY\rY\rY\rY\rx2\rEND\rN\r"), 0);
  std::string out = directory.DosName("out.txt");
  std::string report = directory.ReadFile("out.txt");
  EXPECT_TRUE(Shows("ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE " + out));
  EXPECT_TRUE(Shows("OBSERVATIONS WRITTEN TO FILE " + out));
  EXPECT_TRUE(Shows("PEARSON'S CORRELATION MATRIX WRITTEN TO FILE " + out));
  EXPECT_TRUE(Shows("t-VALUES WRITTEN TO FILE " + out));
  EXPECT_TRUE(Shows("SPEARMAN'S RANK CORRELATION MATRIX WRITTEN TO FILE " + out));
  EXPECT_TRUE(Shows("RANKS OF X2 WRITTEN TO FILE " + out));
  // The size is compared with the finished file, so it has to include the READY line, the last
  // thing written.
  EXPECT_TRUE(Shows("FILE " + out + " READY, SIZE " + std::to_string(report.size()) + " BYTES"));
  EXPECT_EQ(report.substr(report.size() - 6), "READY\n");
  EXPECT_NE(report.find("Test data\n"), std::string::npos);
}

TEST_F(DriverTest, TooFewCompleteObservationsLeaveOnlyReadyInTheFile) {
  // The hash marks a missing value, so the first row is incomplete and only 2 3 remains. The data
  // have no END line; the end of the file closes them.
  directory.WriteFile("data.txt", "a b\n1 #\n2 3\n");
  // The 5 is the left margin and gives the five blanks before READY in the file.
  EXPECT_EQ(Run("Y\rdata.txt\rY\rN\rout.txt\rN\r5\rN\r"), 0);
  EXPECT_TRUE(Shows("ONLY 1 COMPLETE OBSERVATIONS, NO ANALYSIS"));
  EXPECT_EQ(directory.ReadFile("out.txt"), "     READY\n");
}

TEST_F(DriverTest, RefusedOutputOffersTheChoiceAgainAndNoEndsAtOnce) {
  directory.WriteFile("data.txt", kData);
  // com1 is refused as an output name. The N declines another choice, and the closing line follows
  // at once, without the question about starting from the beginning.
  EXPECT_EQ(Run("Y\rdata.txt\rY\rN\rcom1\rN\r"), 0);
  EXPECT_EQ(From("AGAIN (from output choice) (n,Y)? N"),
            (Lines{"AGAIN (from output choice) (n,Y)? N", kClosing}));
}

TEST_F(DriverTest, NamesTypedForAFileWithoutNamesComeBeforeTheEchoQuestion) {
  directory.WriteFile("data.txt", "1 2\n2 1\n3 4\n4 3\n");
  // The empty answer after the echo's Y sends the output to the screen. As Pearson's matrix is
  // declined, the question about its t-values is not asked.
  EXPECT_EQ(Run("Y\rdata.txt\rN\ra b\rY\r\rN\rN\rN\rEND\rN\r"), 0);
  EXPECT_EQ(From("VARIABLE NAMES ALREADY IN INPUT FILE (n,Y)? N"),
            (Lines{"VARIABLE NAMES ALREADY IN INPUT FILE (n,Y)? N",
                   "You have chosen to give the variable names from the keyboard",
                   "VARIABLES> a b", "ECHO INPUT ON SCREEN (N,y)? Y", "OBSERV001> 1 2",
                   "OBSERV002> 2 1", "OBSERV003> 3 4", "OBSERV004> 4 3",
                   "OUTPUT FILE NAME?", "OUTPUT DIRECTED TO SCREEN",
                   "PRINT OBSERVATIONS (N,y)? N",
                   "PRINT PEARSON'S CORRELATION MATRIX (N,y)? N",
                   "PRINT SPEARMAN'S RANK CORRELATION MATRIX (N,y)? N",
                   "            A            B", "To exit the program type END",
                   "RANKS FOR WHICH VARIABLE? END",
                   "AGAIN (from the beginning of the program) (N,y)? N", kClosing}));
}

TEST_F(DriverTest, ASecondPassKeepsTheAnswersAndClearsOnlyTheWindow) {
  directory.WriteFile("data.txt", "1 2 5\n2 1 5\n3 4 5\n");
  // The second pass answers its yes/no questions with a bare return. Their defaults are now the
  // answers of the first pass: N for the names makes the prompt (N,y), and Y for the echo makes it
  // (n,Y).
  EXPECT_EQ(Run("Y\rdata.txt\rN\ra b c\rY\r\rN\rN\rN\rEND\rY\r"
                "\rdata.txt\r\ra b c\r\r"),
            0);
  EXPECT_TRUE(Shows("INPUT FROM FILE (n,Y)?"));
  EXPECT_TRUE(Shows("VARIABLE NAMES ALREADY IN INPUT FILE (N,y)?"));
  EXPECT_TRUE(Shows("ECHO INPUT ON SCREEN (n,Y)?"));
  // Row 1 lies above the window of rows 4 to 24, so clearing the window for the second pass must
  // leave the title there.
  EXPECT_EQ(console.screen().RowText(1).substr(0, 9), "Kelmarind");
  // The information box belongs to the start of the program and not to a pass, so two passes show
  // it once.
  EXPECT_EQ(std::count(transcript().begin(), transcript().end(),
                       "\xBA Enter ? for information on any item below \xBA"),
            1);
}

TEST_F(DriverTest, ConfirmedAbortEndsWithTheClosingLine) {
  // The first Ctrl-C is cancelled by x and the question is asked again; the second is confirmed by
  // the tab.
  EXPECT_EQ(Run("\x03x\x03\t"), 0);
  EXPECT_EQ(From("You requested program abort"),
            (Lines{"You requested program abort", "Press TAB to confirm, any other key to cancel",
                   "INPUT FROM FILE (n,Y)?", "You requested program abort",
                   "Press TAB to confirm, any other key to cancel", kClosing}));
}

TEST_F(DriverTest, AScreenReportPausesAfterEighteenLines) {
  std::string keys_typed = "N\rx y\r";
  // The second value is i % 3, so observation 8 reads 8 2.
  for (int i = 1; i <= 10; ++i) keys_typed += std::to_string(i) + " " + std::to_string(i % 3) + "\r";
  keys_typed += "END\rY\rabc\rN\rN\rEND\rN\r";
  EXPECT_EQ(Run(keys_typed), 0);
  Lines listing = From("PRINT OBSERVATIONS (N,y)? Y");
  // Index 24 is the highest one used below, which takes 25 lines.
  ASSERT_GE(listing.size(), 25u);
  EXPECT_EQ(listing[1], "");  // the listing starts with an empty line
  EXPECT_EQ(listing[2], "            X            Y");
  // Each observation takes a heading and a row of values, so the values of observation n stand at
  // index 2 + 2n, and for 8 that is 18. The empty line and the names count too, which makes 18
  // lines before the pause.
  EXPECT_EQ(listing[18], "        8.000        2.000");
  // The text typed at the pause is shown but has no effect; observations 9 and 10 follow at
  // indexes 20 to 23.
  EXPECT_EQ(listing[19], "ENTER TO CONTINUE: abc");  // after 18 counted lines
  EXPECT_EQ(listing[20], "OBSERVATION 9");
  EXPECT_EQ(listing[24], "PRINT PEARSON'S CORRELATION MATRIX (N,y)? N");
}

// A rank listing after the Spearman matrix shows the variable's own ranks: those of the
// complete observations for X, missing in the incomplete one, and all four for Y, which
// is not. A second pass ranks its own data, though Y was ranked before.
TEST_F(DriverTest, RankListingsRankTheirOwnValuesInEveryPass) {
  // Rank 1 goes to the largest value. Y is 1 5 4 6 and so ranks 4 2 3 1. Had the listing used the
  // ranks of the Spearman matrix, which leaves out the incomplete first observation, Y would have
  // no rank there.
  EXPECT_EQ(Run("N\rx y\r# 1\r2 5\r3 4\r4 6\rEND\rN\rN\rY\rx\ry\rEND\rY\r"
                "N\rx y\r1 3\r2 1\r3 2\rEND\rN\rN\rN\ry\rEND\rN\r"),
            0);
  const auto table = [this](const std::string& question) {
    Lines lines = From(question);
    // Six lines are the question, the heading and four observations. Taking the minimum keeps
    // resize from padding a short transcript with empty lines.
    lines.resize(std::min<size_t>(lines.size(), 6));
    return lines;
  };
  EXPECT_EQ(table("RANKS FOR WHICH VARIABLE? x"),
            (Lines{"RANKS FOR WHICH VARIABLE? x", "Obs nr              X           RANK",
                   "     1        missing             ..", "     2          2.000          3.000",
                   "     3          3.000          2.000", "     4          4.000          1.000"}));
  EXPECT_EQ(table("RANKS FOR WHICH VARIABLE? y"),
            (Lines{"RANKS FOR WHICH VARIABLE? y", "Obs nr              Y           RANK",
                   "     1          1.000          4.000", "     2          5.000          2.000",
                   "     3          4.000          3.000", "     4          6.000          1.000"}));
  // Only the second pass can show this line: the first has four observations and writes END at
  // OBSERV005. Searching from here keeps the first pass's listing of Y from being found again.
  const Lines second_pass = From("OBSERV004> END");
  const Lines second_table(std::find(second_pass.begin(), second_pass.end(),
                                     "RANKS FOR WHICH VARIABLE? y"),
                           second_pass.end());
  ASSERT_GE(second_table.size(), 5u);
  // Skips the question and the heading. The values 3 1 2 give the ranks 1 3 2.
  EXPECT_EQ(Lines(second_table.begin() + 2, second_table.begin() + 5),
            (Lines{"     1          3.000          1.000", "     2          1.000          3.000",
                   "     3          2.000          2.000"}));
}

TEST_F(DriverTest, CommandLineNamesStandPretypedOnce) {
  directory.WriteFile("data.txt", kData);
  // The returns accept, in turn, the input from a file, the pretyped input name, the names in the
  // file, no echo and the pretyped output name; the sixth goes to the question after that.
  EXPECT_EQ(Run("\r\r\r\r\r\r", {"/idata.txt", "/oOUT.TXT"}), 0);
  EXPECT_TRUE(Shows("INPUT FILE NAME? data.txt"));
  EXPECT_TRUE(Shows("OUTPUT FILE NAME? OUT.TXT"));
  EXPECT_TRUE(Shows("ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE " + directory.DosName("out.txt")));
}

TEST_F(DriverTest, CancelledAbortsAskTheSameQuestionAgain) {
  directory.WriteFile("data.txt", kData);
  // Each \x03 is followed by a blank, the key that cancels the abort. The blank also ends the
  // hexadecimal escape, which would otherwise take in the d and a of data.txt or the E of END.
  EXPECT_EQ(Run("\x03 Y\r\x03 data.txt\rY\rN\r\x03 \rN\rN\rN\r\x03 END\r\x03 N\r"), 0);
  for (const char* question : {"INPUT FROM FILE (n,Y)? Y", "INPUT FILE NAME? data.txt",
                               "OUTPUT FILE NAME?", "RANKS FOR WHICH VARIABLE? END",
                               "AGAIN (from the beginning of the program) (N,y)? N"}) {
    Lines after = From(question);
    ASSERT_FALSE(after.empty()) << question;
  }
  // One abort for each of the five questions listed above.
  EXPECT_EQ(std::count(transcript().begin(), transcript().end(), "You requested program abort"), 5);
  EXPECT_EQ(transcript().back(), kClosing);
}

}  // namespace
}  // namespace vorantik
