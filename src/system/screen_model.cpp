/*
 * Keeps a screen of character and attribute cells and applies the bytes written to it: glyphs fill
 * cells, while bell, backspace, line feed and carriage return act. Rows reach their cells through
 * line_of_row_, so a scroll moves line numbers instead of text. Rows and columns count from 1, the
 * arrays from 0. LeaveRow runs before the cursor changes rows, so an observer hears of a written
 * row while row_ still names it.
 */
#include "system/screen_model.h"

#include <algorithm>
#include <cstring>

#include "system/byte_words.h"

namespace vorantik {
namespace {

constexpr uint8_t kBell = 7;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

// The bytes that act instead of showing as a glyph.
constexpr std::array<bool, 256> ActingBytes() {
  std::array<bool, 256> acting{};
  for (uint8_t byte : {kBell, kBackspace, kLineFeed, kCarriageReturn}) acting[byte] = true;
  return acting;
}
constexpr std::array<bool, 256> kActs = ActingBytes();

// Every acting byte is below this one.
constexpr uint8_t kAboveActing = kCarriageReturn + 1;

// True when one of the eight bytes of the word is below kAboveActing.
bool HasByteBelowActingLimit(uint64_t word) { return HasByteBelow(word, kAboveActing); }

}  // namespace

ScreenModel::ScreenModel() {
  const Cell blank;
  for (Line& line : characters_) line.fill(blank.character);
  for (Line& line : attributes_) line.fill(blank.attribute);
  for (int row = 0; row < kScreenRows; ++row) line_of_row_[row] = row;
}

// Backspace only moves the cursor, erasing nothing and stopping at column 1. Carriage return and
// line feed mark the row as written even if it holds no glyph, so an empty line is reported too.
void ScreenModel::Act(uint8_t byte) {
  switch (byte) {
    case kBell:
      if (observer_ != nullptr) observer_->Bell();
      return;
    case kBackspace:
      if (column_ > 1) --column_;
      return;
    case kLineFeed:
      row_written_ = true;
      LineFeed();
      return;
    case kCarriageReturn:
      row_written_ = true;
      column_ = 1;
      return;
  }
}

void ScreenModel::Write(std::string_view bytes) {
  const char* next = bytes.data();
  const char* const end = next + bytes.size();
  while (next != end) {
    const uint8_t byte = static_cast<uint8_t>(*next);
    if (kActs[byte]) {
      Act(byte);
      ++next;
    } else {
      // This always advances: the byte at next does not act and the cursor column has room, so at
      // least one cell is stored.
      next = PutGlyphs(next, end);
    }
  }
}

// Eight cells at a time while none of the next eight bytes could act, then one by one.
inline const char* ScreenModel::PutGlyphs(const char* next, const char* end) {
  const int line = line_of_row_[row_ - 1];
  uint8_t* const characters = &characters_[line][column_ - 1];
  uint8_t* const attributes = &attributes_[line][column_ - 1];
  const uint8_t attribute = attribute_;
  const uint64_t attribute_word = kEachByte * attribute;
  // Glyphs stop at the end of the row. With 3 columns left and 10 glyphs to write, 3 are stored
  // and Write calls again for the other 7 on the next row.
  const size_t room = static_cast<size_t>(kScreenColumns - column_ + 1);
  const size_t limit = std::min(room, static_cast<size_t>(end - next));
  size_t count = 0;
  for (uint64_t word; count + sizeof word <= limit; count += sizeof word) {
    std::memcpy(&word, next + count, sizeof word);
    // Byte 9 is below the limit but does not act; it merely ends the fast loop, and the loop below
    // stores it as a glyph.
    if (HasByteBelowActingLimit(word)) break;
    std::memcpy(characters + count, &word, sizeof word);
    std::memcpy(attributes + count, &attribute_word, sizeof word);
  }
  for (; count < limit && !kActs[static_cast<uint8_t>(next[count])]; ++count) {
    characters[count] = static_cast<uint8_t>(next[count]);
    attributes[count] = attribute;
  }
  row_written_ = true;
  column_ += static_cast<int>(count);
  // The wrap comes as soon as the last column is filled, not with the next glyph, so a full row
  // followed by CR and LF leaves an empty row.
  if (column_ > kScreenColumns) {
    column_ = 1;
    LineFeed();
  }
  return next + count;
}

void ScreenModel::NewLine() {
  row_written_ = true;
  column_ = 1;
  LineFeed();
}

void ScreenModel::SetWindow(int top, int bottom) {
  LeaveRow();
  window_top_ = std::clamp(top, 1, kScreenRows);
  // Clamped against the new top, so the window has at least one row: top 3 with bottom 1 gives row
  // 3 alone.
  window_bottom_ = std::clamp(bottom, window_top_, kScreenRows);
  column_ = 1;
  row_ = window_top_;
}

void ScreenModel::ClearWindow() {
  LeaveRow();
  for (int row = window_top_; row <= window_bottom_; ++row) BlankRow(row);
  column_ = 1;
  row_ = window_top_;
}

void ScreenModel::MoveTo(int column, int window_row) {
  // In a window of rows 5 to 20, window_row 3 is screen row 7, and 30 is held at 20.
  int row = std::clamp(window_top_ + window_row - 1, window_top_, window_bottom_);
  if (row != row_) LeaveRow();
  row_ = row;
  column_ = std::clamp(column, 1, kScreenColumns);
}

// In an 80-column row holding "AB", nine words of blanks bring the length to 8, then six single
// steps to 2. A blank row gives an empty view.
std::string_view ScreenModel::RowTextView(int row) const {
  constexpr uint64_t kEightBlanks = 0x2020202020202020;
  const std::string_view text = RowCharacters(row);
  size_t length = text.size();
  // Eight blanks at a time from the end, then one at a time.
  for (uint64_t word; length >= sizeof word; length -= sizeof word) {
    std::memcpy(&word, text.data() + length - sizeof word, sizeof word);
    if (word != kEightBlanks) break;
  }
  while (length > 0 && text[length - 1] == ' ') --length;
  return text.substr(0, length);
}

void ScreenModel::FinishRow() { LeaveRow(); }

void ScreenModel::LineFeed() {
  if (row_ < window_bottom_) {
    LeaveRow();
    ++row_;
  } else {
    ScrollWindow();
  }
}

// The line of the window's top row becomes that of its bottom row, blanked.
void ScreenModel::ScrollWindow() {
  // Must precede the rotation, after which row_ would name a different line and an observer
  // reading the row would miss its text.
  LeaveRow();
  int* const top = &line_of_row_[window_top_ - 1];
  int* const bottom = &line_of_row_[window_bottom_ - 1];
  const int top_line = *top;
  std::copy(top + 1, bottom + 1, top);
  *bottom = top_line;
  BlankRow(window_bottom_);
}

void ScreenModel::BlankRow(int row) {
  const int line = line_of_row_[row - 1];
  characters_[line].fill(' ');
  // Blanked cells take the current attribute, not the one they had before.
  attributes_[line].fill(attribute_);
}

void ScreenModel::LeaveRow() {
  if (row_written_ && observer_ != nullptr) observer_->RowFinished(row_);
  // Cleared even without an observer, so a row is reported at most once for each spell of writing.
  row_written_ = false;
}

}  // namespace vorantik
