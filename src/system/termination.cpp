#include "system/termination.h"

#include <signal.h>

#include "system/program_end.h"

namespace vorantik {
namespace {

volatile sig_atomic_t g_signal_received = 0;

void RecordSignal(int signal_number) { g_signal_received = signal_number; }

}  // namespace

void InstallTerminationHandlers() {
  struct sigaction action {};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // Ctrl-C in the shell that runs a script (the terminal back end reads Ctrl-C as a
  // key); left ignored where the shell started the program ignoring it.
  struct sigaction interrupt {};
  sigaction(SIGINT, nullptr, &interrupt);
  if (interrupt.sa_handler != SIG_IGN) sigaction(SIGINT, &action, nullptr);
  // A report file that reaches the file-size limit then fails its write like a full
  // disk, and a transcript whose reader has gone fails like any output error, instead
  // of the signal killing the program before the report file is flushed.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}

void ThrowIfTerminationRequested() {
  if (g_signal_received != 0) throw ProgramEnd{128 + g_signal_received, false};
}

}  // namespace vorantik
