// The console on a terminal while standard output goes elsewhere (`vorantik | tee log`,
// `vorantik > session.txt`): the screen is drawn on the terminal and the keys come from
// it, and standard output gets the transcript that a script would get.
#ifndef VORANTIK_SYSTEM_TRANSCRIBED_TERMINAL_H_
#define VORANTIK_SYSTEM_TRANSCRIBED_TERMINAL_H_

#include <cstdio>
#include <memory>

#include "system/console.h"
#include "system/terminal_backend.h"
#include "system/transcript.h"

namespace vorantik {

class TranscribedTerminal : public ConsoleBackend {
 public:
  // Draws on the terminal stream, which it closes at the end, and writes the transcript
  // to the other stream.
  // REQUIRES: terminal is the terminal of standard input.
  TranscribedTerminal(std::FILE* terminal, std::FILE* transcript)
      : terminal_stream_(terminal), terminal_(terminal), transcript_(transcript) {}

  void Start(const ScreenModel& screen) override { terminal_.Start(screen); }
  void WritePlain(std::string_view utf8) override { transcript_.WritePlain(utf8); }
  void RowFinished(const ScreenModel& screen, int row) override {
    transcript_.WriteRow(screen, row);
  }
  void Bell() override {
    terminal_.Bell();
    transcript_.Bell();
  }
  // The transcript so far is sent before the program waits at the terminal.
  void Present(const ScreenModel& screen) override {
    transcript_.Flush();
    terminal_.Present(screen);
  }
  int NextKey() override { return terminal_.NextKey(); }
  bool KeyWaiting() override { return terminal_.KeyWaiting(); }
  void DiscardTypeAhead() override { terminal_.DiscardTypeAhead(); }
  // The terminal is given back before the last of the transcript is sent.
  void Finish(const ScreenModel& screen) override {
    terminal_.Finish(screen);
    transcript_.Flush();
  }

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  std::unique_ptr<std::FILE, CloseFile> terminal_stream_;  // outlives terminal_
  TerminalBackend terminal_;
  Transcript transcript_;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TRANSCRIBED_TERMINAL_H_
