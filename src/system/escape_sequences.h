// The escape sequences that terminals send for the cursor and editing keys, and the
// scanner that finds where a sequence ends. The terminal's key decoder and the script's
// both read keys through them.
#ifndef VORANTIK_SYSTEM_ESCAPE_SEQUENCES_H_
#define VORANTIK_SYSTEM_ESCAPE_SEQUENCES_H_

#include <cstdint>
#include <string_view>

namespace vorantik {

struct EscapeSequence {
  std::string_view bytes;  // after the ESC
  int key;                 // the PC key code (keys.h)
  // Also a key in a script. The others are forms that some terminals send and that
  // their terminfo entries may lack; in a script they have no meaning.
  bool in_scripts;
};

// Every known sequence, for a range-for.
struct EscapeSequenceList {
  const EscapeSequence* first;
  const EscapeSequence* last;
  const EscapeSequence* begin() const { return first; }
  const EscapeSequence* end() const { return last; }
};
EscapeSequenceList KnownEscapeSequences();

// The PC key of the sequence (the bytes after the ESC): its key in the table, or an
// extended key without meaning. A script knows only the sequences marked in_scripts.
int KeyOfEscapeSequence(std::string_view after_escape, bool in_script);

// Finds the end of an escape sequence, fed the bytes after the ESC one by one: "[",
// parameter bytes (0x20-0x3F) and a final byte (0x40-0x7E); or "O" and one final byte
// (0x20-0x7E). Any other first byte means the ESC stands alone.
class EscapeSequenceScanner {
 public:
  enum class Step {
    kTaken,     // the byte belongs to the sequence, which goes on
    kComplete,  // the byte ends the sequence
    kOutside,   // the byte is not part of it: the sequence (if any) ended before it
  };
  Step Feed(uint8_t byte);

 private:
  enum class State { kStart, kControlSequence, kSingleShift };
  State state_ = State::kStart;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_ESCAPE_SEQUENCES_H_
