// The reserved device names of the DOS-style file system.
#ifndef VORANTIK_SYSTEM_DEVICE_NAMES_H_
#define VORANTIK_SYSTEM_DEVICE_NAMES_H_

#include <string_view>

namespace vorantik {

// The name, lower-cased, is "con".
bool IsConsoleName(std::string_view name);

// The whole name, upper-cased (ASCII letters), is one of CON, PRN, NUL, LPT1-LPT4,
// COM1-COM4, AUX, CLOCK$. A name with a path or an extension never is.
bool IsDeviceName(std::string_view name);

// The whole name, upper-cased, is PRN or LPT1-LPT4.
bool IsPrinterName(std::string_view name);

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_DEVICE_NAMES_H_
