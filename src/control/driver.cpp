#include "control/driver.h"

#include <memory>

#include "control/command_line.h"
#include "control/start_screens.h"
#include "data/program_state.h"
#include "data/working_storage.h"
#include "dialog/help_screens.h"
#include "dialog/line_editor.h"
#include "dialog/questions.h"
#include "input/input_source.h"
#include "input/observations.h"
#include "input/variable_names.h"
#include "report/field_format.h"
#include "report/listings.h"
#include "report/matrix_report.h"
#include "report/output_options.h"
#include "report/report_writer.h"
#include "stats/pearson.h"
#include "stats/ranking.h"
#include "system/clock.h"
#include "system/program_end.h"

namespace vorantik {
namespace {

constexpr int kTitleBlockRows = 3;
constexpr int kWindowTop = kTitleBlockRows + 1;
constexpr int kWindowBottom = kScreenRows - 1;  // above the status line

char DefaultLetter(bool yes) { return yes ? 'Y' : 'N'; }

// Start-up: the command line, the information screen or the screen layout, the
// working storage and the information box.
void StartUp(ProgramState& state, const std::vector<std::string>& parameters) {
  Console& console = state.platform.console;
  StartRequest request = ParseCommandLine(parameters, state);
  state.fileNames.pretypedInputName = state.fileNames.lastInputName;
  state.fileNames.pretypedOutputName = state.fileNames.lastOutputName;
  if (request != StartRequest::kDialogue) {
    ShowRequestedInformation(console, request);
    throw ProgramEnd{0, false};
  }
  console.StartTextMode();
  SetNormalColours(console);
  console.ClearWindow();
  ShowTitleBlock(console);
  ShowStatusLine(console);
  console.SetWindow(kWindowTop, kWindowBottom);
  state.lastAnswer.clear();
  AllocateWorkingStorage(console, state.platform.memory, state.storage);
  InformationBox(console);
}

// Asks for the input until a usable one is given; false when the user gives up.
bool ChooseInput(ProgramState& state) {
  while (!AskInputSource(state)) {
    if (!AskYesNoSelfExplanatory(state.platform.console, "AGAIN (from beginning)", 'Y')) {
      return false;
    }
  }
  return true;
}

// Reads the names and the observations, from the data file or the keyboard; false
// when a step failed (its message is on the screen). The data file is closed on return.
bool ReadDataSet(ProgramState& state) {
  Console& console = state.platform.console;
  DriverState& driver = state.driver;
  std::unique_ptr<TextFileReader> file;
  if (driver.fromFile) {
    file = std::move(driver.inputFile);  // opened by the input question
    driver.namesInFile = AskYesNoWithHelp(console, "VARIABLE NAMES ALREADY IN INPUT FILE",
                                          DefaultLetter(driver.namesInFile), HelpDataFileFormat);
    if (!driver.namesInFile) {
      console.WriteLine("You have chosen to give the variable names from the keyboard");
      ReadVariableNames(state, nullptr, false);
    }
    driver.echoInput = AskYesNoWithHelp(console, "ECHO INPUT ON SCREEN",
                                        DefaultLetter(driver.echoInput), HelpEcho);
  }
  if (!driver.fromFile || driver.namesInFile) {
    if (!ReadVariableNames(state, file.get(), driver.echoInput)) return false;
  }
  if (!driver.fromFile) console.WriteLine("After the last observation write END");
  return ReadObservations(state, file.get(), driver.echoInput);
}

// Asks for the output until a usable one is given; false when the user gives up.
bool ChooseOutput(ProgramState& state) {
  while (!AskOutputOptions(state, state.driver.fromFile)) {
    if (!AskYesNoSelfExplanatory(state.platform.console, "AGAIN (from output choice)", 'Y')) {
      return false;
    }
  }
  return true;
}

// Creates the report file where the output question found its name; null (after the
// message) when it cannot be created.
std::unique_ptr<OutputFile> CreateReportFile(ProgramState& state) {
  const std::optional<std::string>& host_path = state.output.outputHostPath;
  int error = 0;
  auto file = host_path ? OutputFile::Create(*host_path, false, &error) : nullptr;
  if (file == nullptr) {
    state.platform.console.WriteLine("ACCESS TO " + state.output.outputName + " DENIED BY MS-DOS");
    Beep(state.platform.console);
  }
  return file;
}

void OfferObservationListing(ProgramState& state, ReportWriter& writer) {
  if (!AskYesNoWithHelp(state.platform.console, "PRINT OBSERVATIONS", 'N',
                        HelpObservationListing)) {
    return;
  }
  ObservationListing(state, writer, kReportField);
  writer.NoticeWrittenToFile(kObservationsTitle);
}

void SelectCompleteObservations(ProgramState& state) {
  SelectAllVariables(state.driver.numberOfVariables, state.storage);
  MarkIncompleteObservations(state.driver.numberOfVariables, state.driver.numberOfObservations,
                             state.storage);
}

void OfferPearson(ProgramState& state, ReportWriter& writer) {
  Console& console = state.platform.console;
  if (!AskYesNoWithHelp(console, "PRINT PEARSON'S CORRELATION MATRIX", 'N', HelpPearson)) return;
  SelectCompleteObservations(state);
  PearsonReport(state, writer, kReportField);
  writer.NoticeWrittenToFile(kPearsonTitle);
  if (!AskYesNoWithHelp(console, "t-VALUES FOR PEARSON'S CORRELATION MATRIX", 'N',
                        HelpTValues)) {
    return;
  }
  TValuesReport(state, writer, kReportField);
  writer.NoticeWrittenToFile(kTValuesTitle);
}

void OfferSpearman(ProgramState& state, ReportWriter& writer) {
  if (!AskYesNoWithHelp(state.platform.console, "PRINT SPEARMAN'S RANK CORRELATION MATRIX", 'N',
                        HelpSpearman)) {
    return;
  }
  SelectCompleteObservations(state);
  SpearmanReport(state, writer, kReportField);
  writer.NoticeWrittenToFile(kSpearmanTitle);
}

// Asks for a variable, showing the help screen as often as "?" is given.
int AskRankVariable(ProgramState& state) {
  for (;;) {
    VariableChoice choice = AskVariable(state, kRankQuestion);
    if (!choice.help_requested) return choice.index;
    HelpRanks(state.platform.console);
  }
}

// Rank listings of the variables the user names, until END.
void OfferRanks(ProgramState& state, ReportWriter& writer) {
  Console& console = state.platform.console;
  const VariableNameList names(state);
  for (;;) {
    names.Show(console);
    console.WriteLine("To exit the program type END");
    int variable = AskRankVariable(state);
    if (variable == kVariableEnd) return;
    if (variable == kVariableN) {
      ReportUnknownVariable(console, "N");
      continue;
    }
    CopyVariable(variable, state.storage);
    RankListing(state, writer, variable, kReportField);
    writer.NoticeWrittenToFile(kRanksTitle + state.storage.names[variable]);
  }
}

// The analyses of one data set, written through the writer.
void Analyse(ProgramState& state, ReportWriter& writer) {
  ForgetKeptRanks(state.storage);
  if (!CheckCompleteObservations(state)) return;
  OfferObservationListing(state, writer);
  OfferPearson(state, writer);
  OfferSpearman(state, writer);
  OfferRanks(state, writer);
}

// Opens the report channel, runs the analyses and closes the channel again.
void Report(ProgramState& state) {
  std::unique_ptr<OutputFile> file;
  if (state.output.toFile) {
    file = CreateReportFile(state);
    if (file == nullptr) return;
  }
  state.driver.dateTimeText =
      DateText(state.platform.clock) + " " + TimeText(state.platform.clock);
  ReportWriter writer(state, file.get());
  Analyse(state, writer);
  if (file == nullptr) return;
  writer.WriteReadyLine();
  if (!file->Close()) {
    Console& console = state.platform.console;
    Beep(console);
    console.WriteLine("FAILED TO CLOSE " + state.output.outputName + " PROPERLY");
    console.WriteLine("DISK FULL(?), FILE MAY BE TRUNCATED");
    throw ProgramEnd{file->error(), false};
  }
  if (int lost = ReportFileReady(state, state.output.outputName)) state.lostReportError = lost;
}

enum class PassEnd { kAskAgain, kExit };

// One pass: input, data, output choice, analyses.
PassEnd RunPass(ProgramState& state) {
  if (!ChooseInput(state)) return PassEnd::kExit;
  if (!ReadDataSet(state)) return PassEnd::kAskAgain;
  if (!ChooseOutput(state)) return PassEnd::kExit;
  Report(state);
  return PassEnd::kAskAgain;
}

void Exit(ProgramState& state) {
  ReleaseWorkingStorage(state.storage);
  WriteClosingLine(state.platform.console, state.platform.clock, state.startTime);
}

void RunDialogue(ProgramState& state, const std::vector<std::string>& parameters) {
  StartUp(state, parameters);
  Console& console = state.platform.console;
  while (RunPass(state) == PassEnd::kAskAgain &&
         AskYesNoSelfExplanatory(console, "AGAIN (from the beginning of the program)", 'N')) {
    console.ClearWindow();
  }
  Exit(state);
}

// Runs the dialogue and returns how it ended.
ProgramEnd RunUntilEnd(ProgramState& state, const std::vector<std::string>& parameters) {
  try {
    RunDialogue(state, parameters);
    return ProgramEnd{0, false};
  } catch (const ProgramEnd& end) {
    return end;
  }
}

// The closing line after an end that asks for it; a console that fails meanwhile ends
// the program with its own error.
ProgramEnd WriteClosingLineFor(ProgramState& state, ProgramEnd end) {
  if (!end.closing_line) return end;
  Console& console = state.platform.console;
  try {
    if (console.WhereX() != 1) console.WriteLine();
    WriteClosingLine(console, state.platform.clock, state.startTime);
  } catch (const ProgramEnd& failed) {
    return failed;
  }
  return end;
}

}  // namespace

int RunProgram(const Platform& platform, const std::vector<std::string>& parameters) {
  ProgramState state(platform);
  state.startTime = ClockSeconds(platform.clock);
  ProgramEnd end = WriteClosingLineFor(state, RunUntilEnd(state, parameters));
  const int console_error = platform.console.Finish();
  if (end.exit_code != 0) return end.exit_code;
  return console_error != 0 ? console_error : state.lostReportError;
}

}  // namespace vorantik
