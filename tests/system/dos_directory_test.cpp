#include "system/dos_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_platform.h"

namespace vorantik {
namespace {

TEST(DosDirectory, MasksMatchAsOnDosWithoutRegardToCase) {
  struct {
    const char* mask;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "data.txt", true},
      {"*.*", "README", true},
      {"*.*", ".profile", true},
      {"*.TXT", "Data.Txt", true},
      {"*.TXT", "data.dat", false},
      {"*.TXT", "a.b.txt", true},
      {"DATA", "data", true},
      {"DATA", "data.txt", false},
      {"D?TA.*", "dota", true},
      {"D?TA.*", "dta", false},
      {"A*.*", "abc", true},
      {"??", "ab", true},
      {"?", "ab", false},
      {"*A*", "banana", true},
      {"*X*", "banana", false},
      {"", "x", false},
      {"*", "anything.at.all", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesMask(c.mask, c.name), c.matches) << c.mask << " " << c.name;
  }
}

TEST(DosDirectory, SearchGivesSortedEntriesWithTheirAttributes) {
  TemporaryDirectory directory;
  directory.WriteFile("b.txt", "");
  directory.WriteFile("A.Dat", "");
  directory.WriteFile(".secret", "");
  chmod(directory.HostPath(".secret").c_str(), 0444);
  mkdir(directory.HostPath(".hidden").c_str(), 0777);
  mkdir(directory.HostPath("sub").c_str(), 0555);
  directory.WriteFile("\xC3\xA4\xE2\x82\xAC.txt", "");  // ä and the euro sign in UTF-8
  DosFileSystem files(directory.path());

  const std::vector<DirectoryEntry> entries = SearchDirectory(files, directory.DosName(""), "*.*");
  struct {
    const char* name;
    bool directory;
    bool hidden;
    bool read_only;
  } expected[] = {
      {".hidden", true, true, false}, {".secret", false, true, true},
      {"A.Dat", false, false, false}, {"b.txt", false, false, false},
      {"sub", true, false, true},     {"\x84?.txt", false, false, false},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].name);
    EXPECT_EQ(entries[i].directory, expected[i].directory) << expected[i].name;
    EXPECT_EQ(entries[i].hidden, expected[i].hidden) << expected[i].name;
    EXPECT_EQ(entries[i].read_only, expected[i].read_only) << expected[i].name;
  }
  EXPECT_EQ(SearchDirectory(files, directory.DosName("SUB\\"), "*.*").size(), 0u);
  EXPECT_EQ(SearchDirectory(files, directory.DosName(""), "*.TXT").size(), 2u);
  EXPECT_TRUE(SearchDirectory(files, directory.DosName("missing\\"), "*.*").empty());
  EXPECT_TRUE(SearchDirectory(files, "D:\\", "*.*").empty());
}

TEST(DosDirectory, DriveSpaceOfTheHostFileSystem) {
  TemporaryDirectory directory;
  DosFileSystem files(directory.path());
  const DriveSpace space = DriveSpaceOf(files, directory.DosName(""));
  EXPECT_GT(space.total_bytes, 0);
  EXPECT_GE(space.free_bytes, 0);
  EXPECT_LE(space.free_bytes, space.total_bytes);
  EXPECT_GT(DriveSpaceOf(files, directory.DosName("no\\such\\directory\\")).total_bytes, 0);
  const DriveSpace elsewhere = DriveSpaceOf(files, "D:\\");
  EXPECT_EQ(elsewhere.free_bytes, -1);
  EXPECT_EQ(elsewhere.total_bytes, -1);
}

}  // namespace
}  // namespace vorantik
