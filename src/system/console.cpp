#include "system/console.h"

#include <string>

#include "system/cp437.h"
#include "system/keys.h"

namespace vorantik {

Console::Console(ConsoleBackend& backend) : backend_(backend) {
  screen_.set_observer(this);
  screen_.set_attribute(MakeAttribute(kLightGrey, kBlack));
}

void Console::StartTextMode() {
  text_mode_ = true;
  backend_.Start(screen_);
}

void Console::SwitchToStandardIO() {
  if (text_mode_) screen_.FinishRow();
  text_mode_ = false;
}

void Console::Write(std::string_view text) {
  if (text_mode_) {
    for (unsigned char byte : text) screen_.Put(byte);
    return;
  }
  std::string plain;
  for (unsigned char byte : text) {
    if (byte == 7) {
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

void Console::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void Console::Beep() { Write("\a"); }

void Console::SetTextColour(int colour) {
  uint8_t attribute = screen_.attribute();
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
  if (code & key::kExtended) {
    pending_scan_code_ = code & 0xFF;
    return 0;
  }
  return code;
}

bool Console::KeyPressed() { return pending_scan_code_ >= 0 || backend_.KeyWaiting(); }

void Console::FlushKeyboard() {
  pending_scan_code_ = -1;
  backend_.DiscardTypeAhead();
}

void Console::Finish() {
  if (finished_) return;
  finished_ = true;
  if (text_mode_) screen_.FinishRow();
  backend_.Finish(screen_);
}

void Console::RowFinished(int row) { backend_.RowFinished(screen_, row); }

void Console::Bell() { backend_.Bell(); }

}  // namespace vorantik
