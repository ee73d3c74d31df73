/*
 * Reads key bytes from a descriptor into a decoder and passes finished screen rows to a
 * transcript. NextKey blocks until the decoder holds a key, KeyWaiting only looks, and both fill
 * the decoder through ReadMore.
 */
#include "system/script_backend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "system/program_end.h"
#include "system/termination.h"

namespace vorantik {
namespace {

constexpr char kCannotRead[] = "cannot read the keys from standard input";

}  // namespace

ScriptBackend::ScriptBackend(int input_fd, std::FILE* output)
    : input_fd_(input_fd), transcript_(output) {}

void ScriptBackend::RowFinished(const ScreenModel& screen, int row) {
  transcript_.WriteRow(screen, row);
}

int ScriptBackend::NextKey() {
  while (!decoder_.HasKey()) {
    // ReadMore can return true without completing a key, for instance after a lone ESC byte, so
    // the loop asks the decoder again.
    if (!ReadMore(true)) throw ProgramEnd{0, true};
  }
  return decoder_.Next();
}

bool ScriptBackend::KeyWaiting() {
  if (!decoder_.HasKey()) ReadMore(false);
  return decoder_.HasKey();
}

bool ScriptBackend::ReadMore(bool wait) {
  if (input_ended_) return false;
  if (!InputReady(wait)) return true;
  char buffer[512];
  ssize_t got;
  do {
    ThrowIfTerminationRequested();
    got = read(input_fd_, buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  if (got < 0) EndWithConsoleError(kCannotRead, errno);
  if (got == 0) {
    input_ended_ = true;
    decoder_.FeedEnd();
    // FeedEnd can still turn a pending ESC into a key; later calls stop at input_ended_.
    return decoder_.HasKey();
  }
  decoder_.Feed(std::string_view(buffer, static_cast<size_t>(got)));
  return true;
}

bool ScriptBackend::InputReady(bool wait) {
  pollfd input{input_fd_, POLLIN, 0};
  for (;;) {
    ThrowIfTerminationRequested();
    int polled = poll(&input, 1, wait ? -1 : 0);
    if (polled >= 0) return polled > 0;
    if (errno != EINTR) EndWithConsoleError(kCannotRead, errno);
  }
}

}  // namespace vorantik
