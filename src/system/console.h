// The console the whole program writes to and reads keys from. Before the text mode
// is set, and after SwitchToStandardIO, output goes to standard output as plain text;
// in text mode it goes to the screen model, which a back end shows.
#ifndef VORANTIK_SYSTEM_CONSOLE_H_
#define VORANTIK_SYSTEM_CONSOLE_H_

#include <string_view>

#include "system/screen_model.h"

namespace vorantik {

// What differs between the real terminal, a script on standard input and a test.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // The program enters the 80 x 25 text mode.
  virtual void Start(const ScreenModel&) {}
  // Plain output in standard-output mode, already UTF-8.
  virtual void WritePlain(std::string_view utf8) = 0;
  // A screen row the cursor left after something was written on it.
  virtual void RowFinished(const ScreenModel&, int /*row*/) {}
  virtual void Bell() = 0;
  // The program is about to wait for a key: bring the display up to date.
  virtual void Present(const ScreenModel&) {}
  // Waits for the next key: a CP437 code, or key::Extended(scan code). When input has
  // ended, throws ProgramEnd{0, true}.
  virtual int NextKey() = 0;
  virtual bool KeyWaiting() = 0;
  // Discards keys typed ahead (nothing to do where keys are not typed ahead).
  virtual void DiscardTypeAhead() {}
  // The program ends: show the last screen, give the terminal back and send what is
  // still buffered.
  virtual void Finish(const ScreenModel&) {}
};

// The console I/O error: writes "VORANTIK: " + what + ": " + the system's text of the
// error number to standard error, and ends the program (ProgramEnd) with that number as
// exit code (EIO when error is 0).
[[noreturn]] void EndWithConsoleError(std::string_view what, int error);

class Console : private ScreenObserver {
 public:
  explicit Console(ConsoleBackend& backend);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Sets the 80 x 25 colour text mode: output goes to the screen model from now on.
  void StartTextMode();
  // Sends all further output to standard output as plain text.
  void SwitchToStandardIO();
  bool in_text_mode() const { return text_mode_; }

  void Write(std::string_view cp437) {
    if (text_mode_) {
      screen_.Write(cp437);
    } else {
      WriteStandardIO(cp437);
    }
  }
  void WriteLine(std::string_view cp437 = {});
  void Beep();

  void SetTextColour(int colour);      // 0..15, +128 blinks
  void SetBackground(int colour);      // 0..7
  void SetWindow(int top, int bottom);  // full-width rows, 1-based
  void ClearWindow();
  void GotoXY(int column, int window_row);
  int WhereX() const { return screen_.column(); }
  int WhereY() const { return screen_.window_row(); }
  CursorShape cursor_shape() const { return screen_.cursor_shape(); }
  void set_cursor_shape(CursorShape shape) { screen_.set_cursor_shape(shape); }

  // Reads one key without echo: a plain key gives its code, an extended key 0 and
  // then its scan code on the next call.
  int ReadKey();
  bool KeyPressed();
  void FlushKeyboard();

  // Ends the console's life: the last row is finished, the terminal restored and all
  // output sent. Returns 0, or the exit code of a console I/O error met on the way (its
  // message is on standard error by then).
  int Finish();

  const ScreenModel& screen() const { return screen_; }

 private:
  // Writes the text to the back end's plain output, in UTF-8; a bell rings in its place.
  void WriteStandardIO(std::string_view cp437);
  void RowFinished(int row) override;
  void Bell() override;

  ConsoleBackend& backend_;
  ScreenModel screen_;
  bool text_mode_ = false;
  bool finished_ = false;
  int pending_scan_code_ = -1;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_CONSOLE_H_
