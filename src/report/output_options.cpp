#include "report/output_options.h"

#include <cerrno>
#include <optional>

#include "dialog/help_screens.h"
#include "dialog/line_editor.h"
#include "dialog/questions.h"
#include "system/device_names.h"
#include "system/file_rules.h"
#include "system/text.h"

namespace vorantik {
namespace {

constexpr char kOutputFileNamePrompt[] = "OUTPUT FILE NAME? ";
constexpr char kScreenName[] = "con";
constexpr char kNotAcceptable[] = " IS NOT ACCEPTABLE";
constexpr char kDuplicateName[] = "DUPLICATE NAME ";
constexpr char kFile[] = "FILE ";
constexpr char kAlreadyExists[] = " ALREADY EXISTS";
constexpr char kOverwrite[] = "OVERWRITE";
constexpr char kToScreen[] = "OUTPUT DIRECTED TO SCREEN";
constexpr char kToPrinter[] = "OUTPUT DIRECTED TO PRINTER";
constexpr char kPrinterNotReady[] = "PRINTER NOT READY";
constexpr char kPressEnterToContinue[] = "TO CONTINUE: PRESS \xAE\xCD\xBC";  // « ═ ╝
constexpr char kToFile[] = "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE ";
constexpr char kFormfeedQuestion[] = "FORMFEED TO SEPARATE PAGES";
constexpr char kLeftMarginQuestion[] = "LEFT MARGIN (DEFAULT = 0)";
constexpr int kWidestMargin = 20;
constexpr char kNoMargin[] = "0";
constexpr char kReady[] = " READY";
constexpr char kSize[] = ", SIZE ";
constexpr char kBytes[] = " BYTES";
constexpr char kGone[] = " NO LONGER EXISTS";
constexpr char kNullDevice[] = "nul";

// The last output name, or the last input name when no output name was given yet.
std::string OutputRecall(const FileNames& names) {
  return names.lastOutputName.empty() ? names.lastInputName : names.lastOutputName;
}

// Reads an answer with the given recall text. A "?" shows the help and gives nothing;
// a non-empty answer is remembered.
std::optional<std::string> ReadOutputAnswer(ProgramState& state, const std::string& recall) {
  Console& console = state.platform.console;
  FileNames& names = state.fileNames;
  const std::string answer =
      ReadFileNameAnswer(console, kOutputFileNamePrompt, recall, names.pretypedOutputName);
  if (answer == kHelpAnswer) {
    HelpOutputFileName(console);
    return std::nullopt;
  }
  if (!answer.empty()) state.lastAnswer = names.lastOutputName = answer;
  return answer;
}

// "com" and one digit, in any case: serial ports take no reports.
bool IsSerialPortName(const std::string& name) {
  const std::string lower = LowerCaseAscii(name);
  return lower.size() == 4 && lower.compare(0, 3, "com") == 0 && lower[3] >= '0' && lower[3] <= '9';
}

// True when the name reaches the input file. `taken`: a file of that name exists
// (NameIsTaken). A name that reaches no file could be the input's only as the same full
// name, which the comparison of the names sees, so only a name that is taken is resolved
// again and compared with the input on the host.
bool IsInputFile(const ProgramState& state, const std::string& name, bool taken) {
  const std::string& input = state.driver.inputName;
  if (input.empty()) return false;
  return LowerCaseAscii(name) == LowerCaseAscii(input) ||
         (taken && state.platform.files.SameFile(name, input));
}

// False when a file of that name exists (`taken`) and the user does not want it
// overwritten.
bool MayReplace(ProgramState& state, const std::string& name, bool taken) {
  if (IsConsoleName(name) || IsPrinterName(name)) return true;
  if (!taken) return true;
  state.platform.console.WriteLine(kFile + name + kAlreadyExists);
  return AskYesNoSelfExplanatory(state.platform.console, kOverwrite, 'N');
}

void WaitForPrinter(Console& console) {
  Beep(console);
  console.WriteLine(kPrinterNotReady);
  FlushKeyboard(console);
  if (EDREABLN(console, kPressEnterToContinue, "", kLastColumn).aborted) ConfirmAbort(console);
}

enum class Verdict { kAccepted, kRefused, kPrinterNotReady };

// The checks of an answer that follows the file-name rules, with their messages. Sets
// the output name to the device name as typed or the lower-case full path of the file,
// and its host path to where the host has it.
Verdict JudgeOutputName(ProgramState& state, const std::string& answer, OutputSettings* output) {
  Console& console = state.platform.console;
  const DosFileSystem& files = state.platform.files;
  if (IsSerialPortName(answer)) {
    Beep(console);
    console.WriteLine(answer + kNotAcceptable);
    return Verdict::kRefused;
  }
  std::string& name = output->outputName;
  name = IsDeviceName(answer) ? answer : LowerCaseAscii(files.FullPath(answer));
  output->outputHostPath = files.HostPath(name);
  const bool taken = NameIsTaken(name, output->outputHostPath);
  if (IsInputFile(state, name, taken)) {
    console.WriteLine(kDuplicateName + name);
    Beep(console);
    return Verdict::kRefused;
  }
  if (!MayReplace(state, name, taken)) return Verdict::kRefused;
  if (IsConsoleName(name)) {
    console.WriteLine(kToScreen);
  } else if (!IsPrinterName(name)) {
    console.WriteLine(kToFile + name);
  } else {
    console.WriteLine(kToPrinter);
    if (!PrinterReady(files, name)) return Verdict::kPrinterNotReady;
  }
  return Verdict::kAccepted;
}

int AskLeftMargin(ProgramState& state) {
  while (true) {
    const IntegerAnswer margin = AskInteger(state.platform.console, state.lastAnswer,
                                            kLeftMarginQuestion, 0, kWidestMargin, kNoMargin);
    if (!margin.help_requested) return margin.value;
    HelpLeftMargin(state.platform.console);
  }
}

}  // namespace

bool AskOutputOptions(ProgramState& state, bool ask_at_all) {
  OutputSettings& output = state.output;
  output.leftMargin = 0;
  output.formfeed = false;
  output.toFile = false;
  if (!ask_at_all) return true;
  const bool ok = AskOutputFileName(state, &output);
  output.toFile = ok && !IsConsoleName(output.outputName);
  if (!output.toFile) return ok;
  output.formfeed = AskYesNoWithHelp(state.platform.console, kFormfeedQuestion, 'N', HelpFormfeed);
  output.leftMargin = AskLeftMargin(state);
  return true;
}

bool AskOutputFileName(ProgramState& state, OutputSettings* output) {
  Console& console = state.platform.console;
  std::string recall = OutputRecall(state.fileNames);
  while (true) {
    const std::optional<std::string> typed = ReadOutputAnswer(state, recall);
    if (!typed) {  // the help was shown
      recall = OutputRecall(state.fileNames);
      continue;
    }
    const std::string answer = typed->empty() ? kScreenName : *typed;
    if (!CheckFileName(console, answer) ||
        !CheckWorkingDirectory(console, state.platform.files, answer)) {
      Beep(console);
      recall = OutputRecall(state.fileNames);
      continue;
    }
    const Verdict verdict = JudgeOutputName(state, answer, output);
    if (verdict != Verdict::kPrinterNotReady) return verdict == Verdict::kAccepted;
    WaitForPrinter(console);
    recall = LowerCaseAscii(answer);
  }
}

int ReportFileReady(ProgramState& state, const std::string& name) {
  if (IsDeviceName(name) && LowerCaseAscii(name) != kNullDevice) return 0;
  Console& console = state.platform.console;
  int error = 0;
  const long long size = FileSizeOf(state.platform.files, name, &error);
  if (size >= 0) {
    console.WriteLine(kFile + name + kReady + kSize + std::to_string(size) + kBytes);
  } else if (error == ENOENT || error == ENOTDIR) {
    Beep(console);
    console.WriteLine(kFile + name + kGone);
    return error;
  } else {
    console.WriteLine(kFile + name + kReady);
  }
  return 0;
}

}  // namespace vorantik
