// A data set typed at the keyboard: the names row and the observations through the
// line editor, with help, recall, corrections and the capacity limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/help_screens.h"
#include "input/input_fixture.h"
#include "input/observations.h"
#include "input/variable_names.h"
#include "system/keys.h"

namespace vorantik {
namespace {

constexpr char kCapacityExceeded[] = "CAPACITY EXCEEDED: MAXIMUM 400 OBSERVERVATIONS";
constexpr char kTypeEnd[] = "TYPE END";

// The lines of a help screen as the transcript shows them.
Lines HelpLines(HelpScreen help) {
  TestProgram program;
  help(program.console);
  return program.keys.transcript();
}

class KeyboardEntryTest : public InputTest {
 protected:
  void Type(const std::string& keys) { program_.keys.Type(keys); }
  void PressUp() { program_.keys.Press(key::Extended(key::kUp)); }
  // The values of one observation of the three variables.
  std::vector<double> Observation(int slot) {
    return {state_.storage.Value(1, slot), state_.storage.Value(2, slot),
            state_.storage.Value(3, slot)};
  }
};

TEST_F(KeyboardEntryTest, ADataSetTypedWithHelpCorrectionsAndRecall) {
  Type("?\rx y z\r");
  Type("1 2 &\r3\r");         // a continued row
  Type("4 5 &\r?\r7 8 9\r");  // "?" in the middle of a row discards it
  Type("1 2\r");              // too few values: asked again
  PressUp();                  // recalls "1 2", the last first line
  Type(" 3\r");
  Type("4 5 &\r");
  PressUp();  // recalls "3", the last second line
  Type("\rend\r");
  ASSERT_TRUE(ReadVariableNames(state_, nullptr, false));
  ASSERT_TRUE(ReadObservations(state_, nullptr, false));
  EXPECT_EQ(program_.keys.keys_left(), 0u);

  EXPECT_EQ(state_.driver.numberOfVariables, 3);
  EXPECT_EQ(state_.driver.numberOfObservations, 4);
  EXPECT_EQ(Observation(1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Observation(2), (std::vector<double>{7, 8, 9}));
  EXPECT_EQ(Observation(3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Observation(4), (std::vector<double>{4, 5, 3}));

  Lines expected{"VARIABLES> ?"};
  for (const std::string& line : HelpLines(HelpNamesRow)) expected.push_back(line);
  for (const char* line : {"VARIABLES> x y z", "OBSERV001> 1 2 &", "         > 3",
                           "OBSERV002> 4 5 &", "         > ?"}) {
    expected.push_back(line);
  }
  for (const std::string& line : HelpLines(HelpObservationRow)) expected.push_back(line);
  for (const char* line :
       {"OBSERV002> 7 8 9", "OBSERV003> 1 2", "EXACTLY 3 VALUES NOW REQUIRED IN AN OBSERVATION",
        "OBSERV003> 1 2 3", "OBSERV004> 4 5 &", "         > 3", "OBSERV005> end"}) {
    expected.push_back(line);
  }
  EXPECT_EQ(Transcript(), expected);
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(KeyboardEntryTest, AfterFourHundredObservationsOnlyEndIsAccepted) {
  state_.driver.numberOfVariables = 1;
  state_.storage.Value(1, 401) = 77;
  for (int i = 1; i <= 400; ++i) Type(std::to_string(i) + "\r");
  Type("401\r3 4\rend\r");
  EXPECT_TRUE(ReadObservations(state_, nullptr, false));
  EXPECT_EQ(program_.keys.keys_left(), 0u);
  EXPECT_EQ(state_.driver.numberOfObservations, 400);
  EXPECT_EQ(state_.storage.Value(1, 400), 400);
  EXPECT_EQ(state_.storage.Value(1, 401), 77);  // the 401st row was not kept

  const Lines& lines = Transcript();
  ASSERT_EQ(lines.size(), 407u);
  EXPECT_EQ(lines[399], "OBSERV400> 400");
  EXPECT_EQ(Lines(lines.begin() + 400, lines.end()),
            (Lines{"OBSERV401> 401", kCapacityExceeded, kTypeEnd, "OBSERV401> 3 4",
                   kCapacityExceeded, kTypeEnd, "OBSERV401> end"}));
  EXPECT_EQ(Beeps(), 2);
}

}  // namespace
}  // namespace vorantik
