/*
 * Lists directories by DOS-style masks and measures drive space on the host file system. Both
 * searches first have DosFileSystem turn the DOS directory into a host path, and give an empty
 * result when there is none. Names are converted to CP437 before they are matched, while the host
 * calls use the names as they are on disk.
 */
#include "system/dos_directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <optional>

#include "system/cp437.h"
#include "system/text.h"

namespace vorantik {
namespace {

// A name or mask split at its last dot; without a dot the extension is empty.
struct NameAndExtension {
  std::string_view name;
  std::string_view extension;
};

// "a.b.txt" splits into "a.b" and "txt"; ".profile" has an empty name and the extension "profile".
NameAndExtension SplitAtLastDot(std::string_view text) {
  const size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

// One part of a mask against the same part of a name, both lower case: "*" matches the
// rest of the part, "?" one character or, once the part is used up, nothing.
bool PartMatches(std::string_view pattern, std::string_view part) {
  size_t taken = 0;
  for (const char wanted : pattern) {
    if (wanted == '*') return true;
    const bool part_left = taken < part.size();
    if (wanted == '?') {
      // "a?" therefore matches "a" and "ab", but not "abc", whose last character is left over at
      // the end.
      if (part_left) ++taken;
      continue;
    }
    if (!part_left || wanted != part[taken]) return false;
    ++taken;
  }
  return taken == part.size();
}

std::string JoinHostPath(const std::string& directory, const char* name) {
  // The directory must not be empty, since back() needs a last character.
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

DirectoryEntry DescribeEntry(const std::string& host_path, const char* disk_name) {
  DirectoryEntry entry;
  entry.name = Cp437FromUtf8(disk_name);
  entry.hidden = disk_name[0] == '.';
  struct stat info;
  // stat follows a symbolic link to its target; lstat describes the link itself when the target
  // cannot be reached. If both fail, the entry keeps its default flags.
  if (stat(host_path.c_str(), &info) == 0 || lstat(host_path.c_str(), &info) == 0) {
    entry.directory = S_ISDIR(info.st_mode);
    entry.read_only = IsReadOnlyMode(info.st_mode);
  }
  return entry;
}

bool IsDirectoryItself(const char* name) {
  return std::string_view(name) == "." || std::string_view(name) == "..";
}

// "/a/b" gives "/a", and "/a" gives "/"; a path without a slash also gives "/", so repeated calls
// end there.
std::string ParentHostPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

bool MatchesMask(std::string_view mask, std::string_view name) {
  const std::string lower_mask = LowerCaseAscii(mask);
  const std::string lower_name = LowerCaseAscii(name);
  const NameAndExtension pattern = SplitAtLastDot(lower_mask);
  const NameAndExtension parts = SplitAtLastDot(lower_name);
  // "*.*" matches "README" too, as "*" accepts an empty extension; "*" alone has an empty
  // extension and so rejects "a.txt".
  return PartMatches(pattern.name, parts.name) && PartMatches(pattern.extension, parts.extension);
}

std::vector<DirectoryEntry> SearchDirectory(const DosFileSystem& files, std::string_view directory,
                                            std::string_view mask) {
  std::vector<DirectoryEntry> entries;
  const std::optional<std::string> host = files.HostPath(directory);
  if (!host) return entries;
  DIR* listing = opendir(host->c_str());
  if (listing == nullptr) return entries;
  while (const dirent* found = readdir(listing)) {
    if (IsDirectoryItself(found->d_name)) continue;
    if (!MatchesMask(mask, Cp437FromUtf8(found->d_name))) continue;
    entries.push_back(DescribeEntry(JoinHostPath(*host, found->d_name), found->d_name));
  }
  closedir(listing);
  // readdir promises no order. The sort compares CP437 bytes, so capital ASCII letters come before
  // small ones.
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return entries;
}

DriveSpace DriveSpaceOf(const DosFileSystem& files, std::string_view directory) {
  std::optional<std::string> host = files.HostPath(directory);
  if (!host) return {};
  struct statvfs info;
  // A directory that cannot be queried, such as one that does not exist, is measured by its
  // nearest ancestor that can; a failure at "/" ends the climb with an empty result.
  while (statvfs(host->c_str(), &info) != 0) {
    if (*host == "/") return {};
    host = ParentHostPath(*host);
  }
  // Both counts are in units of f_frsize, widened here before multiplying; f_bavail counts the
  // blocks open to unprivileged users.
  const long long block = static_cast<long long>(info.f_frsize);
  return DriveSpace{static_cast<long long>(info.f_bavail) * block,
                    static_cast<long long>(info.f_blocks) * block};
}

}  // namespace vorantik
