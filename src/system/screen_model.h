// The PC text screen: 80 x 25 cells of a CP437 byte and an attribute, with a text
// window that output and scrolling are confined to, a cursor and a cursor shape.
#ifndef VORANTIK_SYSTEM_SCREEN_MODEL_H_
#define VORANTIK_SYSTEM_SCREEN_MODEL_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorantik {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// The PC's sixteen text colours; 0 to 7 are also the background colours, and a text
// colour plus kBlink blinks.
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kMagenta = 5;
constexpr int kBrown = 6;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kLightBlue = 9;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightRed = 12;
constexpr int kLightMagenta = 13;
constexpr int kYellow = 14;
constexpr int kWhite = 15;
constexpr int kBlink = 128;

// An attribute byte as on the PC: bits 0-3 text colour, 4-6 background, 7 blink.
constexpr uint8_t MakeAttribute(int text, int background) {
  return static_cast<uint8_t>((text & 0x8F) | ((background & 7) << 4));
}
constexpr int TextColourOf(uint8_t attribute) { return attribute & 0x0F; }
constexpr int BackgroundOf(uint8_t attribute) { return (attribute >> 4) & 7; }
constexpr bool BlinksIn(uint8_t attribute) { return (attribute & 0x80) != 0; }

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = MakeAttribute(kLightGrey, kBlack);
};

// Top and bottom scan line of the hardware cursor (a colour card's normal cursor is 6-7).
struct CursorShape {
  int top = 6;
  int bottom = 7;
  bool operator==(const CursorShape& other) const {
    return top == other.top && bottom == other.bottom;
  }
};

// Told what leaves the screen model: a row the cursor moves away from after something
// was written on it, and the bell.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  virtual void RowFinished(int row) = 0;
  virtual void Bell() = 0;
};

class ScreenModel {
 public:
  ScreenModel();

  void set_observer(ScreenObserver* observer) { observer_ = observer; }

  // Writes the bytes at the cursor, one after the other. 7 rings the bell, 8 moves back
  // a column, 10 moves down a row, 13 returns to column 1; every other byte is a glyph.
  // Writing column 80 moves the cursor to column 1 of the next row, scrolling the window
  // at its bottom.
  void Write(std::string_view bytes);

  // Does what writing CR LF does: moves the cursor to column 1 of the next row.
  void NewLine();

  // Restricts output to rows top..bottom (1-based, full width) and homes the cursor there.
  void SetWindow(int top, int bottom);
  // Fills the window with blanks in the current attribute and homes the cursor.
  void ClearWindow();
  // Moves the cursor; column 1..80 and row 1.. relative to the window.
  void MoveTo(int column, int window_row);

  int column() const { return column_; }
  int window_row() const { return row_ - window_top_ + 1; }
  int row() const { return row_; }  // absolute screen row, 1..25
  int window_top() const { return window_top_; }
  int window_bottom() const { return window_bottom_; }

  uint8_t attribute() const { return attribute_; }
  void set_attribute(uint8_t attribute) { attribute_ = attribute; }

  CursorShape cursor_shape() const { return cursor_shape_; }
  void set_cursor_shape(CursorShape shape) { cursor_shape_ = shape; }

  // Cell at absolute column 1..80 and row 1..25.
  Cell At(int column, int row) const {
    const int line = line_of_row_[row - 1];
    return Cell{characters_[line][column - 1], attributes_[line][column - 1]};
  }
  // The CP437 characters of an absolute row, all 80 of them.
  std::string_view RowCharacters(int row) const {
    return {reinterpret_cast<const char*>(characters_[line_of_row_[row - 1]].data()),
            kScreenColumns};
  }
  // The CP437 text of an absolute row, trailing blanks removed; the view stays valid
  // until the screen changes.
  std::string_view RowTextView(int row) const;
  std::string RowText(int row) const { return std::string(RowTextView(row)); }

  // Hands the cursor's row to the observer if something was written on it.
  void FinishRow();

 private:
  // Does what the bell, backspace, line feed or carriage return byte does.
  void Act(uint8_t byte);
  // Writes the glyphs from next on at the cursor, up to the first byte that acts, end or
  // the end of the cursor's row, whichever comes first; returns where it stopped.
  // REQUIRES: next < end and *next is a glyph. Inline in Write, the one caller.
  inline const char* PutGlyphs(const char* next, const char* end);
  void LineFeed();
  void ScrollWindow();
  // Fills the row with blanks in the current attribute.
  void BlankRow(int row);
  void LeaveRow();

  // The characters and the attributes of the cells, line by line, so that a row's text
  // is one run of bytes. Screen row r shows line line_of_row_[r - 1]: scrolling the
  // window moves the numbers of its lines, not their cells.
  using Line = std::array<uint8_t, kScreenColumns>;
  std::array<Line, kScreenRows> characters_;
  std::array<Line, kScreenRows> attributes_;
  std::array<int, kScreenRows> line_of_row_;
  int window_top_ = 1;
  int window_bottom_ = kScreenRows;
  int column_ = 1;
  int row_ = 1;
  bool row_written_ = false;
  uint8_t attribute_ = MakeAttribute(kLightGrey, kBlack);
  CursorShape cursor_shape_;
  ScreenObserver* observer_ = nullptr;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_SCREEN_MODEL_H_
