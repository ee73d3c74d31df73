/*
 * Runs scripted keys through EDREABLN on a test console and checks the answer, the row on the
 * screen, the cursor and the beeps. The keys are queued before the call, because the editor reads
 * them inside it. A script ends the line with Enter or Ctrl-C, or it runs dry, which surfaces as
 * ProgramEnd. Leaving by Enter or Ctrl-C puts the cursor shape back, so tests that need the shape
 * or column as it is during editing let the input run dry.
 */
#include "dialog/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/key_sequence.h"
#include "support/test_platform.h"
#include "system/keys.h"
#include "system/program_end.h"

namespace vorantik {
namespace {

constexpr char kFileNamePrompt[] = "INPUT FILE NAME? ";  // 17 characters: room for 62
constexpr CursorShape kNormalCursor{6, 7};
constexpr CursorShape kInsertCursor{3, 7};

// A row as TestProgram::WindowRow gives it: without trailing blanks.
std::string AsShownOnScreen(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

EditedLine Edit(TestProgram& program, const Keys& keys, std::string_view recall = {},
                std::string_view pretyped = {}) {
  Queue(program, keys);
  return EDREABLN(program.console, kFileNamePrompt, recall, pretyped, kLastColumn);
}

// Runs keys that do not end the line until the input ends, leaving the editor as the
// last key left it.
void EditUntilInputEnds(TestProgram& program, const Keys& keys, std::string_view pretyped = {}) {
  Queue(program, keys);
  EXPECT_THROW(EDREABLN(program.console, kFileNamePrompt, "", pretyped, kLastColumn),
               ProgramEnd);
}

// Every edit is checked on the row too: what Enter returns is what the row shows.
TEST(LineEditor, EditsTheLine) {
  // The cursor starts on the first pre-typed character in insert mode. With abc, End moves behind
  // the c, two Lefts go back to the b, and x gives axbc; after Insert, xy overwrites a and b and
  // gives xyc. Esc makes the erased text the recall text only if the user had typed some of it:
  // abc then replaces old, but an emptied line or untouched pre-typed text does not.
  const struct {
    const char* what;
    std::string recall;
    std::string pretyped;
    Keys keys;
    std::string answer;
    int beeps;
  } cases[] = {
      {"enter at once keeps the pre-typed text", "", "abc", "\r", "abc", 0},
      {"esc then enter gives an empty answer", "", "abc", {key::kEsc, "\r"}, "", 0},
      {"enter on an empty line", "", "", "\r", "", 0},
      {"typing starts on the first pre-typed character", "", "abc", "x\r", "xabc", 0},
      {"end then typing appends", "", "abc", {kEndKey, "x\r"}, "abcx", 0},
      {"the answer is not trimmed or upper-cased", "", "", " a b \r", " a b ", 0},
      {"left inserts before the last characters", "", "abc", {kEndKey, kLeftKey, kLeftKey, "x\r"},
       "axbc", 0},
      {"left stops at the start column", "", "ab", {kLeftKey, kLeftKey, "x\r"}, "xab", 0},
      {"right stops after the text", "", "ab", {kRightKey, kRightKey, kRightKey, "x\r"}, "abx", 0},
      {"home goes back to the start", "", "", {"abc", kHomeKey, "x\r"}, "xabc", 0},
      {"overwrite replaces under the cursor", "", "abc", {kInsertKey, "xy\r"}, "xyc", 0},
      {"overwrite appends after the text", "", "abc", {kInsertKey, kEndKey, "d\r"}, "abcd", 0},
      {"insert toggles back", "", "abc", {kInsertKey, kInsertKey, "x\r"}, "xabc", 0},
      {"backspace deletes before the cursor", "", "abc", {kEndKey, kLeftKey, key::kBackSpace, "\r"},
       "ac", 0},
      {"backspace at the start column does nothing", "", "abc", {key::kBackSpace, "\r"}, "abc", 0},
      {"delete deletes under the cursor", "", "abc", {kRightKey, kDeleteKey, "\r"}, "ac", 0},
      {"delete after the end does nothing", "", "abc", {kEndKey, kDeleteKey, "\r"}, "abc", 0},
      {"cursor up replaces the typed text", "old", "", {"zz", kUpKey, "\r"}, "old", 0},
      {"typing goes on after the recalled text", "old", "", {kUpKey, "x\r"}, "oldx", 0},
      {"cursor up with no recall text beeps", "", "", {"a", kUpKey, "\r"}, "a", 1},
      {"esc then cursor up brings back the erased text", "old", "",
       {"abc", key::kEsc, kUpKey, "\r"}, "abc", 0},
      {"esc with nothing typed keeps the recall text", "old", "pre", {key::kEsc, kUpKey, "\r"},
       "old", 0},
      {"a second esc keeps the erased text", "old", "", {"abc", key::kEsc, key::kEsc, kUpKey, "\r"},
       "abc", 0},
      {"esc after backspacing everything keeps the recall text", "old", "",
       {"a", key::kBackSpace, key::kEsc, kUpKey, "\r"}, "old", 0},
      {"keys without a meaning beep", "", "",
       {"a", key::kTab, key::Extended(key::kPageUp), key::Extended(key::kDown),
        key::Extended(key::kF1), key::Extended(key::kWithoutMeaning), 1, 31, 255, "b\r"},
       "ab", 8},
      {"code 127 is text", "", "", "a\x7f\r", "a\x7f", 0},
      {"code 254 is text", "", "", "\xfe\r", "\xfe", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram program;
    EditedLine line = Edit(program, c.keys, c.recall, c.pretyped);
    EXPECT_EQ(line.answer, c.answer);
    EXPECT_FALSE(line.aborted);
    EXPECT_EQ(program.WindowRow(1), AsShownOnScreen(kFileNamePrompt + c.answer));
    // In the case of keys without a meaning, Tab, four extended keys and the codes 1, 31 and 255
    // make up the 8 beeps, while 127 and 254 are stored as text without one.
    EXPECT_EQ(program.keys.beeps(), c.beeps);
    EXPECT_EQ(program.console.WhereY(), 2);
    EXPECT_EQ(program.console.WhereX(), 1);
  }
}

// A script's transcript shows each row once, when the cursor leaves it.
TEST(LineEditor, TranscriptShowsTheLineOnceAsEntered) {
  TestProgram program;
  // Backspace removes c, Home and Delete remove a, and Esc erases the remaining b and makes it the
  // recall text in place of old, so Cursor Up brings back b. None of these steps leaves the row,
  // hence the single entry.
  Edit(program, {"abc", key::kBackSpace, kHomeKey, kDeleteKey, key::kEsc, kUpKey, "\r"}, "old");
  EXPECT_EQ(program.keys.transcript(), std::vector<std::string>{"INPUT FILE NAME? b"});
}

TEST(LineEditor, FirstFormReadsALine) {
  TestProgram program;
  Queue(program, {"*.dat", key::kEsc, kUpKey, "\r"});
  EditedLine line = EDREABLN(program.console, "? ", "", kLastColumn);
  EXPECT_EQ(line.answer, "*.dat");
  EXPECT_EQ(program.WindowRow(1), "? *.dat");
}

// The x goes in before abc, and the row keeps that text although the answer comes back empty. A
// caller has to look at aborted to tell Ctrl-C from an empty line, and the cursor is still on the
// editing row.
TEST(LineEditor, CtrlCAbortsOnTheEditingRow) {
  TestProgram program;
  EditedLine line = Edit(program, {"x", key::kCtrlC}, "", "abc");
  EXPECT_EQ(line.answer, "");
  EXPECT_TRUE(line.aborted);
  EXPECT_EQ(program.console.WhereY(), 1);
  EXPECT_EQ(program.WindowRow(1), "INPUT FILE NAME? xabc");
  EXPECT_EQ(program.console.cursor_shape(), kNormalCursor);
}

// The shape found at the start matters in both modes: the visible {5, 9} keeps its last line and
// becomes {3, 9} for insert mode, while the hidden {0x26, 7} gives way to {3, 7} or, in overwrite
// mode, {6, 7}.
TEST(LineEditor, InsertModeShowsTheTallerCursor) {
  const struct {
    const char* what;
    CursorShape found;
    Keys keys;
    CursorShape shown;
  } cases[] = {
      {"insert mode at the start", kNormalCursor, "a", kInsertCursor},
      {"insert switches to overwrite", kNormalCursor, kInsertKey, kNormalCursor},
      {"insert switches back", kNormalCursor, {kInsertKey, kInsertKey}, kInsertCursor},
      {"the bottom line is kept", {5, 9}, "", {3, 9}},
      {"a hidden cursor is shown in insert mode", {0x26, 7}, "", kInsertCursor},
      {"a hidden cursor is shown in overwrite mode", {0x26, 7}, kInsertKey, kNormalCursor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram program;
    program.console.set_cursor_shape(c.found);
    EditUntilInputEnds(program, c.keys);
    EXPECT_EQ(program.console.cursor_shape(), c.shown);
  }
}

TEST(LineEditor, EnterPutsTheCursorShapeBack) {
  TestProgram program;
  // This shape differs from both the normal and the insert cursor, so the check fails if the
  // editor puts back a fixed shape and not the one it found.
  program.console.set_cursor_shape({5, 9});
  Edit(program, "\r");
  EXPECT_EQ(program.console.cursor_shape(), (CursorShape{5, 9}));
}

TEST(LineEditor, EveryCallStartsInInsertMode) {
  TestProgram program;
  // The first call ends in overwrite mode. If that carried over, x would replace the a and row 2
  // would show xbc.
  Edit(program, {kInsertKey, "\r"});
  EditUntilInputEnds(program, "x", "abc");
  EXPECT_EQ(program.console.cursor_shape(), kInsertCursor);
  EXPECT_EQ(program.WindowRow(2), "INPUT FILE NAME? xabc");
}

// With last column 79, prompt and pre-typed text may fill 78 columns, which leaves room
// for one typed character.
TEST(LineEditor, PromptAndPretypedTextMustLeaveRoom) {
  const std::string too_long_prompt = "Out of range error during EDREABLN, Prompt too long";
  const std::string too_long_default =
      "Out of range error during EDREABLN, Prompt + default too long";
  const struct {
    const char* what;
    bool with_pretyped;
    std::string prompt;
    std::string pretyped;
    std::string refusal;  // empty when the call is accepted
  } cases[] = {
      {"a 78-character prompt", false, std::string(78, 'P'), "", ""},
      {"a 79-character prompt", false, std::string(79, 'P'), "", too_long_prompt},
      {"a 61-character name", true, kFileNamePrompt, std::string(61, 'n'), ""},
      {"a 62-character name", true, kFileNamePrompt, std::string(62, 'n'), too_long_default},
      {"a 79-character prompt without a name", true, std::string(79, 'P'), "",
       too_long_default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram program;
    // These keys give one beep in both outcomes. In an accepted call x takes column 79, the last
    // free one, and y is refused with a beep; in a refused call the beep comes from the refusal
    // itself.
    Queue(program, {kEndKey, "xy\r"});
    auto edit = [&] {
      return c.with_pretyped ? EDREABLN(program.console, c.prompt, "", c.pretyped, kLastColumn)
                             : EDREABLN(program.console, c.prompt, "", kLastColumn);
    };
    if (c.refusal.empty()) {
      EXPECT_EQ(edit().answer, c.pretyped + "x");
      EXPECT_EQ(program.WindowRow(1), c.prompt + c.pretyped + "x");
    } else {
      try {
        edit();
        ADD_FAILURE() << "the call was accepted";
      } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exit_code, 0);
        EXPECT_FALSE(end.closing_line);
      }
      EXPECT_EQ(program.WindowRow(1), c.refusal);
      EXPECT_EQ(program.console.WhereY(), 2);
    }
    EXPECT_EQ(program.keys.beeps(), 1);
  }
}

// The longest pre-typed name, 61 characters, and one more typed at its end fill the line.
const std::string kLongestName(61, 'a');
// Prompt, name and this a take 17 + 61 + 1 = 79 columns. End has to come first, because typing
// starts in front of the name.
const Keys kFillTheLine = {kEndKey, "a"};

TEST(LineEditor, FullLineRefusesCharactersInBothModes) {
  TestProgram program;
  // The three x are refused at the end, at the start in insert mode and at the start in overwrite
  // mode. The last one shows that a full line takes no character even where overwriting would not
  // lengthen it.
  EditedLine line =
      Edit(program, {kFillTheLine, "x", kHomeKey, "x", kInsertKey, "x", "\r"}, "", kLongestName);
  EXPECT_EQ(line.answer, std::string(62, 'a'));
  EXPECT_EQ(program.keys.beeps(), 3);
}

// The text starts in column 18, behind the prompt, and its 62nd character stands in column 79.
// Typing that character or pressing End reaches column 80, but Right stops at 79 even when pressed
// 70 times.
TEST(LineEditor, CursorMovesWithinTheFullLine) {
  const struct {
    const char* what;
    Keys keys;
    int column;
  } cases[] = {
      {"typing the last character goes past the last column", "", 80},
      {"home goes to the start column", kHomeKey, 18},
      {"end goes past the last column", {kHomeKey, kEndKey}, 80},
      {"right stops at the last column", {kHomeKey, Repeated(kRightKey, 70)}, 79},
      {"left from past the end", kLeftKey, 79},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram program;
    EditUntilInputEnds(program, {kFillTheLine, c.keys}, kLongestName);
    EXPECT_EQ(program.console.WhereX(), c.column);
    EXPECT_EQ(program.console.WhereY(), 1);
  }
}

TEST(LineEditor, RecallIsCutToTheRoom) {
  TestProgram program;
  // The 62 r fill columns 18 to 79, so the rest is dropped and the x typed afterwards finds no
  // room, which is the one beep.
  const std::string recall = std::string(62, 'r') + "cut off";
  EditedLine line = Edit(program, {kUpKey, "x\r"}, recall);
  EXPECT_EQ(line.answer, std::string(62, 'r'));
  EXPECT_EQ(program.keys.beeps(), 1);
}

}  // namespace
}  // namespace vorantik
