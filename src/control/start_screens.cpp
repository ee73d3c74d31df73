/*
 * Writes the fixed texts shown around the dialogue. The information and version texts go out as
 * plain lines after a switch to standard output, while the title block and status line are laid
 * out with colours and a window. The fatal banner does not return: it throws ProgramEnd, which the
 * driver turns into the exit code.
 */
#include "control/start_screens.h"

#include <string>

#include "data/working_storage.h"
#include "dialog/help_screens.h"
#include "dialog/line_editor.h"
#include "system/program_end.h"
#include "system/text.h"

namespace vorantik {
namespace {

constexpr char kProgramName[] = "VORANTIK";
constexpr char kTitle[] = "Kelmarind";
constexpr char kVersion[] = "1.7";
constexpr char kReleaseDate[] = "23-Sep-92";
constexpr char kSubject[] = "correlation and rank analysis";
constexpr char kMaker[] = "Vendrakmol statistical software";
// The date has 9 characters, so a field of 11 puts two blanks between it and the maker.
constexpr int kReleaseDateField = 11;
constexpr char kContact[] = "Questions and reports: Vendrakmol, the author of this program";

const char* const kInformationLines[] = {
    "Part of the interactive statistical system by Vendrakmol.",
    "",
    "This particular program optionally calculates:",
    " 1) The ordinary Pearson's correlation coefficients",
    " 2) The t-test values of Pearson's correlation coefficients for testing",
    "    their statistical significance",
    " 3) Spearman's rank correlation coefficients",
    " 4) Ranks of the observations for any individual variable",
    "The original data is given e.g. as follows (see BRAVONUL.EXE and TESKALIM.EXE)",
    "   X1 X2 X3",
    "   3.56 6.32 -1.73",
    "   5.12 -4.21 9.18",
    "   14.2 5.11 0.31",
    "   END",
};
const char* const kInformationClosingLines[] = {
    "",
    "Includes a built-in help system, which can be invoked by ? at each interactive",
    "question.",
};

}  // namespace

void ShowProgramInformation(Console& console) {
  SwitchToStandardIO(console);
  console.WriteLine();
  console.WriteLine(std::string(kTitle) + " - " + kSubject + ", Ver " + kVersion);
  console.WriteLine(kMaker + PadLeft(kReleaseDate, kReleaseDateField));
  console.WriteLine(kContact);
  for (const char* line : kInformationLines) console.WriteLine(line);
  // The limits come from the working storage constants, so the text follows when they change.
  console.WriteLine("The maximum number of variables is " + std::to_string(kMaxVariables) +
                    ". The maximum number of observations");
  console.WriteLine("is " + std::to_string(kMaxObservations) + " (for each variable)");
  for (const char* line : kInformationClosingLines) console.WriteLine(line);
}

void WriteUsageLine(Console& console) {
  console.Write(std::string("Usage: ") + kProgramName +
                " [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]");
}

void ShowRequestedInformation(Console& console, StartRequest request) {
  if (request == StartRequest::kVersion) {
    SwitchToStandardIO(console);
    console.WriteLine(std::string(kProgramName) + " (" + kTitle + ") " + kVersion);
    return;
  }
  // Every request but kVersion comes here, and kHelp differs only in the last line end.
  ShowProgramInformation(console);
  console.WriteLine();
  WriteUsageLine(console);
  if (request == StartRequest::kHelp) console.WriteLine();
}

// Code after a call is not reached. The false in ProgramEnd keeps the driver from writing the
// closing line.
void FatalBanner(Console& console, std::string_view message, int exit_code) {
  console.WriteLine();
  console.WriteLine(std::string(kProgramName) + " (" + kTitle + ") Ver " + kVersion +
                    ", released " + kReleaseDate);
  console.WriteLine(std::string("A program for ") + kSubject);
  console.WriteLine(kMaker);
  console.WriteLine();
  console.WriteLine(message);
  Beep(console);
  throw ProgramEnd{exit_code, false};
}

void SetNormalColours(Console& console) {
  console.SetTextColour(kNormalTextColour);
  console.SetBackground(kBlack);
}

void ShowTitleBlock(Console& console) {
  console.WriteLine(std::string(kTitle) + ", Ver " + kVersion + "  -  " + kSubject);
  console.WriteLine(std::string(kMaker) + "    " + kReleaseDate);
  // No line end follows, for the rule already fills the row.
  console.Write(std::string(kScreenColumns, '-'));
}

// Leaves the window on the status row, so the caller must set its own window before writing on, as
// StartUp does.
void ShowStatusLine(Console& console) {
  // With a window of one row, the clearing below leaves the title block alone. The colours are set
  // before it so that the whole row turns green.
  console.SetWindow(kScreenRows, kScreenRows);
  console.SetTextColour(kBlack);
  console.SetBackground(kGreen);
  console.ClearWindow();
  console.Write(std::string(" ") + kProgramName + " " + kVersion + "   ");
  // Blinking is added to the colour number, and setting plain black again ends it.
  console.SetTextColour(kBlack + kBlink);
  console.Write("Enter ? for help at any question");
  console.SetTextColour(kBlack);
  // The three parts take 16, 32 and 17 columns, 65 in all, so the text fits in the row without
  // wrapping.
  console.Write("   Ctrl-C aborts ");
  SetNormalColours(console);
}

}  // namespace vorantik
