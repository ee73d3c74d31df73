/*
 * Checks the text screen through the Console that writes to it: cursor movement, scrolling inside
 * a window, cell colours, control bytes and the transcript of written rows. A TestConsole beneath
 * the Console supplies key presses and records the transcript, beeps and plain output. Cursor
 * positions count from the top of the window while the screen's rows count from the top of the
 * screen, so with the fixture's window cursor row 1 is screen row 4.
 */
#include "system/screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/console.h"
#include "system/keys.h"
#include "system/test_console.h"

namespace vorantik {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    console.StartTextMode();
    console.SetWindow(4, 24);
  }
  // Declared before console, which is constructed with a reference to it.
  TestConsole keys;
  Console console{keys};
};

TEST_F(ScreenTest, WritingColumn80MovesToTheNextRowAtOnce) {
  // The cursor does not wait in column 80 for another character, so the line end that follows acts
  // on row 2 and adds an empty row to the transcript.
  console.Write(std::string(80, 'x'));
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 2);
  console.WriteLine();
  EXPECT_EQ(console.WhereY(), 3);  // a full line and a line end leave an empty row
  EXPECT_EQ(keys.transcript(), (std::vector<std::string>{std::string(80, 'x'), ""}));
}

TEST_F(ScreenTest, ScrollingAndClearingStayInsideTheWindow) {
  console.SetWindow(1, 3);
  console.Write("title");
  console.SetWindow(25, 25);
  console.Write("status");
  console.SetWindow(4, 24);
  for (int line = 1; line <= 30; ++line) console.WriteLine("line " + std::to_string(line));
  const ScreenModel& screen = console.screen();
  EXPECT_EQ(screen.RowText(1), "title");
  EXPECT_EQ(screen.RowText(25), "status");
  EXPECT_EQ(screen.RowText(4), "line 11");
  EXPECT_EQ(screen.RowText(23), "line 30");
  EXPECT_EQ(screen.RowText(24), "");
  console.ClearWindow();
  EXPECT_EQ(screen.RowText(1), "title");
  EXPECT_EQ(screen.RowText(4), "");
  EXPECT_EQ(screen.RowText(25), "status");
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 1);
}

// A row's text ends at its last character that is not a blank, wherever that is.
TEST_F(ScreenTest, RowTextEndsAtTheLastCharacterThatIsNoBlank) {
  const ScreenModel& screen = console.screen();
  for (int last = 1; last <= kScreenColumns; ++last) {
    // Without this, the x of earlier passes would remain: for last = 2 the row would read "xx"
    // instead of " x".
    console.ClearWindow();
    console.GotoXY(last, 1);
    console.Write("x");
    const std::string expected = std::string(static_cast<size_t>(last - 1), ' ') + "x";
    ASSERT_EQ(screen.RowText(4), expected) << last;
  }
  // The last pass wrote in column 80 and so moved the cursor to this row, which must still be
  // blank.
  EXPECT_EQ(screen.RowTextView(5), "");
}

TEST_F(ScreenTest, ControlBytesActOrShowAsGlyphs) {
  console.Write("ab\bc");  // back one column
  EXPECT_EQ(console.screen().RowText(4), "ac");
  console.Write("\rX");  // carriage return
  EXPECT_EQ(console.screen().RowText(4), "Xc");
  console.GotoXY(3, 1);
  // Codes 1, 26 and 127 have no action here and fill columns 3 to 5 as glyphs.
  console.Write(std::string("\x01\x1a\x7f", 3));
  // The bell sounds without taking a cell, so the row gains nothing from it.
  console.Write("\a");
  EXPECT_EQ(console.screen().RowText(4), std::string("Xc\x01\x1a\x7f", 5));
  EXPECT_EQ(keys.beeps(), 1);
}

TEST_F(ScreenTest, CellsKeepTheirColoursAndBlink) {
  console.SetTextColour(14);
  console.SetBackground(0);
  console.Write("a");
  // Adding 128 to a text colour makes it blink; the colour read back is still 0.
  console.SetTextColour(0 + 128);
  console.SetBackground(2);
  console.Write("b");
  // Both cells are read after the second colour change, which must not touch the one already
  // written.
  const Cell& a = console.screen().At(1, 4);
  const Cell& b = console.screen().At(2, 4);
  EXPECT_EQ(TextColourOf(a.attribute), 14);
  EXPECT_EQ(BackgroundOf(a.attribute), 0);
  EXPECT_FALSE(BlinksIn(a.attribute));
  EXPECT_EQ(TextColourOf(b.attribute), 0);
  EXPECT_EQ(BackgroundOf(b.attribute), 2);
  EXPECT_TRUE(BlinksIn(b.attribute));
}

