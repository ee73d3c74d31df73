/*
 * Checks file masks, directory searches and drive space as a DOS program sees them. The mask cases
 * are plain string comparisons; the others work on a real temporary directory, reached through a
 * DosFileSystem by the names that DosName builds. A place that cannot be searched gives an empty
 * list, and a drive that is not there gives sizes of -1.
 */
#include "system/dos_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_platform.h"

namespace vorantik {
namespace {

// Name and extension are matched apart, split at the last dot; "*" takes the rest of its
// part, "?" one character or nothing at the end of its part.
TEST(DosDirectory, MasksMatchAsOnDosWithoutRegardToCase) {
  // A mask without a dot asks for an empty extension, so "*" refuses "a.txt". ".profile" splits
  // into an empty name and the extension "profile", which "*.*" accepts. "ARCHIVE.*" fails on
  // "archive.tar.gz" because the name part there is "archive.tar". In "*.T?T" against "x.tt" the
  // "?" uses up the second t and leaves nothing for the last T.
  struct {
    const char* mask;
    const char* name;
    bool matches;
  } cases[] = {
      {"*", "noext", true},
      {"*", "a.txt", false},
      {"*", "anything.at.all", false},
      {"*.", "noext", true},
      {"A?.TXT", "a.txt", true},
      {"A?.TXT", "ab.txt", true},
      {"A?.TXT", "abc.txt", false},
      {"A?.TXT", "xb.txt", false},
      {"*B.TXT", "a.txt", true},  // the "*" took the whole name
      {"*B.TXT", "xb.txt", true},
      {"*B.TXT", "noext", false},
      {"*X*", "banana", true},
      {"*.*", "a.txt", true},
      {"*.*", "noext", true},
      {"*.*", ".profile", true},
      {"*.*", "a.b.txt", true},
      {"??.*", "ab.txt", true},
      {"??.*", "a", true},
      {"??.*", "abc.txt", false},
      {"?A", "a", false},  // "?" is nothing only once the part is used up
      {"*.T?T", "x.txt", true},
      {"*.T?T", "x.tt", false},
      {"*.T?T", "x.t", false},
      {"*.T?T", "x.text", false},
      {"A*.*", "abc", true},
      {"A*.*", "b.txt", false},
      {"D?TA.*", "dota", true},
      {"D?TA.*", "dta", false},
      {"DATA", "data", true},
      {"DATA", "data.txt", false},
      {"*.TXT", "Data.Txt", true},
      {"*.TXT", "data.dat", false},
      {"*.GZ", "archive.tar.gz", true},  // two dots: the extension follows the last
      {"*.TAR", "archive.tar.gz", false},
      {"ARCHIVE.*", "archive.tar.gz", false},
      {"ARCHIVE.TAR.*", "archive.tar.gz", true},
      {"A_VERY_LONG_FILE_NAME.TEXT", "a_very_long_file_name.text", true},
      {"A_VERY_LONG_FILE_NAME.TEXT", "a_very_long_file_name.tex", false},
      {"A_VERY_LONG_FILE_NAME.TEX?", "a_very_long_file_name.tex", true},
      {"", "x", false},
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
  // The modes without write permission, here and for "sub", are what the search reports as
  // read_only; the leading dot is what makes an entry hidden.
  chmod(directory.HostPath(".secret").c_str(), 0444);
  mkdir(directory.HostPath(".hidden").c_str(), 0777);
  mkdir(directory.HostPath("sub").c_str(), 0555);
  directory.WriteFile("\xC3\xA4\xE2\x82\xAC.txt", "");  // ä and the euro sign in UTF-8
  DosFileSystem files(directory.path());

  const std::vector<DirectoryEntry> entries = SearchDirectory(files, directory.DosName(""), "*.*");
  // Sorted by byte value taken as unsigned: the dot comes before the letters and 0x84 after them.
  // The entries "." and ".." are not listed.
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
  // The loop indexes expected by the number of entries found, so a different size must end the
  // test first.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].name);
    EXPECT_EQ(entries[i].directory, expected[i].directory) << expected[i].name;
    EXPECT_EQ(entries[i].hidden, expected[i].hidden) << expected[i].name;
    EXPECT_EQ(entries[i].read_only, expected[i].read_only) << expected[i].name;
  }
  EXPECT_EQ(SearchDirectory(files, directory.DosName("SUB\\"), "*.*").size(), 0u);
  // The two matches are b.txt and the name with the national letter.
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
  // A directory that does not exist still gets the figures of a drive, since only the total is
  // needed to be above zero here.
  EXPECT_GT(DriveSpaceOf(files, directory.DosName("no\\such\\directory\\")).total_bytes, 0);
  const DriveSpace elsewhere = DriveSpaceOf(files, "D:\\");
  // With -1 an absent drive differs from a full one, which has 0 bytes free.
  EXPECT_EQ(elsewhere.free_bytes, -1);
  EXPECT_EQ(elsewhere.total_bytes, -1);
}

}  // namespace
}  // namespace vorantik
