// The report channel of one pass: the screen, or a file or printer device. Every report
// line goes through it: the left margin (exactly one per line), the page separator and
// header of each report in a file, table cells wrapped after the columns per row, the
// pause after every 18 counted lines on the screen, and the end of the program when
// the output fails.
//
// A line counter belongs to one report: the report starts it at 0 and passes it to
// each counting operation, which counts the lines it ends and pauses the screen.
#ifndef VORANTIK_REPORT_REPORT_WRITER_H_
#define VORANTIK_REPORT_REPORT_WRITER_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "data/program_state.h"
#include "report/field_format.h"
#include "system/dos_files.h"

namespace vorantik {

// How a report file takes a text. CP437 text (names, titles: anything from the data) is
// converted to UTF-8; ASCII text (the program's own numbers, blanks and words in
// printable ASCII, and the layout's line ends and form feeds) is the same in both and is
// copied as it stands.
enum class TextKind { kCp437, kAscii };

// A line of up to kMostLength characters of ASCII text at the start of a fixed array, so
// that the text is copied whole by one fixed copy.
struct ShortLine {
  static constexpr size_t kMostLength = 16;
  std::array<char, kMostLength> chars;
  size_t length;  // REQUIRES: at most kMostLength

  std::string_view view() const { return std::string_view(chars.data(), length); }
};

class ReportWriter {
 public:
  // The channel is the file, or the console when file is null. The settings of
  // state.output and state.columnsPerRow, and the input name, stay fixed while the
  // writer lives.
  // REQUIRES: file is non-null exactly when state.output.toFile; file outlives the writer.
  ReportWriter(ProgramState& state, OutputFile* file);

  // True when the reports go to a file or printer device.
  bool to_file() const { return file_ != nullptr; }

  // The margin blanks, unless the current line already has its margin.
  void WriteMargin();

  // The page separator (the margin and a form feed on a line, or four lines of only the
  // margin), then the header lines: program title, date-time text, the upper-cased input
  // file name, and the header text when it is not empty.
  void WritePageHeader();

  // The margin, the text and a line end; the line is counted.
  void WriteReportLine(std::string_view text, int& lines, TextKind kind = TextKind::kCp437);

  // A line that prepend_text(line) builds in front of a FieldText: the margin, the text
  // and a line end, handed to the channel at once; the line is counted.
  template <typename PrependText>
  void WriteBuiltLine(PrependText prepend_text, int& lines, TextKind kind) {
    FieldText line;
    PrependCarriedLineEnd(line, kind);
    prepend_text(line);
    PutBuiltLine(line, kind);
    CheckOutput();
    CountLine(lines);
  }

  // WriteReportLine for a short line of ASCII text. Into a file's block, written straight
  // with a fixed fill of the margin's blanks and a fixed copy of the text.
  void WriteShortLine(const ShortLine& text, int& lines) {
    constexpr size_t kMostLine = kMarginBlanks.size() + ShortLine::kMostLength + 1;
    if (file_ == nullptr || file_->RoomLeft() < kMostLine) {
      WriteReportLine(text.view(), lines, TextKind::kAscii);
      return;
    }
    // A block that takes bytes has not failed: there is no failure to check.
    const size_t margin = margin_written_ ? 0 : static_cast<size_t>(state_.output.leftMargin);
    char* const line = file_->Room();
    std::fill_n(line, kMarginBlanks.size(), ' ');
    std::copy_n(text.chars.data(), ShortLine::kMostLength, line + margin);
    line[margin + text.length] = kFileLineEnd[0];
    file_->Take(margin + text.length + kFileLineEnd.size());
    margin_written_ = false;
    CountLine(lines);
  }

  // Lines 1..count of fixed layout: each the margin, `length` characters of ASCII text
  // and a line end, and counted. Into a file, write_text(end, i) writes the text of line
  // i straight in front of `end` in the file's block and returns its start, writing over
  // at most OutputFile::kRoomScratch characters in front of it. Where it gives null or
  // a text of another length, and on the screen or into an unbuffered file,
  // prepend_text(line, i) builds the line as for WriteBuiltLine.
  template <typename WriteText, typename PrependText>
  void WriteLaidOutLines(int count, size_t length, WriteText write_text,
                         PrependText prepend_text, int& lines) {
    for (int i = 1; i <= count; ++i) {
      const int written = PutLaidOutLines(i, count, length, write_text, prepend_text);
      CountFileLines(written, lines);
      i += written;
      if (i > count) return;
      WriteBuiltLine([&](FieldText& line) { prepend_text(line, i); }, lines, TextKind::kAscii);
    }
  }

