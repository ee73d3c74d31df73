// The directory search and drive space of the DOS-style file system. Names are shown
// as they stand on disk (in CP437), not upper-cased: the host's names keep their case,
// and the file-name questions find them in any case anyway.
#ifndef VORANTIK_SYSTEM_DOS_DIRECTORY_H_
#define VORANTIK_SYSTEM_DOS_DIRECTORY_H_

#include <string>
#include <string_view>
#include <vector>

#include "system/dos_files.h"

namespace vorantik {

struct DirectoryEntry {
  std::string name;  // CP437; a character that code page 437 lacks shows as "?"
  bool directory = false;
  bool hidden = false;     // the name begins with "."
  bool read_only = false;  // the owner may not write it
};

// True when the name matches the DOS mask without regard to letter case. Mask and name
// are split at their last dot into a name part and an extension (empty without a dot),
// and each part is matched on its own: "*" matches the rest of the part, "?" one
// character or nothing at the end of the part. So "*.*" matches every name, "*" only
// the names without an extension, "A?.TXT" both a.txt and ab.txt, and "*B.TXT" every
// name with the extension .txt.
bool MatchesMask(std::string_view mask, std::string_view name);

// The entries of the DOS directory (a path such as C:\DATA\) whose names match the
// mask, sorted by name; "." and ".." are not entries. Empty when the directory does
// not exist or cannot be read.
std::vector<DirectoryEntry> SearchDirectory(const DosFileSystem& files,
                                            std::string_view directory, std::string_view mask);

struct DriveSpace {
  long long free_bytes = -1;
  long long total_bytes = -1;
};

// Free and total bytes of the host file system that holds the DOS directory (or its
// nearest existing parent); -1 for both on a drive other than C: or when unknown.
DriveSpace DriveSpaceOf(const DosFileSystem& files, std::string_view directory);

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_DOS_DIRECTORY_H_
