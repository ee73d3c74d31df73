// The console on a real terminal: ncursesw draws the screen model at the top left of
// the terminal and decodes the keys of standard input into PC key codes.
#ifndef VORANTIK_SYSTEM_TERMINAL_BACKEND_H_
#define VORANTIK_SYSTEM_TERMINAL_BACKEND_H_

#include <cstdio>
#include <optional>

#include "system/console.h"

namespace vorantik {

// Whether the terminal that TERM names can show the screen.
enum class TerminalSupport {
  kDrawable,    // terminfo knows it, with cursor addressing
  kTermUnset,   // TERM is not set, or empty
  kCannotDraw,  // unknown to terminfo, or without cursor addressing (such as "dumb")
};

class TerminalBackend : public ConsoleBackend {
 public:
  // Draws on the terminal that screen_output writes to: standard output, or the
  // controlling terminal when standard output goes elsewhere.
  // REQUIRES: standard input is that terminal; screen_output outlives the back end.
  explicit TerminalBackend(std::FILE* screen_output) : screen_output_(screen_output) {}
  // Gives the terminal back if Finish was not reached.
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Whether the screen can be drawn on the terminal of fd, as TERM names it.
  static TerminalSupport SupportOf(int fd);

  // Takes over the terminal: raw keys (Ctrl-C arrives as 3), no echo, keypad decoding
  // with a short Esc delay, the PC's colours.
  void Start(const ScreenModel& screen) override;
  // Writes to the terminal; a terminal taken over by Start is given back first.
  void WritePlain(std::string_view utf8) override;
  void Bell() override;
  // Draws the whole model, places the cursor and shows its shape; on a terminal
  // smaller than 80 x 25 it shows a message in words instead, in the terminal's own
  // colours, naming the size needed and the size it has.
  void Present(const ScreenModel& screen) override;
  // Waits for a key, checking every 200 ms for a termination signal. Resizing the
  // terminal redraws it; keys pressed while it is too small are refused with a beep,
  // except Ctrl-C, which then ends the program as a confirmed abort does
  // (ProgramEnd{0, true}). Throws ProgramEnd{0, true} when the terminal has gone.
  // REQUIRES: Start, and not yet Finish (also for KeyWaiting).
  int NextKey() override;
  bool KeyWaiting() override;
  void DiscardTypeAhead() override;
  // Restores the terminal, leaving the last screen visible above the shell prompt.
  void Finish(const ScreenModel& screen) override;

 private:
  void SetUpColours();
  void Draw();
  void ShowTooSmallMessage();
  void UsePcColoursForPairZero();
  void DrawRow(int row);
  void ShowCursor();
  // One decoded key arriving within timeout_milliseconds, or nothing (none came, a
  // resize, or a key refused while the terminal is too small).
  std::optional<int> ReadKey(int timeout_milliseconds);
  void Leave();

  std::FILE* screen_output_;
  bool active_ = false;
  bool message_shown_ = false;  // pair 0 has the terminal's colours for the message
  int text_colours_ = 0;  // 16, or 8 (bright ones drawn bold), or 0 for no colours
  const ScreenModel* shown_ = nullptr;
  std::optional<int> waiting_key_;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TERMINAL_BACKEND_H_
