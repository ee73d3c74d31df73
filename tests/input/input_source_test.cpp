/*
 * Scripts the questions of AskInputSource, whether input comes from a file and from which one, and
 * checks the transcript along with the driver state and file names it leaves. A refused name leads
 * back to the name question, while a missing file makes the function return false after offering a
 * directory. The default answer, the pre-typed name and the last name live on in the program
 * state, so the order of calls within a test matters.
 */
#include "input/input_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_platform.h"
#include "system/keys.h"
#include "system/program_end.h"
#include "system/text.h"

namespace vorantik {
namespace {

using Lines = std::vector<std::string>;

const char kFromFileYes[] = "INPUT FROM FILE (n,Y)?";

// The row of the file-name question once the answer has been typed.
std::string TrimmedPrompt(const std::string& typed) {
  return TrimRight("INPUT FILE NAME? " + typed);
}

class InputSourceTest : public ::testing::Test {
 protected:
  // Runs the question with the keys, which must be used up exactly.
  bool Ask(const std::string& keys) {
    // The new keys go behind those already waiting, so a test can first Press a key that a string
    // cannot hold and finish the script here.
    program_.keys.Type(keys);
    const bool ok = AskInputSource(program_.state);
    EXPECT_EQ(program_.keys.keys_left(), 0u);
    return ok;
  }
  Lines Transcript() const { return program_.keys.transcript(); }
  std::string DosName(const std::string& name) const { return program_.directory.DosName(name); }

