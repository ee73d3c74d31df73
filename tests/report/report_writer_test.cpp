/*
 * Drives ReportWriter against files, a FIFO, devices and a scripted screen, and compares the exact
 * bytes or the screen transcript with the expected ones. A case sets the program state, takes a
 * writer from the fixture and calls it. Making a writer replaces the output settings, and making
 * one for a file or device also replaces the `file` it points to, so an earlier writer must not be
 * used after that. File text is read back after a close. Counted lines go through a `lines`
 * counter that the caller owns, and a failed output surfaces as a ProgramEnd exception.
 */
#include "report/report_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "report/report_fixture.h"
#include "system/keys.h"
#include "system/program_end.h"

namespace vorantik {
namespace {

using ReportWriterTest = ReportTest;

std::string Numbered(int i) { return "LINE " + std::to_string(i); }

// The count handed to the writer starts from 0 on every call and carries over from line to line
// within it.
void WriteNumberedLines(ReportWriter& writer, int count) {
  int lines = 0;
  for (int i = 1; i <= count; ++i) writer.WriteReportLine(Numbered(i), lines);
}

// Without a form feed the header opens with four empty lines, with one it opens with a single form
// feed line, and the margin stands before these lines too. The input name is shown in capitals,
// also beyond ASCII: CP437 84 (ä) becomes Ä, which is C3 84 in UTF-8. The header text adds a last
// line only when it is not empty.
TEST_F(ReportWriterTest, PageHeaderLayouts) {
  const std::string title = "Kelmarind for PC compatibles by Vendrakmol\n";
  const std::string date = "Wed-23-September-1992 14:05:09\n";
  const std::string five(5, ' '), twenty(20, ' ');
  const struct {
    int margin;
    bool formfeed;
    std::string header_text;
    std::string input_name;
    std::string bytes;
  } cases[] = {
      {0, false, "", "c:\\data\\sales.dat", kPlainPageHeader},
      {5, true, "", "c:\\data\\sales.dat",
       five + "\f\n" + five + title + five + date + five + "C:\\DATA\\SALES.DAT\n"},
      {20, false, "Sales 1991", "c:\\data\\s\x84les.dat",
       twenty + "\n" + twenty + "\n" + twenty + "\n" + twenty + "\n" + twenty + title + twenty +
           date + twenty + "C:\\DATA\\S\xC3\x84LES.DAT\n" + twenty + "Sales 1991\n"},  // SÄLES
  };
  // Each pass creates out.txt again and FileText closes it, so the bytes compared belong to one
  // layout only.
  for (const auto& c : cases) {
    state.driver.headerText = c.header_text;
    state.driver.inputName = c.input_name;
    ReportWriter writer = FileWriter(c.margin, c.formfeed);
    writer.WritePageHeader();
    EXPECT_EQ(FileText(), c.bytes) << "margin " << c.margin;
  }
}

// A report file is UTF-8, a title's control codes written as their glyphs; the form feed and
// line ends of the layout stay bytes. A FIFO, as any device, gets the CP437 bytes.
TEST_F(ReportWriterTest, TextGoesToAFileInUtf8AndToADeviceInCp437) {
  state.driver.headerText = "F\x94rs\x84ljning \x1B[2J\a\x01";  // Försäljning ESC[2J BEL ☺
  state.driver.inputName = "c:\\data\\s\x84les.dat";
  // These lines are plain ASCII, so the file and the FIFO must both give the same bytes for them.
  const std::string head =
      "\f\nKelmarind for PC compatibles by Vendrakmol\nWed-23-September-1992 14:05:09\n";
  {
    ReportWriter writer = FileWriter(0, true);
    writer.WritePageHeader();
    // ESC (1B) becomes the arrow E2 86 90, BEL (07) the bullet E2 80 A2 and 01 the face E2 98 BA.
    const std::string utf8_title =
        "F\xC3\xB6rs\xC3\xA4ljning \xE2\x86\x90[2J\xE2\x80\xA2\xE2\x98\xBA";
    EXPECT_EQ(FileText(), head + "C:\\DATA\\S\xC3\x84LES.DAT\n" + utf8_title + "\n");
  }
  const std::string fifo = program.directory.HostPath("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reading end has to be open before the writer is made: with O_NONBLOCK this open returns at
  // once, whereas a blocking open of either end would wait forever for the other in this single
  // thread.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    ReportWriter writer = DeviceWriter(fifo, "c:\\tmp\\fifo", 0, true);
    writer.WritePageHeader();
    // The close pushes out what is still buffered, so that the single read below finds the whole
    // header in the pipe.
    EXPECT_TRUE(file->Close());
  }
  char bytes[512];
  const ssize_t got = read(reader, bytes, sizeof bytes);
  close(reader);
  // A failed read gives -1, which counts as no bytes here instead of turning into a huge size. The
  // 84 in the name is capitalised to 8E, the CP437 Ä, while the title passes unchanged, control
  // codes included.
  EXPECT_EQ(std::string(bytes, got > 0 ? static_cast<size_t>(got) : 0),
            head + "C:\\DATA\\S\x8ELES.DAT\n" + state.driver.headerText + "\n");
}

// Cells wrap after the columns per row; the line that a full one opens, a label line
// after it, the next page separator and the closing line each carry one margin.
TEST_F(ReportWriterTest, EveryLineHasExactlyOneMargin) {
  state.columnsPerRow = 2;
  ReportWriter writer = FileWriter(2);
  // Cell numbers start at 1 in each row of cells, so each call begins with 'a' again. The callback
  // supplies just the letter; the blank before it in the output comes from the calls around it.
  const auto letter = [](FieldText& line, char* start, int i) {
    return PrependField(line, start,
                        [&](FieldText& text) { text.Prepend(static_cast<char>('a' + i - 1)); });
  };
  int lines = 0;
  writer.WriteCellRow(4, letter, lines);
  writer.WriteReportLine("NEXT", lines);
  writer.WriteCellRow(3, letter, lines);
  writer.WritePageHeader();
  writer.WriteCellRow(2, letter, lines);
  writer.WriteReadyLine();
  EXPECT_EQ(FileText(),
            "   a b\n   c d\n  NEXT\n   a b\n   c\n  \n  \n  \n  \n"
            "  Kelmarind for PC compatibles by Vendrakmol\n"
            "  Wed-23-September-1992 14:05:09\n"
            "  C:\\DATA\\SALES.DAT\n"
            "   a b\n  READY\n");
  // Two lines for four cells, one for NEXT, two for three cells and one for the last two cells
  // make 6. The page header and the READY line are not counted.
  EXPECT_EQ(lines, 6);
}

// A line built whole carries its line end: LF into a file, also after CP437 cells whose
// control codes become glyphs there, and CR LF on the screen, six screen cells to a line.
TEST_F(ReportWriterTest, BuiltLinesEndAsWrittenLines) {
  const auto number = [](FieldText& line) { line.Prepend("1.5"); };
  // Cells are built from right to left: the callback stores its character just before `start` and
  // returns the new front.
  const auto glyph = [](FieldText&, char* start, int i) {
    *--start = i == 1 ? '\x01' : '\x84';  // straight in front of the line, as a quick writer
    return start;
  };
  int lines = 0;
  {
    ReportWriter writer = FileWriter(3);
    writer.WriteBuiltLine(number, lines, TextKind::kAscii);
    writer.WriteCellRow(2, glyph, lines);
    writer.WriteBuiltLine(number, lines, TextKind::kCp437);
    EXPECT_EQ(FileText(), "   1.5\n    \xE2\x98\xBA \xC3\xA4\n   1.5\n");  // ☺ ä
  }
  ReportWriter writer = ScreenWriter();
  writer.WriteBuiltLine(number, lines, TextKind::kAscii);
  // Seven cells at six to a line leave the seventh alone on a second line.
  writer.WriteScreenCells(
      7, [](FieldText& line, int i) { line.Prepend(static_cast<char>('0' + i)); }, lines);
  EXPECT_EQ(program.keys.transcript(), (std::vector<std::string>{"1.5", "123456", "7"}));
  // The counter is shared by both writers: three lines in the file and three on the screen.
  EXPECT_EQ(lines, 6);
}

// Short lines written straight into a file's block give what WriteReportLine writes:
// with and without a margin, after a wrapped row that wrote the next line's margin, of
// every length up to the longest, and over the ends of blocks.
TEST_F(ReportWriterTest, ShortLinesAsReportLines) {
  state.columnsPerRow = 2;
  const auto letter = [](FieldText& line, char* start, int) {
    return PrependField(line, start, [&](FieldText& text) { text.Prepend('a'); });
  };
  // The file is closed before the return, so the caller can read out.txt at once.
  const auto write_lines = [&](ReportWriter writer, bool short_lines) {
    int lines = 0;
    for (int i = 0; i < 10000; ++i) {
      if (i % 100 == 0) writer.WriteCellRow(4, letter, lines);
      ShortLine line{};
      // The length runs from 0 to kMostLength and starts over, so empty lines are covered too.
      line.length = static_cast<size_t>(i) % (ShortLine::kMostLength + 1);
      for (size_t k = 0; k < line.length; ++k) line.chars[k] = static_cast<char>('A' + k);
      if (short_lines) {
        writer.WriteShortLine(line, lines);
      } else {
        writer.WriteReportLine(line.view(), lines, TextKind::kAscii);
      }
    }
    EXPECT_TRUE(file->Close());
    return lines;
  };
  for (const int margin : {0, 20}) {
    const int lines = write_lines(FileWriter(margin), true);
    const std::string text = program.directory.ReadFile("out.txt");
    // Text that fitted into one block would never put a line across the end of a block.
    ASSERT_GT(text.size(), OutputFile::kFileBlock);
    // This call creates out.txt again, which is why the text of the short lines was read before
    // it.
    EXPECT_EQ(write_lines(FileWriter(margin), false), lines);
    ASSERT_EQ(text, program.directory.ReadFile("out.txt")) << "margin " << margin;
  }
}

TEST_F(ReportWriterTest, ScreenPausesAfterEighteenCountedLines) {
  // Forty lines pause after the 18th and the 36th, so two Enter keys are used up and none is left.
  program.keys.Type("\r\r");
  ReportWriter writer = ScreenWriter();
  WriteNumberedLines(writer, 40);
  std::vector<std::string> expected;
  for (int i = 1; i <= 40; ++i) {
    expected.push_back(Numbered(i));
    if (i % 18 == 0) expected.push_back("ENTER TO CONTINUE:");
  }
  EXPECT_EQ(program.keys.transcript(), expected);
  EXPECT_EQ(program.keys.flushes(), 2);
  EXPECT_EQ(program.keys.keys_left(), 0u);
}

// No key is typed beforehand, and the empty transcript shows that neither a line nor a prompt
// reached the screen.
TEST_F(ReportWriterTest, FileNeverPauses) {
  ReportWriter writer = FileWriter();
  WriteNumberedLines(writer, 40);
  const std::string text = FileText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 40);
  EXPECT_EQ(program.keys.transcript(), std::vector<std::string>{});
}

TEST_F(ReportWriterTest, CtrlCAtThePauseAsksAndACancelContinues) {
  // Ctrl-C answers the pause, and the x that follows declines the abort.
  program.keys.Type("\x03x");
  ReportWriter writer = ScreenWriter();
  WriteNumberedLines(writer, 19);
  const std::vector<std::string>& shown = program.keys.transcript();
  ASSERT_EQ(shown.size(), 22u);
  EXPECT_EQ(shown[18], "ENTER TO CONTINUE:");
  EXPECT_EQ(shown[19], "You requested program abort");
  EXPECT_EQ(shown[21], Numbered(19));

  // This time Tab follows Ctrl-C and confirms the abort. The 18 lines below are just enough to
  // reach the next pause.
  program.keys.Type("\x03");
  program.keys.Press(key::kTab);
  try {
    WriteNumberedLines(writer, 18);
    ADD_FAILURE() << "the confirmed abort did not end the program";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_TRUE(end.closing_line);
  }
}

// Three writers are asked for a notice, but only the one on out.txt may leave a line in the
// transcript.
TEST_F(ReportWriterTest, NoticeNamesTheFileButNoPrinter) {
  {
    ReportWriter writer = FileWriter();
    writer.NoticeWrittenToFile("OBSERVATIONS");
  }
  {
    ReportWriter writer = DeviceWriter("/dev/null", "lpt2");
    writer.NoticeWrittenToFile("t-VALUES");
  }
  {
    ReportWriter writer = ScreenWriter();
    writer.NoticeWrittenToFile("PEARSON'S CORRELATION MATRIX");
  }
  EXPECT_EQ(program.keys.transcript(),
            std::vector<std::string>{"OBSERVATIONS WRITTEN TO FILE " +
                                     program.directory.DosName("out.txt")});
}

TEST_F(ReportWriterTest, FullDeviceEndsWithTheIoMessage) {
  // On Linux each write to /dev/full fails with ENOSPC. The case does not fix the line at which
  // the failure shows, only that it shows within 400 lines.
  ReportWriter writer = DeviceWriter("/dev/full", "c:\\dev\\full");
  try {
    WriteNumberedLines(writer, 400);
    ADD_FAILURE() << "the failed output did not end the program";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, ENOSPC);
    EXPECT_FALSE(end.closing_line);
  }
  EXPECT_EQ(program.keys.TranscriptText(), "I/O error: Device not ready or is full\n");
  EXPECT_EQ(program.keys.beeps(), 1);
}

// The lines a report writes itself end the program with the system's error number.
TEST_F(ReportWriterTest, FailedUncountedLinesEndWithTheErrorNumber) {
  for (const bool ready_line : {false, true}) {
    // The transcript is compared as a whole, so the message of the first pass must be gone before
    // the second.
    program.keys.ForgetOutput();
    // Unbuffered, because a single short line could otherwise wait in memory and the write would
    // not fail inside the call under test.
    ReportWriter writer = DeviceWriter("/dev/full", "c:\\dev\\full", 0, false, true);
    try {
      if (ready_line) {
        writer.WriteReadyLine();
      } else {
        writer.WriteUncountedLine("t-VALUES");
      }
      ADD_FAILURE() << "the failed output did not end the program";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exit_code, ENOSPC);
      EXPECT_FALSE(end.closing_line);
    }
    EXPECT_EQ(program.keys.TranscriptText(),
              "FATAL ERROR: REPORT OUTPUT FAILED, ERROR NUMBER " + std::to_string(ENOSPC) + "\n");
  }
}

}  // namespace
}  // namespace vorantik
