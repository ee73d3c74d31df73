/*
 * Sends the program's output down one of two paths: in text mode to the screen model, which
 * reports finished rows and bells back here for the back end, otherwise to the back end as plain
 * UTF-8. Keys come from the back end, which is shown the current screen before each wait in text
 * mode. Console errors travel as ProgramEnd exceptions, which Finish turns into an exit code.
 */
#include "system/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "system/cp437.h"
#include "system/keys.h"
#include "system/program_end.h"

namespace vorantik {
namespace {

// Runs the step; returns 0, or the exit code of the ProgramEnd it ended with.
template <typename Step>
int ExitCodeOf(Step step) {
  try {
    step();
  } catch (const ProgramEnd& end) {
    return end.exit_code;
  }
  return 0;
}

}  // namespace

void EndWithConsoleError(std::string_view what, int error) {
  // Zero must not become the exit code, because ExitCodeOf returns 0 for a step that succeeded.
  if (error == 0) error = EIO;
  std::fprintf(stderr, "VORANTIK: %.*s: %s\n", static_cast<int>(what.size()), what.data(),
               std::strerror(error));
  throw ProgramEnd{error, false};
}

Console::Console(ConsoleBackend& backend) : backend_(backend) {
  screen_.set_observer(this);
  screen_.set_attribute(MakeAttribute(kLightGrey, kBlack));
}

void Console::StartTextMode() {
  text_mode_ = true;
  backend_.Start(screen_);
}

void Console::SwitchToStandardIO() {
  // The row the cursor is on goes out first, so that it precedes the plain text that follows.
  if (text_mode_) screen_.FinishRow();
  text_mode_ = false;
}

void Console::WriteStandardIO(std::string_view text) {
  std::string plain;
  for (unsigned char byte : text) {
    if (byte == 7) {
      // Text gathered so far is written before the bell rings, which keeps the two in order.
      backend_.WritePlain(plain);
      plain.clear();
      backend_.Bell();
    } else if (byte == 10) {
      plain += '\n';
    } else if (byte != 13) {
      AppendUtf8(plain, Cp437ToUnicode(byte));
    }
  }
  backend_.WritePlain(plain);
}

// The line end goes to the screen model without passing through its bytes.
void Console::WriteLine(std::string_view text) {
  Write(text);
  if (text_mode_) {
    screen_.NewLine();
  } else {
    WriteStandardIO("\r\n");
  }
}

void Console::Beep() { Write("\a"); }

void Console::SetTextColour(int colour) {
  uint8_t attribute = screen_.attribute();
  // Bits 4 to 6, the background, stay; the colour replaces the low four bits and the blink bit 7.
  // Colour 14 on 0x17 gives 0x1E.
  screen_.set_attribute(static_cast<uint8_t>((attribute & 0x70) | (colour & 0x8F)));
}

void Console::SetBackground(int colour) {
  uint8_t attribute = screen_.attribute();
  screen_.set_attribute(static_cast<uint8_t>((attribute & 0x8F) | ((colour & 7) << 4)));
}

void Console::SetWindow(int top, int bottom) { screen_.SetWindow(top, bottom); }

void Console::ClearWindow() { screen_.ClearWindow(); }

void Console::GotoXY(int column, int window_row) { screen_.MoveTo(column, window_row); }

int Console::ReadKey() {
  if (pending_scan_code_ >= 0) {
    int scan_code = pending_scan_code_;
    pending_scan_code_ = -1;
    return scan_code;
  }
  if (text_mode_) backend_.Present(screen_);
  int code = backend_.NextKey();
  // An extended key takes two calls: 0 now, and its low byte, kept in pending_scan_code_, on the
  // next call without asking the back end.
  if (code & key::kExtended) {
    pending_scan_code_ = code & 0xFF;
    return 0;
  }
  return code;
}

bool Console::KeyPressed() { return pending_scan_code_ >= 0 || backend_.KeyWaiting(); }

void Console::FlushKeyboard() {
  // The second half of an extended key counts as typed ahead and goes too.
  pending_scan_code_ = -1;
  backend_.DiscardTypeAhead();
}

int Console::Finish() {
  if (finished_) return 0;
  // Set before the work, so that a repeated call does nothing and returns 0.
  finished_ = true;
  // The terminal is given back even when the last row cannot be written.
  int row_error = text_mode_ ? ExitCodeOf([this] { screen_.FinishRow(); }) : 0;
  int finish_error = ExitCodeOf([this] { backend_.Finish(screen_); });
  return row_error != 0 ? row_error : finish_error;
}

void Console::RowFinished(int row) { backend_.RowFinished(screen_, row); }

void Console::Bell() { backend_.Bell(); }

}  // namespace vorantik
