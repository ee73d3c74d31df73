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

void ScriptKeyDecoder::Decode(bool at_end) {
  while (!bytes_.empty()) {
    if (bytes_[0] == 27 && !utf8_.pending()) {
      if (!DecodeEscape(at_end)) return;
      continue;
    }
    uint8_t byte = bytes_[0];
    bytes_.erase(0, 1);
    DecodeCharacter(byte);
  }
}

// Decodes the escape at the start of bytes_; false when more bytes are needed.
bool ScriptKeyDecoder::DecodeEscape(bool at_end) {
  after_cr_ = false;
  EscapeSequenceScanner scanner;
  size_t length = 0;  // of the sequence after the ESC
  for (;;) {
    if (1 + length == bytes_.size()) {
      if (!at_end) return false;
      break;  // a sequence cut off by the end of input
    }
    const EscapeSequenceScanner::Step step = scanner.Feed(bytes_[1 + length]);
    if (step == EscapeSequenceScanner::Step::kOutside) break;
    ++length;
    if (step == EscapeSequenceScanner::Step::kComplete) break;
  }
  // An ESC that starts no sequence is Esc, and the next byte is the next key.
  keys_.push_back(length == 0 ? key::kEsc
                              : KeyOfEscapeSequence(std::string_view(bytes_).substr(1, length),
                                                    true));
  bytes_.erase(0, 1 + length);
  return true;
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
