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
  // A report file that reaches the file-size limit then fails its write like a full
  // disk, instead of the signal killing the program.
  signal(SIGXFSZ, SIG_IGN);
}

void ThrowIfTerminationRequested() {
  if (g_signal_received != 0) throw ProgramEnd{128 + g_signal_received, false};
}

}  // namespace vorantik