  // A row of `cells` table cells: the margin, then each cell as a blank and its text.
  // write_cell(line, start, i) writes the text of cell i in front of `start`, the start
  // of a FieldText line with kQuickLineRoom in front of it, and returns the new start
  // with that room, for i = 1..cells. The row is wrapped after every columns-per-row
  // cells, and each of its lines is built whole with its line end, then written and
  // counted; a wrapped line gives the next one its margin.
  template <typename WriteCell>
  void WriteCellRow(int cells, WriteCell write_cell, int& lines,
                    TextKind kind = TextKind::kCp437) {
    WriteRowLines(
        1, cells, [&](int first, int last) { PutBuiltCells(first, last, write_cell, kind); },
        lines);
  }

  // WriteCellRow for cells of ASCII text, each `width` characters long: the text of cell
  // i is what write_cell(end, i) writes straight in front of `end` (returning its start,
  // with kFieldRoom characters of room in front of `end`, and leaving a blank in front of
  // it, the cell's separator, as the quick writers' fields have), or where that gives null,
  // what prepend_cell(text, i) puts in front of a FieldText. Into a file, the row's full
  // lines go straight into the file's block at once, as many as fit, and then each other
  // line whose cells are all written straight.
  template <typename WriteCell, typename PrependCell>
  void WriteLaidOutCellRow(int cells, int width, WriteCell write_cell, PrependCell prepend_cell,
                           int& lines) {
    const auto write_or_prepend = [&](FieldText& line, char* start, int i) {
      return WriteField(
          line, start, [&](char* end) { return write_cell(end, i); },
          [&](FieldText& text) { prepend_cell(text, i); });
    };
    const size_t cell_length = 1 + static_cast<size_t>(width);
    const int per_line = state_.columnsPerRow;
    // Line k of a run holds the cells from first_of(k) to last_of(k).
    const auto laid_out_cells = [&](const auto& first_of, const auto& last_of) {
      // The cells' writer is copied, so that the character stores reload none of it.
      const auto write_cells = [write_cell, first_of, last_of](char* end, int k) {
        for (int i = last_of(k); i >= first_of(k) && end != nullptr; --i) {
          end = write_cell(end, i);
          if (end != nullptr) --end;  // the separator, a blank that write_cell left
        }
        return end;
      };
      const auto prepend_cells = [first_of, last_of, &write_or_prepend](FieldText& line, int k) {
        PrependCells(line, first_of(k), last_of(k), write_or_prepend);
      };
      return std::pair(write_cells, prepend_cells);
    };
    const auto [write_full, prepend_full] =
        laid_out_cells([per_line](int k) { return (k - 1) * per_line + 1; },
                       [per_line](int k) { return k * per_line; });
    const int full_lines = cells / per_line;
    const int written = PutLaidOutLines(1, full_lines, static_cast<size_t>(per_line) * cell_length,
                                        write_full, prepend_full);
    CountFileLines(written, lines);
    WriteRowLines(
        written * per_line + 1, cells,
        [&](int first_cell, int last_cell) {
          const auto [write_line, prepend_line] =
              laid_out_cells([first_cell](int) { return first_cell; },
                             [last_cell](int) { return last_cell; });
          const size_t length = static_cast<size_t>(last_cell - first_cell + 1) * cell_length;
          if (PutLaidOutLines(1, 1, length, write_line, prepend_line) == 0) {
            PutBuiltCells(first_cell, last_cell, write_or_prepend, TextKind::kAscii);
          }
        },
        lines);
  }

