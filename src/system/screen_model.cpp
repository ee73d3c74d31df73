#include "system/screen_model.h"

#include <algorithm>

namespace vorantik {

ScreenModel::ScreenModel() = default;

void ScreenModel::Put(uint8_t byte) {
  switch (byte) {
    case 7:
      if (observer_ != nullptr) observer_->Bell();
      return;
    case 8:
      if (column_ > 1) --column_;
      return;
    case 10:
      row_written_ = true;
      LineFeed();
      return;
    case 13:
      row_written_ = true;
      column_ = 1;
      return;
    default:
      break;
  }
  cells_[row_ - 1][column_ - 1] = Cell{byte, attribute_};
  row_written_ = true;
  if (++column_ > kScreenColumns) {
    column_ = 1;
    LineFeed();
  }
}

void ScreenModel::SetWindow(int top, int bottom) {
  LeaveRow();
  window_top_ = std::clamp(top, 1, kScreenRows);
  window_bottom_ = std::clamp(bottom, window_top_, kScreenRows);
  column_ = 1;
  row_ = window_top_;
}

void ScreenModel::ClearWindow() {
  LeaveRow();
  for (int row = window_top_; row <= window_bottom_; ++row) {
    cells_[row - 1].fill(Cell{' ', attribute_});
  }
  column_ = 1;
  row_ = window_top_;
}

void ScreenModel::MoveTo(int column, int window_row) {
  int row = std::clamp(window_top_ + window_row - 1, window_top_, window_bottom_);
  if (row != row_) LeaveRow();
  row_ = row;
  column_ = std::clamp(column, 1, kScreenColumns);
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  for (const Cell& cell : cells_[row - 1]) text += static_cast<char>(cell.character);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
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

void ScreenModel::ScrollWindow() {
  LeaveRow();
  for (int row = window_top_; row < window_bottom_; ++row) cells_[row - 1] = cells_[row];
  cells_[window_bottom_ - 1].fill(Cell{' ', attribute_});
}

void ScreenModel::LeaveRow() {
  if (row_written_ && observer_ != nullptr) observer_->RowFinished(row_);
  row_written_ = false;
}

}  // namespace vorantik
