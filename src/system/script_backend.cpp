#include "system/script_backend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/cp437.h"
#include "system/program_end.h"
#include "system/termination.h"

namespace vorantik {

ScriptBackend::ScriptBackend(int input_fd, std::FILE* output)
    : input_fd_(input_fd), output_(output) {}

void ScriptBackend::WritePlain(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), output_);
  CheckOutput();
}

void ScriptBackend::RowFinished(const ScreenModel& screen, int row) {
  std::string line = Cp437ToUtf8(screen.RowText(row));
  line += '\n';
  WritePlain(line);
}

void ScriptBackend::Bell() {
  std::fputc('\a', output_);
  std::fflush(output_);
  CheckOutput();
}

void ScriptBackend::Present(const ScreenModel&) {
  std::fflush(output_);
  CheckOutput();
}

int ScriptBackend::NextKey() {
  while (!decoder_.HasKey()) {
    if (!ReadMore(true)) throw ProgramEnd{0, true};
  }
  return decoder_.Next();
}

bool ScriptBackend::KeyWaiting() {
  if (!decoder_.HasKey()) ReadMore(false);
  return decoder_.HasKey();
}

void ScriptBackend::Finish(const ScreenModel&) { std::fflush(output_); }

void ScriptBackend::CheckOutput() {
  if (!std::ferror(output_) || output_failed_) return;
  output_failed_ = true;  // the end of the program writes no more to it
  int error = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "VORANTIK: cannot write the screen to standard output: %s\n",
               std::strerror(error));
  throw ProgramEnd{error, false};
}

bool ScriptBackend::ReadMore(bool wait) {
  if (input_ended_) return false;
  pollfd ready{input_fd_, POLLIN, 0};
  for (;;) {
    ThrowIfTerminationRequested();
    int polled = poll(&ready, 1, wait ? -1 : 0);
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) return true;
    break;
  }
  char buffer[512];
  ssize_t got;
  do {
    ThrowIfTerminationRequested();
    got = read(input_fd_, buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    input_ended_ = true;
    decoder_.FeedEnd();
    return decoder_.HasKey();
  }
  decoder_.Feed(std::string_view(buffer, static_cast<size_t>(got)));
  return true;
}

}  // namespace vorantik
