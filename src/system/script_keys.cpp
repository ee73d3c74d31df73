#include "system/script_keys.h"

#include <cstring>

#include "system/keys.h"

namespace vorantik {
namespace {

struct EscapeSequence {
  const char* bytes;  // after the ESC
  int key;
};

const EscapeSequence kEscapeSequences[] = {
    {"[A", key::Extended(key::kUp)},       {"[B", key::Extended(key::kDown)},
    {"[C", key::Extended(key::kRight)},    {"[D", key::Extended(key::kLeft)},
    {"[H", key::Extended(key::kHome)},     {"[1~", key::Extended(key::kHome)},
    {"[F", key::Extended(key::kEnd)},      {"[4~", key::Extended(key::kEnd)},
    {"[2~", key::Extended(key::kInsert)},  {"[3~", key::Extended(key::kDelete)},
    {"[5~", key::Extended(key::kPageUp)},  {"[6~", key::Extended(key::kPageDown)},
    {"OP", key::Extended(key::kF1)},       {"OQ", key::Extended(key::kF1 + 1)},
    {"OR", key::Extended(key::kF1 + 2)},   {"OS", key::Extended(key::kF1 + 3)},
};

// Length of a CSI sequence "[" parameters final-byte at the start of text, or 0 when
// it is not complete yet.
size_t CsiLength(const std::string& text) {
  for (size_t i = 1; i < text.size(); ++i) {
    unsigned char byte = text[i];
    if (byte >= 0x40 && byte <= 0x7E) return i + 1;
  }
  return 0;
}

}  // namespace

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
  std::string rest = bytes_.substr(1);
  if (rest.empty() && !at_end) return false;
  if (rest.empty() || (rest[0] != '[' && rest[0] != 'O')) {
    keys_.push_back(key::kEsc);  // the next byte, if any, is the next key
    bytes_.erase(0, 1);
    return true;
  }
  size_t length = rest[0] == '[' ? CsiLength(rest) : (rest.size() >= 2 ? 2 : 0);
  if (length == 0) {
    if (!at_end) return false;
    length = rest.size();  // a sequence cut off by the end of input
  }
  std::string sequence = rest.substr(0, length);
  int code = key::Extended(key::kWithoutMeaning);
  for (const EscapeSequence& known : kEscapeSequences) {
    if (sequence == known.bytes) code = known.key;
  }
  keys_.push_back(code);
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
