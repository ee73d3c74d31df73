/*
 * Runs ParseCommandLine on lists of parameters and checks the request it returns, the column
 * count, the recalled file names and the text written. Each call of Parse builds its own program
 * state, so no case sees the switches of another. An ending by ProgramEnd is caught there and
 * turned into a field, which lets the tests compare ended and ordinary runs in the same way.
 */
#include "control/command_line.h"

#include <gtest/gtest.h>

#include "support/test_platform.h"
#include "system/program_end.h"

namespace vorantik {
namespace {

// Copies of what a parse left behind, since the program state itself is gone when Parse returns.
// When the parse ends the program, request keeps its initial kDialogue and says nothing.
struct Outcome {
  StartRequest request = StartRequest::kDialogue;
  bool ended = false;
  int columns = 0;
  std::string input;
  std::string output;
  std::string text;  // what was written, as plain text
};

// The exit code and the single beep are checked in the handler, so each ended case is held to them
// without repeating it. The fields are copied after the handler, so the message written before the
// throw is kept too.
Outcome Parse(const std::vector<std::string>& parameters) {
  TestConsole keys;
  Console console(keys);
  DosFileSystem files("/");
  SettableClock clock;
  SettableMemory memory(1 << 20);
  ProgramState state(Platform{console, files, clock, memory});
  Outcome outcome;
  try {
    outcome.request = ParseCommandLine(parameters, state);
  } catch (const ProgramEnd& end) {
    outcome.ended = true;
    EXPECT_EQ(end.exit_code, kUsageErrorExitCode);
    EXPECT_EQ(keys.beeps(), 1);
  }
  outcome.columns = state.columnsPerRow;
  outcome.input = state.fileNames.lastInputName;
  outcome.output = state.fileNames.lastOutputName;
  outcome.text = keys.plain_output();
  return outcome;
}

TEST(CommandLine, Switches) {
  constexpr StartRequest kDialogue = StartRequest::kDialogue;
  constexpr StartRequest kInformation = StartRequest::kInformation;
  constexpr StartRequest kHelp = StartRequest::kHelp;
  constexpr StartRequest kVersion = StartRequest::kVersion;
  // The last column switch counts ("/c3", "/c4" gives 4), but among requests the first does.
  // Column switches after a request are still taken: "-h", "/c3" gives help and 3. A count of 6
  // means that no switch set one, as with a bare "/c".
  struct Case {
    std::vector<std::string> parameters;
    StartRequest request;
    int columns;
  } cases[] = {
      {{}, kDialogue, 6},
      {{"?"}, kInformation, 6},
      {{"data.txt", "?"}, kDialogue, 6},
      {{"/h"}, kInformation, 6},
      {{"/H"}, kInformation, 6},
      {{"/help"}, kInformation, 6},
      {{"/c"}, kDialogue, 6},
      {{"/c1"}, kDialogue, 1},
      {{"/C15"}, kDialogue, 15},
      {{"/c3", "/c4"}, kDialogue, 4},
      {{"/x", "-x", "--he", "-help", "--HELP", "data.txt"}, kDialogue, 6},
      // The whole parameters; the first request given wins.
      {{"--help"}, kHelp, 6},
      {{"data.txt", "-h", "/c3"}, kHelp, 3},
      {{"--version"}, kVersion, 6},
      {{"--version", "/h", "--help"}, kVersion, 6},
      {{"/h", "--version"}, kInformation, 6},
      {{"?", "--version"}, kInformation, 6},
  };
  for (const Case& c : cases) {
    Outcome outcome = Parse(c.parameters);
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(outcome.request, c.request) << ::testing::PrintToString(c.parameters);
    EXPECT_EQ(outcome.columns, c.columns);
    EXPECT_EQ(outcome.text, "");
  }
}

TEST(CommandLine, FileNamesKeepTheirCaseAndBareSwitchesChangeNothing) {
  // The bare switches come last, so that one which cleared its name would show as an empty string.
  Outcome outcome = Parse({"/iDATA.TXT", "/oOut.Txt", "/i", "/o"});
  EXPECT_EQ(outcome.input, "DATA.TXT");
  EXPECT_EQ(outcome.output, "Out.Txt");
}

// The parameters are UTF-8; the program's names are CP437.
TEST(CommandLine, FileNamesAreConvertedFromUtf8) {
  // The three bytes E2 82 AC are one character and give one question mark, not three.
  Outcome outcome = Parse({"/id\xC3\xA5t\xC3\xA4.txt", "/oR\xC3\x85P\xC3\x85\xE2\x82\xAC.TXT"});
  EXPECT_EQ(outcome.input, "d\x86t\x84.txt");    // dåtä.txt
  EXPECT_EQ(outcome.output, "R\x8FP\x8F?.TXT");  // RÅPÅ€.TXT: no euro sign in code page 437
}

TEST(CommandLine, BadColumnCountsEndTheProgram) {
  Outcome invalid = Parse({"/c3a"});
  EXPECT_TRUE(invalid.ended);
  EXPECT_EQ(invalid.text, "Invalid switch /c3a\n");
  EXPECT_EQ(Parse({"/cx"}).text, "Invalid switch /cx\n");
  // 0 and 16 lie just outside the range 1 to 15. Unlike an invalid switch, a count out of range is
  // reported under the program's title.
  for (const char* parameter : {"/c0", "/c16"}) {
    Outcome range = Parse({"/h", parameter});  // checked before any information screen
    EXPECT_TRUE(range.ended);
    EXPECT_EQ(range.text,
              "\n"
              "VORANTIK (Kelmarind) Ver 1.7, released 23-Sep-92\n"
              "A program for correlation and rank analysis\n"
              "Vendrakmol statistical software\n"
              "\n"
              "/c switch value out of range [1..15]\n");
  }
}

}  // namespace
}  // namespace vorantik
