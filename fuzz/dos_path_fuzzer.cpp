// The DOS name mapping on arbitrary names, relative to a working directory that holds
// a few entries in mixed case. A name's full path and its host path must name the same
// components (letter case aside), and splitting a path must lose nothing.
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_directory.h"
#include "system/cp437.h"
#include "system/dos_files.h"
#include "system/text.h"

namespace {

using namespace vorantik;

// The working directory, made once per fuzzing process: Data.TXT and Sub/Inner.Dat.
const std::string& WorkingDirectory() {
  static const std::string& directory = []() -> const std::string& {
    const std::string& path = FuzzDirectory();
    std::ofstream(path + "/Data.TXT") << "x\n";
    mkdir((path + "/Sub").c_str(), 0755);
    std::ofstream(path + "/Sub/Inner.Dat") << "y\n";
    return path;
  }();
  return directory;
}

// The host path that a full DOS path on drive C: stands for, letter case aside:
// "c:\a\b\" becomes "/a/b".
std::string HostFormOf(std::string full) {
  if (full.size() > 3 && full.back() == '\\') full.pop_back();
  std::string host = Cp437ToUtf8(std::string_view(full).substr(2));
  for (char& c : host) {
    if (c == '\\') c = '/';
  }
  return host;
}

// A UTF-8 host path in lower case, the national letters included, as file names are
// matched.
std::string CaseFolded(std::string_view host) { return LowerCaseFileName(Cp437FromUtf8(host)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const DosFileSystem files(WorkingDirectory());

  const PathParts parts = SplitPath(name);
  Check(parts.directory + parts.name + parts.extension == name, "splitting loses nothing");

  const std::string full = files.FullPath(name);
  Check(full.size() >= 3 && full[1] == ':' && full[2] == '\\', "a full path has a drive");
  Check(files.FullPath(full) == full, "a full path is its own full path");

  const std::optional<std::string> host = files.HostPath(name);
  if (DosFileSystem::DevicePath(name)) return 0;
  Check(host.has_value() == (full[0] == 'c' || full[0] == 'C'), "only drive C: has host paths");
  // A component holding "/" would split in two on the host; the file-name rules
  // refuse such names before they are mapped.
  if (!host || full.find('/') != std::string::npos) return 0;
  Check(CaseFolded(*host) == CaseFolded(HostFormOf(full)),
        "the host path names the components of the full path");
  return 0;
}
