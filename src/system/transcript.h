// The screen as a plain transcript on a stream: plain output as it comes, each finished
// row once as it then stands, and a beep as the byte 7 at the moment it sounds. No
// colour or cursor sequences. Every write is checked, to the last byte.
#ifndef VORANTIK_SYSTEM_TRANSCRIPT_H_
#define VORANTIK_SYSTEM_TRANSCRIPT_H_

#include <cstdio>
#include <string>
#include <string_view>

#include "system/screen_model.h"

namespace vorantik {

// A write that fails is the console I/O error (EndWithConsoleError): the program ends
// with the error number, and the transcript writes nothing more on the way out.
class Transcript {
 public:
  explicit Transcript(std::FILE* output);

  // Writes plain output, already UTF-8, as it stands.
  void WritePlain(std::string_view utf8);
  // Writes the row as it stands, converted to UTF-8, trailing blanks removed, and LF.
  void WriteRow(const ScreenModel& screen, int row);
  // Writes the byte 7 and sends it at once.
  void Bell();
  // Sends everything written so far on to the stream's file.
  void Flush();

 private:
  // Ends the program with the error of the last write unless it succeeded.
  void Check(bool succeeded);
  // Writes the UTF-8 of the eight CP437 characters at out, one by one; returns the end of
  // what it wrote.
  char* PutEightCharacters(const char* characters, char* out);

  // A row in UTF-8: every glyph of code page 437 takes at most three bytes, then the LF.
  static constexpr size_t kLongestRowText = 3 * kScreenColumns + 1;

  std::FILE* output_;
  bool failed_ = false;
  char row_text_[kLongestRowText];  // the row being written
  std::string glyph_;  // the UTF-8 of one glyph outside printable ASCII, kept in place
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TRANSCRIPT_H_