  TestProgram program_;
  // Both references point into program_, which has to be declared, and so constructed, before
  // them.
  DriverState& driver_ = program_.state.driver;
  FileNames& names_ = program_.state.fileNames;
};

TEST_F(InputSourceTest, KeyboardInputAndTheRememberedDefault) {
  EXPECT_TRUE(Ask("n\r"));
  EXPECT_FALSE(driver_.fromFile);
  EXPECT_TRUE(Ask("\r"));  // the default is now No
  EXPECT_FALSE(driver_.fromFile);
  program_.directory.WriteFile("data.txt", "x\n");
  EXPECT_TRUE(Ask("y\rdata.txt\r"));
  EXPECT_TRUE(driver_.fromFile);
  EXPECT_EQ(Transcript(), (Lines{"INPUT FROM FILE (n,Y)? n", "INPUT FROM FILE (N,y)?",
                                 "INPUT FROM FILE (N,y)? y", "INPUT FILE NAME? data.txt"}));
}

TEST_F(InputSourceTest, RefusedNamesAreAskedAgainAfterOneBeep) {
  struct {
    const char* typed;
    Lines messages;
  } cases[] = {
      {"", {"NO FILENAME"}},
      {"prn", {"PRN IS NOT ACCEPTABLE FOR INPUT"}},
      {"Lpt2", {"LPT2 IS NOT ACCEPTABLE FOR INPUT"}},
      {"nul", {"NUL IS NOT ACCEPTABLE FOR INPUT"}},
      {"con",
       {"CON IS NOT ACCEPTABLE FOR INPUT",
        "TO READ FROM THE KEYBOARD, YOU SHOULD ANSWER N(o) TO THE PREVIOUS QUESTION"}},
      {"clock$", {"FILENAME clock$ ILLEGAL", "CLOCK$ IS NOT ACCEPTABLE FOR INPUT"}},
      {"a+b.txt", {"CHARACTER + NOT ALLOWED IN FILENAME a+b.txt"}},
  };
  for (const auto& c : cases) {
    TestProgram program;
    program.keys.Type(std::string("\r") + c.typed + "\r");
    // The first Enter of the script accepts the default Y. The row of the repeated name question
    // is never left by the cursor, so it does not appear in the transcript compared below.
    EXPECT_THROW(AskInputSource(program.state), ProgramEnd);  // asked again, keys ran out
    Lines expected{kFromFileYes, TrimmedPrompt(c.typed)};
    expected.insert(expected.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(program.keys.transcript(), expected) << c.typed;
    EXPECT_EQ(program.keys.beeps(), 1) << c.typed;
  }
}

TEST_F(InputSourceTest, AFileIsFoundInAnyCaseAndKeptAsLowerCaseFullPath) {
  for (const char* on_disk : {"data.txt", "Data.Txt", "DATA.TXT"}) {
    TestProgram program;
    program.directory.WriteFile(on_disk, "x\n");
    program.keys.Type("\rDATA.TXT\r");
    EXPECT_TRUE(AskInputSource(program.state)) << on_disk;
    // The lower-case full path is the same for each spelling on disk, while lastInputName and
    // lastAnswer keep the name as typed.
    EXPECT_EQ(program.state.driver.inputName, program.directory.DosName("data.txt")) << on_disk;
    ASSERT_NE(program.state.driver.inputFile, nullptr) << on_disk;
    EXPECT_EQ(program.state.driver.inputFile->BeginLine(8), "x\n");
    EXPECT_EQ(program.state.fileNames.lastInputName, "DATA.TXT");
    EXPECT_EQ(program.state.lastAnswer, "DATA.TXT");
    EXPECT_EQ(program.keys.beeps(), 0);
  }
}

TEST_F(InputSourceTest, AMissingFileOffersADirectory) {
  // The folder exists, yet its case expects NOT FOUND: a directory does not count as a data file.
  mkdir(program_.directory.HostPath("folder").c_str(), 0777);
  struct {
    const char* typed;
    std::string expanded;
  } cases[] = {
      {"Data.txt", DosName("data.txt")},
      {"folder", DosName("folder")},
      {"..\\NONE\\x.dat", LowerCaseAscii(program_.files.FullPath("..\\none\\x.dat"))},
      {"d:\\x.txt", "d:\\x.txt"},
  };
  for (const auto& c : cases) {
    // These cases share one program, so the rows and beeps of the previous case have to be dropped
    // for the exact comparisons to hold.
    program_.keys.ForgetOutput();
    EXPECT_FALSE(Ask(std::string("\r") + c.typed + "\r\r")) << c.typed;
    EXPECT_EQ(Transcript(), (Lines{kFromFileYes, TrimmedPrompt(c.typed),
                                   "FILE " + c.expanded + " NOT FOUND", "DIRECTORY (N,y)?"}));
    EXPECT_EQ(program_.keys.beeps(), 1);
    EXPECT_EQ(driver_.inputFile, nullptr);
  }
  program_.keys.ForgetOutput();
  EXPECT_FALSE(Ask("\rnone.txt\ry\r0\r"));
  const Lines lines = Transcript();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "Enter a directory mask, e.g. *.* (Enter 0 to exit directory)");
}

TEST_F(InputSourceTest, ThePretypedNameIsOfferedOnceAndTheLastNameRecalled) {
  program_.directory.WriteFile("data.txt", "x\n");
  names_.pretypedInputName = "prn";
  // The second Enter takes the pre-typed prn, which is refused and used up. If it were offered
  // again, typing would insert in front of it and the last row would read data.txtprn.
  EXPECT_TRUE(Ask("\r\rdata.txt\r"));
  EXPECT_EQ(Transcript()[1], "INPUT FILE NAME? prn");
  EXPECT_EQ(Transcript()[3], "INPUT FILE NAME? data.txt");  // nothing pre-typed this time
  EXPECT_EQ(names_.pretypedInputName, "");

  program_.keys.ForgetOutput();
  // These keys run before the one given to Ask: Enter takes the default Y, Cursor Up fetches
  // data.txt, and the Enter from Ask accepts it.
  program_.keys.Type("\r");
  program_.keys.Press(key::Extended(key::kUp));
  EXPECT_TRUE(Ask("\r"));
  EXPECT_EQ(Transcript()[1], "INPUT FILE NAME? data.txt");
  EXPECT_EQ(driver_.inputName, DosName("data.txt"));
}

TEST_F(InputSourceTest, HelpAndACancelledAbortAskAgain) {
  program_.directory.WriteFile("data.txt", "x\n");
  names_.pretypedInputName = "data.txt";
  // In order, the keys are Enter for the default, Ctrl-C at the name question, Esc to cancel the
  // abort, then ? for help and data.txt from Ask.
  program_.keys.Type("\r\x03");
  program_.keys.Press(key::kEsc);
  EXPECT_TRUE(Ask("?\rdata.txt\r"));
  const std::string text = program_.keys.TranscriptText();
  EXPECT_NE(text.find("You requested program abort"), std::string::npos);
  EXPECT_EQ(Transcript().back(), "INPUT FILE NAME? data.txt");
  EXPECT_EQ(names_.lastInputName, "data.txt");  // "?" is not a name to recall
}

}  // namespace
}  // namespace vorantik
