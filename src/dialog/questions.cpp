/*
 * Turns typed lines into checked answers, asking again until one is acceptable. Lines come through
 * ReadAnswer or ReadFileNameAnswer, which call the line editor and pass an abort key to
 * ConfirmAbort; that either throws ProgramEnd or returns, and the question is put again. Yes/no
 * questions go through ReadYesNoReply, integers through ConvertInteger and then a bounds test, and
 * a bad answer is reported before the next attempt. A "?" leaves the reading loop, to be reported
 * to the caller or met with a help text. Recall text is local to a yes/no question, but for
 * integers it lives in the caller's string.
 */
#include "dialog/questions.h"

#include <cstdint>
#include <string>
#include <utility>

#include "dialog/line_editor.h"
#include "system/keys.h"
#include "system/program_end.h"
#include "system/text.h"

namespace vorantik {
namespace {

constexpr char kSuffixYesDefault[] = " (n,Y)? ";
constexpr char kSuffixNoDefault[] = " (N,y)? ";
constexpr char kSuffixWithoutDefault[] = " (n,y)? ";
constexpr char kSelfExplanatory[] = "The item is self-explanatory.";
constexpr char kTypeYesOrNo[] = "Type N or Y or ?";
constexpr char kEnterHint[] = " or just press Enter (for the Upper-case choice)";
constexpr char kIntegerPromptEnd[] = "? ";
constexpr char kIntegerError[] = "ERROR IN INTEGER VALUE";
constexpr char kOutOfBounds[] = "OUT OF BOUNDS";
constexpr char kAbortRequested[] = "You requested program abort";
constexpr char kAbortChoice[] = "Press TAB to confirm, any other key to cancel";

bool IsYesOrNo(char letter) { return letter == 'Y' || letter == 'N'; }

// Compares with capitals only, so callers convert default_letter first; any letter but Y or N
// gives the suffix that offers no default.
std::string YesNoPrompt(std::string_view question, char default_letter) {
  const char* suffix = default_letter == 'Y'   ? kSuffixYesDefault
                       : default_letter == 'N' ? kSuffixNoDefault
                                               : kSuffixWithoutDefault;
  return std::string(question) + suffix;
}

enum class YesNoReply { kYes, kNo, kHelp };

// Reads answers to the prompt until "?", a y or an n is given (an empty answer is the
// default letter, which is upper case); every bad answer is reported. Each answer
// becomes the recall text of the next attempt.
YesNoReply ReadYesNoReply(Console& console, const std::string& prompt, char default_letter,
                          std::string& recall) {
  while (true) {
    std::string answer = ReadAnswer(console, prompt, recall);
    // Stored before the default is filled in, so pressing Enter leaves the recall text empty, not
    // "Y" or "N".
    recall = answer;
    if (answer == kHelpAnswer) return YesNoReply::kHelp;
    // The string gets one character even when there is no default, so answer[0] exists below; a
    // letter other than Y or N then fails the test and is reported as a bad answer.
    if (answer.empty()) answer = std::string(1, default_letter);
    answer[0] = UpperCaseAscii(answer[0]);
    if (answer.size() == 1 && IsYesOrNo(answer[0])) {
      return answer[0] == 'Y' ? YesNoReply::kYes : YesNoReply::kNo;
    }
    ReportBadYesNo(console, default_letter);
  }
}

struct IntegerConversion {
  bool ok = false;
  int64_t value = 0;
  size_t failed_at = 0;  // 1-based position of the offending character when !ok
};

IntegerConversion FailedAt(size_t index) { return IntegerConversion{false, 0, index + 1}; }

// The value of c as a digit in base 10 or 16, or -1.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Leading blanks, an optional sign, then decimal digits or "$" and hexadecimal digits,
// and nothing after them. A value must fit 32 bits: a decimal magnitude up to
// 2147483647, a hexadecimal one up to $FFFFFFFF (read as a signed 32-bit number).
IntegerConversion ConvertInteger(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  // Nothing but blanks, or nothing at all: the position reported is the one just after the text.
  if (i == std::string_view::npos) return FailedAt(text.size());
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  const bool hexadecimal = i < text.size() && text[i] == '$';
  if (hexadecimal) ++i;
  if (i == text.size()) return FailedAt(i);
  const int base = hexadecimal ? 16 : 10;
  const uint64_t limit = hexadecimal ? UINT32_MAX : INT32_MAX;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return FailedAt(i);
    magnitude = magnitude * base + static_cast<uint64_t>(digit);
    // Testing after each digit keeps magnitude within 32 bits before the next multiplication, so
    // the 64-bit product cannot wrap. It also places the error: "2147483648" fails at its tenth
    // character.
    if (magnitude > limit) return FailedAt(i);
  }
  // The bits are reread as signed before the sign is applied: $FFFFFFFF gives -1 and -$FFFFFFFF
  // gives 1. Negating in 64 bits lets -$80000000 become 2147483648 without overflow.
  const int64_t value = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
  return IntegerConversion{true, negative ? -value : value, 0};
}

// Writes a caret under the character at position failed_at of the answer on the row above.
void ReportBadInteger(Console& console, size_t prompt_length, size_t failed_at) {
  // The answer starts one column after the prompt. With a 10-character prompt and "12x", failed_at
  // is 3, so 12 blanks put the caret in column 13, under the x.
  console.WriteLine(std::string(prompt_length + failed_at - 1, ' ') + "^");
  Beep(console);
  console.WriteLine(kIntegerError);
}

}  // namespace

