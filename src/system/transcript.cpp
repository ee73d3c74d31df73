#include "system/transcript.h"

#include <cerrno>
#include <string>

#include "system/console.h"
#include "system/cp437.h"

namespace vorantik {
namespace {

constexpr char kCannotWrite[] = "cannot write the screen to standard output";
// A row in UTF-8: every glyph of code page 437 takes at most three bytes, then the LF.
constexpr size_t kLongestRowText = 3 * kScreenColumns + 1;

}  // namespace

Transcript::Transcript(std::FILE* output) : output_(output) {
  row_text_.reserve(kLongestRowText);
}

void Transcript::WritePlain(std::string_view utf8) {
  if (failed_ || utf8.empty()) return;
  Check(std::fwrite(utf8.data(), 1, utf8.size(), output_) == utf8.size());
}

void Transcript::WriteRow(const ScreenModel& screen, int row) {
  const std::string_view text = screen.RowTextView(row);
  row_text_.clear();
  if (IsPrintableAscii(text)) {
    row_text_.append(text);  // the same in UTF-8
  } else {
    for (unsigned char character : text) AppendUtf8(row_text_, Cp437ToUnicode(character));
  }
  row_text_ += '\n';
  WritePlain(row_text_);
}

void Transcript::Bell() {
  WritePlain("\a");
  Flush();
}

void Transcript::Flush() {
  if (failed_) return;
  Check(std::fflush(output_) == 0);
}

void Transcript::Check(bool succeeded) {
  if (succeeded) return;
  failed_ = true;
  EndWithConsoleError(kCannotWrite, errno);
}

}  // namespace vorantik
