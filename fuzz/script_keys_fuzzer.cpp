// The script's key decoder on arbitrary bytes. Every key is a PC key code and comes of
// at least one byte of its own; the end of the input leaves nothing pending; the keys
// are the same however the input is split into reads; an ESC before anything but "["
// or "O" is Esc with the next byte the next key, and CR LF is one Enter. Every escape
// sequence of the table that scripts know gives its key, every other form no meaning.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "oracles.h"
#include "system/escape_sequences.h"
#include "system/keys.h"
#include "system/script_keys.h"

namespace {

using namespace vorantik;
using Keys = std::vector<int>;

constexpr size_t kLongestRead = 16;

void TakeKeys(ScriptKeyDecoder& decoder, Keys& keys) {
  while (decoder.HasKey()) keys.push_back(decoder.Next());
}

// The keys of the script fed in reads whose lengths read_length gives, then its end.
template <typename ReadLength>
Keys KeysOf(std::string_view script, ReadLength read_length) {
  ScriptKeyDecoder decoder;
  Keys keys;
  while (!script.empty()) {
    const size_t length = std::min(script.size(), read_length(script));
    decoder.Feed(script.substr(0, length));
    script.remove_prefix(length);
    TakeKeys(decoder, keys);
  }
  decoder.FeedEnd();
  TakeKeys(decoder, keys);
  decoder.Feed("x");
  decoder.FeedEnd();
  Check(decoder.HasKey() && decoder.Next() == 'x' && !decoder.HasKey(),
        "the end of the input leaves nothing pending");
  return keys;
}

Keys KeysOf(std::string_view script) {
  return KeysOf(script, [](std::string_view rest) { return rest.size(); });
}

Keys Prepended(int key, Keys keys) {
  keys.insert(keys.begin(), key);
  return keys;
}

void CheckEscapeSequenceTable() {
  for (const EscapeSequence& known : KnownEscapeSequences()) {
    const int code = known.in_scripts ? known.key : key::Extended(key::kWithoutMeaning);
    Check(KeysOf("\x1b" + std::string(known.bytes)) == Keys{code},
          "a sequence of the table is one key, in scripts only where marked");
  }
}

}  // namespace

// The table, once before the inputs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CheckEscapeSequenceTable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);

  const Keys keys = KeysOf(script);
  Check(keys.size() <= script.size(), "every key comes of a byte of its own");
  for (const int code : keys) Check(IsPcKey(code), "every key is a PC key code");
  const auto byte_by_byte = [](std::string_view) { return size_t{1}; };
  Check(KeysOf(script, byte_by_byte) == keys, "the same keys when every byte is read alone");
  // Each read as long as its first byte says.
  const auto varied = [](std::string_view rest) {
    return 1 + static_cast<uint8_t>(rest[0]) % kLongestRead;
  };
  Check(KeysOf(script, varied) == keys, "the same keys in reads of any length");

  if (script.size() >= 2 && script[0] == '\x1b' && script[1] != '[' && script[1] != 'O') {
    Check(keys == Prepended(key::kEsc, KeysOf(script.substr(1))),
          "ESC before anything but [ or O is Esc, and the next byte the next key");
  }
  if (script.substr(0, 2) == "\r\n") {
    Check(keys == Prepended(key::kEnter, KeysOf(script.substr(2))), "CR LF is one Enter");
  }
  return 0;
}
