// Test fixtures: a temporary directory, and a whole program state on the test console.
#ifndef VORANTIK_TESTS_SUPPORT_TEST_PLATFORM_H_
#define VORANTIK_TESTS_SUPPORT_TEST_PLATFORM_H_

#include <string>

#include "data/program_state.h"
#include "system/test_console.h"

namespace vorantik {

// A fresh directory under /tmp, removed with everything in it at the end of the test.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& path() const { return path_; }
  // Host path of a file in the directory.
  std::string HostPath(const std::string& name) const { return path_ + "/" + name; }
  // The DOS-style name of a file in the directory (c:\tmp\...\name), lower case.
  std::string DosName(const std::string& name) const;
  void WriteFile(const std::string& name, const std::string& content) const;
  std::string ReadFile(const std::string& name) const;

 private:
  std::string path_;
};

// The program's records on the test console, in text mode with the dialogue window of
// rows 4 to 24, the working storage allocated and the temporary directory as the
// working directory. Queue keys with keys.Type() / keys.Press().
struct TestProgram {
  TestProgram();

  // The text of a row of the dialogue window (1 = screen row 4), trailing blanks removed.
  std::string WindowRow(int row) const;

  TestConsole keys;
  Console console{keys};
  TemporaryDirectory directory;
  DosFileSystem files{directory.path()};
  SettableClock clock;
  SettableMemory memory{1 << 20};
  ProgramState state{Platform{console, files, clock, memory}};
};

}  // namespace vorantik

#endif  // VORANTIK_TESTS_SUPPORT_TEST_PLATFORM_H_
