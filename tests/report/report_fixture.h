// A test program whose reports go to the screen or to the file out.txt in its directory.
#ifndef VORANTIK_TESTS_REPORT_REPORT_FIXTURE_H_
#define VORANTIK_TESTS_REPORT_REPORT_FIXTURE_H_

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "report/report_writer.h"
#include "support/test_platform.h"

namespace vorantik {

class ReportTest : public ::testing::Test {
 protected:
  ReportTest() {
    state.driver.dateTimeText = "Wed-23-September-1992 14:05:09";
    state.driver.inputName = "c:\\data\\sales.dat";
  }

  // A writer on out.txt with the given layout.
  ReportWriter FileWriter(int margin = 0, bool formfeed = false) {
    return DeviceWriter(program.directory.HostPath("out.txt"), program.directory.DosName("out.txt"),
                        margin, formfeed);
  }

  // A writer on a host file or device, shown to the user under `name`.
  ReportWriter DeviceWriter(const std::string& host_path, const std::string& name, int margin = 0,
                            bool formfeed = false, bool unbuffered = false) {
    state.output = OutputSettings{true, name, margin, formfeed, std::nullopt};
    int error = 0;
    file = OutputFile::Create(host_path, unbuffered, &error);
    EXPECT_NE(file, nullptr) << host_path << ": error " << error;
    return ReportWriter(state, file.get());
  }

  ReportWriter ScreenWriter() {
    state.output = OutputSettings{false, "con", 0, false, std::nullopt};
    return ReportWriter(state, nullptr);
  }

  // Closes out.txt and gives its bytes.
  std::string FileText() {
    EXPECT_TRUE(file->Close());
    return program.directory.ReadFile("out.txt");
  }

  // The expected bytes of a fixture file under tests/report/fixtures.
  static std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(VORANTIK_SOURCE_DIR) + "/tests/report/fixtures/" + name,
                     std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TestProgram program;
  ProgramState& state = program.state;
  std::unique_ptr<OutputFile> file;
};

// The page header of the fixture's settings, margin 0 and no form feed.
constexpr char kPlainPageHeader[] =
    "\n\n\n\n"
    "Kelmarind for PC compatibles by Vendrakmol\n"
    "Wed-23-September-1992 14:05:09\n"
    "C:\\DATA\\SALES.DAT\n";

}  // namespace vorantik

#endif  // VORANTIK_TESTS_REPORT_REPORT_FIXTURE_H_
