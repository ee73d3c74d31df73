/*
 * Puts report lines on the screen or into a file, keeping the left margin to one per line. A line
 * passes through PutMargin, Put and EndLine, which share margin_written_ and check nothing
 * themselves. The public operations look for a failed write afterwards and end the program by
 * throwing ProgramEnd.
 */
#include "report/report_writer.h"

#include "dialog/line_editor.h"
#include "dialog/questions.h"
#include "system/device_names.h"
#include "system/program_end.h"
#include "system/text.h"

namespace vorantik {
namespace {

constexpr char kHeaderTitle[] = "Kelmarind for PC compatibles by Vendrakmol";
constexpr char kFormFeed[] = "\f";
constexpr int kSeparatorLines = 4;
constexpr char kPausePrompt[] = "ENTER TO CONTINUE: ";
constexpr char kReady[] = "READY";
constexpr char kWrittenToFile[] = " WRITTEN TO FILE ";
constexpr char kIoFailure[] = "I/O error: Device not ready or is full";
constexpr char kFatalWriteError[] = "FATAL ERROR: REPORT OUTPUT FAILED, ERROR NUMBER ";

}  // namespace

// The input name is upper-cased once here, so a later change to driver.inputName does not reach
// the page headers.
ReportWriter::ReportWriter(ProgramState& state, OutputFile* file)
    : state_(state), file_(file), input_name_(UpperCaseText(state.driver.inputName)) {}

void ReportWriter::WriteMargin() {
  PutMargin();
  CheckOutput();
}

void ReportWriter::WritePageHeader() {
  if (state_.output.formfeed) {
    PutMargin();
    Put(kFormFeed, TextKind::kAscii);
    EndLine();
  } else {
    for (int i = 0; i < kSeparatorLines; ++i) WriteLine("", TextKind::kAscii);
  }
  WriteLine(kHeaderTitle, TextKind::kAscii);
  WriteLine(state_.driver.dateTimeText, TextKind::kCp437);
  WriteLine(input_name_, TextKind::kCp437);
  if (!state_.driver.headerText.empty()) WriteLine(state_.driver.headerText, TextKind::kCp437);
  // One check covers the whole header, whose lines advance no counter and so cause no pause.
  CheckOutput();
}

void ReportWriter::WriteReportLine(std::string_view text, int& lines, TextKind kind) {
  WriteLine(text, kind);
  // The check comes before the count, so a line whose write failed is never counted.
  CheckOutput();
  CountLine(lines);
}

void ReportWriter::PauseScreen(int& lines) {
  // The reset comes before the file test, so a file's counter also restarts at 18, in step with
  // the modulo in CountFileLines.
  lines = 0;
  if (to_file()) return;
  console().FlushKeyboard();
  if (EDREABLN(console(), kPausePrompt, "", "", kLastColumn).aborted) ConfirmAbort(console());
}

void ReportWriter::WriteUncountedLine(std::string_view text) {
  WriteLine(text, TextKind::kCp437);
  CheckUncountedLine();
}

void ReportWriter::WriteReadyLine() {
  // With leftMargin 5, this puts five blanks and sets margin_written_; the PutMargin inside
  // WriteLine then adds none, giving five blanks and READY.
  WriteMargin();
  WriteUncountedLine(kReady);
}

void ReportWriter::NoticeWrittenToFile(std::string_view title) {
  const std::string& name = state_.output.outputName;
  if (!to_file() || IsPrinterName(name)) return;
  // Written straight to the console, so the notice gets no margin and is not counted.
  console().Write(title);
  console().Write(kWrittenToFile);
  console().WriteLine(name);
}

void ReportWriter::PutOtherwise(std::string_view text) {
  if (to_file()) {
    file_->WriteText(text);  // a failure stays in file_->error() for the check
  } else {
    console().Write(text);
  }
}

void ReportWriter::EndLine() {
  if (to_file()) {
    file_->Write(kFileLineEnd);
  } else {
    console().WriteLine();
  }
  margin_written_ = false;
}

void ReportWriter::PutMargin() {
  if (!margin_written_ && state_.output.leftMargin > 0) {
    Put(Margin(), TextKind::kAscii);
  }
  // Set even when leftMargin is 0: the flag means that the margin is dealt with, not that blanks
  // were written.
  margin_written_ = true;
}

void ReportWriter::WriteLine(std::string_view text, TextKind kind) {
  PutMargin();
  Put(text, kind);
  EndLine();
}

void ReportWriter::CheckUncountedLine() {
  if (Failed()) ReportFatalWriteError();
}

void ReportWriter::ReportIoFailure() {
  Beep(console());
  console().WriteLine(kIoFailure);
  // file_ is non-null here, because Failed() is true only with a file.
  throw ProgramEnd{file_->error(), false};
}

void ReportWriter::ReportFatalWriteError() {
  const int error = file_->error();
  Beep(console());
  console().WriteLine(kFatalWriteError + std::to_string(error));
  throw ProgramEnd{error, false};
}

}  // namespace vorantik
