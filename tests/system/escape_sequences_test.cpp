/*
 * Measures how far a key sequence reaches after its ESC, and checks which key the sequence means
 * for a terminal and for a script. SequenceLength feeds a new scanner one byte at a time until it
 * reports an end, and its counts leave out the ESC itself. The last test joins both halves: each
 * known sequence must be exactly one sequence to the scanner and must stand for a real key.
 */
#include "system/escape_sequences.h"

#include <gtest/gtest.h>

#include <string>

#include "system/keys.h"

namespace vorantik {
namespace {

constexpr int Ext(int scan) { return key::Extended(scan); }
constexpr int kNoMeaning = Ext(key::kWithoutMeaning);

// How many of the bytes after an ESC the scanner takes as the sequence.
size_t SequenceLength(std::string_view after_escape) {
  EscapeSequenceScanner scanner;
  for (size_t i = 0; i < after_escape.size(); ++i) {
    switch (scanner.Feed(static_cast<uint8_t>(after_escape[i]))) {
      case EscapeSequenceScanner::Step::kTaken:
        break;
      case EscapeSequenceScanner::Step::kComplete:
        return i + 1;
      case EscapeSequenceScanner::Step::kOutside:
        // The byte that breaks off a sequence is not counted: in "[1\nA" the line end at index 2
        // gives length 2.
        return i;
    }
  }
  // A sequence still open when the bytes run out counts as taken whole, so "[" gives 1.
  return after_escape.size();
}

TEST(EscapeSequenceScanner, FindsTheEndOfEachForm) {
  const struct {
    const char* after_escape;
    size_t length;
  } cases[] = {
      {"[Ax", 2},      {"[1;5Ax", 5},  {"[15~x", 4}, {"OPx", 2}, {"O x", 2},
      {"x[A", 0},      {"\x1b[A", 0},  {"[1\nA", 2},  // a line end cuts a sequence off
      {"O\n", 1},      {"[", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(SequenceLength(c.after_escape), c.length) << c.after_escape;
}

TEST(EscapeSequences, KeysOfTheTerminalAndOfAScript) {
  const struct {
    const char* after_escape;
    int terminal_key;
    int script_key;
  } cases[] = {
      {"[A", Ext(key::kUp), Ext(key::kUp)},
      {"[1~", Ext(key::kHome), Ext(key::kHome)},
      {"[6~", Ext(key::kPageDown), Ext(key::kPageDown)},
      {"OS", Ext(key::kF1 + 3), Ext(key::kF1 + 3)},
      {"[7~", Ext(key::kHome), kNoMeaning},
      {"OA", Ext(key::kUp), kNoMeaning},
      {"[15~", kNoMeaning, kNoMeaning},
      {"[", kNoMeaning, kNoMeaning},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyOfEscapeSequence(c.after_escape, false), c.terminal_key) << c.after_escape;
    EXPECT_EQ(KeyOfEscapeSequence(c.after_escape, true), c.script_key) << c.after_escape;
  }
}

TEST(EscapeSequences, EveryKnownSequenceIsOneWholeSequenceWithAMeaning) {
  for (const EscapeSequence& known : KnownEscapeSequences()) {
    // The added "x" proves that the scanner stops by itself. Without it, a sequence left open
    // would also return its full size.
    EXPECT_EQ(SequenceLength(std::string(known.bytes) + "x"), known.bytes.size()) << known.bytes;
    EXPECT_NE(known.key, kNoMeaning) << known.bytes;
  }
}

}  // namespace
}  // namespace vorantik
