#include "input/row_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "dialog/help_screens.h"
#include "dialog/line_editor.h"
#include "dialog/questions.h"
#include "system/byte_words.h"
#include "system/text.h"

namespace vorantik {
namespace {

constexpr char kErrorInFile[] = "ERROR IN FILE ";
constexpr char kPrematureEnd[] = "PREMATURE END OF FILE ";
constexpr char kMayBeEmpty[] = " (MAY BE EMPTY)";
constexpr char kLineTooLongStart[] = "A ROW MUST NOT EXCEED ";
constexpr char kLineTooLongEnd[] = " CHARACTERS, APPLY CONTINUATION MARK (& or * or \\)";
constexpr char kMisplacedMark[] = "MISPLACED CONTINUATION MARK (& or * or \\)";
constexpr char kRowTooLongStart[] = "THE COMBINED ROW EXCEEDS ";
constexpr char kRowTooLongEnd[] = " CHARACTERS";
constexpr char kReadError[] = "INPUT/OUTPUT ERROR WHILE READING THE FILE";
constexpr char kAtLine[] = "AT LINE ";

constexpr char kNamesPrompt[] = "VARIABLES";
constexpr char kObservationPrompt[] = "OBSERV";
constexpr size_t kObservationDigits = 3;
constexpr char kPromptEnd[] = "> ";

constexpr std::string_view kHeaderMark = "!!";
constexpr char kCommentMark = '!';
constexpr char kJoint = ',';
constexpr std::string_view kEndKeywords[] = {"END", "LOPPU"};
// Characters of code 32 or less count as blanks before the end keyword.
constexpr unsigned char kLastBlankCode = 32;
// The bytes read of a file line: kKeptLineLength characters of UTF-8, four bytes at most
// each.
constexpr size_t kKeptLineBytes = 4 * kKeptLineLength;
static_assert(kKeptLineBytes <= TextFileReader::kMaxKeptLength, "the reader keeps a whole line");
constexpr char kTab = '\t';

// "OBSERV" and the number with at least three digits (OBSERV007).
std::string ObservationPrompt(int number) {
  const std::string digits = std::to_string(number);
  const size_t zeros = kObservationDigits > digits.size() ? kObservationDigits - digits.size() : 0;
  return kObservationPrompt + std::string(zeros, '0') + digits;
}

// True when the text begins with the upper-case keyword in any letter case; most lines
// differ from it in their first character.
bool BeginsWithKeyword(std::string_view text, std::string_view keyword) {
  if (text.size() < keyword.size()) return false;
  for (size_t i = 0; i < keyword.size(); ++i) {
    if (UpperCaseAscii(text[i]) != keyword[i]) return false;
  }
  return true;
}

// True when the line begins, after blanks, with END or LOPPU in any letter case.
bool BeginsWithEndKeyword(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= kLastBlankCode) {
    ++start;
  }
  const std::string_view rest = line.substr(start);
  return std::any_of(std::begin(kEndKeywords), std::end(kEndKeywords),
                     [rest](std::string_view keyword) { return BeginsWithKeyword(rest, keyword); });
}

// The characters that the scan of a line stops at: the tab, the comment mark and the
// continuation marks.
constexpr char kScannedCharacters[] = "\t!&*\\";

// Where a line holds its first comment mark and the first continuation mark before it,
// npos for one that it lacks, and whether it may hold a letter (an end keyword).
struct LineMarks {
  size_t comment = std::string_view::npos;
  size_t continuation = std::string_view::npos;
  bool letters = true;
};

// The position of the first character from `from` on that ScanLine stops at: a null
// character or one of kScannedCharacters, or length. Most lines end with their only mark:
// the scan after it is saved. REQUIRES: text[length] is a null character.
size_t NextScanned(const char* text, size_t from, size_t length) {
  return from < length ? from + std::strcspn(text + from, kScannedCharacters) : length;
}

// Takes the character at `at` of a line being scanned: a tab becomes a blank; a comment
// mark, and a continuation mark before the first comment mark, are noted in *marks.
// REQUIRES: the characters before it have been taken.
void TakeCharacter(char* line, size_t at, LineMarks* marks) {
  const char c = line[at];
  if (c == kTab) {
    line[at] = ' ';
  } else if (c == kCommentMark) {
    marks->comment = std::min(marks->comment, at);
  } else if ((c == '&' || c == '*' || c == '\\') && at < marks->comment) {
    marks->continuation = std::min(marks->continuation, at);
  }
}

// Takes each character of the line that may matter (TakeCharacter), in one scan (the
// library compares many characters at a time). A null character of the line is passed
// over. The text is ended with a null character first. REQUIRES: text holds length + 1
// characters.
LineMarks ScanLine(char* text, size_t length) {
  text[length] = '\0';
  LineMarks marks;
  for (size_t i = NextScanned(text, 0, length); i < length; i = NextScanned(text, i + 1, length)) {
    TakeCharacter(text, i, &marks);
  }
  return marks;
}

// ---- The scan of a plain file line ----

// A plain line is ASCII, ends with LF, CR or code 26 within the bytes viewed, and is
// scanned sixteen bytes at a time, a block whose bytes are all ordinary at one step
// (GCC's vector extensions; SSE2 compares the sixteen at once).
using UnsignedBlock = unsigned char __attribute__((vector_size(16)));
constexpr size_t kNotPlain = std::string_view::npos;

// The sixteen bytes from `bytes` on, copied to `out`.
ByteBlock CopyBlock(const char* bytes, char* out) {
  ByteBlock block;
  std::memcpy(&block, bytes, kBlockBytes);
  std::memcpy(out, &block, kBlockBytes);
  return block;
}

// The bytes of the block that the scan passes over, each all ones: the blank and the
// characters from '+' to '9' (signs, comma, point, digits). Every other byte (a control
// character, the comment mark, a continuation mark, a letter, a byte above 127) is
// special and all zeros. Adding kToNumericBottom moves '+' to '9' to the fifteen smallest
// signed bytes, so that one comparison finds them.
ByteBlock OrdinaryBytes(ByteBlock block) {
  constexpr unsigned char kToNumericBottom = 0x80 - '+';
  constexpr signed char kAboveNumeric = -0x80 + ('9' - '+' + 1);
  const ByteBlock moved =
      reinterpret_cast<ByteBlock>(reinterpret_cast<UnsignedBlock>(block) + kToNumericBottom);
  return (block == ' ') | (moved < kAboveNumeric);
}

// The special bytes of the block (OrdinaryBytes gave all zeros) as bits, the first byte
// in the lowest bit: one mask for the block, so that the scan takes its special bytes in
// one loop wherever its two words divide them.
uint32_t SpecialBytes(ByteBlock ordinary) { return ~TrueBytes(ordinary) & 0xFFFF; }

bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == TextFileReader::kEndOfFileMark; }

