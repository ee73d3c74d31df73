#include "control/command_line.h"

#include <gtest/gtest.h>

#include "support/test_platform.h"
#include "system/program_end.h"

namespace vorantik {
namespace {

struct Outcome {
  bool help = false;
  bool ended = false;
  int columns = 0;
  std::string input;
  std::string output;
  std::string text;  // what was written, as plain text
};

Outcome Parse(const std::vector<std::string>& parameters) {
  TestConsole keys;
  Console console(keys);
  DosFileSystem files("/");
  SettableClock clock;
  SettableMemory memory(1 << 20);
  ProgramState state(Platform{console, files, clock, memory});
  Outcome outcome;
  try {
    outcome.help = ParseCommandLine(parameters, state);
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
  struct Case {
    std::vector<std::string> parameters;
    bool help;
    int columns;
  } cases[] = {
      {{}, false, 6},
      {{"?"}, true, 6},
      {{"data.txt", "?"}, false, 6},
      {{"/h"}, true, 6},
      {{"/H"}, true, 6},
      {{"/help"}, true, 6},
      {{"/c"}, false, 6},
      {{"/c1"}, false, 1},
      {{"/C15"}, false, 15},
      {{"/c3", "/c4"}, false, 4},
      {{"/x", "-h", "data.txt"}, false, 6},
  };
  for (const Case& c : cases) {
    Outcome outcome = Parse(c.parameters);
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(outcome.help, c.help);
    EXPECT_EQ(outcome.columns, c.columns);
    EXPECT_EQ(outcome.text, "");
  }
}

TEST(CommandLine, FileNamesKeepTheirCaseAndBareSwitchesChangeNothing) {
  Outcome outcome = Parse({"/iDATA.TXT", "/oOut.Txt", "/i", "/o"});
  EXPECT_EQ(outcome.input, "DATA.TXT");
  EXPECT_EQ(outcome.output, "Out.Txt");
}

TEST(CommandLine, BadColumnCountsEndTheProgram) {
  Outcome invalid = Parse({"/c3a"});
  EXPECT_TRUE(invalid.ended);
  EXPECT_EQ(invalid.text, "Invalid switch /c3a\n");
  EXPECT_EQ(Parse({"/cx"}).text, "Invalid switch /cx\n");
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
