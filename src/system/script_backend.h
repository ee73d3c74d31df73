// The console for a script: keys are the bytes of standard input, and the screen is a
// plain transcript on standard output, one line per finished row.
#ifndef VORANTIK_SYSTEM_SCRIPT_BACKEND_H_
#define VORANTIK_SYSTEM_SCRIPT_BACKEND_H_

#include <cstdio>

#include "system/console.h"
#include "system/script_keys.h"
#include "system/transcript.h"

namespace vorantik {

class ScriptBackend : public ConsoleBackend {
 public:
  ScriptBackend(int input_fd, std::FILE* output);

  void WritePlain(std::string_view utf8) override { transcript_.WritePlain(utf8); }
  void RowFinished(const ScreenModel& screen, int row) override;
  void Bell() override { transcript_.Bell(); }
  // Sends the transcript on only when the next key is not there yet: a reader that waits
  // for a question sees it before the program waits for the answer, and a script whose
  // keys are all there costs no write per question.
  void Present(const ScreenModel&) override {
    if (!KeyWaiting()) transcript_.Flush();
  }
  // The next key; at the end of the input, ProgramEnd{0, true}. An error reading the
  // input is the console I/O error.
  int NextKey() override;
  bool KeyWaiting() override;
  void Finish(const ScreenModel&) override { transcript_.Flush(); }

 private:
  // Reads more input into the decoder; false at the end of input.
  bool ReadMore(bool wait);
  // True when input can be read; waits for it when wait is set, else only looks.
  bool InputReady(bool wait);

  int input_fd_;
  Transcript transcript_;
  ScriptKeyDecoder decoder_;
  bool input_ended_ = false;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_SCRIPT_BACKEND_H_
