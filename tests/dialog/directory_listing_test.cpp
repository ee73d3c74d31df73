/*
 * Runs ListDirectory on a temporary directory with typed keys and compares the transcript line by
 * line, then checks how a mask is split into directory and pattern. The listing asks for masks
 * until it is given 0, so each key string ends with 0 and a return. A listing writes the expanded
 * mask, the entries in rows and a line of counts, and then explains and asks again. The tests find
 * these lines by fixed indexes, so one line more or less shifts the rest.
 */
#include "dialog/directory_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "support/test_platform.h"
#include "system/keys.h"

namespace vorantik {
namespace {

const char kExplanation[] = "Enter a directory mask, e.g. *.* (Enter 0 to exit directory)";
// The sizes of the disk are not set by the tests, so the end of the count line is matched as a
// pattern with any digits.
const char kCountLineEnd[] = R"(, \d+ bytes free of \d+ on C:)";

class DirectoryListingTest : public ::testing::Test {
 protected:
  // Lists with the settings of the input-file question; keys must end the listing.
  void List(const std::string& keys) {
    // Adds to keys queued earlier, so a test can put special keys in front of these.
    program_.keys.Type(keys);
    ListDirectory(program_.console, program_.files, settings_);
    // Keys left over would mean that the listing ended before the 0 meant for it.
    EXPECT_EQ(program_.keys.keys_left(), 0u);
  }
  std::vector<std::string> Lines() const { return program_.keys.transcript(); }
  // The DOS form of the working directory, as the listing expands a mask.
  std::string WorkingDirectory() const { return program_.files.FullPath(""); }

  TestProgram program_;
  // The two colour pairs are those of the explanation and of its highlighted key hint. The last
  // field holds the mask to recall, which the listing itself changes.
  DirectoryListingSettings settings_{80, {14, 0}, {0, 2}, 79, ""};
};

TEST_F(DirectoryListingTest, ZeroEndsAtOnceAndTheKeyHintIsHighlighted) {
  List("0\r");
  EXPECT_EQ(Lines(), (std::vector<std::string>{kExplanation, "? 0"}));
  const ScreenModel& screen = program_.console.screen();
  const int row = 4;                                              // the first row of the window
  // 33 characters stand before the parenthesis, so it falls in column 34. The highlight covers the
  // eight columns after it, including the blank behind the 0.
  EXPECT_EQ(screen.At(34, row).attribute, MakeAttribute(14, 0));  // "("
  for (int column = 35; column <= 42; ++column) {                 // "Enter 0 "
    EXPECT_EQ(screen.At(column, row).attribute, MakeAttribute(0, 2)) << column;
  }
  EXPECT_EQ(screen.At(43, row).attribute, MakeAttribute(14, 0));  // "to exit directory)"
  // The 0 that ends the listing is not kept as a mask.
  EXPECT_EQ(settings_.mask_recall, "");
}

TEST_F(DirectoryListingTest, EntriesShowTheirMarksInFieldsOfFifteen) {
  const TemporaryDirectory& directory = program_.directory;
  directory.WriteFile(".secret", "");
  // Without write permission the entry gets the mark r, besides the h for its leading dot.
  chmod(directory.HostPath(".secret").c_str(), 0444);
  mkdir(directory.HostPath(".hidden").c_str(), 0777);
  mkdir(directory.HostPath("sub").c_str(), 0777);
  directory.WriteFile("a.txt", "");
  directory.WriteFile("ro.dat", "");
  chmod(directory.HostPath("ro.dat").c_str(), 0444);
  directory.WriteFile("z.txt", "");
  directory.WriteFile("zz.txt", "");
  List("*.*\r0\r");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "? *.*");
  EXPECT_EQ(lines[2], "Directory using mask " + WorkingDirectory() + "*.*");
  // The marks follow the name directly: d for a directory, h for hidden, r for read-only. Five
  // fields of 15 fill a row, so the sixth entry starts the next one. Directories are sorted among
  // the files.
  EXPECT_EQ(lines[3], ".hiddendh      .secrethr      a.txt          ro.datr        subd");
  EXPECT_EQ(lines[4], "z.txt          zz.txt");
  EXPECT_TRUE(std::regex_match(
      lines[5], std::regex(std::string("   5 files, 2 directories") + kCountLineEnd)))
      << lines[5];
  EXPECT_EQ(lines[6], kExplanation);
}

// A name longer than a field takes as many fields as it needs, with a blank after it.
TEST_F(DirectoryListingTest, LongNamesTakeWholeFieldsAndStayApart) {
  const TemporaryDirectory& directory = program_.directory;
  directory.WriteFile("a_twenty_characters1", "");
  directory.WriteFile("a_twenty_characters2", "");
  mkdir(directory.HostPath("b_fourteen_chr").c_str(), 0777);  // 15 with its mark
  directory.WriteFile("c.txt", "");
  directory.WriteFile("d" + std::string(79, 'x'), "");
  directory.WriteFile("e.txt", "");
  List("\r0\r");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 10u);
  // A name of 20 characters takes two fields, 30 columns, so the second starts at column 31. The
  // next entry is 15 characters with its mark and needs a second field for its blank; after 60
  // columns only one of the five fields is left, so it moves to a new row.
  EXPECT_EQ(lines[3], "a_twenty_characters1          a_twenty_characters2");
  EXPECT_EQ(lines[4], "b_fourteen_chrd               c.txt");
  EXPECT_EQ(lines[5], "d" + std::string(79, 'x'));  // a whole screen row, no empty one after it
  EXPECT_EQ(lines[6], "e.txt");
  EXPECT_TRUE(std::regex_match(
      lines[7], std::regex(std::string("   5 files, 1 directories") + kCountLineEnd)))
      << lines[7];
}

