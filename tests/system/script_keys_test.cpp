/*
 * Checks how the bytes of a script become key codes, covering line ends, escape sequences and
 * UTF-8 characters. Bytes go into the decoder with Feed, finished keys come out through HasKey and
 * Next, and an unfinished sequence is held back until more bytes or FeedEnd settle it. The table
 * feeds each input at once; the last test splits it to show that the cuts do not matter.
 */
#include "system/script_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "system/keys.h"

namespace vorantik {
namespace {

std::vector<int> Decode(std::string_view bytes) {
  ScriptKeyDecoder decoder;
  decoder.Feed(bytes);
  // Settles what is still open: a lone ESC becomes the Esc key, and "\x1b[" becomes one key
  // without meaning.
  decoder.FeedEnd();
  std::vector<int> keys;
  while (decoder.HasKey()) keys.push_back(decoder.Next());
  return keys;
}

constexpr int Ext(int scan) { return key::Extended(scan); }

// Malformed input gives one key per broken character, not per byte: the five bytes of the overlong
// "/" and the surrogate yield two keys.
TEST(ScriptKeys, Table) {
  struct Case {
    const char* bytes;
    std::vector<int> keys;
  } cases[] = {
      {"a\n", {'a', key::kEnter}},
      {"a\r\nb\rc\n\n", {'a', key::kEnter, 'b', key::kEnter, 'c', key::kEnter, key::kEnter}},
      {"\x03\t\b\x7f", {key::kCtrlC, key::kTab, key::kBackSpace, 127}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {Ext(key::kUp), Ext(key::kDown), Ext(key::kRight), Ext(key::kLeft)}},
      {"\x1b[H\x1b[1~\x1b[F\x1b[4~", {Ext(key::kHome), Ext(key::kHome), Ext(key::kEnd), Ext(key::kEnd)}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {Ext(key::kInsert), Ext(key::kDelete), Ext(key::kPageUp), Ext(key::kPageDown)}},
      {"\x1bOP\x1bOS", {Ext(key::kF1), Ext(key::kF1 + 3)}},
      {"\x1b[15~\x1b[1;5A", {Ext(key::kWithoutMeaning), Ext(key::kWithoutMeaning)}},
      {"\x1b", {key::kEsc}},
      {"\x1bx", {key::kEsc, 'x'}},
      {"\x1b\x1b[A", {key::kEsc, Ext(key::kUp)}},
      {"\xc3\xa5\xc3\xa4\xc3\xb6", {134, 132, 148}},
      {"\xe2\x82\xac", {Ext(key::kWithoutMeaning)}},  // the euro sign is not in code page 437
      // An overlong "/" and a surrogate are no characters.
      {"\xc0\xaf\xed\xa0\x80", {Ext(key::kWithoutMeaning), Ext(key::kWithoutMeaning)}},
      {"\x1b[", {Ext(key::kWithoutMeaning)}},        // cut off by the end of input
      {"\x1b[7~\x1bOA", {Ext(key::kWithoutMeaning), Ext(key::kWithoutMeaning)}},  // terminal forms
      {"\x1b[1\n", {Ext(key::kWithoutMeaning), key::kEnter}},  // cut off by a line end
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << c.bytes;
}

TEST(ScriptKeys, SequenceSplitAcrossReadsIsOneKey) {
  ScriptKeyDecoder decoder;
  decoder.Feed("\x1b");
  // An ESC alone may be the Esc key or the start of a sequence, so no key is ready yet.
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("[");
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("Dq\r");
  // The line feed belongs to the carriage return that ended the previous read, so both together
  // give one Enter.
  decoder.Feed("\nz");
  std::vector<int> keys;
  while (decoder.HasKey()) keys.push_back(decoder.Next());
  EXPECT_EQ(keys, (std::vector<int>{Ext(key::kLeft), 'q', key::kEnter, 'z'}));
}

}  // namespace
}  // namespace vorantik
