#include "system/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "system/cp437.h"
#include "system/escape_sequences.h"
#include "system/keys.h"
#include "system/program_end.h"
#include "system/terminal_keys.h"
#include "system/termination.h"

// Last: term.h defines every terminfo capability name as a macro.
#include <term.h>

namespace vorantik {
namespace {

// The message of a window too small for the screen, in short lines that fit a narrow
// terminal too: the size needed, the size there is (columns, rows), and the way out.
const char* const kTerminalTooSmall[] = {"This program needs a terminal",
                                         "of at least 80 columns and 25 rows."};
constexpr char kTerminalSizeNow[] = "This one has %d columns and %d rows.";
constexpr char kCtrlCLeaves[] = "Ctrl-C leaves the program.";
// The message in a terminal that cannot give its own colours.
constexpr uint8_t kMessageAttribute = MakeAttribute(kLightGrey, kBlack);

constexpr char kCannotStart[] = "cannot draw the screen on the terminal";

constexpr int kEscDelayMilliseconds = 25;
constexpr int kKeyWaitMilliseconds = 200;
constexpr int kInsertCursorTop = 3;  // insert mode's taller cursor starts at scan line 3

// The PC's colours 0-7 in curses numbering; 8-15 are the bright ones, 8 higher.
const short kCursesColourOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short CursesColour(int pc_colour) {
  return static_cast<short>(kCursesColourOfPc[pc_colour & 7] + (pc_colour & 8));
}

// How a cell's attribute is drawn: a colour pair and curses attributes.
struct CellLook {
  attr_t attributes = A_NORMAL;
  short pair = 0;
};

// text_colours: 16; or 8, with the bright text colours drawn bold; or 0 on a terminal
// without colours, where a coloured background is drawn in reverse video.
CellLook LookOf(uint8_t attribute, int text_colours) {
  int text = TextColourOf(attribute);
  int background = BackgroundOf(attribute);
  CellLook look;
  if (text_colours == 16) {
    look.pair = static_cast<short>(text + 16 * background);
  } else {
    if (text & 8) look.attributes |= A_BOLD;
    if (text_colours == 8) {
      look.pair = static_cast<short>((text & 7) + 8 * background);
    } else if (background != 0) {
      look.attributes |= A_REVERSE;
    }
  }
  if (BlinksIn(attribute)) look.attributes |= A_BLINK;
  return look;
}

bool IsCapability(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(-1) && *value != '\0';
}

// The screen speaks UTF-8; without it (a locale such as C) ncursesw could show and
// read ASCII only.
void UseUtf8Characters() {
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The forms of the cursor and editing keys that xterm, the Linux console and tmux send,
// for terminals whose terminfo entry lacks some of them.
void DefineMissingKeySequences() {
  for (const EscapeSequence& sequence : KnownEscapeSequences()) {
    const std::string bytes = "\033" + std::string(sequence.bytes);
    if (key_defined(bytes.c_str()) == 0) {
      define_key(bytes.c_str(), CursesKeyForPcKey(sequence.key));
    }
  }
}

// What ncurses delivered: a character (OK), a function key (KEY_CODE_YES) or nothing.
struct CursesInput {
  int kind = ERR;
  wint_t value = 0;
  bool IsCharacterIn(wint_t low, wint_t high) const {
    return kind == OK && value >= low && value <= high;
  }
};

CursesInput ReadInput(int timeout_milliseconds) {
  CursesInput input;
  timeout(timeout_milliseconds);
  input.kind = get_wch(&input.value);
  return input;
}

void PushBack(const CursesInput& input) {
  if (input.kind == OK) unget_wch(static_cast<wchar_t>(input.value));
  if (input.kind == KEY_CODE_YES) ungetch(static_cast<int>(input.value));
}

// Consumes the rest of an escape sequence that ncurses does not know, when one follows
// an Esc at once. False when the Esc stands alone.
bool SkipUnknownEscapeSequence() {
  EscapeSequenceScanner scanner;
  for (bool first = true;; first = false) {
    const CursesInput next = ReadInput(0);
    const EscapeSequenceScanner::Step step =
        next.IsCharacterIn(0, 0xFF) ? scanner.Feed(static_cast<uint8_t>(next.value))
                                    : EscapeSequenceScanner::Step::kOutside;
    if (step == EscapeSequenceScanner::Step::kComplete) return true;
    if (step == EscapeSequenceScanner::Step::kOutside) {
      PushBack(next);
      return !first;
    }
  }
}

// The terminal's erase character, or -1 when it has none.
int EraseCharacter() {
  int erase = static_cast<unsigned char>(erasechar());
  return erase == 0 || erase == static_cast<unsigned char>(ERR) ? -1 : erase;
}

// The PC code of a typed character; an Esc that starts an unknown sequence and the
// sequence with it are one key without meaning.
int DecodeCharacter(char32_t character) {
  if (character == key::kEsc && SkipUnknownEscapeSequence()) {
    return key::Extended(key::kWithoutMeaning);
  }
  return PcKeyForCharacter(character, EraseCharacter());
}

// True when the terminal has hung up: standard input reports a hangup or an error,
// or is readable with nothing to read (end of file).
bool InputHasEnded() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return false;
  if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  int available = 0;
  return ioctl(STDIN_FILENO, FIONREAD, &available) != 0 || available == 0;
}

bool TerminalTooSmall() { return LINES < kScreenRows || COLS < kScreenColumns; }

void WriteMessageLines(short pair) {
  attr_set(A_NORMAL, pair, nullptr);
  int row = 0;
  for (const char* line : kTerminalTooSmall) mvaddstr(row++, 0, line);
  char size_now[64];
  std::snprintf(size_now, sizeof size_now, kTerminalSizeNow, COLS, LINES);
  mvaddstr(row++, 0, size_now);
  mvaddstr(row, 0, kCtrlCLeaves);
  attr_set(A_NORMAL, 0, nullptr);
}

bool UsesAlternateScreen() { return IsCapability(tigetstr("rmcup")); }

void Write(std::FILE* output, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), output);
}