// A position that TakeSpecialBytes gives when the line goes on after the block.
constexpr size_t kLineGoesOn = kNotPlain - 1;

// Takes the special bytes of the block of out at `block_start`, whose bits `special`
// holds, as ScanLine takes them, noting in *marks whether one is above '9'. Returns the
// position of the line end among them, kNotPlain for a byte above 127 before it, or
// kLineGoesOn.
size_t TakeSpecialBytes(uint32_t special, char* out, size_t block_start, LineMarks* marks) {
  for (; special != 0; special &= special - 1) {  // the first one first
    const size_t at = block_start + static_cast<size_t>(__builtin_ctz(special));
    if (IsLineEnd(out[at])) return at;
    if (static_cast<unsigned char>(out[at]) > 127) return kNotPlain;
    marks->letters |= out[at] > '9';
    TakeCharacter(out, at, marks);
  }
  return kLineGoesOn;
}

// Copies the plain line at the start of bytes into out and takes its characters as
// ScanLine does, in one scan, noting whether it holds a character above '9'. Returns the
// length of the line, or kNotPlain (with out spoilt) for a line that is not plain or does
// not end in the whole blocks of the first `room` bytes.
// REQUIRES: out holds room bytes.
size_t ScanPlainLine(std::string_view bytes, char* out, size_t room, LineMarks* marks) {
  LineMarks found;
  found.letters = false;
  const size_t blocks_end = std::min(bytes.size(), room) / kBlockBytes * kBlockBytes;
  for (size_t i = 0; i < blocks_end; i += kBlockBytes) {
    const uint32_t special = SpecialBytes(OrdinaryBytes(CopyBlock(bytes.data() + i, out + i)));
    if (special == 0) continue;
    const size_t end = TakeSpecialBytes(special, out, i, &found);
    if (end != kLineGoesOn) {
      *marks = found;
      return end;
    }
  }
  return kNotPlain;
}

// A line read into the row's line room: CP437, tabs as blanks, at most kKeptLineLength
// characters, with what its scan found.
struct LineRead {
  char* text = nullptr;
  size_t length = 0;
  LineMarks marks;
  ForeignCharacter foreign;  // the first character that code page 437 lacks
  std::string_view view() const { return {text, length}; }
};

// The first `length` characters of the line with kJoint after them, written in place.
// REQUIRES: length < line.length.
std::string_view Joined(const LineRead& line, size_t length) {
  line.text[length] = kJoint;
  return {line.text, length + 1};
}

