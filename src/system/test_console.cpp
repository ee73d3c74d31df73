/*
 * Feeds queued key codes to its caller, first in, first out, and keeps a text copy of each
 * finished row.
 */
#include "system/test_console.h"

#include "system/program_end.h"

namespace vorantik {

void TestConsole::Type(std::string_view text) {
  // Unsigned, so that "\x94" queues 148 and not a negative code.
  for (unsigned char byte : text) keys_.push_back(byte);
}

void TestConsole::Press(int code) { keys_.push_back(code); }

std::string TestConsole::TranscriptText() const {
  std::string text;
  for (const std::string& line : transcript_) text += line + "\n";
  return text;
}

// Unread keys and the flush count stay.
void TestConsole::ForgetOutput() {
  transcript_.clear();
  plain_output_.clear();
  beeps_ = 0;
}

void TestConsole::RowFinished(const ScreenModel& screen, int row) {
  transcript_.push_back(screen.RowText(row));
}

int TestConsole::NextKey() {
  if (keys_.empty()) throw ProgramEnd{0, true};
  int code = keys_.front();
  keys_.pop_front();
  return code;
}

}  // namespace vorantik