TEST_F(DirectoryListingTest, PausesAfterEveryEightyEntries) {
  struct {
    int entries;
    const char* keys;  // the mask, the pause's line if any, and 0
    bool pauses;
  } cases[] = {{79, "\r0\r", false}, {80, "\r\r0\r", true}};
  // Each case has a directory of its own, as the files of the first would otherwise be counted in
  // the second.
  for (const auto& c : cases) {
    TestProgram program;
    for (int i = 0; i < c.entries; ++i)
      program.directory.WriteFile("f" + std::to_string(100 + i), "");
    program.keys.Type(c.keys);
    ListDirectory(program.console, program.files, settings_);
    const std::vector<std::string>& lines = program.keys.transcript();
    // explanation, "? ", mask line, 16 lines of entries, then the pause or the count line
    ASSERT_GE(lines.size(), 20u) << c.entries;
    // Eighty entries fill 16 rows of five, the last of them 4 * 15 + 4 = 64 characters long; with
    // 79 the last row has four entries, 3 * 15 + 4 = 49.
    EXPECT_EQ(lines[18].size(), c.entries == 80 ? 64u : 49u) << c.entries;  // 5 or 4 entries
    EXPECT_EQ(lines[19] == "Return to continue", c.pauses) << c.entries;
    // The pause comes even when the eightieth entry is the last one, and it moves the count line
    // down by one.
    const std::string& count_line = lines[c.pauses ? 20 : 19];
    const std::string count = "  " + std::to_string(c.entries) + " files, 0 directories";
    EXPECT_TRUE(std::regex_match(count_line, std::regex(count + kCountLineEnd))) << count_line;
  }
}

TEST_F(DirectoryListingTest, MasksAreCleanedExpandedAndRecalled) {
  program_.directory.WriteFile("data.txt", "");
  program_.directory.WriteFile("other.dat", "");
  program_.keys.Type("  *.txt \r");
  // Queued behind the first mask, the cursor key is read at the second question and brings that
  // mask back; the return typed by List then accepts it.
  program_.keys.Press(key::Extended(key::kUp));
  List("\r0\r");
  const std::vector<std::string> lines = Lines();
  const std::string mask_line = "Directory using mask " + WorkingDirectory() + "*.TXT";
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[2], mask_line);
  EXPECT_EQ(lines[3], "data.txt");
  EXPECT_EQ(lines[6], "?   *.txt");  // recalled as typed
  EXPECT_EQ(lines[7], mask_line);
  EXPECT_EQ(lines[8], "data.txt");
  // The recalled mask keeps its blanks and its case, though the listing uses it trimmed and in
  // upper case.
  EXPECT_EQ(settings_.mask_recall, "  *.txt ");
}

TEST_F(DirectoryListingTest, AnotherDriveFindsNothingAndHasNoSpace) {
  List("d:\\*.*\r0\r");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "Directory using mask D:\\*.*");
  // For a drive without space the count line ends here, with no free bytes after it.
  EXPECT_EQ(lines[3], "   0 files, 0 directories");
}

TEST_F(DirectoryListingTest, CtrlCAtTheMaskCanBeCancelled) {
  program_.keys.Type("\x03");
  program_.keys.Press(key::kEsc);
  List("0\r");
  const std::string text = program_.keys.TranscriptText();
  EXPECT_NE(text.find("You requested program abort"), std::string::npos);
  EXPECT_EQ(text.find(kExplanation), text.rfind(kExplanation));  // written once
  EXPECT_EQ(Lines().back(), "? 0");
}

TEST(DirectoryMaskSplit, DirectoryAndPattern) {
  DosFileSystem files("/home/ann");
  struct {
    const char* mask;
    const char* directory;
    const char* pattern;
  } cases[] = {
      {"", "C:\\home\\ann\\", "*.*"},       {"*.TXT", "C:\\home\\ann\\", "*.TXT"},
      {"C:\\DATA", "C:\\", "DATA"},         {"C:\\DATA\\", "C:\\DATA\\", "*.*"},
      {"..\\*.DAT", "C:\\home\\", "*.DAT"}, {"D:", "D:\\", "*.*"},
  };
  for (const auto& c : cases) {
    const DirectoryMask split = SplitDirectoryMask(files, c.mask);
    EXPECT_EQ(split.directory, c.directory) << c.mask;
    EXPECT_EQ(split.pattern, c.pattern) << c.mask;
  }
}

}  // namespace
}  // namespace vorantik