// The reading of one logical row: the lines read so far and what they have set.
class RowReading {
 public:
  RowReading(ProgramState& state, TextFileReader* file, RowKind kind, bool echo,
             int observation_number, LogicalRow& row)
      : state_(state),
        console_(state.platform.console),
        file_(file),
        kind_(kind),
        echo_(echo),
        observation_number_(observation_number),
        row_(row) {}

  RowStatus Run();

 private:
  // What the line just read means for the row.
  enum class Step { kNextLine, kRestart, kRowComplete, kEndOfData, kFailed };

  void Restart();
  Step ReadNextLine();
  Step AtEndOfFile();
  // Reads the line begun, whose bytes from its start on are `ahead`, into *line. False
  // after a read error.
  bool ReadFileLine(std::string_view ahead, LineRead* line);
  LineRead ReadKeyboardLine();
  // Adds the text of the line read to the row, or tells how it ends or fails the row.
  Step TakeLine(const LineRead& read);
  void CaptureHeaderText(std::string_view line);
  std::string Prompt() const;

  Step ReportLineTooLong();
  Step ReportMisplacedMark();
  Step ReportRowTooLong();
  Step ReportReadError();
  // A faulty row fails the read from the file, naming its line, and is typed again at
  // the keyboard.
  Step RowError();

  ProgramState& state_;
  Console& console_;
  TextFileReader* const file_;
  const RowKind kind_;
  const bool echo_;
  const int observation_number_;
  LogicalRow& row_;
  bool continued_ = false;  // a continuation mark has been seen in this row
  int line_number_ = 0;     // lines of this row typed so far, at most kRowHistorySlots
};

RowStatus RowReading::Run() {
  Restart();
  // The next line is read where the end marks of the text stand: they are put back only
  // when the reading returns.
  while (true) {
    switch (ReadNextLine()) {
      case Step::kNextLine:
        break;
      case Step::kRestart:
        Restart();
        break;
      case Step::kRowComplete:
        row_.KeepText();
        if (kind_ == RowKind::kNames) row_.UpperCase();
        return RowStatus::kRow;
      case Step::kEndOfData:
        row_.Clear();
        return RowStatus::kEndOfData;
      case Step::kFailed:
        row_.KeepText();
        return RowStatus::kFailed;
    }
  }
}

void RowReading::Restart() {
  row_.Clear();
  continued_ = false;
  line_number_ = 0;
}

RowReading::Step RowReading::ReadNextLine() {
  LineRead line;
  if (file_ != nullptr) {
    const std::string_view ahead = file_->BeginLine(kKeptLineBytes);
    if (ahead.data() == nullptr) return AtEndOfFile();
    if (!ReadFileLine(ahead, &line)) return ReportReadError();
  } else {
    line = ReadKeyboardLine();
    if (line.view() == kHelpAnswer) {
      (kind_ == RowKind::kNames ? HelpNamesRow : HelpObservationRow)(console_);
      return Step::kRestart;
    }
  }
  return TakeLine(line);
}

RowReading::Step RowReading::AtEndOfFile() {
  if (file_->error() != 0) return ReportReadError();
  const std::string& name = state_.driver.inputName;
  if (kind_ == RowKind::kNames) {
    console_.WriteLine(kPrematureEnd + name + kMayBeEmpty);
  } else if (continued_) {
    console_.WriteLine(kPrematureEnd + name);
  } else {
    return Step::kEndOfData;
  }
  Beep(console_);
  return Step::kFailed;
}

bool RowReading::ReadFileLine(std::string_view ahead, LineRead* line) {
  if (echo_) console_.Write(Prompt() + kPromptEnd);
  line->text = row_.line_room();
  line->length = ScanPlainLine(ahead, line->text, kKeptLineLength + 1, &line->marks);
  if (line->length != kNotPlain) {
    file_->TakeLine(line->length);
  } else {
    ForeignCharacter foreign;
    line->length = DecodeTextLine(file_->TakeLine(), line->text, kKeptLineLength, &foreign);
    line->foreign = foreign;
    line->marks = ScanLine(line->text, line->length);
  }
  if (echo_) console_.WriteLine(line->view());
  return file_->error() == 0;
}

// A typed line ends at column 79 of the screen, so it is never cut here.
LineRead RowReading::ReadKeyboardLine() {
  line_number_ = std::min(line_number_ + 1, kRowHistorySlots);
  std::string& history = state_.storage.row_history[line_number_];
  const std::string typed = ReadAnswer(console_, Prompt() + kPromptEnd, history);
  LineRead line;
  line.text = row_.line_room();
  line.length = std::min(typed.size(), kKeptLineLength);
  std::copy_n(typed.begin(), line.length, line.text);
  line.marks = ScanLine(line.text, line.length);
  if (typed != kHelpAnswer) history = typed;
  return line;
}

