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
  TestConsole keys;
  Console console{keys};
};

TEST_F(ScreenTest, WritingColumn80MovesToTheNextRowAtOnce) {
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

TEST_F(ScreenTest, ControlBytesActOrShowAsGlyphs) {
  console.Write("ab\bc");  // back one column
  EXPECT_EQ(console.screen().RowText(4), "ac");
  console.Write("\rX");  // carriage return
  EXPECT_EQ(console.screen().RowText(4), "Xc");
  console.GotoXY(3, 1);
  console.Write(std::string("\x01\x1a\x7f", 3));
  console.Write("\a");
  EXPECT_EQ(console.screen().RowText(4), std::string("Xc\x01\x1a\x7f", 5));
  EXPECT_EQ(keys.beeps(), 1);
}

TEST_F(ScreenTest, CellsKeepTheirColoursAndBlink) {
  console.SetTextColour(14);
  console.SetBackground(0);
  console.Write("a");
  console.SetTextColour(0 + 128);
  console.SetBackground(2);
  console.Write("b");
  const Cell& a = console.screen().At(1, 4);
  const Cell& b = console.screen().At(2, 4);
  EXPECT_EQ(TextColourOf(a.attribute), 14);
  EXPECT_EQ(BackgroundOf(a.attribute), 0);
  EXPECT_FALSE(BlinksIn(a.attribute));
  EXPECT_EQ(TextColourOf(b.attribute), 0);
  EXPECT_EQ(BackgroundOf(b.attribute), 2);
  EXPECT_TRUE(BlinksIn(b.attribute));
}

TEST_F(ScreenTest, TranscriptHasEachWrittenRowOnceAsItStands) {
  console.Write("PROMPT? ");
  console.GotoXY(1, console.WhereY());  // moving along the row does not finish it
  console.Write("PROMPT? abc");
  console.WriteLine();
  console.GotoXY(1, 5);  // a row passed without writing is not in the transcript
  console.WriteLine("after");
  console.Write("unfinished");
  console.Finish();
  EXPECT_EQ(keys.transcript(), (std::vector<std::string>{"PROMPT? abc", "after", "unfinished"}));
  EXPECT_TRUE(keys.finished());
}

TEST(PlainOutput, BeforeTextModeOutputIsPlainUtf8) {
  TestConsole keys;
  Console console(keys);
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
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_EQ(console.ReadKey(), key::kUp);
  EXPECT_FALSE(console.KeyPressed());
}

}  // namespace
}  // namespace vorantik
