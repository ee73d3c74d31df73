/*
 * Checks the dialogue that decides where a report goes, and the line that announces a finished
 * report file. A test types its answers ahead, runs the choice, and compares the return value, the
 * transcript, the beeps and the settings left in the program state. The answers lead to the
 * screen, a file, a device or the printer, or are refused. Names are shown in DOS form, while the
 * host path tells which real file is meant. The choice itself neither creates nor changes a file.
 */
#include "report/output_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_platform.h"
#include "system/keys.h"
#include "system/text.h"

namespace vorantik {
namespace {

using Lines = std::vector<std::string>;

const char kFormfeedQuestion[] = "FORMFEED TO SEPARATE PAGES (N,y)?";
const char kMarginQuestion[] = "LEFT MARGIN (DEFAULT = 0)?";
const char kToFile[] = "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE ";
const char kInputContent[] = "x1 x2\n1 2\n";

// The transcript with the rows that the screen wrapped at column 80 joined again.
Lines Unwrapped(const Lines& rows) {
  Lines lines;
  // No row precedes the first, so it starts a line of its own and lines.back() is not reached on
  // an empty list.
  bool continued = false;
  for (const std::string& row : rows) {
    if (continued) {
      lines.back() += row;
    } else {
      lines.push_back(row);
    }
    // A full row counts as wrapped. DOS names of the temporary directory can be long enough to
    // fill one; a line of exactly 80 characters would be joined to the next as well.
    continued = row.size() == kScreenColumns;
  }
  return lines;
}

// The row of the output-file question once the answer has been typed.
std::string Prompt(const std::string& typed) { return TrimRight("OUTPUT FILE NAME? " + typed); }

// A pass whose data came from data.txt in the working directory.
class OutputOptionsTest : public ::testing::Test {
 protected:
  // The input file is known in two forms: the full DOS name, and the short name that the Up key
  // can recall.
  OutputOptionsTest() {
    program_.directory.WriteFile("data.txt", kInputContent);
    program_.state.driver.inputName = DosName("data.txt");
    program_.state.fileNames.lastInputName = "data.txt";
  }
  // Runs the output choice with the keys, which must be used up exactly.
  bool Ask(const std::string& keys) {
    // Clears the transcript and the beep count but leaves waiting keys alone, so keys pressed
    // before the call are read ahead of the ones typed here.
    program_.keys.ForgetOutput();
    program_.keys.Type(keys);
    const bool ok = AskOutputOptions(program_.state, true);
    // A key left over means that a question was not asked, or was answered earlier than the test
    // expects.
    EXPECT_EQ(program_.keys.keys_left(), 0u);
    return ok;
  }
  Lines Transcript() const { return Unwrapped(program_.keys.transcript()); }
  std::string DosName(const std::string& name) const { return program_.directory.DosName(name); }

