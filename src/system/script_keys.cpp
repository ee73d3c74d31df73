#include "system/script_keys.h"

#include "system/escape_sequences.h"
#include "system/keys.h"

namespace vorantik {

void ScriptKeyDecoder::Feed(std::string_view bytes) {
  bytes_.append(bytes);
  Decode(false);
}

void ScriptKeyDecoder::FeedEnd() { Decode(true); }

int ScriptKeyDecoder::Next() {
  int code = keys_.front();
  keys_.pop_front();
  return code;
}

// The bytes decoded are taken off the front at the end, all at once.
void ScriptKeyDecoder::Decode(bool at_end) {
  size_t next = 0;
  while (next < bytes_.size()) {
    if (bytes_[next] == 27 && !utf8_.pending()) {
      const size_t taken = DecodeEscape(next, at_end);
      if (taken == 0) break;
      next += taken;
      continue;
    }
    DecodeCharacter(static_cast<uint8_t>(bytes_[next++]));
  }
  bytes_.erase(0, next);
}

size_t ScriptKeyDecoder::DecodeEscape(size_t start, bool at_end) {
  after_cr_ = false;
  EscapeSequenceScanner scanner;
  size_t length = 0;  // of the sequence after the ESC
  for (;;) {
    if (start + 1 + length == bytes_.size()) {
      if (!at_end) return 0;
      break;  // a sequence cut off by the end of input
    }
    const EscapeSequenceScanner::Step step = scanner.Feed(bytes_[start + 1 + length]);
    if (step == EscapeSequenceScanner::Step::kOutside) break;
    ++length;
    if (step == EscapeSequenceScanner::Step::kComplete) break;
  }
  // An ESC that starts no sequence is Esc, and the next byte is the next key.
  const std::string_view sequence = std::string_view(bytes_).substr(start + 1, length);
  keys_.push_back(length == 0 ? key::kEsc : KeyOfEscapeSequence(sequence, true));
  return 1 + length;
}

void ScriptKeyDecoder::DecodeCharacter(uint8_t byte) {
  bool cr_before = after_cr_;
  after_cr_ = false;
  if (!utf8_.Feed(byte)) return;
  char32_t character = utf8_.character();
  if (character == '\n') {
    if (!cr_before) keys_.push_back(key::kEnter);
    return;
  }
  if (character == '\r') {
    after_cr_ = true;
    keys_.push_back(key::kEnter);
    return;
  }
  if (character == 0) {
    keys_.push_back(key::Extended(key::kWithoutMeaning));
    return;
  }
  int code = UnicodeToCp437(character);
  keys_.push_back(code < 0 ? key::Extended(key::kWithoutMeaning) : code);
}

}  // namespace vorantik
