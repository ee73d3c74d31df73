// A temporary directory that lives as long as the fuzzing process.
#ifndef VORANTIK_FUZZ_FUZZ_DIRECTORY_H_
#define VORANTIK_FUZZ_FUZZ_DIRECTORY_H_

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vorantik {

// The host path of a directory under /tmp, made on first use and removed at exit.
inline const std::string& FuzzDirectory() {
  struct Directory {
    Directory() {
      char pattern[] = "/tmp/vorantik-fuzz-XXXXXX";
      if (mkdtemp(pattern) == nullptr) std::abort();
      path = pattern;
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
