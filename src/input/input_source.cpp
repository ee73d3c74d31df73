/*
 * Settles where a pass takes its data from and, for a file, opens it. AskInputSource stores the
 * choice and hands over to AskInputFileName, which loops over help requests and refused names and
 * returns only after an attempt to open a file. Results travel through ProgramState: the driver
 * part holds the choice, path and open file, the file names part the recall and pre-typed texts.
 */
#include "input/input_source.h"

#include "dialog/directory_listing.h"
#include "dialog/help_screens.h"
#include "dialog/line_editor.h"
#include "dialog/questions.h"
#include "system/device_names.h"
#include "system/file_rules.h"
#include "system/text.h"

namespace vorantik {
namespace {

constexpr char kInputFromFile[] = "INPUT FROM FILE";
constexpr char kInputFileNamePrompt[] = "INPUT FILE NAME? ";
constexpr char kNotAcceptableForInput[] = " IS NOT ACCEPTABLE FOR INPUT";
constexpr char kConsoleHint[] =
    "TO READ FROM THE KEYBOARD, YOU SHOULD ANSWER N(o) TO THE PREVIOUS QUESTION";
constexpr char kConsoleDevice[] = "CON";
constexpr char kFile[] = "FILE ";
constexpr char kNotFound[] = " NOT FOUND";
constexpr char kOfferDirectory[] = "DIRECTORY";

constexpr int kEntriesPerPause = 80;
constexpr ColourPair kNormalColours{kNormalTextColour, kBlack};
constexpr ColourPair kKeyHintColours{kBlack, kGreen};

// Refuses a device name (the check is made on the name upper-cased) with its message.
bool RefuseDevice(Console& console, const std::string& answer) {
  const std::string upper = UpperCaseText(answer);
  if (!IsDeviceName(upper)) return false;
  console.WriteLine(upper + kNotAcceptableForInput);
  // Comparing the upper-cased name lets "con" get the hint too.
  if (upper == kConsoleDevice) console.WriteLine(kConsoleHint);
  return true;
}

void OfferDirectoryListing(ProgramState& state) {
  Console& console = state.platform.console;
  if (!AskYesNoSelfExplanatory(console, kOfferDirectory, 'N')) return;
  DirectoryListingSettings settings{kEntriesPerPause, kNormalColours, kKeyHintColours, kLastColumn,
                                    ""};
  ListDirectory(console, state.platform.files, settings);
}

}  // namespace

bool AskInputSource(ProgramState& state) {
  DriverState& driver = state.driver;
  // fromFile is both default and result, so a Y in one pass is offered as Y in the next.
  driver.fromFile = AskYesNoWithHelp(state.platform.console, kInputFromFile,
                                     driver.fromFile ? 'Y' : 'N', HelpInputSource);
  if (!driver.fromFile) return true;
  return AskInputFileName(state);
}

bool AskInputFileName(ProgramState& state) {
  Console& console = state.platform.console;
  FileNames& names = state.fileNames;
  while (true) {
    const std::string answer = ReadFileNameAnswer(console, kInputFileNamePrompt,
                                                  names.lastInputName, names.pretypedInputName);
    if (answer == kHelpAnswer) {
      HelpInputFileName(console);
      continue;
    }
    // Stored before the checks, so that a refused name can be recalled and corrected; an empty
    // answer keeps the earlier recall text.
    if (!answer.empty()) state.lastAnswer = names.lastInputName = answer;
    // Both checks run before either result is tested, so a name that fails both gets both
    // messages.
    const bool follows_rules = CheckFileName(console, answer);
    const bool is_device = RefuseDevice(console, answer);
    if (!follows_rules || is_device ||
        !CheckWorkingDirectory(console, state.platform.files, answer)) {
      Beep(console);
      continue;
    }
    // A reference: inputName is replaced even when the open below fails.
    std::string& name = state.driver.inputName;
    name = LowerCaseAscii(state.platform.files.FullPath(answer));
    int error = 0;
    state.driver.inputFile = state.platform.files.OpenText(name, &error);
    if (state.driver.inputFile != nullptr) return true;
    Beep(console);
    console.WriteLine(kFile + name + kNotFound);
    OfferDirectoryListing(state);
    // Unlike a refused name, a failed open ends the questions, whether or not a directory was
    // listed.
    return false;
  }
}

}  // namespace vorantik
