// The console for a script: keys are the bytes of standard input, and the screen is a
// plain transcript on standard output, one line per finished row.
#ifndef VORANTIK_SYSTEM_SCRIPT_BACKEND_H_
#define VORANTIK_SYSTEM_SCRIPT_BACKEND_H_

#include <cstdio>

#include "system/console.h"
#include "system/script_keys.h"

namespace vorantik {

class ScriptBackend : public ConsoleBackend {
 public:
  ScriptBackend(int input_fd, std::FILE* output);

  void WritePlain(std::string_view utf8) override;
  void RowFinished(const ScreenModel& screen, int row) override;
  void Bell() override;
  void Present(const ScreenModel&) override;
  int NextKey() override;
  bool KeyWaiting() override;
  void Finish(const ScreenModel&) override;

 private:
  // Reads more input into the decoder; false at the end of input.
  bool ReadMore(bool wait);
  // After a failed write to standard output: a fatal error report on standard error,
  // and the end of the program with the error number as exit code.
  void CheckOutput();

  int input_fd_;
  std::FILE* output_;
  ScriptKeyDecoder decoder_;
  bool input_ended_ = false;
  bool output_failed_ = false;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_SCRIPT_BACKEND_H_
