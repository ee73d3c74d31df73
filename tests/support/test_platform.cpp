/*
 * Gives tests a disposable directory on the host and a program state that is ready to use, with
 * its window set up, its storage allocated and the output of that setup forgotten.
 */
#include "support/test_platform.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "system/text.h"

namespace vorantik {

TemporaryDirectory::TemporaryDirectory() {
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/vt-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // The overload with an error code reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::DosName(const std::string& name) const {
  std::string dos = "c:" + path_ + "/" + name;
  for (char& c : dos) {
    if (c == '/') c = '\\';
  }
  return LowerCaseAscii(dos);
}

void TemporaryDirectory::WriteFile(const std::string& name, const std::string& content) const {
  // The temporary stream closes at the end of the statement, so the content is on file when the
  // call returns.
  std::ofstream(HostPath(name), std::ios::binary) << content;
}

std::string TemporaryDirectory::ReadFile(const std::string& name) const {
  std::ifstream in(HostPath(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

TestProgram::TestProgram() {
  console.StartTextMode();
  console.SetTextColour(14);
  console.SetBackground(0);
  console.SetWindow(4, 24);
  console.ClearWindow();
  AllocateWorkingStorage(console, memory, state.storage);
  console.ClearWindow();
  keys.ForgetOutput();  // tests see only what they cause
}

std::string TestProgram::WindowRow(int row) const { return console.screen().RowText(row + 3); }

}  // namespace vorantik
