#include "dialog/line_editor.h"

#include <string>
#include <utility>

#include "system/keys.h"
#include "system/program_end.h"

namespace vorantik {
namespace {

constexpr char kPromptTooLong[] = "Out of range error during EDREABLN, Prompt too long";
constexpr char kPromptAndDefaultTooLong[] =
    "Out of range error during EDREABLN, Prompt + default too long";

// Texts handed to the editor are cut to this length.
constexpr size_t kTextLimit = 255;
// Insert mode shows a taller cursor: from this top scan line down to the saved bottom.
constexpr int kInsertCursorTop = 3;
// A top scan line with this bit set hides the cursor; the editor never sets it.
constexpr int kHiddenCursorBit = 0x20;
constexpr int kFirstTextCode = 32;
constexpr int kLastTextCode = 254;

std::string_view CutToTextLimit(std::string_view text) { return text.substr(0, kTextLimit); }

void SetCursorShape(Console& console, CursorShape shape) {
  console.set_cursor_shape({shape.top & ~kHiddenCursorBit, shape.bottom});
}

// Ends the program when prompt and pre-typed text leave no room on the line.
void CheckRoom(Console& console, std::string_view prompt, std::string_view pretyped,
               int last_column, const char* message) {
  const int start_column = static_cast<int>(prompt.size()) + 1;
  if (static_cast<int>(pretyped.size()) + start_column <= last_column) return;
  console.WriteLine(message);
  Beep(console);
  throw ProgramEnd{0, false};
}

// One call of the editor: the keys change the state below, and the line on the screen
// follows it.
class LineSession {
 public:
  // The prompt must outlive the session.
  LineSession(Console& console, std::string_view prompt, std::string_view recall,
              std::string_view pretyped, int last_column)
      : console_(console),
        prompt_(prompt),
        recall_(recall),
        text_(pretyped),
        start_column_(static_cast<int>(prompt_.size()) + 1),
        last_column_(last_column),
        cursor_column_(start_column_),
        saved_shape_(console.cursor_shape()) {}

  EditedLine Run();

 private:
  int length() const { return static_cast<int>(text_.size()); }
  // Index in text_ of the character under the cursor.
  size_t cursor_index() const { return static_cast<size_t>(cursor_column_ - start_column_); }
  void MoveToColumn(int column) { console_.GotoXY(column, console_.WhereY()); }

  void ShowModeCursor();
  void WritePromptAndText();
  void Redraw();
  void HandleKey(int code);
  void HandleExtendedKey(int scan_code);
  void TypeCharacter(char character);
  void DeleteBeforeCursor();
  void DeleteUnderCursor();
  void EraseLine();
  void RecallText();
  void MoveRight();

