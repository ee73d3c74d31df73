// The fixture of the data-input tests: the program's records on the test console and a
// data file in the test's directory, opened as the driver opens it.
#ifndef VORANTIK_TESTS_INPUT_INPUT_FIXTURE_H_
#define VORANTIK_TESTS_INPUT_INPUT_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_platform.h"
#include "system/dos_files.h"

namespace vorantik {

using Lines = std::vector<std::string>;

class InputTest : public ::testing::Test {
 protected:
  // Writes content as the data file and opens it; its name becomes the input name.
  TextFileReader* File(const std::string& content) {
    program_.directory.WriteFile(kDataFile, content);
    state_.driver.inputName = program_.directory.DosName(kDataFile);
    int error = 0;
    file_ = state_.platform.files.OpenText(state_.driver.inputName, &error);
    EXPECT_NE(file_, nullptr) << "error " << error;
    return file_.get();
  }

  // The line before every message about a faulty row of the data file.
  std::string ErrorInFile() const {
    return "ERROR IN FILE " + program_.directory.DosName(kDataFile);
  }

  // The line after the messages about a faulty row of the data file.
  static std::string AtLine(int number) { return "AT LINE " + std::to_string(number); }

  const Lines& Transcript() const { return program_.keys.transcript(); }
  int Beeps() const { return program_.keys.beeps(); }

  static constexpr char kDataFile[] = "data.txt";

  TestProgram program_;
  ProgramState& state_ = program_.state;
  std::unique_ptr<TextFileReader> file_;
};

}  // namespace vorantik

#endif  // VORANTIK_TESTS_INPUT_INPUT_FIXTURE_H_