// Text written at once, in runs of glyphs, leaves the screen and the transcript as the
// same text written a byte at a time: runs that wrap at column 80, control bytes inside
// them (some of them glyphs, as are bytes above 127), colours changing between writes,
// and a window that scrolls many times.
TEST(ScreenRuns, WritingAtOnceMatchesWritingByteByByte) {
  std::string text;
  for (int i = 0; i < 60; ++i) {
    // Run lengths vary from 0 upwards; at i = 24 the run has 168 characters, more than two full
    // rows.
    text += std::string(static_cast<size_t>(i * 7 % 170), static_cast<char>('A' + i % 26));
    text += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "xy\bz\a\x01" : "\rtail \t\x0c\x0e\xdb\xff";
  }
  TestConsole whole_keys, byte_keys;
  Console whole(whole_keys), bytes(byte_keys);
  for (Console* console : {&whole, &bytes}) {
    console->StartTextMode();
    console->SetWindow(1, 1);
    console->Write("title");
    // Four rows make the window scroll often, and the title above it shows whether scrolling stays
    // inside.
    console->SetWindow(6, 9);
  }
  // Pieces of 97 bytes are longer than a row and cut the text at shifting places. As 97 % 16 is 1,
  // the colour also goes up by one with each piece and starts again after 15.
  for (size_t start = 0; start < text.size(); start += 97) {
    const std::string part = text.substr(start, 97);
    whole.SetTextColour(static_cast<int>(start % 16));
    bytes.SetTextColour(static_cast<int>(start % 16));
    whole.Write(part);
    for (char byte : part) bytes.Write(std::string_view(&byte, 1));
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell a = whole.screen().At(column, row);
      const Cell b = bytes.screen().At(column, row);
      ASSERT_EQ(a.character, b.character) << column << "," << row;
      ASSERT_EQ(a.attribute, b.attribute) << column << "," << row;
    }
  }
  EXPECT_EQ(whole.WhereX(), bytes.WhereX());
  EXPECT_EQ(whole.WhereY(), bytes.WhereY());
  EXPECT_EQ(whole.screen().RowText(1), "title");
  // Guards against two consoles agreeing only because little was written.
  EXPECT_GT(whole_keys.transcript().size(), 50u);
  EXPECT_EQ(whole_keys.transcript(), byte_keys.transcript());
  // One text ending in three holds a bell, so 60 rounds give 20 beeps.
  EXPECT_EQ(whole_keys.beeps(), 20);
  EXPECT_EQ(byte_keys.beeps(), 20);
}

TEST_F(ScreenTest, TranscriptHasEachWrittenRowOnceAsItStands) {
  console.Write("PROMPT? ");
  console.GotoXY(1, console.WhereY());  // moving along the row does not finish it
  console.Write("PROMPT? abc");
  console.WriteLine();
  console.GotoXY(1, 5);  // a row passed without writing is not in the transcript
  console.WriteLine("after");
  console.Write("unfinished");
  // The last row has no line end, yet it must be in the transcript once this has run.
  console.Finish();
  EXPECT_EQ(keys.transcript(), (std::vector<std::string>{"PROMPT? abc", "after", "unfinished"}));
  EXPECT_TRUE(keys.finished());
}

TEST(PlainOutput, BeforeTextModeOutputIsPlainUtf8) {
  // The fixture is not used, because its constructor starts text mode.
  TestConsole keys;
  Console console(keys);
  // The bytes are in code page 437 and come out as UTF-8: 0x82 becomes é.
  console.WriteLine("caf\x82 \xC9\xCD\xBB");
  EXPECT_EQ(keys.plain_output(), "café ╔═╗\n");
  EXPECT_FALSE(keys.started());
}

TEST(ConsoleKeys, ExtendedKeysArriveAsZeroThenScanCode) {
  TestConsole keys;
  Console console(keys);
  keys.Press('a');
  keys.Press(key::Extended(key::kUp));
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_EQ(console.ReadKey(), 0);
  // One press takes two reads, so a key must still be reported as waiting between the zero and the
  // scan code.
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_EQ(console.ReadKey(), key::kUp);
  EXPECT_FALSE(console.KeyPressed());
}

}  // namespace
}  // namespace vorantik