  Console& console_;
  const std::string_view prompt_;
  std::string recall_;
  std::string text_;
  bool last_edit_left_text_ = false;  // the last typing or deleting left text on the line
  const int start_column_;
  const int last_column_;
  int cursor_column_;
  bool insert_mode_ = true;
  bool done_ = false;
  bool aborted_ = false;
  const CursorShape saved_shape_;  // the shape found at the start, put back at the end
};

EditedLine LineSession::Run() {
  ShowModeCursor();
  WritePromptAndText();
  while (!done_ && !aborted_) {
    MoveToColumn(cursor_column_);
    HandleKey(console_.ReadKey());
  }
  SetCursorShape(console_, saved_shape_);
  if (aborted_) return EditedLine{"", true};
  console_.WriteLine();
  return EditedLine{std::move(text_), false};
}

void LineSession::ShowModeCursor() {
  SetCursorShape(console_,
                 insert_mode_ ? CursorShape{kInsertCursorTop, saved_shape_.bottom} : saved_shape_);
}

void LineSession::WritePromptAndText() {
  MoveToColumn(1);
  console_.Write(prompt_);
  console_.Write(text_);
}

void LineSession::Redraw() {
  MoveToColumn(1);
  console_.Write(std::string(static_cast<size_t>(last_column_), ' '));
  WritePromptAndText();
}

void LineSession::HandleKey(int code) {
  switch (code) {
    case key::kEnter:
      done_ = true;
      return;
    case key::kCtrlC:
      aborted_ = true;
      return;
    case key::kBackSpace:
      DeleteBeforeCursor();
      return;
    case key::kEsc:
      EraseLine();
      return;
    case 0:
      // An extended key: its scan code follows. A lone 0 means nothing.
      if (console_.KeyPressed()) HandleExtendedKey(console_.ReadKey());
      return;
    default:
      break;
  }
  if (code >= kFirstTextCode && code <= kLastTextCode) {
    TypeCharacter(static_cast<char>(code));
  } else {
    Beep(console_);
  }
}

void LineSession::HandleExtendedKey(int scan_code) {
  switch (scan_code) {
    case key::kHome:
      cursor_column_ = start_column_;
      return;
    case key::kUp:
      RecallText();
      return;
    case key::kLeft:
      if (cursor_column_ > start_column_) --cursor_column_;
      return;
    case key::kRight:
      MoveRight();
      return;
    case key::kEnd:
      cursor_column_ = start_column_ + length();
      return;
    case key::kInsert:
      insert_mode_ = !insert_mode_;
      ShowModeCursor();
      return;
    case key::kDelete:
      DeleteUnderCursor();
      return;
    default:
      Beep(console_);
      return;
  }
}

// A full line refuses every character, in overwrite mode too.
void LineSession::TypeCharacter(char character) {
  if (length() > last_column_ - start_column_) {
    Beep(console_);
    return;
  }
  const size_t index = cursor_index();
  ++cursor_column_;
  if (index >= text_.size()) {
    text_ += character;  // at the end of the text, in either mode
  } else if (insert_mode_) {
    text_.insert(index, 1, character);
  } else {
    text_[index] = character;
  }
  last_edit_left_text_ = true;
  // The cursor is where the character goes (Run put it there), and what stands before it
  // is already on the screen.
  console_.Write(std::string_view(text_).substr(index));
}

void LineSession::DeleteBeforeCursor() {
  if (cursor_column_ > start_column_) {
    text_.erase(cursor_index() - 1, 1);
    Redraw();
    --cursor_column_;
  }
  last_edit_left_text_ = !text_.empty();
}

void LineSession::DeleteUnderCursor() {
  if (cursor_index() < text_.size()) text_.erase(cursor_index(), 1);
  Redraw();
  last_edit_left_text_ = !text_.empty();
}

// What was typed and erased becomes the recall text of this call, so Cursor Up brings
// it back. Erasing a line that is already empty keeps the recall text.
void LineSession::EraseLine() {
  if (last_edit_left_text_ && !text_.empty()) recall_ = text_;
  text_.clear();
  Redraw();
  cursor_column_ = start_column_;
}

void LineSession::RecallText() {
  if (recall_.empty()) {
    Beep(console_);
    return;
  }
  text_ = recall_.substr(0, static_cast<size_t>(last_column_ - start_column_ + 1));
  Redraw();
  cursor_column_ = start_column_ + length();
}

void LineSession::MoveRight() {
  if (cursor_column_ < last_column_ && cursor_column_ < start_column_ + length()) {
    ++cursor_column_;
  }
}

}  // namespace

EditedLine EDREABLN(Console& console, std::string_view prompt, std::string_view recall,
                    int last_column) {
  const std::string_view shown_prompt = CutToTextLimit(prompt);
  CheckRoom(console, shown_prompt, "", last_column, kPromptTooLong);
  return LineSession(console, shown_prompt, CutToTextLimit(recall), "", last_column).Run();
}

EditedLine EDREABLN(Console& console, std::string_view prompt, std::string_view recall,
                    std::string_view pretyped, int last_column) {
  const std::string_view shown_prompt = CutToTextLimit(prompt);
  const std::string_view shown_pretyped = CutToTextLimit(pretyped);
  CheckRoom(console, shown_prompt, shown_pretyped, last_column, kPromptAndDefaultTooLong);
  return LineSession(console, shown_prompt, CutToTextLimit(recall), shown_pretyped, last_column)
      .Run();
}

void Beep(Console& console) { console.Beep(); }

void SwitchToStandardIO(Console& console) { console.SwitchToStandardIO(); }

}  // namespace vorantik
