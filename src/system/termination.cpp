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
}

void ThrowIfTerminationRequested() {
  if (g_signal_received != 0) throw ProgramEnd{128 + g_signal_received, false};
}

}  // namespace vorantik