  // The layout of the rows of `cells` cells of `width` characters that a table writes by
  // WriteLabelledCellRow: its lines wrapped after every columns-per-row cells, each with
  // its margin and line end, and the margin behind a last line that is full. Found once
  // for the table, as it takes divisions.
  struct CellRowLayout {
    int cells;
    int width;
    int lines;
    int last_line_cells;
    size_t length;  // of all its lines, with the trailing margin
    bool ends_full;  // the last line is full, so the next line has its margin already
  };
  CellRowLayout LayOutCellRow(int cells, int width) const {
    const int per_line = state_.columnsPerRow;
    const int lines = (cells + per_line - 1) / per_line;
    const bool ends_full = cells % per_line == 0;
    const size_t margin = static_cast<size_t>(state_.output.leftMargin);
    const size_t length = static_cast<size_t>(lines) * (margin + kFileLineEnd.size()) +
                          static_cast<size_t>(cells) * (1 + static_cast<size_t>(width)) +
                          (ends_full ? margin : 0);
    return CellRowLayout{cells, width, lines, cells - (lines - 1) * per_line, length, ends_full};
  }

  // The short line `label`, then the row of cells that WriteLaidOutCellRow writes from
  // write_cell and prepend_cell, laid out as `row`. Into a file's block, where the whole
  // of it fits and write_cell writes every cell, label and row go straight in at once.
  // REQUIRES: row is LayOutCellRow of this writer.
  template <typename WriteCell, typename PrependCell>
  void WriteLabelledCellRow(const ShortLine& label, const CellRowLayout& row,
                            WriteCell write_cell, PrependCell prepend_cell, int& lines) {
    const int written = PutLabelledCellRow(label, row, write_cell);
    if (written > 0) {
      CountFileLines(written, lines);
      return;
    }
    WriteShortLine(label, lines);
    WriteLaidOutCellRow(row.cells, row.width, write_cell, prepend_cell, lines);
  }

  // Screen cells 1..cells, whatever the destination of the reports: each the text that
  // prepend_cell(line, i) puts in front of a FieldText line, six to a screen line. Each
  // line is built whole with its line end, then written and counted.
  template <typename PrependCell>
  void WriteScreenCells(int cells, PrependCell prepend_cell, int& lines) {
    LayOutScreenCells(cells, prepend_cell, [&](std::string_view line) {
      console().Write(line);
      CountLine(lines);
    });
  }

  // The lines of WriteScreenCells, each built whole with its line end and handed to
  // put_line(line) in order: for a caller that shows the same cells more than once.
  template <typename PrependCell, typename PutLine>
  static void LayOutScreenCells(int cells, PrependCell prepend_cell, PutLine put_line) {
    for (int first = 1; first <= cells; first += kScreenCellsPerLine) {
      const int last = std::min(cells, first + kScreenCellsPerLine - 1);
      FieldText line;
      PrependScreenLineEnd(line);
      for (int i = last; i >= first; --i) prepend_cell(line, i);
      put_line(line.view());
    }
  }

  // Sets the counter to 0. On the screen, then waits at "ENTER TO CONTINUE: " for a line
  // (its text is ignored); Ctrl-C there asks whether to abort, and a cancel continues.
  void PauseScreen(int& lines);

  // The margin, the text and a line end, not counted: a line that a report writes
  // itself (a matrix title, the head line of a rank table). A failure here ends the
  // program with the system's error number as exit code.
  void WriteUncountedLine(std::string_view text);

  // The closing line of a report file: the margin and "READY".
  void WriteReadyLine();

  // When the reports go to a file (not a printer), the screen line
  // title + " WRITTEN TO FILE " + output name.
  void NoticeWrittenToFile(std::string_view title);

  Console& console() { return state_.platform.console; }

 private:
  static constexpr char kCellSeparator = ' ';
  static constexpr int kScreenCellsPerLine = 6;
  static constexpr int kLinesBetweenPauses = 18;
  // The most lines of fixed layout written into a file's block at once: a line of
  // another length makes the lines behind it in a run be written again. More than the
  // lines of a table, so that the line behind a run, which is built, is one that crosses
  // the block's end.
  static constexpr int kMostLinesPerRun = 512;
  static_assert(kMostLinesPerRun > kObservationSlots,
                "a table of the observations is laid out in one run within a block");
  static constexpr std::string_view kFileLineEnd = "\n";
  // The most bytes behind a label line that the fixed copy of its text writes over.
  static constexpr size_t kMostLabelReach = ShortLine::kMostLength;
  // The blanks of the widest margin.
  static constexpr std::string_view kMarginBlanks = "                    ";
  static_assert(kMostColumnsPerRow <= kMostFieldsPerLine, "a row's line fits a FieldText");
  static_assert(kMarginBlanks.size() + 2 <= kLineFrame,
                "a line's margin and line end fit a FieldText");
  static_assert(kMarginBlanks.size() <= OutputFile::kRoomScratch,
                "the margin of a laid-out line is filled within the room's scratch space");
  static_assert(kFieldRoom <= OutputFile::kRoomScratch,
                "the quick writers of a laid-out line stay within the room's scratch space");