RowReading::Step RowReading::TakeLine(const LineRead& read) {
  if (read.length > static_cast<size_t>(kMaxLineLength)) return ReportLineTooLong();
  if (kind_ == RowKind::kNames) CaptureHeaderText(read.view());
  // Letter case matters only to the end keyword here; a whole names row is upper-cased
  // once it is complete.
  const LineMarks& marks = read.marks;
  std::string_view line = read.view().substr(0, marks.comment);
  // Most continued lines end with their mark: they have no blanks to trim.
  if (marks.continuation + 1 != line.size()) line = TrimmedRight(line);
  if (marks.letters && kind_ == RowKind::kObservation && BeginsWithEndKeyword(line)) {
    return Step::kEndOfData;
  }
  if (line.empty()) return Step::kNextLine;

  // The marks lie before the comment, so inside the line.
  const size_t mark = marks.continuation;
  const bool continues = mark != std::string_view::npos;
  if (continues) {
    continued_ = true;
    if (mark + 1 != line.size()) return ReportMisplacedMark();
    if (mark == 0) return Step::kNextLine;
    line = Joined(read, TrimmedRight(line.substr(0, mark)).size());
  }
  // The line has only been cut at its end since it was read: its foreign character still
  // holds inside it.
  if (!row_.AddLine(line.size(), read.foreign)) return ReportRowTooLong();
  return continues ? Step::kNextLine : Step::kRowComplete;
}

// The rest of the first "!!" line, exactly as read, becomes the page-header title.
void RowReading::CaptureHeaderText(std::string_view line) {
  std::string& header = state_.driver.headerText;
  if (header.empty() && line.substr(0, kHeaderMark.size()) == kHeaderMark) {
    header = line.substr(kHeaderMark.size());
  }
}

std::string RowReading::Prompt() const {
  std::string prompt =
      kind_ == RowKind::kNames ? kNamesPrompt : ObservationPrompt(observation_number_);
  if (continued_) prompt.assign(prompt.size(), ' ');
  return prompt;
}

RowReading::Step RowReading::RowError() {
  if (file_ == nullptr) return Step::kRestart;
  WriteErrorLocation(state_, file_);
  return Step::kFailed;
}

RowReading::Step RowReading::ReportLineTooLong() {
  Beep(console_);
  WriteErrorInFileLine(state_, file_ != nullptr);
  console_.WriteLine(kLineTooLongStart + std::to_string(kMaxLineLength) + kLineTooLongEnd);
  return RowError();
}

RowReading::Step RowReading::ReportMisplacedMark() {
  WriteErrorInFileLine(state_, file_ != nullptr);
  Beep(console_);
  console_.WriteLine(kMisplacedMark);
  return RowError();
}

RowReading::Step RowReading::ReportRowTooLong() {
  WriteErrorInFileLine(state_, file_ != nullptr);
  console_.WriteLine(kRowTooLongStart + std::to_string(kMaxRowLength) + kRowTooLongEnd);
  Beep(console_);
  return RowError();
}

RowReading::Step RowReading::ReportReadError() {
  WriteErrorInFileLine(state_, true);
  console_.WriteLine(kReadError);
  Beep(console_);
  return Step::kFailed;
}

}  // namespace

bool LogicalRow::AddLine(size_t length, ForeignCharacter foreign) {
  if (length_ + length > static_cast<size_t>(kMaxRowLength)) return false;
  if (foreign.position < length && foreign_.position == ForeignCharacter::kNone) {
    foreign_ = ForeignCharacter{length_ + foreign.position, foreign.character};
  }
  length_ += length;
  return true;
}

bool LogicalRow::Append(std::string_view text, ForeignCharacter foreign) {
  if (length_ + text.size() > static_cast<size_t>(kMaxRowLength)) return false;
  std::copy(text.begin(), text.end(), line_room());
  AddLine(text.size(), foreign);
  KeepText();
  return true;
}

void LogicalRow::UpperCase() { UpperCaseText(buffer_.data(), length_); }

RowStatus ReadLogicalRow(ProgramState& state, TextFileReader* file, RowKind kind, bool echo,
                         int observation_number, LogicalRow* row) {
  return RowReading(state, file, kind, echo, observation_number, *row).Run();
}

void WriteErrorInFileLine(ProgramState& state, bool from_file) {
  if (from_file) state.platform.console.WriteLine(kErrorInFile + state.driver.inputName);
}

void WriteErrorLocation(ProgramState& state, const TextFileReader* file) {
  if (file != nullptr) {
    state.platform.console.WriteLine(kAtLine + std::to_string(file->lines_read()));
  }
}

}  // namespace vorantik
