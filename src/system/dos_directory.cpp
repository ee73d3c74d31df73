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

constexpr std::string_view kAnyExtension = ".*";

// Plain wildcard matching of already lower-cased texts.
bool WildcardMatches(std::string_view mask, std::string_view name) {
  size_t m = 0;
  size_t n = 0;
  size_t star = std::string_view::npos;
  size_t star_resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      star = m++;
      star_resume = n;
    } else if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++m;
      ++n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++star_resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::string JoinHostPath(const std::string& directory, const char* name) {
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

DirectoryEntry DescribeEntry(const std::string& host_path, const char* disk_name) {
  DirectoryEntry entry;
  entry.name = Cp437FromUtf8(disk_name);
  entry.hidden = disk_name[0] == '.';
  struct stat info;
  if (stat(host_path.c_str(), &info) == 0 || lstat(host_path.c_str(), &info) == 0) {
    entry.directory = S_ISDIR(info.st_mode);
    entry.read_only = IsReadOnlyMode(info.st_mode);
  }
  return entry;
}

bool IsDirectoryItself(const char* name) {
  return std::string_view(name) == "." || std::string_view(name) == "..";
}

std::string ParentHostPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

bool MatchesMask(std::string_view mask, std::string_view name) {
  const std::string lower_mask = LowerCaseAscii(mask);
  const std::string lower_name = LowerCaseAscii(name);
  if (WildcardMatches(lower_mask, lower_name)) return true;
  const size_t stem = lower_mask.size() - std::min(lower_mask.size(), kAnyExtension.size());
  return std::string_view(lower_mask).substr(stem) == kAnyExtension &&
         WildcardMatches(std::string_view(lower_mask).substr(0, stem), lower_name);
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
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return entries;
}

DriveSpace DriveSpaceOf(const DosFileSystem& files, std::string_view directory) {
  std::optional<std::string> host = files.HostPath(directory);
  if (!host) return {};
  struct statvfs info;
  while (statvfs(host->c_str(), &info) != 0) {
    if (*host == "/") return {};
    host = ParentHostPath(*host);
  }
  const long long block = static_cast<long long>(info.f_frsize);
  return DriveSpace{static_cast<long long>(info.f_bavail) * block,
                    static_cast<long long>(info.f_blocks) * block};
}

}  // namespace vorantik