  TestProgram program_;
  // These references are bound to parts of program_, so they must stay declared after it.
  OutputSettings& output_ = program_.state.output;
  FileNames& names_ = program_.state.fileNames;
};

TEST_F(OutputOptionsTest, KeyboardDataGoToTheScreenWithoutAQuestion) {
  // Starts from file settings to show which ones are reset: the destination, margin and form feed
  // are, but the old output name stays.
  output_ = OutputSettings{true, "old.txt", 5, true, std::nullopt};
  EXPECT_TRUE(AskOutputOptions(program_.state, false));
  EXPECT_FALSE(output_.toFile);
  EXPECT_EQ(output_.outputName, "old.txt");
  EXPECT_EQ(output_.leftMargin, 0);
  EXPECT_FALSE(output_.formfeed);
  EXPECT_EQ(program_.keys.TranscriptText(), "");
}

TEST_F(OutputOptionsTest, AnEmptyAnswerOrConIsTheScreen) {
  struct {
    const char* typed;
    // An empty answer is stored as "con", whereas a typed name keeps its letter case.
    const char* name;
  } cases[] = {{"", "con"}, {"con", "con"}, {"CON", "CON"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(Ask(std::string(c.typed) + "\r")) << c.typed;
    EXPECT_EQ(Transcript(), (Lines{Prompt(c.typed), "OUTPUT DIRECTED TO SCREEN"}));
    EXPECT_FALSE(output_.toFile);
    EXPECT_EQ(output_.outputName, c.name);
  }
}

TEST_F(OutputOptionsTest, SerialPortsAreRefused) {
  // COM with one digit is refused in either letter case and whatever the digit, even 0. The next
  // test has the counterparts: com10 and comx are ordinary file names.
  for (const char* typed : {"COM1", "com4", "com7", "Com0"}) {
    EXPECT_FALSE(Ask(std::string(typed) + "\r")) << typed;
    EXPECT_EQ(Transcript(), (Lines{Prompt(typed), std::string(typed) + " IS NOT ACCEPTABLE"}));
    EXPECT_EQ(program_.keys.beeps(), 1);
    EXPECT_FALSE(output_.toFile);
  }
}

TEST_F(OutputOptionsTest, FilesAndOtherDevicesTakeTheReport) {
  const TemporaryDirectory& directory = program_.directory;
  struct {
    const char* typed;
    std::string name;
    std::string host_path;  // where the report file is to be made
  } cases[] = {
      {"OUT.TXT", DosName("out.txt"), directory.HostPath("out.txt")},
      {"com10", DosName("com10"), directory.HostPath("com10")},
      {"comx", DosName("comx"), directory.HostPath("comx")},
      {"nul", "nul", "/dev/null"},
      {"AUX", "AUX", "/dev/ttyS0"},
  };
  for (const auto& c : cases) {
    // The three Enters take the name, no form feed and margin 0.
    EXPECT_TRUE(Ask(std::string(c.typed) + "\r\r\r")) << c.typed;
    EXPECT_EQ(Transcript(),
              (Lines{Prompt(c.typed), kToFile + c.name, kFormfeedQuestion, kMarginQuestion}));
    EXPECT_TRUE(output_.toFile);
    EXPECT_EQ(output_.outputName, c.name);
    EXPECT_EQ(output_.outputHostPath, c.host_path);
  }
  EXPECT_EQ(access(program_.directory.HostPath("out.txt").c_str(), F_OK), -1);  // not created
}

TEST_F(OutputOptionsTest, TheInputFileIsNeverTheOutput) {
  const TemporaryDirectory& directory = program_.directory;
  // Comparing names would miss these two: the symbolic and the hard link reach the input file
  // under names of their own.
  symlink(directory.HostPath("data.txt").c_str(), directory.HostPath("link.txt").c_str());
  link(directory.HostPath("data.txt").c_str(), directory.HostPath("hard.txt").c_str());
  // Leaves the working directory and enters it again: for a path ending in /abc this gives ..\abc,
  // so the name differs as typed but resolves to the same file.
  const std::string up_one = "..\\" + directory.path().substr(directory.path().rfind('/') + 1);
  struct {
    std::string typed;
    std::string name;
  } cases[] = {
      {"DATA.TXT", DosName("data.txt")},
      {up_one + "\\Data.Txt", DosName("data.txt")},
      {"link.txt", DosName("link.txt")},
      {"hard.txt", DosName("hard.txt")},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Ask(c.typed + "\r")) << c.typed;
    EXPECT_EQ(Transcript(), (Lines{Prompt(c.typed), "DUPLICATE NAME " + c.name}));
    EXPECT_EQ(program_.keys.beeps(), 1);
  }
  // With no earlier output name to offer, the Up key falls back on the input name.
  names_.lastOutputName.clear();
  program_.keys.Press(key::Extended(key::kUp));  // recalls the input file's name
  EXPECT_FALSE(Ask("\r"));
  EXPECT_EQ(Transcript(), (Lines{Prompt("data.txt"), "DUPLICATE NAME " + DosName("data.txt")}));
  // The refusals must leave the data as they were.
  EXPECT_EQ(directory.ReadFile("data.txt"), kInputContent);
}

// The file found in another letter case is the one to be overwritten.
TEST_F(OutputOptionsTest, AnExistingFileIsOverwrittenOnlyWhenTheUserSaysSo) {
  program_.directory.WriteFile("Old.Txt", "keep");
  // A pipe exists without being a regular file, and it has to raise the same question.
  mkfifo(program_.directory.HostPath("pipe").c_str(), 0666);
  for (const char* name : {"old.txt", "pipe"}) {
    // The second Enter takes the default N, which makes the whole choice fail rather than ask for
    // another name.
    EXPECT_FALSE(Ask(std::string(name) + "\r\r")) << name;
    EXPECT_EQ(Transcript(), (Lines{Prompt(name), "FILE " + DosName(name) + " ALREADY EXISTS",
                                   "OVERWRITE (N,y)?"}));
  }
  EXPECT_TRUE(Ask("OLD.TXT\ry\r\r\r"));
  EXPECT_EQ(Transcript(),
            (Lines{Prompt("OLD.TXT"), "FILE " + DosName("old.txt") + " ALREADY EXISTS",
                   "OVERWRITE (N,y)? y", kToFile + DosName("old.txt"), kFormfeedQuestion,
                   kMarginQuestion}));
  // The host path keeps the letter case found on disk, although the name is shown in lower case.
  // With out.txt in its place a second file would appear beside the old one.
  EXPECT_EQ(output_.outputHostPath, program_.directory.HostPath("Old.Txt"));
  // Consent alone does not empty the file.
  EXPECT_EQ(program_.directory.ReadFile("Old.Txt"), "keep");
}

TEST_F(OutputOptionsTest, FormfeedAndLeftMargin) {
  // The margin runs from 0 to 20. A refused answer beeps once and the question returns: 21 and
  // then Enter gives one refusal and margin 0.
  struct {
    const char* answers;  // to the form-feed and margin questions
    bool formfeed;
    int margin;
    int refusals;
  } cases[] = {
      {"\r\r", false, 0, 0},      {"y\r20\r", true, 20, 0},  {"n\r21\r\r", false, 0, 1},
      {"\r-1\r7\r", false, 7, 1}, {"\rx\r0\r", false, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Ask(std::string("out.txt\r") + c.answers)) << c.answers;
    EXPECT_EQ(output_.formfeed, c.formfeed) << c.answers;
    EXPECT_EQ(output_.leftMargin, c.margin) << c.answers;
    EXPECT_EQ(program_.keys.beeps(), c.refusals) << c.answers;
  }
}

TEST_F(OutputOptionsTest, AnUnreadyPrinterIsAskedForAgain) {
  struct stat info;
  // The test needs a printer that cannot be ready, so it is skipped where the port exists.
  if (stat("/dev/lp0", &info) == 0) GTEST_SKIP() << "this machine has a printer port";
  // The first Enter ends the name, the second acknowledges the printer message. Of the three typed
  // later, one accepts the recalled name, one acknowledges again and the last, an empty answer,
  // chooses the screen.
  program_.keys.Type("LPT1\r\r");
  program_.keys.Press(key::Extended(key::kUp));  // the printer name, in lower case
  EXPECT_TRUE(Ask("\r\r\r"));
  const std::string press_enter = "TO CONTINUE: PRESS \xAE\xCD\xBC";
  EXPECT_EQ(Transcript(),
            (Lines{Prompt("LPT1"), "OUTPUT DIRECTED TO PRINTER", "PRINTER NOT READY", press_enter,
                   Prompt("lpt1"), "OUTPUT DIRECTED TO PRINTER", "PRINTER NOT READY", press_enter,
                   Prompt(""), "OUTPUT DIRECTED TO SCREEN"}));
  EXPECT_EQ(program_.keys.beeps(), 2);
  // Once per printer message. The test keyboard counts the flushes but keeps the keys typed ahead;
  // otherwise the later answers would be lost.
  EXPECT_EQ(program_.keys.flushes(), 2);
  EXPECT_FALSE(output_.toFile);
}

TEST_F(OutputOptionsTest, ThePretypedNameIsOfferedOnceAndHelpAsksAgain) {
  names_.pretypedOutputName = "out.txt";
  // The first Enter accepts the offered name, the others answer the form-feed and margin
  // questions.
  EXPECT_TRUE(Ask("\r\r\r"));
  EXPECT_EQ(output_.outputName, DosName("out.txt"));
  EXPECT_EQ(names_.pretypedOutputName, "");
  EXPECT_EQ(names_.lastOutputName, "out.txt");

  // The offer is used up, so the Enter after the help is an empty answer and means the screen.
  EXPECT_TRUE(Ask("?\r\r"));
  const Lines lines = Transcript();
  // The help text in between is left unchecked, so it can be reworded freely.
  EXPECT_EQ(lines.front(), Prompt("?"));
  EXPECT_EQ(lines[lines.size() - 2], Prompt(""));
  EXPECT_EQ(lines.back(), "OUTPUT DIRECTED TO SCREEN");
  // Neither the question mark nor the empty answer replaces the name to be recalled.
  EXPECT_EQ(names_.lastOutputName, "out.txt");
}

// The size line only for a size that was measured; a file that has gone is reported
// as such, with a beep and its error number.
TEST_F(OutputOptionsTest, TheReadyLineGivesTheSizeOfTheFinishedFile) {
  program_.directory.WriteFile("out.txt", std::string(1234, 'x'));
  mkfifo(program_.directory.HostPath("pipe").c_str(), 0666);
  // The second missing name leads through out.txt as if it were a directory, hence the other error
  // number. The pipe exists but has no size to report, the null device counts as 0 bytes, and
  // printer and serial names give no line.
  struct {
    std::string name;
    const char* line;  // empty: nothing is written
    int error;
  } cases[] = {
      {DosName("out.txt"), " READY, SIZE 1234 BYTES", 0},
      {DosName("gone.txt"), " NO LONGER EXISTS", ENOENT},
      {DosName("out.txt\\gone.txt"), " NO LONGER EXISTS", ENOTDIR},
      {DosName("pipe"), " READY", 0},
      {"nul", " READY, SIZE 0 BYTES", 0},
      {"NUL", " READY, SIZE 0 BYTES", 0},
      {"lpt1", "", 0},
      {"PRN", "", 0},
      {"aux", "", 0},
  };
  for (const auto& c : cases) {
    program_.keys.ForgetOutput();
    EXPECT_EQ(ReportFileReady(program_.state, c.name), c.error) << c.name;
    // The name appears exactly as it was passed in, so "nul" and "NUL" give different lines.
    const std::string expected = *c.line == '\0' ? "" : "FILE " + c.name + c.line + "\n";
    EXPECT_EQ(program_.keys.TranscriptText(), expected);
    EXPECT_EQ(program_.keys.beeps(), c.error != 0 ? 1 : 0) << c.name;
  }
}

}  // namespace
}  // namespace vorantik
