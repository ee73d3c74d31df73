/*
 * Checks the rules for DOS file names, sizes, taken names and printer readiness against real files
 * in a temporary directory. Most tests build a TestProgram and compare both the result and what
 * reached its transcript, since a rule may be broken silently or with a message. The printer tests
 * need no hardware: a named pipe takes the place of the device, and whether it has a reader and
 * free room decides the answer.
 */
#include "system/file_rules.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_platform.h"

namespace vorantik {
namespace {

// Rows that break two rules fix the order of the checks: "my file.text" reports the blank before
// the long extension, and "abcdefghijk.text" reports the extension before the long name. The
// limits of 8 and 3 characters apply after the last backslash, so a long directory passes.
TEST(FileRules, CheckFileNameReportsTheFirstRuleBroken) {
  struct {
    const char* name;
    const char* message;  // empty: the name is valid and nothing is written
  } cases[] = {
      {"abcdefgh", ""},
      {"abcdefghi", "FILENAME abcdefghi TOO LONG"},
      {"abcdefgh.txt", ""},
      {"abcdefghi.txt", "FILENAME abcdefghi.txt TOO LONG"},
      {"x.text", "EXTENSION MUST NOT EXCEED THREE CHARACTERS"},
      {"abcdefghijk.text", "EXTENSION MUST NOT EXCEED THREE CHARACTERS"},
      {".profile", "EXTENSION MUST NOT EXCEED THREE CHARACTERS"},
      {"abc.", ""},
      {"a.b.c", ""},
      {"", "NO FILENAME"},
      {"c:", "NO FILENAME"},
      {"c:\\data\\", "NO FILENAME"},
      {"c:\\bad dir\\", "NO FILENAME"},
      {"c:\\averyverylongdirectory\\a.txt", ""},
      {"my file.txt", "CHARACTER   NOT ALLOWED IN FILENAME my file.txt"},
      {"my file.text", "CHARACTER   NOT ALLOWED IN FILENAME my file.text"},
      {"a/b", "CHARACTER / NOT ALLOWED IN FILENAME a/b"},
      {"a+b", "CHARACTER + NOT ALLOWED IN FILENAME a+b"},
      {"a;b", "CHARACTER ; NOT ALLOWED IN FILENAME a;b"},
      {"a\"b", "CHARACTER \" NOT ALLOWED IN FILENAME a\"b"},
      {"a\x7F", "CHARACTER \x7F NOT ALLOWED IN FILENAME a\x7F"},
      {"a\xFF", "CHARACTER \xFF NOT ALLOWED IN FILENAME a\xFF"},
      {"!#$%&'()", ""},
      {"-@_`{}~.a1", ""},
      {"\x84\x94\x86.\x8E\x99", ""},  // äöå.ÄÖ
      {".", "FILENAME . ILLEGAL"},
      {"..", "FILENAME .. ILLEGAL"},
      {"..\\data.txt", ""},
      {"CLOCK$", "FILENAME CLOCK$ ILLEGAL"},
      {"Clock$", "FILENAME Clock$ ILLEGAL"},
      {"clock$", "FILENAME clock$ ILLEGAL"},
      {"c:\\clock$", ""},
  };
  TestProgram program;
  for (const auto& c : cases) {
    // One program serves all the rows, so a message from an earlier row would otherwise spoil the
    // comparison below.
    program.keys.ForgetOutput();
    const bool valid = CheckFileName(program.console, c.name);
    EXPECT_EQ(valid, *c.message == '\0') << c.name;
    const std::string expected = *c.message == '\0' ? "" : std::string(c.message) + "\n";
    EXPECT_EQ(program.keys.TranscriptText(), expected) << c.name;
    EXPECT_EQ(program.keys.beeps(), 0) << c.name;
  }
}

TEST(FileRules, SizeOfAFile) {
  TestProgram program;
  program.directory.WriteFile("empty.txt", "");
  program.directory.WriteFile("Five.Txt", "12345");
  const DosFileSystem& files = program.files;
  EXPECT_EQ(FileSizeOf(files, "empty.txt"), 0);
  // The file was written as Five.Txt, so the lookup must not depend on case.
  EXPECT_EQ(FileSizeOf(files, program.directory.DosName("five.txt")), 5);
  // A missing file gives -1, which keeps it apart from an empty file and from the device nul, both
  // 0.
  EXPECT_EQ(FileSizeOf(files, "missing.txt"), -1);
  EXPECT_EQ(FileSizeOf(files, "nul"), 0);
}

TEST(FileRules, NameIsTakenByAnythingButADirectoryOrADevice) {
  TestProgram program;
  program.directory.WriteFile("data.txt", "1");
  mkdir(program.directory.HostPath("folder").c_str(), 0777);
  mkfifo(program.directory.HostPath("pipe").c_str(), 0666);
  // The rule takes the DOS name as well as the host path, because a device such as nul is known by
  // its name.
  const auto taken = [&](std::string_view name) {
    return NameIsTaken(name, program.files.HostPath(name));
  };
  EXPECT_TRUE(taken("DATA.TXT"));
  EXPECT_TRUE(taken("pipe"));
  EXPECT_FALSE(taken("folder"));
  EXPECT_FALSE(taken("new.txt"));
  EXPECT_FALSE(taken("nul"));
  // A data.txt exists, but not on drive d:, so the drive letter has to count.
  EXPECT_FALSE(taken("d:\\data.txt"));
}

TEST(FileRules, PrinterReadyOfAnotherNameIsTrueWithoutOutput) {
  TestProgram program;
  // Even lpt5 passes as an ordinary name here, while Lpt4 in the next test is treated as a
  // printer.
  for (const char* name : {"out.txt", "con", "nul", "com1", "lpt5"}) {
    EXPECT_TRUE(PrinterReady(program.files, name)) << name;
  }
  EXPECT_EQ(program.keys.TranscriptText(), "");
  EXPECT_EQ(access(program.directory.HostPath("out.txt").c_str(), F_OK), -1);  // not created
}

TEST(FileRules, PrinterWithoutItsDeviceIsNotReady) {
  struct stat info;
  // The ports are numbered from zero on the host, so Lpt4 belongs to /dev/lp3. The test means
  // something only where that device is absent.
  if (stat("/dev/lp3", &info) == 0) GTEST_SKIP() << "this machine has a fourth printer port";
  TestProgram program;
  EXPECT_FALSE(PrinterReady(program.files, "Lpt4"));
  EXPECT_NE(stat("/dev/lp3", &info), 0);  // the probe creates nothing
}

// A named pipe stands for the printer device: its reader is the printer.
class PrinterProbe : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mkfifo(device_.c_str(), 0666), 0); }
  void TearDown() override {
    if (printer_ >= 0) close(printer_);
  }
  // O_NONBLOCK lets the reading end open at once. A plain open would wait for a writer, and none
  // exists yet.
  void ConnectPrinter() { printer_ = open(device_.c_str(), O_RDONLY | O_NONBLOCK); }
  std::string Received() {
    char buffer[100];
    const ssize_t got = read(printer_, buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : "";
  }

  // Must be declared before device_, whose initializer uses it.
  TemporaryDirectory directory_;
  const std::string device_ = directory_.HostPath("lp");
  // Stays -1 until ConnectPrinter runs, and TearDown then has nothing to close.
  int printer_ = -1;
};

