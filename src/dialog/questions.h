// The questions: yes/no, the integer question, and the abort confirmation.
#ifndef VORANTIK_DIALOG_QUESTIONS_H_
#define VORANTIK_DIALOG_QUESTIONS_H_

#include <string>
#include <string_view>

#include "dialog/help_screens.h"
#include "system/console.h"

namespace vorantik {

struct YesNoAnswer {
  bool yes = false;             // meaningful only when !help_requested
  bool help_requested = false;  // the answer was "?"
};

// Asks question + " (n,Y)? " / " (N,y)? " / " (n,y)? " until y, n, "?" or (for a Y or N
// default) an empty answer is given. "?" returns at once with help_requested.
YesNoAnswer AskYesNo(Console& console, std::string_view question, char default_letter);

// As AskYesNo, but answers "?" itself with "The item is self-explanatory.".
bool AskYesNoSelfExplanatory(Console& console, std::string_view question, char default_letter);

// AskYesNo that shows the help screen and asks again as often as "?" is given.
bool AskYesNoWithHelp(Console& console, std::string_view question, char default_letter,
                      HelpScreen help);

struct IntegerAnswer {
  int value = 0;                // meaningful only when !help_requested
  bool help_requested = false;  // the answer was "?"
};

// Asks question + "? " until a whole number lower..upper is given; an empty answer
// means default_text. Every answer becomes last_answer, the question's recall text.
IntegerAnswer AskInteger(Console& console, std::string& last_answer, std::string_view question,
                         int lower, int upper, std::string_view default_text);

// Beeps and writes "Type N or Y or ?" (with the Enter hint for a Y or N default).
void ReportBadYesNo(Console& console, char default_letter);

// After an aborted line: asks "Press TAB to confirm, any other key to cancel". Returns
// when the user cancels; on Tab the program ends with the closing line and exit code 0.
void ConfirmAbort(Console& console);

// EDREABLN (with pre-typed text, last column 79) that runs ConfirmAbort after Ctrl-C and
// reads again with the same arguments until a line is entered.
std::string ReadAnswer(Console& console, std::string_view prompt, std::string_view recall,
                       std::string_view pretyped = {});

}  // namespace vorantik

#endif  // VORANTIK_DIALOG_QUESTIONS_H_
