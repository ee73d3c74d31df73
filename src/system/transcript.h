// The screen as a plain transcript on a stream: plain output as it comes, each finished
// row once as it then stands, and a beep as the byte 7 at the moment it sounds. No
// colour or cursor sequences. Every write is checked, to the last byte.
#ifndef VORANTIK_SYSTEM_TRANSCRIPT_H_
#define VORANTIK_SYSTEM_TRANSCRIPT_H_

#include <cstdio>
#include <string_view>

#include "system/screen_model.h"

namespace vorantik {

// The transcript gathers its output in a block of its own and sends it in one write
// when the block is full, at a beep and at Flush; the stream itself is unbuffered from
// construction on, so that nothing is copied twice.
// A write that fails is the console I/O error (EndWithConsoleError): the program ends
// with the error number, and the transcript writes nothing more on the way out.
class Transcript {
 public:
  // REQUIRES: nothing has been written to or read from the stream yet.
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
  // Writes the block to the stream and empties it.
  void SendBlock();
  // Writes the bytes to the stream as they stand.
  void Send(const char* bytes, size_t size);
  // Ends the program with the error of the last write unless it succeeded.
  void Check(bool succeeded);
  // Writes the UTF-8 of the CP437 characters at out, one by one; returns the end of
  // what it wrote.
  char* PutCharacters(std::string_view characters, char* out);

  // A row in UTF-8: every glyph of code page 437 takes at most three bytes, then the LF.
  static constexpr size_t kLongestRowText = 3 * kScreenColumns + 1;
  // The output gathered before it is sent: a page, as the stream's own buffer would be.
  static constexpr size_t kBlockSize = 4096;

  std::FILE* output_;
  bool failed_ = false;
  size_t used_ = 0;  // bytes of block_ not yet sent
  char block_[kBlockSize];
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TRANSCRIPT_H_