  // Starts a built line with the line end it carries to the channel: CR LF on the screen,
  // as Console::WriteLine ends a line, LF in a file, and none for CP437 text into a file,
  // whose control codes become glyphs there; PutBuiltLine ends that line.
  void PrependCarriedLineEnd(FieldText& line, TextKind kind) const {
    if (!to_file()) {
      PrependScreenLineEnd(line);
    } else if (kind == TextKind::kAscii) {
      line.Prepend('\n');
    }
  }
  static void PrependScreenLineEnd(FieldText& line) {
    line.Prepend('\n');
    line.Prepend('\r');
  }
  // Puts the margin in front of a line started with PrependCarriedLineEnd, unless the
  // current line has its margin, and hands the whole line to the channel; the line is
  // ended.
  void PutBuiltLine(FieldText& line, TextKind kind) {
    if (!margin_written_ && state_.output.leftMargin > 0) line.Prepend(Margin());
    Put(line, kind);
    if (to_file() && kind == TextKind::kCp437) file_->Write(kFileLineEnd);
    margin_written_ = false;
  }
  std::string_view Margin() const {
    return kMarginBlanks.substr(0, static_cast<size_t>(state_.output.leftMargin));
  }

  // The unchecked writes; the public operations check the channel after them. ASCII
  // text into a file, the bulk of every report, is copied here at once.
  void Put(std::string_view text, TextKind kind) {
    if (file_ != nullptr && kind == TextKind::kAscii) {
      file_->Write(text);  // a failure stays in file_->error() for the check
    } else {
      PutOtherwise(text);
    }
  }
  // The margin, then the lines of cells first_cell..cells of a row, wrapped after every
  // columns-per-row cells: put_line(first, last) hands the line of cells first..last
  // to the channel whole, with its line end; each line is checked and counted, and a
  // wrapped line gives the next one its margin. Nothing for first_cell > cells.
  template <typename PutLine>
  void WriteRowLines(int first_cell, int cells, PutLine put_line, int& lines) {
    if (first_cell > cells) return;
    WriteMargin();
    const int per_line = state_.columnsPerRow;
    for (int first = first_cell; first <= cells; first += per_line) {
      const int last = std::min(cells, first + per_line - 1);
      put_line(first, last);
      if (last - first + 1 == per_line) PutMargin();
      CheckOutput();
      CountLine(lines);
    }
  }
  // The line of cells first..last of a row, built whole in a FieldText as WriteCellRow
  // builds it, and handed to the channel.
  template <typename WriteCell>
  void PutBuiltCells(int first, int last, WriteCell write_cell, TextKind kind) {
    FieldText line;
    PrependCarriedLineEnd(line, kind);
    PrependCells(line, first, last, write_cell);
    PutBuiltLine(line, kind);
  }
  // Cells first..last of a row, each a blank and its text, put in front of the line by
  // write_cell as PutBuiltCells calls it.
  template <typename WriteCell>
  static void PrependCells(FieldText& line, int first, int last, WriteCell write_cell) {
    char* start = line.StartWithRoom(kQuickLineRoom);
    for (int i = last; i >= first; --i) {
      start = write_cell(line, start, i);
      *--start = kCellSeparator;
    }
    line.ExtendTo(start);
  }
  // Lines first..last of WriteLaidOutLines written straight into the file's block, in
  // order, as many as fit it and at most kMostLinesPerRun: the number of lines written,
  // not yet counted. Each line has its place in the block, and they are written from
  // the last to the first, so that what a line's writer writes over in front of it is
  // the place of the line before it, and only the bytes in front of the first line are
  // kept and put back. A line whose text write_text does not write is built by
  // prepend_text(line, i) as for WriteBuiltLine and copied to its place; the lines end
  // in front of the first that this gives another length. A line that follows a margin
  // already written is written alone, without a margin.
  template <typename WriteText, typename PrependText>
  int PutLaidOutLines(int first, int last, size_t length, WriteText write_text,
                      PrependText prepend_text) {
    if (file_ == nullptr) return 0;
    const size_t margin = margin_written_ ? 0 : static_cast<size_t>(state_.output.leftMargin);
    const size_t total = margin + length + kFileLineEnd.size();
    const int most = margin_written_ ? 1 : std::min(last - first + 1, kMostLinesPerRun);
    const int count = std::min(most, static_cast<int>(file_->RoomLeft() / total));
    char* const room = file_->Room();
    char kept[OutputFile::kRoomScratch];
    std::memcpy(kept, room - sizeof kept, sizeof kept);
    int written = count;
    for (int left = count; left > 0;) {  // the lines in front of those done
      left = WriteLaidOutTexts(room, margin, length, total, write_text, first, left);
      if (left == 0) break;
      --left;  // the line that write_text did not write, built instead
      if (!CopyBuiltLine(room + static_cast<size_t>(left) * total, margin, total, prepend_text,
                         first + left)) {
        written = left;
      }
    }
    std::memcpy(room - sizeof kept, kept, sizeof kept);
    file_->Take(static_cast<size_t>(written) * total);
    if (written > 0) margin_written_ = false;
    return written;
  }
  // The lines of WriteLabelledCellRow written straight into the file's block, where they
  // fit it and the row has cells: the number of lines written, not yet counted; 0 where
  // write_cell does not write a cell of the width. The label has no margin where the line
  // has one already. As in PutLaidOutLines, the lines of cells are written from the last
  // to the first and only the bytes in front of the block's room are kept and put back;
  // the label's fixed copy reaches into the first line of cells, whose start is kept and
  // put back too.
  template <typename WriteCell>
  int PutLabelledCellRow(const ShortLine& label, const CellRowLayout& row,
                         WriteCell write_cell) {
    if (file_ == nullptr || row.cells == 0) return 0;
    const size_t margin = static_cast<size_t>(state_.output.leftMargin);
    const size_t label_margin = margin_written_ ? 0 : margin;
    const size_t label_total = label_margin + label.length + kFileLineEnd.size();
    const size_t total = label_total + row.length;
    if (file_->RoomLeft() < total + kMostLabelReach) return 0;
    char* const room = file_->Room();
    char kept[OutputFile::kRoomScratch];
    std::memcpy(kept, room - sizeof kept, sizeof kept);
    // The trailing margin, filled first, as the fill reaches into the lines in front of it.
    const size_t trailing = row.ends_full ? margin : 0;
    if (trailing > 0) std::fill_n(room + total - kMarginBlanks.size(), kMarginBlanks.size(), ' ');
    const char* const end =
        WriteRowCells(room + total - trailing - kFileLineEnd.size(), row.cells,
                      row.last_line_cells, state_.columnsPerRow, margin, write_cell);
    // Every cell is `width` characters long or not written: the row has its length where
    // each was written.
    if (end != room + label_total - kFileLineEnd.size()) {
      std::memcpy(room - sizeof kept, kept, sizeof kept);
      return 0;
    }
    char row_start[kMostLabelReach];
    std::memcpy(row_start, room + label_total, sizeof row_start);
    std::fill_n(room + label_margin - kMarginBlanks.size(), kMarginBlanks.size(), ' ');
    std::copy_n(label.chars.data(), ShortLine::kMostLength, room + label_margin);
    room[label_margin + label.length] = kFileLineEnd[0];
    std::memcpy(room + label_total, row_start, sizeof row_start);
    std::memcpy(room - sizeof kept, kept, sizeof kept);
    file_->Take(total);
    margin_written_ = row.ends_full;
    return 1 + row.lines;
  }
  // Lines first..first + count - 1 of PutLaidOutLines written by WriteLaidOutText from
  // the last on, at their places from `room` on (`total` characters each), until
  // write_text does not write one: the number of lines in front of those written, that
  // one included; 0 when all are written. A loop of its own, with no call for the lines
  // that are built, so that it keeps its values in registers.
  template <typename WriteText>
  static int WriteLaidOutTexts(char* room, size_t margin, size_t length, size_t total,
                               const WriteText& write_text, int first, int count) {
    char* line = room + static_cast<size_t>(count) * total;
    for (int i = first + count; i-- > first;) {
      line -= total;
      if (!WriteLaidOutText(line, margin, length, write_text, i)) return i - first + 1;
    }
    return 0;
  }
  // The lines of cells 1..cells of PutLabelledCellRow written by write_cell in front of
  // `end`, in one loop from the last cell to the first: the last line holds
  // last_line_cells, each other per_line; in front of each line's first cell go its
  // margin and the line end of the line in front. The place of the line end in front of
  // the first line, the label's; null where write_cell does not write a cell.
  // Out of line, with its own copy of write_cell, and told that a cell not written is
  // rare: so the loop has the registers for the writer's constants and pointers, which
  // the stores of characters would otherwise make it reload.
  // REQUIRES: 0 < last_line_cells <= per_line; cells - last_line_cells is a multiple of
  // per_line.
  template <typename WriteCell>
  [[gnu::noinline]] static char* WriteRowCells(char* end, int cells, int last_line_cells,
                                               int per_line, size_t margin,
                                               WriteCell write_cell) {
    *end = kFileLineEnd[0];
    for (int i = cells, line_cells = last_line_cells;; --i) {
      end = write_cell(end, i);
      if (__builtin_expect(end == nullptr, 0)) return nullptr;
      --end;  // the separator, a blank that write_cell left
      if (--line_cells == 0) {
        std::fill_n(end - kMarginBlanks.size(), kMarginBlanks.size(), ' ');
        end -= margin + kFileLineEnd.size();
        *end = kFileLineEnd[0];
        if (i == 1) return end;  // cell 1 starts the first line
        line_cells = per_line;
      }
    }
  }
  // Line i of WriteLaidOutLines written from `line` on: the margin, the text and the line
  // end, writing over at most OutputFile::kRoomScratch characters in front of `line`.
  // False where write_text does not write the text (what it wrote is then left over).
  template <typename WriteText>
  static bool WriteLaidOutText(char* line, size_t margin, size_t length,
                               const WriteText& write_text, int i) {
    char* const text_end = line + margin + length;
    std::copy(kFileLineEnd.begin(), kFileLineEnd.end(), text_end);
    char* const start = write_text(text_end, i);
    if (start != text_end - length) return false;
    std::fill_n(start - kMarginBlanks.size(), kMarginBlanks.size(), ' ');
    return true;
  }
  // Line i built by prepend_text(line, i) with the margin and the line end, copied to
  // `line` when it is `total` characters long; false otherwise.
  template <typename PrependText>
  static bool CopyBuiltLine(char* line, size_t margin, size_t total, PrependText prepend_text,
                            int i) {
    FieldText text;
    text.Prepend(kFileLineEnd);
    prepend_text(text, i);
    text.Prepend(kMarginBlanks.substr(0, margin));
    const std::string_view built = text.view();
    if (built.size() != total) return false;
    std::copy(built.begin(), built.end(), line);
    return true;
  }
  // Put's other cases: CP437 text into a file, in UTF-8, and any text on the screen.
  void PutOtherwise(std::string_view text);
  void EndLine();
  void PutMargin();
  void WriteLine(std::string_view text, TextKind kind);
  // Counts the line; after every 18 lines, PauseScreen. Inline, as every report line
  // passes here.
  void CountLine(int& lines) {
    if (++lines >= kLinesBetweenPauses) PauseScreen(lines);
  }
  // Counts n lines written into a file at once: a file has no pause, and its counter
  // starts again at 0 after every 18 lines, as PauseScreen sets it.
  static void CountFileLines(int n, int& lines) { lines = (lines + n) % kLinesBetweenPauses; }
  // After a failed write to the channel, ReportIoFailure.
  void CheckOutput() {
    if (Failed()) ReportIoFailure();
  }
  // After a failed uncounted line, ReportFatalWriteError.
  void CheckUncountedLine();
  // Beeps, writes "I/O error: Device not ready or is full" and ends the program with the
  // system's error number of the failed write as exit code.
  [[noreturn]] void ReportIoFailure();
  // Beeps, writes a message with the system's error number and ends the program with
  // that number as exit code.
  [[noreturn]] void ReportFatalWriteError();
  bool Failed() const { return file_ != nullptr && file_->error() != 0; }

  ProgramState& state_;
  OutputFile* file_;
  const std::string input_name_;  // upper-cased, for the page headers
  bool margin_written_ = false;   // the current line has its margin
};

}  // namespace vorantik

#endif  // VORANTIK_REPORT_REPORT_WRITER_H_
