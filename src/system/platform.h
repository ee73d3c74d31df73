// Everything the program reaches of the machine: console, file system, clock, memory.
#ifndef VORANTIK_SYSTEM_PLATFORM_H_
#define VORANTIK_SYSTEM_PLATFORM_H_

#include "system/console.h"
#include "system/dos_files.h"
#include "system/host.h"

namespace vorantik {

struct Platform {
  Console& console;
  DosFileSystem& files;
  const Clock& clock;
  const MemoryGauge& memory;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_PLATFORM_H_
