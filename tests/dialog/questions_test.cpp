/*
 * Plays scripted answers to the yes/no and integer questions and to the abort confirmation, and
 * compares the result, the rows on the screen and the beeps. A refused answer is asked again
 * within the same call, so a script holds the keys for each round up to an answer that is taken.
 * Ctrl-C leads to the abort question, which throws ProgramEnd or lets the first question be asked
 * anew. Yes/no questions recall answers only within one call, while AskInteger keeps the last
 * answer in a string owned by the caller.
 */
#include "dialog/questions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/help_screens.h"
#include "dialog/key_sequence.h"
#include "support/test_platform.h"
#include "system/keys.h"
#include "system/program_end.h"
#include "system/text.h"

namespace vorantik {
namespace {

using Rows = std::vector<std::string>;

// Expected when the default letter is neither y nor n: an empty answer is then refused, so the
// text does not offer Enter as the longer one does.
constexpr char kBadYesNo[] = "Type N or Y or ?";
constexpr char kBadYesNoWithHint[] =
    "Type N or Y or ? or just press Enter (for the Upper-case choice)";
constexpr char kAbortRequested[] = "You requested program abort";
constexpr char kAbortChoice[] = "Press TAB to confirm, any other key to cancel";
constexpr char kMarginQuestion[] = "LEFT MARGIN (DEFAULT = 0)";
constexpr char kMarginPrompt[] = "LEFT MARGIN (DEFAULT = 0)? ";  // 27 characters

// The first rows of the window; the row after them must be empty.
void ExpectWindowRows(const TestProgram& program, const Rows& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(program.WindowRow(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
  }
  EXPECT_EQ(program.WindowRow(static_cast<int>(rows.size()) + 1), "");
}

int TextColourOfRow(const TestProgram& program, int window_row) {
  const ScreenModel& screen = program.console.screen();
  return TextColourOf(screen.At(1, screen.window_top() + window_row - 1).attribute);
}

// The capital in the prompt marks the default; a letter such as x gives (n,y) and no default.
// Blanks are not trimmed, so an answer of Y and a blank is refused although its row shows just Y.
// In the Cursor Up case yes is refused, recalled and refused again before n is taken, which makes
// 2 beeps. After Ctrl-C and Esc the typed ab is gone, and Enter takes the default.
TEST(AskYesNo, TakesYesNoOrTheDefault) {
  const struct {
    const char* what;
    char default_letter;
    Keys keys;
    bool yes;
    Rows rows;
    int beeps;
  } cases[] = {
      {"empty answer, default Y", 'Y', "\r", true, {"Q (n,Y)?"}, 0},
      {"n with default Y", 'Y', "n\r", false, {"Q (n,Y)? n"}, 0},
      {"N with default Y", 'Y', "N\r", false, {"Q (n,Y)? N"}, 0},
      {"y with default Y", 'Y', "y\r", true, {"Q (n,Y)? y"}, 0},
      {"a lower-case default", 'y', "\r", true, {"Q (n,Y)?"}, 0},
      {"empty answer, default N", 'N', "\r", false, {"Q (N,y)?"}, 0},
      {"Y with default N", 'n', "Y\r", true, {"Q (N,y)? Y"}, 0},
      {"no default refuses an empty answer", 'x', {"\r", "y\r"}, true,
       {"Q (n,y)?", kBadYesNo, "Q (n,y)? y"}, 1},
      {"yes is refused", 'Y', {"yes\r", "n\r"}, false,
       {"Q (n,Y)? yes", kBadYesNoWithHint, "Q (n,Y)? n"}, 1},
      {"a blank before y is refused", 'N', {" y\r", "y\r"}, true,
       {"Q (N,y)?  y", kBadYesNoWithHint, "Q (N,y)? y"}, 1},
      {"a blank after Y is refused", 'N', {"Y \r", "y\r"}, true,
       {"Q (N,y)? Y", kBadYesNoWithHint, "Q (N,y)? y"}, 1},
      {"?x is refused", 'N', {"?x\r", "n\r"}, false,
       {"Q (N,y)? ?x", kBadYesNoWithHint, "Q (N,y)? n"}, 1},
      {"cursor up offers the refused answer", 'N', {"yes\r", kUpKey, "\r", "n\r"}, false,
       {"Q (N,y)? yes", kBadYesNoWithHint, "Q (N,y)? yes", kBadYesNoWithHint, "Q (N,y)? n"}, 2},
      {"ctrl-c then esc asks again", 'Y', {"ab", key::kCtrlC, key::kEsc, "\r"}, true,
       {"Q (n,Y)? ab", kAbortRequested, kAbortChoice, "Q (n,Y)?"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram program;
    Queue(program, c.keys);
    YesNoAnswer answer = AskYesNo(program.console, "Q", c.default_letter);
    EXPECT_EQ(answer.yes, c.yes);
    EXPECT_FALSE(answer.help_requested);
    ExpectWindowRows(program, c.rows);
    EXPECT_EQ(program.keys.beeps(), c.beeps);
  }
}

TEST(AskYesNo, QuestionMarkRequestsHelp) {
  TestProgram program;
  Queue(program, {"?\r", kUpKey, "y\r"});
  EXPECT_TRUE(AskYesNo(program.console, "PRINT OBSERVATIONS", 'N').help_requested);
  // A new question recalls nothing: Cursor Up beeps.
  YesNoAnswer again = AskYesNo(program.console, "PRINT OBSERVATIONS", 'N');
  EXPECT_TRUE(again.yes);
  EXPECT_FALSE(again.help_requested);
  ExpectWindowRows(program, {"PRINT OBSERVATIONS (N,y)? ?", "PRINT OBSERVATIONS (N,y)? y"});
  EXPECT_EQ(program.keys.beeps(), 1);
}

TEST(AskYesNoWithHelp, ShowsTheHelpScreenAsOftenAsAsked) {
  TestProgram program;
  Queue(program, {"?\r", "?\r", "y\r"});
  EXPECT_TRUE(
      AskYesNoWithHelp(program.console, "PRINT OBSERVATIONS", 'N', HelpObservationListing));
  const Rows help = {
      "Writes the variable names and the observations to the output device (screen or",
      "file). Notice that if the output device is a file, the observations will not be",
      "echoed on the screen."};
  ExpectWindowRows(program, {"PRINT OBSERVATIONS (N,y)? ?", help[0], help[1], help[2],
                             "PRINT OBSERVATIONS (N,y)? ?", help[0], help[1], help[2],
                             "PRINT OBSERVATIONS (N,y)? y"});
  // Row 2 is the first help row and row 9 the question after the second help (1 + 3 + 1 + 3 + 1),
  // so the two checks show that the help colour does not stay on for the next question.
  EXPECT_EQ(TextColourOfRow(program, 2), 11);
  EXPECT_EQ(TextColourOfRow(program, 9), 14);
}

// The ? is answered inside the call, so Cursor Up can recall it in the next round and draw the
// explanation a second time. AskYesNo returns on ? and starts its next call with nothing to
// recall.
TEST(AskYesNoSelfExplanatory, AnswersQuestionMarkItself) {
  TestProgram program;
  Queue(program, {"?\r", kUpKey, "\r", "n\r"});
  EXPECT_FALSE(AskYesNoSelfExplanatory(program.console, "AGAIN (from beginning)", 'Y'));
  ExpectWindowRows(program, {"AGAIN (from beginning) (n,Y)? ?", "The item is self-explanatory.",
                             "AGAIN (from beginning) (n,Y)? ?", "The item is self-explanatory.",
                             "AGAIN (from beginning) (n,Y)? n"});
  EXPECT_EQ(TextColourOfRow(program, 2), 11);
  EXPECT_EQ(TextColourOfRow(program, 3), 14);
}

// The row under the answer with the caret below character `position` of the answer.
std::string CaretUnder(int position) {
  // sizeof counts the terminating zero, hence the first - 1, which leaves 27. Position 2 then
  // gives 28 blanks and a caret in column 29, below the second character of the answer.
  return std::string(sizeof kMarginPrompt - 1 + position - 1, ' ') + "^";
}

// The caret marks the character where conversion fails, or the place after the end when digits are
// missing: a lone minus gives 2, three blanks give 4. 2147483648 fails on its 10th digit, where it
// exceeds a signed 32-bit number, but $FFFFFFFF converts to -1 and fails only the bounds. 65540
// would pass as 4 if it were cut to 16 bits. A blank may stand before the number but not after it.
TEST(AskInteger, ConvertsAndChecksTheMargin) {
  const Rows out_of_bounds = {"OUT OF BOUNDS"};
  const struct {
    std::string answer;
    Rows complaint;  // none when the answer is taken
    int value;       // of the answer, or of the 5 typed after the complaint
  } cases[] = {
      {"", {}, 0},
      {"20", {}, 20},
      {" 7", {}, 7},
      {"+5", {}, 5},
      {"-0", {}, 0},
      {"$A", {}, 10},
      {"$a", {}, 10},
      {"21", out_of_bounds, 5},
      {"-1", out_of_bounds, 5},
      {"65540", out_of_bounds, 5},
      {"2147483647", out_of_bounds, 5},
      {"$FFFFFFFF", out_of_bounds, 5},
      {"7 ", {CaretUnder(2), "ERROR IN INTEGER VALUE"}, 5},
      {"1x", {CaretUnder(2), "ERROR IN INTEGER VALUE"}, 5},
      {"2147483648", {CaretUnder(10), "ERROR IN INTEGER VALUE"}, 5},
      {"$100000000", {CaretUnder(10), "ERROR IN INTEGER VALUE"}, 5},
      {"-", {CaretUnder(2), "ERROR IN INTEGER VALUE"}, 5},
      {"$", {CaretUnder(2), "ERROR IN INTEGER VALUE"}, 5},
      {"   ", {CaretUnder(4), "ERROR IN INTEGER VALUE"}, 5},
      {"$G", {CaretUnder(2), "ERROR IN INTEGER VALUE"}, 5},
      {"1.5", {CaretUnder(2), "ERROR IN INTEGER VALUE"}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("answer \"" + c.answer + "\"");
    TestProgram program;
    const bool taken = c.complaint.empty();
    Queue(program, {c.answer, "\r"});
    if (!taken) Queue(program, "5\r");
    // AskInteger replaces this text with the answer it takes. Starting from old shows that an
    // empty answer is stored too, since the text must then end up empty.
    std::string last_answer = "old";
    IntegerAnswer answer =
        AskInteger(program.console, last_answer, kMarginQuestion, 0, 20, "0");
    EXPECT_EQ(answer.value, c.value);
    EXPECT_FALSE(answer.help_requested);
    EXPECT_EQ(last_answer, taken ? c.answer : "5");
    Rows rows = {TrimRight(kMarginPrompt + c.answer)};
    if (!taken) {
      rows.insert(rows.end(), c.complaint.begin(), c.complaint.end());
      rows.push_back(std::string(kMarginPrompt) + "5");
    }
    ExpectWindowRows(program, rows);
    EXPECT_EQ(program.keys.beeps(), taken ? 0 : 1);
  }
}

// The lower limit itself is accepted, as -20 shows. Eight hexadecimal digits fill all 32 bits, so
// $FFFFFFFF becomes -1 and $fffffffe becomes -2.
TEST(AskInteger, ReadsSignedAndHexadecimalNumbers) {
  const struct {
    const char* answer;
    int value;
  } cases[] = {{"-20", -20}, {"-$A", -10}, {"$FFFFFFFF", -1}, {"$fffffffe", -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TestProgram program;
    Queue(program, {c.answer, "\r"});
    std::string last_answer;
    EXPECT_EQ(AskInteger(program.console, last_answer, "N", -20, 20, "0").value, c.value);
  }
}

// The ? of the first call overwrites the 7 in last_answer, so Cursor Up and Enter in the second
// call enter ? and request help once more.
TEST(AskInteger, QuestionMarkRequestsHelpAndBecomesTheRecallText) {
  TestProgram program;
  std::string last_answer = "7";
  Queue(program, {"?\r", kUpKey, "\r"});
  EXPECT_TRUE(AskInteger(program.console, last_answer, kMarginQuestion, 0, 20, "0").help_requested);
  EXPECT_EQ(last_answer, "?");
  EXPECT_TRUE(AskInteger(program.console, last_answer, kMarginQuestion, 0, 20, "0").help_requested);
  ExpectWindowRows(program, {"LEFT MARGIN (DEFAULT = 0)? ?", "LEFT MARGIN (DEFAULT = 0)? ?"});
}

TEST(AskInteger, CtrlCThenCancelAsksAgain) {
  TestProgram program;
  std::string last_answer;
  // The 1 typed before Ctrl-C stays visible on its row but must not carry over into the repeated
  // question, where only the 3 counts.
  Queue(program, {"1", key::kCtrlC, key::kEsc, "3\r"});
  EXPECT_EQ(AskInteger(program.console, last_answer, kMarginQuestion, 0, 20, "0").value, 3);
  ExpectWindowRows(program, {"LEFT MARGIN (DEFAULT = 0)? 1", kAbortRequested, kAbortChoice,
                             "LEFT MARGIN (DEFAULT = 0)? 3"});
}

TEST(ConfirmAbort, TabEndsTheProgramWithTheClosingLine) {
  TestProgram program;
  Queue(program, {"ab", key::kCtrlC, key::kTab});
  try {
    ReadAnswer(program.console, "NAME? ", "");
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_TRUE(end.closing_line);
  }
  ExpectWindowRows(program, {"NAME? ab", kAbortRequested, kAbortChoice});
}

// One key press decides, and the y and Enter behind it must remain for the repeated question. F1
// also brings a scan code; if that were left unread, it would reach the editor there and could
// beep or change the answer.
TEST(ConfirmAbort, AnyOtherKeyCancels) {
  const struct {
    const char* what;
    Keys key;
  } cases[] = {
      {"esc", key::kEsc},
      {"a letter", "x"},
      {"an extended key, whose scan code is discarded", kF1Key},
      {"enter", "\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram program;
    Queue(program, {key::kCtrlC, c.key, "y\r"});
    EXPECT_EQ(ReadAnswer(program.console, "NAME? ", ""), "y");
    ExpectWindowRows(program, {"NAME?", kAbortRequested, kAbortChoice, "NAME? y"});
    EXPECT_EQ(program.keys.beeps(), 0);
  }
}

// Counts how many keys were still waiting when the type-ahead was discarded.
class FlushRecordingConsole : public TestConsole {
 public:
  void DiscardTypeAhead() override {
    keys_left_at_flush.push_back(keys_left());
    TestConsole::DiscardTypeAhead();
  }
  std::vector<size_t> keys_left_at_flush;
};

TEST(ConfirmAbort, DiscardsTypeAheadBeforeReadingTheKey) {
  FlushRecordingConsole keys;
  Console console{keys};
  console.StartTextMode();
  keys.Press(key::kEsc);
  ConfirmAbort(console);
  // The single entry of 1 means one flush, made while Esc was still unread; a flush after the read
  // would record 0. Esc can be read afterwards because the flush of the test console leaves queued
  // presses in place.
  EXPECT_EQ(keys.keys_left_at_flush, std::vector<size_t>{1});
  EXPECT_EQ(keys.keys_left(), 0u);
}

TEST(ReadAnswer, OffersTheRecallAndPretypedTexts) {
  TestProgram program;
  Queue(program, {"\r", kUpKey, "\r"});
  EXPECT_EQ(ReadAnswer(program.console, "NAME? ", "recalled", "pretyped"), "pretyped");
  EXPECT_EQ(ReadAnswer(program.console, "NAME? ", "recalled"), "recalled");
}

}  // namespace
}  // namespace vorantik
