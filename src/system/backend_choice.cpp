#include "system/backend_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "system/script_backend.h"
#include "system/terminal_backend.h"
#include "system/transcribed_terminal.h"

namespace vorantik {
namespace {

constexpr char kControllingTerminal[] = "/dev/tty";
constexpr char kTermUnset[] = "TERM is not set";
constexpr char kTermCannotDraw[] = " is unknown or cannot address the cursor";
constexpr char kCannotOpenTerminal[] = "cannot open the terminal ";
constexpr char kScriptInstead[] = ", so the screen is written as a plain transcript";

// "TERM=" and its value, a control byte in it shown as "?" so that the line stays text.
std::string NamedTerm() {
  std::string named = std::string("TERM=") + std::getenv("TERM");
  for (char& c : named) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return named;
}

// Says on standard error why the terminal is not drawn on, and gives the script back end.
std::unique_ptr<ConsoleBackend> ScriptInstead(const std::string& reason) {
  std::fprintf(stderr, "VORANTIK: %s%s\n", reason.c_str(), kScriptInstead);
  return std::make_unique<ScriptBackend>(STDIN_FILENO, stdout);
}

bool IsSameTerminal(int terminal_fd, int other_fd) {
  struct stat terminal, other;
  return isatty(other_fd) && fstat(terminal_fd, &terminal) == 0 &&
         fstat(other_fd, &other) == 0 && terminal.st_rdev == other.st_rdev;
}

}  // namespace

std::unique_ptr<ConsoleBackend> ChooseConsoleBackend() {
  if (!isatty(STDIN_FILENO)) return std::make_unique<ScriptBackend>(STDIN_FILENO, stdout);
  // Only the character set comes from the environment, for the terminal library, which
  // only a terminal on standard input brings in: numbers are read and written with a
  // decimal point whatever the user's locale, and a script converts its UTF-8 itself.
  std::setlocale(LC_CTYPE, "");
  TerminalSupport support = TerminalBackend::SupportOf(STDIN_FILENO);
  if (support == TerminalSupport::kTermUnset) return ScriptInstead(kTermUnset);
  if (support == TerminalSupport::kCannotDraw) return ScriptInstead(NamedTerm() + kTermCannotDraw);
  if (IsSameTerminal(STDIN_FILENO, STDOUT_FILENO)) {
    return std::make_unique<TerminalBackend>(stdout);
  }
  std::FILE* terminal = std::fopen(kControllingTerminal, "w");
  if (terminal == nullptr) {
    const char* error = std::strerror(errno);
    return ScriptInstead(std::string(kCannotOpenTerminal) + kControllingTerminal + ": " + error);
  }
  return std::make_unique<TranscribedTerminal>(terminal, stdout);
}

}  // namespace vorantik
