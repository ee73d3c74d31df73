// A temporary directory that lives as long as the fuzzing process.
#ifndef VORANTIK_FUZZ_FUZZ_DIRECTORY_H_
#define VORANTIK_FUZZ_FUZZ_DIRECTORY_H_

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vorantik {

// The host path of a directory under /tmp, made on first use and removed at exit. Its
// name is in lower case, as the program writes full paths, so that the program finds it
// at once instead of searching /tmp for another spelling.
inline const std::string& FuzzDirectory() {
  struct Directory {
    Directory() {
      for (int attempt = 0;; ++attempt) {
        path = "/tmp/vorantik-fuzz-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        if (mkdir(path.c_str(), 0700) == 0) return;
        if (errno != EEXIST) std::abort();
      }
    }
    ~Directory() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::string path;
  };
  static const Directory directory;
  return directory.path;
}

}  // namespace vorantik

#endif  // VORANTIK_FUZZ_FUZZ_DIRECTORY_H_