TEST_F(PrinterProbe, AReadyPrinterReceivesFiveBlankLinesWithoutLineFeeds) {
  ConnectPrinter();
  EXPECT_TRUE(DeviceAcceptsPrinterProbe(device_));
  // Five times four blanks and a carriage return make 25 bytes, well within the 100 that Received
  // reads.
  EXPECT_EQ(Received(), "    \r    \r    \r    \r    \r");
}

TEST_F(PrinterProbe, AnAbsentOrSwitchedOffPrinterIsNotReady) {
  EXPECT_FALSE(DeviceAcceptsPrinterProbe(device_));  // nobody reads the device
  const std::string missing = directory_.HostPath("lp9");
  EXPECT_FALSE(DeviceAcceptsPrinterProbe(missing));
  struct stat info;
  EXPECT_NE(stat(missing.c_str(), &info), 0);  // the probe creates nothing
}

TEST_F(PrinterProbe, AStuckPrinterIsNotReadyAndDoesNotHoldTheProgram) {
  ConnectPrinter();
  // A small pipe fills quickly; the loop below works with other capacities too.
  fcntl(printer_, F_SETPIPE_SZ, 4096);
  const int filler = open(device_.c_str(), O_WRONLY | O_NONBLOCK);
  const std::string block(4096, 'x');
  // The writer does not block, so once the pipe is full write returns -1 and the loop ends.
  while (write(filler, block.data(), block.size()) > 0) {
  }
  // The bytes stay in the pipe because printer_ still holds it open, so the probe meets a reader
  // but no room.
  close(filler);
  EXPECT_FALSE(DeviceAcceptsPrinterProbe(device_));
}

}  // namespace
}  // namespace vorantik
