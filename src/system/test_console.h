// The in-process console for tests: keys come from a list the test gives, and the
// screen model, the beeps, the transcript and the plain output are open to inspection.
#ifndef VORANTIK_SYSTEM_TEST_CONSOLE_H_
#define VORANTIK_SYSTEM_TEST_CONSOLE_H_

#include <deque>
#include <string>
#include <vector>

#include "system/console.h"

namespace vorantik {

class TestConsole : public ConsoleBackend {
 public:
  // Queues the CP437 characters of text as keys ("\r" is Enter, "\x03" Ctrl-C).
  void Type(std::string_view text);
  // Queues one key: a code, or key::Extended(scan code).
  void Press(int code);
  size_t keys_left() const { return keys_.size(); }

  int beeps() const { return beeps_; }
  // Finished rows in order, as a script transcript would show them (CP437, trimmed).
  const std::vector<std::string>& transcript() const { return transcript_; }
  // The transcript as one text, each line followed by "\n"; beeps do not show.
  std::string TranscriptText() const;
  // What was written in standard-output mode, as UTF-8.
  const std::string& plain_output() const { return plain_output_; }
  bool started() const { return started_; }
  // Forgets the transcript, beeps and plain output recorded so far.
  void ForgetOutput();
  bool finished() const { return finished_; }

  void Start(const ScreenModel&) override { started_ = true; }
  void WritePlain(std::string_view utf8) override { plain_output_.append(utf8); }
  void RowFinished(const ScreenModel& screen, int row) override;
  void Bell() override { ++beeps_; }
  // When the keys run out, input has ended: throws ProgramEnd{0, true}.
  int NextKey() override;
  bool KeyWaiting() override { return !keys_.empty(); }
  void DiscardTypeAhead() override { ++flushes_; }
  int flushes() const { return flushes_; }
  void Finish(const ScreenModel&) override { finished_ = true; }

 private:
  std::deque<int> keys_;
  int beeps_ = 0;
  int flushes_ = 0;
  std::vector<std::string> transcript_;
  std::string plain_output_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TEST_CONSOLE_H_