YesNoAnswer AskYesNo(Console& console, std::string_view question, char default_letter) {
  default_letter = UpperCaseAscii(default_letter);
  std::string recall;
  const YesNoReply reply =
      ReadYesNoReply(console, YesNoPrompt(question, default_letter), default_letter, recall);
  if (reply == YesNoReply::kHelp) return YesNoAnswer{false, true};
  return YesNoAnswer{reply == YesNoReply::kYes, false};
}

bool AskYesNoSelfExplanatory(Console& console, std::string_view question, char default_letter) {
  default_letter = UpperCaseAscii(default_letter);
  const std::string prompt = YesNoPrompt(question, default_letter);
  // Declared outside the loop so that the recall text survives a help request; AskYesNoWithHelp
  // starts each round with an empty one.
  std::string recall;
  while (true) {
    const YesNoReply reply = ReadYesNoReply(console, prompt, default_letter, recall);
    if (reply != YesNoReply::kHelp) return reply == YesNoReply::kYes;
    ShowHelpLines(console, {kSelfExplanatory});
  }
}

bool AskYesNoWithHelp(Console& console, std::string_view question, char default_letter,
                      HelpScreen help) {
  while (true) {
    const YesNoAnswer answer = AskYesNo(console, question, default_letter);
    if (!answer.help_requested) return answer.yes;
    help(console);
  }
}

IntegerAnswer AskInteger(Console& console, std::string& last_answer, std::string_view question,
                         int lower, int upper, std::string_view default_text) {
  const std::string prompt = std::string(question) + kIntegerPromptEnd;
  while (true) {
    // The caller's string is overwritten by whatever was typed, including "?", a rejected number
    // or an empty answer, and is offered again at the next attempt.
    last_answer = ReadAnswer(console, prompt, last_answer);
    if (last_answer == kHelpAnswer) return IntegerAnswer{0, true};
    const IntegerConversion number =
        ConvertInteger(last_answer.empty() ? default_text : std::string_view(last_answer));
    if (!number.ok) {
      ReportBadInteger(console, prompt.size(), number.failed_at);
    } else if (number.value < lower || number.value > upper) {
      Beep(console);
      console.WriteLine(kOutOfBounds);
    } else {
      // The bounds were compared in 64 bits, so the value lies between two ints and the cast loses
      // nothing.
      return IntegerAnswer{static_cast<int>(number.value), false};
    }
  }
}

void ReportBadYesNo(Console& console, char default_letter) {
  Beep(console);
  console.Write(kTypeYesOrNo);
  if (IsYesOrNo(UpperCaseAscii(default_letter))) console.Write(kEnterHint);
  console.WriteLine();
}

void ConfirmAbort(Console& console) {
  // An aborted edit leaves the cursor on the question's row, so the message needs a new line
  // first.
  console.WriteLine();
  console.WriteLine(kAbortRequested);
  console.WriteLine(kAbortChoice);
  console.FlushKeyboard();
  const int code = console.ReadKey();
  if (code == key::kTab) throw ProgramEnd{0, true};
  // Left unread, this second code would be taken as a typed character by the question that
  // follows.
  if (code == 0) console.ReadKey();  // the scan code of an extended key
}

std::string ReadAnswer(Console& console, std::string_view prompt, std::string_view recall,
                       std::string_view pretyped) {
  while (true) {
    EditedLine line = EDREABLN(console, prompt, recall, pretyped, kLastColumn);
    if (!line.aborted) return std::move(line.answer);
    ConfirmAbort(console);
  }
}

// Offers the pre-typed name for a single edit, whereas ReadAnswer shows its pre-typed text again
// after a cancelled abort.
std::string ReadFileNameAnswer(Console& console, std::string_view prompt, std::string_view recall,
                               std::string& pretyped) {
  EditedLine line = EDREABLN(console, prompt, recall, pretyped, kLastColumn);
  // Cleared in the caller's string before the abort check, so the name is used up whether the edit
  // was entered or aborted; the editor worked on its own copy.
  pretyped.clear();
  if (!line.aborted) return std::move(line.answer);
  ConfirmAbort(console);
  return ReadAnswer(console, prompt, recall);
}

}  // namespace vorantik
