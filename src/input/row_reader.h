// The row reader: turns physical lines of the data file, or lines typed at the keyboard,
// into one logical row. It removes comments, upper-cases the text, joins continuation
// lines, recognises the end keyword of the observations, takes the page-header title
// from the first "!!" line and enforces the length limits of lines and rows.
#ifndef VORANTIK_INPUT_ROW_READER_H_
#define VORANTIK_INPUT_ROW_READER_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "data/program_state.h"
#include "system/cp437.h"
#include "system/dos_files.h"

namespace vorantik {

// A physical line may hold this many characters, comments and trailing blanks included.
constexpr int kMaxLineLength = 132;
// A logical row may hold this many characters after its lines are joined.
constexpr int kMaxRowLength = 1023;
// A line is cut to this many characters as it is read; longer lines fail the length check
// anyway.
constexpr size_t kKeptLineLength = 255;

// The joined text of one names row or observation row, in a fixed buffer, with the
// first character of it that code page 437 lacks (the row check names it).
class LogicalRow {
 public:
  // What follows the text in the buffer, twice: a blank, which ends the last item of the
  // row, and another, so that a scan that steps over the end mark still finds a blank.
  static constexpr char kEndMark = ' ';
  static constexpr size_t kEndMarks = 2;
  // The bytes after the end marks that can always be read (they hold no meaning), for a
  // scan that reads a word at a time.
  static constexpr size_t kReadableAfterEnd = kKeptLineLength - kEndMarks;

  LogicalRow() { Clear(); }
  // The text; text().data()[text().size()] and the byte after it are kEndMark (but for a
  // line being read).
  std::string_view text() const { return {buffer_.data(), length_}; }
  // Where foreign().position is not kNone, text() holds kForeignMark for the character.
  const ForeignCharacter& foreign() const { return foreign_; }
  void Clear() {
    length_ = 0;
    KeepText();
    foreign_ = ForeignCharacter();
  }
  // Where the next line of the row is read, so that it joins the text without a copy:
  // room for kKeptLineLength characters and a null character just after the text. A line
  // read there takes the place of the end mark until KeepText.
  char* line_room() { return buffer_.data() + length_; }
  // Adds the first `length` characters in line_room() at the end of the text, and
  // `foreign`, the first of them that code page 437 lacks, when its position lies inside
  // them. False, with the text unchanged, when the row would pass kMaxRowLength characters.
  // The end marks follow the text again at KeepText.
  bool AddLine(size_t length, ForeignCharacter foreign);
  // Ends the text with its end marks, after a line read into line_room() that AddLine
  // added or that adds nothing to it.
  void KeepText() { std::fill_n(&buffer_[length_], kEndMarks, kEndMark); }
  // Adds text at the end, as AddLine adds a line.
  bool Append(std::string_view text, ForeignCharacter foreign = ForeignCharacter());
  // Upper-cases the text (UpperCaseText).
  void UpperCase();

 private:
  // The text, then the end marks or a line being read; zeroed at first, so that the bytes
  // read after the end mark are defined.
  std::array<char, kMaxRowLength + kKeptLineLength + 1> buffer_{};
  size_t length_ = 0;
  ForeignCharacter foreign_;
};

enum class RowKind { kNames, kObservation };

enum class RowStatus {
  kRow,        // the row is complete
  kEndOfData,  // END, LOPPU or the end of the file ended the observations
  kFailed,     // the data file holds an error, which has been reported
};

// Reads one logical row into *row, from file, or from the keyboard when file is null.
// A file line is decoded from UTF-8 where it is UTF-8 (DecodeTextLine), and its tabs
// separate items as blanks do.
// The keyboard prompt (and, with echo, the echo of each file line) is VARIABLES> for the
// names row and OBSERVnnn> for observation_number, blanks in its place on continuation
// lines. Each typed line recalls and then replaces the line typed at the same place of
// the previous row (the row history); "?" shows the row's help and starts the row
// afresh; Ctrl-C asks whether to abort and then reads the same line again.
// A names row takes the page-header title from its first "!!" line while
// state.driver.headerText is empty.
// Returns kRow with the row, comments removed, continued lines joined with "," and a
// names row upper-cased (an observation row needs no letters; the row check names an
// illegal one in upper case); kEndOfData (observation rows only) for a line that begins
// with END or LOPPU or for the end of the file; kFailed (file only) after writing the
// message of an error in a row of the file (followed by its line number,
// WriteErrorLocation), of an end of the file where a row was due, or of a read error. A
// faulty typed row is reported and asked again from its first line.
RowStatus ReadLogicalRow(ProgramState& state, TextFileReader* file, RowKind kind, bool echo,
                         int observation_number, LogicalRow* row);

// Writes the line "ERROR IN FILE " + the data file's name when from_file: the line that
// comes before every message about a faulty row of the data file.
void WriteErrorInFileLine(ProgramState& state, bool from_file);

// Writes the line "AT LINE " + the number of the line of file read last, when file is not
// null: the line after the messages about a faulty row of the data file.
void WriteErrorLocation(ProgramState& state, const TextFileReader* file);

}  // namespace vorantik

#endif  // VORANTIK_INPUT_ROW_READER_H_