// The rows down to the cursor as plain text, for a terminal that takes the drawn
// screen away when the program leaves it.
void PrintScreenText(const ScreenModel& screen, std::FILE* output) {
  int last_row = screen.row();
  while (last_row > 0 && screen.RowText(last_row).empty()) --last_row;
  for (int row = 1; row <= last_row; ++row) {
    Write(output, Cp437ToUtf8(screen.RowText(row)) + "\n");
  }
}

}  // namespace

TerminalBackend::~TerminalBackend() {
  if (active_) Leave();
}

TerminalSupport TerminalBackend::SupportOf(int fd) {
  const char* name = std::getenv("TERM");
  if (name == nullptr || *name == '\0') return TerminalSupport::kTermUnset;
  int status = 0;
  if (setupterm(nullptr, fd, &status) != OK) return TerminalSupport::kCannotDraw;
  bool can_address_cursor = IsCapability(tigetstr("cup"));
  del_curterm(cur_term);
  return can_address_cursor ? TerminalSupport::kDrawable : TerminalSupport::kCannotDraw;
}

void TerminalBackend::Start(const ScreenModel& screen) {
  std::fflush(screen_output_);
  UseUtf8Characters();
  // Fails only without memory: the terminal was checked when the back end was chosen.
  if (newterm(nullptr, screen_output_, stdin) == nullptr) EndWithConsoleError(kCannotStart, EIO);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMilliseconds);
  DefineMissingKeySequences();
  SetUpColours();
  active_ = true;
  shown_ = &screen;
}

void TerminalBackend::SetUpColours() {
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8) {
    text_colours_ = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
    text_colours_ = 8;
  } else {
    return;
  }
  UsePcColoursForPairZero();
  for (int background = 0; background < 8; ++background) {
    for (int text = 0; text < text_colours_; ++text) {
      int pair = text + text_colours_ * background;
      if (pair != 0) init_pair(pair, CursesColour(text), CursesColour(background));
    }
  }
}

