// The console on a real terminal: ncursesw draws the screen model at the top left of
// the terminal and decodes the keys into PC key codes.
#ifndef VORANTIK_SYSTEM_TERMINAL_BACKEND_H_
#define VORANTIK_SYSTEM_TERMINAL_BACKEND_H_

#include <optional>

#include "system/console.h"

namespace vorantik {

class TerminalBackend : public ConsoleBackend {
 public:
  TerminalBackend() = default;
  // Gives the terminal back if Finish was not reached.
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // True when the terminal on standard output is one that terminfo describes, with
  // cursor addressing, so that the screen can be drawn on it.
  static bool CanDrawOnStandardOutput();

  // Takes over the terminal: raw keys (Ctrl-C arrives as 3), no echo, keypad decoding
  // with a short Esc delay, the PC's colours.
  void Start(const ScreenModel& screen) override;
  // Writes to standard output; a terminal taken over by Start is given back first.
  void WritePlain(std::string_view utf8) override;
  void Bell() override;
  // Draws the whole model, places the cursor and shows its shape; on a terminal
  // smaller than 80 x 25 it shows a message in words instead.
  void Present(const ScreenModel& screen) override;
  // Waits for a key, checking every 200 ms for a termination signal. Resizing the
  // terminal redraws it; keys pressed while it is too small are refused with a beep.
  // Throws ProgramEnd{0, true} when the terminal has gone.
  // REQUIRES: Start, and not yet Finish (also for KeyWaiting).
  int NextKey() override;
  bool KeyWaiting() override;
  void DiscardTypeAhead() override;
  // Restores the terminal, leaving the last screen visible above the shell prompt.
  void Finish(const ScreenModel& screen) override;

 private:
  void SetUpColours();
  void Draw();
  void DrawRow(int row);
  void ShowCursor();
  // One decoded key arriving within timeout_milliseconds, or nothing (none came, a
  // resize, or a key refused while the terminal is too small).
  std::optional<int> ReadKey(int timeout_milliseconds);
  void Leave();

  bool active_ = false;
  int text_colours_ = 0;  // 16, or 8 (bright ones drawn bold), or 0 for no colours
  const ScreenModel* shown_ = nullptr;
  std::optional<int> waiting_key_;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TERMINAL_BACKEND_H_
