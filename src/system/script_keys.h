// Turns the bytes of a script (standard input that is not a terminal) into keys.
#ifndef VORANTIK_SYSTEM_SCRIPT_KEYS_H_
#define VORANTIK_SYSTEM_SCRIPT_KEYS_H_

#include <cstdint>
#include <deque>
#include <string>

#include "system/cp437.h"

namespace vorantik {

// LF or CR is Enter (CR LF once), ESC [ and ESC O sequences are the cursor and
// editing keys, a lone ESC is Esc, UTF-8 characters become CP437 codes.
class ScriptKeyDecoder {
 public:
  // Adds input bytes; complete keys become available through Next().
  void Feed(std::string_view bytes);
  // The input has ended: whatever is pending is decoded as far as it goes.
  void FeedEnd();
  bool HasKey() const { return !keys_.empty(); }
  int Next();  // REQUIRES: HasKey()

 private:
  void Decode(bool at_end);
  // Decodes the escape at bytes_[start]; returns the bytes it took, or 0 when more
  // bytes are needed.
  size_t DecodeEscape(size_t start, bool at_end);
  void DecodeCharacter(uint8_t byte);

  std::string bytes_;
  std::deque<int> keys_;
  bool after_cr_ = false;
  Utf8Decoder utf8_;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_SCRIPT_KEYS_H_