void TerminalBackend::WritePlain(std::string_view utf8) {
  if (active_) Leave();
  Write(screen_output_, utf8);
}

void TerminalBackend::Bell() {
  if (active_) {
    beep();
  } else {
    std::fputc('\a', screen_output_);
    std::fflush(screen_output_);
  }
}

void TerminalBackend::Present(const ScreenModel& screen) {
  shown_ = &screen;
  Draw();
}

void TerminalBackend::Draw() {
  if (TerminalTooSmall()) {
    ShowTooSmallMessage();
    return;
  }
  if (shown_ == nullptr) return;
  if (message_shown_) UsePcColoursForPairZero();
  erase();
  for (int row = 1; row <= kScreenRows; ++row) DrawRow(row);
  ShowCursor();
  refresh();
}

void TerminalBackend::ShowTooSmallMessage() {
  short pair = 0;
  if (text_colours_ != 0 && assume_default_colors(-1, -1) != OK) {
    pair = LookOf(kMessageAttribute, text_colours_).pair;
  }
  message_shown_ = true;
  clearok(stdscr, TRUE);
  erase();
  curs_set(0);
  WriteMessageLines(pair);
  refresh();
}

// Pair 0 is black on black like the pair of every other text and background colour,
// not the terminal's own colours (which only the message of a too small window uses).
void TerminalBackend::UsePcColoursForPairZero() {
  if (text_colours_ != 0) assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  message_shown_ = false;
  clearok(stdscr, TRUE);
}

void TerminalBackend::DrawRow(int row) {
  cchar_t cells[kScreenColumns];
  for (int column = 1; column <= kScreenColumns; ++column) {
    const Cell& cell = shown_->At(column, row);
    const wchar_t glyph[] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), L'\0'};
    CellLook look = LookOf(cell.attribute, text_colours_);
    setcchar(&cells[column - 1], glyph, look.attributes, look.pair, nullptr);
  }
  mvadd_wchnstr(row - 1, 0, cells, kScreenColumns);
}

void TerminalBackend::ShowCursor() {
  bool insert_shape = shown_->cursor_shape().top <= kInsertCursorTop;
  curs_set(insert_shape ? 2 : 1);
  move(shown_->row() - 1, std::min(shown_->column(), kScreenColumns) - 1);
}

int TerminalBackend::NextKey() {
  while (!waiting_key_) {
    ThrowIfTerminationRequested();
    waiting_key_ = ReadKey(kKeyWaitMilliseconds);
  }
  return *std::exchange(waiting_key_, std::nullopt);
}

bool TerminalBackend::KeyWaiting() {
  if (!waiting_key_) waiting_key_ = ReadKey(0);
  return waiting_key_.has_value();
}

std::optional<int> TerminalBackend::ReadKey(int timeout_milliseconds) {
  CursesInput input = ReadInput(timeout_milliseconds);
  if (input.kind == ERR) {
    if (InputHasEnded()) throw ProgramEnd{0, true};
    return std::nullopt;
  }
  if (input.kind == KEY_CODE_YES && input.value == KEY_RESIZE) {
    clearok(stdscr, TRUE);
    Draw();
    return std::nullopt;
  }
  int code = input.kind == KEY_CODE_YES ? PcKeyForCursesKey(static_cast<int>(input.value))
                                        : DecodeCharacter(input.value);
  if (TerminalTooSmall()) {
    if (code == key::kCtrlC) throw ProgramEnd{0, true};
    beep();
    return std::nullopt;
  }
  return code;
}

void TerminalBackend::DiscardTypeAhead() {
  waiting_key_.reset();
  if (active_) flushinp();
}

void TerminalBackend::Finish(const ScreenModel& screen) {
  if (active_) {
    Present(screen);
    bool drawn_screen_vanishes = UsesAlternateScreen() || TerminalTooSmall();
    Leave();
    if (drawn_screen_vanishes) PrintScreenText(screen, screen_output_);
  }
  std::fflush(screen_output_);
}

void TerminalBackend::Leave() {
  endwin();
  active_ = false;
}

}  // namespace vorantik
