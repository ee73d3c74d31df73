// SIGHUP, SIGTERM and SIGINT end the program through its one ending path: the handler
// only records the signal, and the places that wait for input turn it into ProgramEnd.
#ifndef VORANTIK_SYSTEM_TERMINATION_H_
#define VORANTIK_SYSTEM_TERMINATION_H_

namespace vorantik {

// Installs the handlers (without restarting interrupted system calls), and ignores
// SIGXFSZ and SIGPIPE so that a write past the file-size limit or into a closed pipe
// fails with an error number instead of killing the program.
void InstallTerminationHandlers();

// Throws ProgramEnd (exit code 128 + the signal number) once a signal has arrived.
void ThrowIfTerminationRequested();

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TERMINATION_H_
