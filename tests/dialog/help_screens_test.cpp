/*
 * Calls each help screen of a table on a new program and compares the window with the expected
 * lines, character by character and colour by colour. One loop serves all the screens, so a new
 * one needs only an entry in the table. After the text it checks where the cursor stands and which
 * colours are left, since the dialogue goes on writing from there.
 */
#include "dialog/help_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_platform.h"

namespace vorantik {
namespace {

// A frame line: the left corner, the bar repeated, the right corner.
std::string Repeated(char left, char bar, int times, char right) {
  // The corners come on top of the count: 43 bars give a line of 45 characters, as wide as the
  // text line of the information box.
  return left + std::string(static_cast<size_t>(times), bar) + right;
}

// One row of the table: the function that writes the screen, the lines expected from the top of
// the window down, and a name that only serves the failure messages.
struct HelpScreenCase {
  const char* name;
  HelpScreen show;
  std::vector<std::string> lines;
};

// Each screen is written under the cursor row in light cyan, every line ended, and the
// text colour is yellow afterwards whatever it was before; the background stays.
TEST(HelpScreens, WriteTheirLinesInTheHelpColour) {
  // The lines have to match the screens exactly, so a change of wording, spacing or spelling there
  // must be made here too. Codes such as \xC9 are the single-byte frame characters of code page
  // 437, so the length of a string is also its width on the screen. In HelpObservationRow the
  // frame is indented by 22 blanks, the length of "To start the analysis ", and its 11 bars span "
  // write END ".
  const HelpScreenCase cases[] = {
      {"InformationBox", InformationBox,
       {
          Repeated('\xC9', '\xCD', 43, '\xBB'),
          "\xBA Enter ? for information on any item below \xBA",
          Repeated('\xC8', '\xCD', 43, '\xBC'),
       }},
      {"HelpRanks", HelpRanks,
       {
          "Give the name of the variable you want analyzed for ranks.",
          "To exit the program type END",
       }},
      {"HelpPearson", HelpPearson,
       {
          "Writes Pearson's (\"the ordinary\") correlation matrix for all the variables to",
          "the output device (screen or file). Notice that if the output device is a file,",
          "the resultant matrix will not be echoed on the screen.",
       }},
      {"HelpTValues", HelpTValues,
       {
          "Writes the t-values of Pearson's (\"the ordinary\") correlation matrix for all",
          "the variables to the output device (screen or file). Notice that if the output",
          "device is a file, the t-values will not be echoed on the screen.",
       }},
      {"HelpSpearman", HelpSpearman,
       {
          "Writes Spearman's rank correlation matrix for all the variables to the output",
          "device (screen or file). Notice that if the output device is a file, the",
          "resultant matrix will not be echoed on the screen. Calculating the rank",
          "correlation matrix may take awhile.",
       }},
      {"HelpInputSource", HelpInputSource,
       {
          "Input can be given from the keyboard, or can be read from a file.",
          "If you answer N(o), input is taken from the keyboard, else you will be asked",
          "for the name of the input file. (If you want to give the data from a file you",
          "must, of course, first prepare the file e.g. using some editor.)",
          "The file should be e.g. in the following format:",
          "   !Exclamation marks can be used for comments",
          "   X1 X2 X3           !variable names",
          "   3.56 6.32 -1.73    !observations",
          "   5.12 -4.21 9.18",
          "   14.2 5.11 0.31",
          "   END                !optional",
          "A first-line comment preceded by double exclamation marks !! will be used as a",
          "header for each page, if output is directed to a file.",
          "If you just press enter at a No/Yes question (n,Y), the upper-case option will",
          "be selected.",
       }},
      {"HelpDataFileFormat", HelpDataFileFormat,
       {
          "The default format of the data in a file is",
          "   X1 X2 X3           !variable names",
          "   3.56 6.32 -1.73    !observations",
          "   5.12 -4.21 9.18",
          "   14.2 5.11 0.31",
          "   END                !optional",
          "The variable names (and the END) can be omitted, but then the variable names",
          "must be given from the keyboard. If you answer Y(es) to this question, then",
          "the variable names must already be in the data file. Notice that the number",
          "of the variable names and the number of values in each observation must agree.",
          "Also notice that giving the variable names from the keyboad when the file",
          "already includes the variable names will result in an error.",
       }},
      {"HelpNamesRow", HelpNamesRow,
       {
          "Give the variable names separated by blanks or commas, e.g.",
          "   X1 X2 X3",
          "   or",
          "   X1,X2,X3",
          "It is possible to continue a line by ending it with ampersand (&), e.g.",
          "   X1 X2 &",
          "   X3",
          "Star * and backslash \\ can be used as alternative continuation marks.",
       }},
      {"HelpObservationRow", HelpObservationRow,
       {
          "Give the observation, separate its items by blanks or commas, e.g.",
          "   7.12 -8.45 4.55",
          "   or",
          "   7.12,-8.45,4.55",
          "It is possible to continue a line by ending it with ampersand (&), e.g.",
          "   7.12 -8.45 &",
          "   4.55",
          "Star * and backslash \\ can be used as alternative continuation marks.",
          "The number of the items on a line must agree with the number of the variables.",
          "A missing value can be coded by a hash (#).",
          std::string(22, ' ') + Repeated('\xDA', '\xC4', 11, '\xBF'),
          "To start the analysis \xB3 write END \xB3 after entering your last observation.",
          std::string(22, ' ') + Repeated('\xC0', '\xC4', 11, '\xD9'),
       }},
      {"HelpEcho", HelpEcho,
       {
          "Echoes the contents of the input file on the screen.",
       }},
      {"HelpInputFileName", HelpInputFileName,
       {
          "Give the name of the file where you have your data.",
          "If you have used the /iInputFileName option in the program call, just press",
          "CursorUp key to invoke InputFileName",
       }},
      {"HelpOutputFileName", HelpOutputFileName,
       {
          "Output can be directed to the screen or to a file.",
          "To direct the output to a file, write the name of the file.",
          "If you have used the /oOutputFileName option in the program call, just press",
          "CursorUp key to invoke OutputFileName",
          "To direct the output to the screen, just press enter, or use CON as the output",
          "file name.",
          "You can also direct the output directly to a printer by giving PRN as the file",
          "name, but then your printer must have been configured correctly. For details",
          "see your MS-DOS and printer manuals.",
       }},
      {"HelpObservationListing", HelpObservationListing,
       {
          "Writes the variable names and the observations to the output device (screen or",
          "file). Notice that if the output device is a file, the observations will not be",
          "echoed on the screen.",
       }},
      {"HelpLeftMargin", HelpLeftMargin,
       {
          "You have chosen to direct the output to the printer, and you now have the",
          "choice of the left margin, i.e. the number of blanks preceeding each line of",
          "output. The range is from 0 to 20 blanks. If you just press enter, the default",
          "zero, that is no margin, will be selected.",
       }},
      {"HelpFormfeed", HelpFormfeed,
       {
          "Here you select whether you want to start each page of the output with a",
          "formfeed (answer Y) or with four blank lines (answer N).",
       }},
  };
  for (const HelpScreenCase& c : cases) {
    // All screens share one test body, so without the name a failure would not tell which of them
    // it belongs to.
    SCOPED_TRACE(c.name);
    // A new program puts the cursor at the top of an empty window. With a shared one the lines of
    // the next screen would start below those of the last, and the row numbers used here would not
    // hold.
    TestProgram program;
    // Colours 4 and 1 are chosen to differ from what the help screens set, light cyan 11 and
    // yellow 14. A screen that only put back the former text colour would leave 4 and fail the
    // last check, and one that reset the background would lose the 1.
    program.console.SetTextColour(4);
    program.console.SetBackground(1);
    c.show(program.console);
    const ScreenModel& screen = program.console.screen();
    for (size_t i = 0; i < c.lines.size(); ++i) {
      // Window rows count from 1, the expected lines from 0.
      const int row = static_cast<int>(i) + 1;
      EXPECT_EQ(program.WindowRow(row), c.lines[i]) << "line " << row;
      // The screen model counts rows from the top of the screen and not of the window. With the
      // window starting at row 4, its row 1 is screen row 4 and its row 3 is screen row 6.
      const int absolute_row = screen.window_top() + row - 1;
      // Looks at each column of the line, blanks and indentation included, so a line written
      // partly in another colour is found. Columns to the right of the text are not checked.
      for (int column = 1; column <= static_cast<int>(c.lines[i].size()); ++column) {
        EXPECT_EQ(TextColourOf(screen.At(column, absolute_row).attribute), 11)
            << "line " << row << " column " << column;
      }
    }
    // The row under the last line has to be empty, which catches a screen that writes more lines
    // than the table lists.
    EXPECT_EQ(program.WindowRow(static_cast<int>(c.lines.size()) + 1), "");
    // The cursor is in the first column of the row after the text only if the last line was ended
    // as well. HelpRanks has two lines and leaves it in row 3; the longest screen,
    // HelpInputSource, has 15 and leaves it in row 16.
    EXPECT_EQ(program.console.WhereY(), static_cast<int>(c.lines.size()) + 1);
    EXPECT_EQ(program.console.WhereX(), 1);
    // The current attribute and not that of a written cell: yellow for the text that follows, on
    // the background 1 set before the call.
    EXPECT_EQ(screen.attribute(), MakeAttribute(14, 1));
  }
}

}  // namespace
}  // namespace vorantik
