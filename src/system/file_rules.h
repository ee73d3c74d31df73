// The checks and probes applied to the file names the user types: the syntax rules
// with their messages, the printer probe, whether a name is taken, the size of a file,
// and the keyboard flush.
// None of them beeps or asks anything; the callers decide what a failure means.
#ifndef VORANTIK_SYSTEM_FILE_RULES_H_
#define VORANTIK_SYSTEM_FILE_RULES_H_

#include <string>
#include <string_view>

#include "system/console.h"
#include "system/dos_files.h"

namespace vorantik {

// True when the name passes the DOS file-name rules: a name after the last "\" or ":",
// only characters allowed in file names, an extension of at most 3 and a name of at
// most 8 characters in the last component, and not ".", ".." or CLOCK$. On failure
// one message line, for the first rule broken, has been written to the console.
bool CheckFileName(Console& console, std::string_view name);

// True unless the name is relative to a working directory that the system cannot name
// (a path longer than PATH_MAX, a directory removed); then the message saying so has
// been written. A relative name is never taken from another directory.
bool CheckWorkingDirectory(Console& console, const DosFileSystem& files, std::string_view name);

// True when the name is not a printer name, or the printer took the probe. Waits for
// a stuck printer for about a second at most.
bool PrinterReady(const DosFileSystem& files, std::string_view name);

// Writes the printer probe (five times four blanks and a carriage return) to the device
// at host_path without creating it. True when the device opened and took every byte
// within about a second.
bool DeviceAcceptsPrinterProbe(const std::string& host_path);

// True when the name is not a device name and something other than a directory exists
// at host_path, where the name was found (DosFileSystem::HostPath), readable or not, so
// that creating a file of that name would replace it.
bool NameIsTaken(std::string_view name, const std::optional<std::string>& host_path);

// Size in bytes of the file; -1 when it cannot be opened (*error then holds the system's
// error number) or has no size (a pipe; *error 0).
long long FileSizeOf(const DosFileSystem& files, std::string_view name, int* error = nullptr);

// Discards the keys typed ahead and not yet read.
void FlushKeyboard(Console& console);

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_FILE_RULES_H_
