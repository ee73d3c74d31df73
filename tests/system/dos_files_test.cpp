#include "system/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "support/test_platform.h"

namespace vorantik {
namespace {

TEST(DosFiles, FullPathResolvesDriveSeparatorsAndDots) {
  DosFileSystem files("/home/ann/work");
  struct {
    const char* name;
    const char* full;
  } cases[] = {
      {"x.dat", "C:\\home\\ann\\work\\x.dat"},
      {"..\\data.txt", "C:\\home\\ann\\data.txt"},
      {".\\a\\.\\b", "C:\\home\\ann\\work\\a\\b"},
      {"\\etc\\passwd", "C:\\etc\\passwd"},
      {"c:\\..\\..\\x", "c:\\x"},
      {"C:X.TXT", "C:\\home\\ann\\work\\X.TXT"},
      {"", "C:\\home\\ann\\work\\"},
      {"C:\\DATA\\", "C:\\DATA\\"},
      {"d:x", "d:\\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(files.FullPath(c.name), c.full) << c.name;
}

// Without a working directory a relative name reaches nothing, never the root.
TEST(DosFiles, WithoutAWorkingDirectoryOnlyFullNamesResolve) {
  const DosFileSystem files(std::nullopt);
  struct {
    const char* name;
    const char* full;
    const char* host;  // null: none
  } cases[] = {
      {"x.dat", "x.dat", nullptr},
      {"..\\x.dat", "..\\x.dat", nullptr},
      {"C:X.DAT", "C:X.DAT", nullptr},
      {"", "", nullptr},
      {"\\etc\\x.dat", "C:\\etc\\x.dat", "/etc/x.dat"},
      {"c:\\etc\\x.dat", "c:\\etc\\x.dat", "/etc/x.dat"},
      {"NUL", "NUL", "/dev/null"},
  };
  for (const auto& c : cases) {
    const bool resolves = c.host != nullptr;
    EXPECT_EQ(files.CanResolve(c.name), resolves) << c.name;
    EXPECT_EQ(files.FullPath(c.name), c.full) << c.name;
    EXPECT_EQ(files.HostPath(c.name), resolves ? std::optional<std::string>(c.host) : std::nullopt)
        << c.name;
  }
}

// A working directory that a DOS path cannot name is no working directory: "\" would
// split a component (a\..\b would reach b), and a character that code page 437 lacks
// could not be found again.
TEST(DosFiles, AWorkingDirectoryWithoutADosNameIsNone) {
  for (const char* directory : {"/tmp/a\\..\\b", "/tmp/\xE2\x82\xAC", "/tmp/\xE4"}) {
    const DosFileSystem files{std::string(directory)};
    EXPECT_FALSE(files.CanResolve("x.dat")) << directory;
    EXPECT_EQ(files.HostPath("x.dat"), std::nullopt) << directory;
  }
  const DosFileSystem national{std::string("/tmp/d\xC3\xA5ta")};  // "dåta" has a DOS name
  EXPECT_EQ(national.HostPath("x.dat"), "/tmp/d\xC3\xA5ta/x.dat");
}

TEST(DosFiles, SplitPathAsDosDoes) {
  PathParts parts = SplitPath("C:\\DATA\\SALES.DAT");
  EXPECT_EQ(parts.directory, "C:\\DATA\\");
  EXPECT_EQ(parts.name, "SALES");
  EXPECT_EQ(parts.extension, ".DAT");
  parts = SplitPath("C:\\DATA");
  EXPECT_EQ(parts.directory, "C:\\");
  EXPECT_EQ(parts.name, "DATA");
  EXPECT_EQ(parts.extension, "");
}

TEST(DosFiles, NamesAreFoundWithoutRegardToCase) {
  TemporaryDirectory directory;
  mkdir(directory.HostPath("Sub").c_str(), 0777);
  directory.WriteFile("Sub/Data.Txt", "1\n");
  DosFileSystem files(directory.path());
  EXPECT_EQ(files.HostPath("sub\\data.txt"), directory.HostPath("Sub/Data.Txt"));
  EXPECT_EQ(files.HostPath(directory.DosName("SUB\\DATA.TXT")), directory.HostPath("Sub/Data.Txt"));
  int error = -1;
  EXPECT_NE(files.OpenText("SUB\\DATA.TXT", &error), nullptr);
  EXPECT_EQ(error, 0);
  // In a directory spelt as the host's, the file in another case or the new name.
  EXPECT_EQ(files.HostPath("Sub\\DATA.txt"), directory.HostPath("Sub/Data.Txt"));
  EXPECT_EQ(files.HostPath("Sub\\New.Txt"), directory.HostPath("Sub/new.txt"));
  // A file that does not exist yet is created under its lower-case name.
  EXPECT_EQ(files.HostPath("SUB\\NEW.TXT"), directory.HostPath("Sub/new.txt"));
  EXPECT_EQ(files.HostPath("NEWDIR\\NEW.TXT"), directory.HostPath("newdir/new.txt"));
  EXPECT_FALSE(files.HostPath("d:\\x.txt").has_value());
}

// The program's names are CP437; on the host they are UTF-8.
TEST(DosFiles, NationalLettersAreFoundWithoutRegardToCaseAndCreatedInLowerCase) {
  TemporaryDirectory directory;
  directory.WriteFile("d\xC3\xA5t\xC3\xA4.txt", "1\n");  // dåtä.txt
  directory.WriteFile("\xE2\x82\xAC.txt", "1\n");        // €.txt
  DosFileSystem files(directory.path());
  const std::string found = directory.HostPath("d\xC3\xA5t\xC3\xA4.txt");
  EXPECT_EQ(files.HostPath("D\x8FT\x8E.TXT"), found);  // DÅTÄ.TXT
  EXPECT_EQ(files.HostPath("d\x86t\x84.txt"), found);  // dåtä.txt
  EXPECT_EQ(files.HostPath("D\x86T\x8E.TXT"), found);  // DåTÄ.TXT
  EXPECT_NE(files.HostPath("d\x84t\x86.txt"), found);  // dätå.txt is another name
  // A name that code page 437 cannot spell is not reached through its stand-in "?".
  EXPECT_EQ(files.HostPath("?.TXT"), directory.HostPath("?.txt"));
  // ÅÄÖÜÉÆÇÑ.TXT is new: it is created as åäöüéæçñ.txt.
  EXPECT_EQ(
      files.HostPath("\x8F\x8E\x99\x9A\x90\x92\x80\xA5.TXT"),
      directory.HostPath("\xC3\xA5\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA9\xC3\xA6\xC3\xA7\xC3\xB1.txt"));
}

TEST(DosFiles, DeviceNamesAreNeverDiskFiles) {
  TemporaryDirectory directory;
  directory.WriteFile("nul", "a disk file named nul");
  DosFileSystem files(directory.path());
  EXPECT_EQ(files.HostPath("NUL"), "/dev/null");
  EXPECT_EQ(files.HostPath("lpt2"), "/dev/lp1");
  EXPECT_EQ(files.HostPath("aux"), "/dev/ttyS0");
  EXPECT_EQ(files.HostPath("com4"), "/dev/ttyS3");
  EXPECT_EQ(files.SizeOf("nul"), 0);
}

TEST(DosFiles, ExistenceAndSize) {
  TemporaryDirectory directory;
  directory.WriteFile("empty.txt", "");
  directory.WriteFile("five.txt", "12345");
  mkdir(directory.HostPath("folder").c_str(), 0777);
  mkfifo(directory.HostPath("pipe").c_str(), 0666);
  DosFileSystem files(directory.path());
  const auto opening_error = [&](std::string_view name) {
    int error = -1;
    const bool opened = files.OpenText(name, &error) != nullptr;
    EXPECT_EQ(opened, error == 0) << name;
    return error;
  };
  EXPECT_EQ(opening_error("empty.txt"), 0);
  EXPECT_EQ(files.SizeOf("empty.txt"), 0);
  EXPECT_EQ(files.SizeOf("FIVE.TXT"), 5);
  EXPECT_EQ(files.SizeOf("missing.txt"), -1);
  EXPECT_EQ(opening_error("missing.txt"), ENOENT);
  EXPECT_EQ(opening_error("folder"), EISDIR);
  EXPECT_EQ(opening_error("pipe"), EINVAL);  // and does not block
}

TEST(DosFiles, SameFileThroughALinkOrAnotherSpelling) {
  TemporaryDirectory directory;
  directory.WriteFile("data.txt", "x");
  directory.WriteFile("other.txt", "y");
  symlink(directory.HostPath("data.txt").c_str(), directory.HostPath("link.txt").c_str());
  DosFileSystem files(directory.path());
  EXPECT_TRUE(files.SameFile("DATA.TXT", directory.DosName("data.txt")));
  EXPECT_TRUE(files.SameFile("link.txt", "data.txt"));
  EXPECT_FALSE(files.SameFile("other.txt", "data.txt"));
  EXPECT_FALSE(files.SameFile("new.txt", "data.txt"));
}

// The lines of the content, the first max_length bytes of each; every other line's end
// is found by the caller, as a reader of the lines may find it.
std::vector<std::string> ReadLines(const std::string& content, size_t max_length = 5) {
  TemporaryDirectory directory;
  directory.WriteFile("f.txt", content);
  int error = 0;
  auto reader = TextFileReader::Open(directory.HostPath("f.txt"), &error);
  std::vector<std::string> lines;
  for (std::string_view ahead; (ahead = reader->BeginLine(max_length)).data() != nullptr;) {
    const size_t end = std::min(ahead.find_first_of("\n\r\x1a"), ahead.size());
    lines.emplace_back(lines.size() % 2 == 0 ? reader->TakeLine() : reader->TakeLine(end));
    EXPECT_EQ(reader->error(), 0);
    EXPECT_EQ(reader->lines_read(), static_cast<int>(lines.size()));
  }
  return lines;
}

TEST(DosFiles, TextLinesEndAtLfCrLfOrCrAndTheFileAtCode26) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(ReadLines("a\nb\r\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(ReadLines("a\n\nb\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(ReadLines("a\nb\x1a" "c\n"), (Lines{"a", "b"}));
  EXPECT_EQ(ReadLines("a\rb\nc\r\nd\ne\x1a" "f\rg\n"), (Lines{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(ReadLines("123456789\nx"), (Lines{"12345", "x"}));  // the rest of a long line is dropped
  EXPECT_EQ(ReadLines(""), Lines{});
  EXPECT_EQ(ReadLines(std::string("a\0b\n", 4)), (Lines{std::string("a\0b", 3)}));
}

// Lines of every length with every kind of line end fill the reader's buffer many times
// over, and lines far longer than it are skipped to their end; what is kept of a line
// stays whole wherever the buffer was refilled.
TEST(DosFiles, LinesAcrossManyBuffersAndLongerThanOne) {
  const char* const line_ends[] = {"\n", "\r\n", "\r"};
  std::string content;
  std::vector<std::string> expected;
  for (int i = 0; i < 4000; ++i) {
    const std::string line(static_cast<size_t>(1 + i % 300), static_cast<char>('a' + i % 26));
    content += line + line_ends[i % 3];
    expected.push_back(line.substr(0, 255));
  }
  for (const char* line_end : line_ends) {
    content += std::string(200000, 'y') + line_end;
    expected.push_back(std::string(255, 'y'));
  }
  content += "last";
  expected.push_back("last");
  EXPECT_EQ(ReadLines(content, 255), expected);
}

TEST(DosFiles, AByteOrderMarkIsSkippedAtTheStartOfTheFileOnly) {
  using Lines = std::vector<std::string>;
  const std::string mark = "\xEF\xBB\xBF";
  EXPECT_EQ(ReadLines(mark + "a\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(ReadLines(mark + "12345678"), (Lines{"12345"}));
  EXPECT_EQ(ReadLines(mark), (Lines{""}));
  EXPECT_EQ(ReadLines(mark + "\x1a" "a\n"), (Lines{""}));  // the end is found after the mark
  EXPECT_EQ(ReadLines("a\n" + mark), (Lines{"a", mark}));
  EXPECT_EQ(ReadLines("\xEF\xBBx\n"), (Lines{"\xEF\xBBx"}));
}

TEST(DosFiles, OpeningADirectoryAsTextFails) {
  TemporaryDirectory directory;
  int error = 0;
  EXPECT_EQ(TextFileReader::Open(directory.path(), &error), nullptr);
  EXPECT_NE(error, 0);
}

TEST(DosFiles, OutputFileBuffersAndReportsAFullDevice) {
  TemporaryDirectory directory;
  int error = 0;
  auto file = OutputFile::Create(directory.HostPath("out.txt"), false, &error);
  ASSERT_NE(file, nullptr);
  std::string block(5000, 'x');
  EXPECT_TRUE(file->Write(block));
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(directory.ReadFile("out.txt"), block);

  auto full = OutputFile::Create("/dev/full", false, &error);
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(full->Write("fits in the buffer"));
  EXPECT_FALSE(full->Write(block));
  EXPECT_EQ(full->error(), ENOSPC);
  EXPECT_FALSE(full->Close());
}

// Text written straight into the room follows the bytes gathered before it, and the
// room ends with the block; there is none in an unbuffered file. At the start of a
// block the scratch space in front of the room is the file's own.
TEST(DosFiles, OutputFileTakesTextWrittenIntoItsRoom) {
  TemporaryDirectory directory;
  int error = 0;
  auto file = OutputFile::Create(directory.HostPath("out.txt"), false, &error);
  ASSERT_NE(file, nullptr);
  const auto write_into_room = [&](std::string_view text) {
    ASSERT_GE(file->RoomLeft(), text.size());
    std::copy(text.begin(), text.end(), file->Room());
    file->Take(text.size());
  };
  EXPECT_EQ(file->RoomLeft(), OutputFile::kFileBlock);
  std::fill_n(file->Room() - OutputFile::kRoomScratch, OutputFile::kRoomScratch, '#');
  write_into_room("first ");
  EXPECT_TRUE(file->Write("middle "));
  const std::string filler(file->RoomLeft() - 4, '.');
  EXPECT_TRUE(file->Write(filler));
  write_into_room("last");
  EXPECT_EQ(file->RoomLeft(), 0u);
  EXPECT_TRUE(file->Write("next"));
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(directory.ReadFile("out.txt"), "first middle " + filler + "lastnext");

  auto unbuffered = OutputFile::Create(directory.HostPath("raw.txt"), true, &error);
  ASSERT_NE(unbuffered, nullptr);
  EXPECT_EQ(unbuffered->RoomLeft(), 0u);
}

// At the host path of a DOS name, an existing file is emptied, a new one created, and a
// read-only one (owner write permission off) refused and kept, also when the tests run
// as root.
TEST(DosFiles, CreateReplacesAFileButNeverAReadOnlyOne) {
  TemporaryDirectory directory;
  directory.WriteFile("old.txt", "old content");
  directory.WriteFile("kept.txt", "kept content");
  chmod(directory.HostPath("kept.txt").c_str(), 0444);
  DosFileSystem files(directory.path());
  const auto create = [&](std::string_view name, int* error) {
    return OutputFile::Create(*files.HostPath(name), false, error);
  };
  int error = -1;
  for (const char* name : {"old.txt", "new.txt"}) {
    auto file = create(name, &error);
    ASSERT_NE(file, nullptr) << name;
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(file->Write("report"));
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(directory.ReadFile(name), "report");
  }
  EXPECT_EQ(create("KEPT.TXT", &error), nullptr);
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(directory.ReadFile("kept.txt"), "kept content");
}

}  // namespace
}  // namespace vorantik
