// The questions: yes/no, the integer question, and the abort confirmation.
#ifndef VORANTIK_DIALOG_QUESTIONS_H_
#define VORANTIK_DIALOG_QUESTIONS_H_

#include <string>
#include <string_view>

#include "dialog/help_screens.h"
#include "system/console.h"

namespace vorantik {

// The answer that asks for the help of a question.
constexpr char kHelpAnswer[] = "?";

struct YesNoAnswer {
  bool yes = false;             // meaningful only when !help_requested
  bool help_requested = false;  // the answer was "?"
};

// Asks question + " (n,Y)? " / " (N,y)? " / " (n,y)? " (the default letter, upper-cased,
// marks its choice) until y, n, "?" or, with a Y or N default, an empty answer is given;
// each refused answer is reported with ReportBadYesNo and recalled by Cursor Up at the
// next attempt. "?" returns at once with help_requested.
YesNoAnswer AskYesNo(Console& console, std::string_view question, char default_letter);

// As AskYesNo, but answers "?" itself with the help line "The item is self-explanatory."
// and asks again. Returns true for yes.
bool AskYesNoSelfExplanatory(Console& console, std::string_view question, char default_letter);

// AskYesNo that shows the help screen and asks again as often as "?" is given. Returns
// true for yes.
bool AskYesNoWithHelp(Console& console, std::string_view question, char default_letter,
                      HelpScreen help);

struct IntegerAnswer {
  int value = 0;                // meaningful only when !help_requested
  bool help_requested = false;  // the answer was "?"
};

// Asks question + "? " until "?" or a whole number lower..upper is given: leading blanks,
// an optional sign, decimal digits or "$" and hexadecimal digits, nothing after them (up
// to 2147483647, or 32 bits read as a signed number: $FFFFFFFF is -1); an empty answer
// means default_text. A number that cannot be read is shown with a caret
// under the offending character and "ERROR IN INTEGER VALUE", one outside the bounds with
// "OUT OF BOUNDS". Every answer, "?" and the empty one included, becomes last_answer, the
// question's recall text.
IntegerAnswer AskInteger(Console& console, std::string& last_answer, std::string_view question,
                         int lower, int upper, std::string_view default_text);

// Beeps and writes "Type N or Y or ?" (with the Enter hint for a Y or N default).
void ReportBadYesNo(Console& console, char default_letter);

// After an aborted line: ends the row, writes "You requested program abort" and "Press TAB
// to confirm, any other key to cancel", discards the keys typed ahead and reads one key.
// Tab ends the program with the closing line and exit code 0 (throws ProgramEnd). Any
// other key (an extended key together with its scan code) cancels: returns with the
// cursor at the start of the row below the two lines.
void ConfirmAbort(Console& console);

// EDREABLN (with pre-typed text, last column 79) that runs ConfirmAbort after Ctrl-C and
// reads again with the same arguments until a line is entered.
std::string ReadAnswer(Console& console, std::string_view prompt, std::string_view recall,
                       std::string_view pretyped = {});

// ReadAnswer for a file-name question: the pre-typed text is offered once (it is emptied
// by the first read, also when that read is aborted).
std::string ReadFileNameAnswer(Console& console, std::string_view prompt, std::string_view recall,
                               std::string& pretyped);

}  // namespace vorantik

#endif  // VORANTIK_DIALOG_QUESTIONS_H_
