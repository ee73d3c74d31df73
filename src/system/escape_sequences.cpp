/*
 * Turns the bytes that follow an ESC into PC key codes and tells where such a sequence ends. A
 * reader can feed the scanner until it answers something other than kTaken, then pass the
 * collected bytes to KeyOfEscapeSequence. The scanner does not consult the table, so a well-formed
 * but unlisted sequence is still consumed whole.
 */
#include "system/escape_sequences.h"

#include <iterator>

#include "system/keys.h"

namespace vorantik {
namespace {

constexpr int Ext(int scan_code) { return key::Extended(scan_code); }

const EscapeSequence kEscapeSequences[] = {
    {"[A", Ext(key::kUp), true},          {"[B", Ext(key::kDown), true},
    {"[C", Ext(key::kRight), true},       {"[D", Ext(key::kLeft), true},
    {"[H", Ext(key::kHome), true},        {"[1~", Ext(key::kHome), true},
    {"[F", Ext(key::kEnd), true},         {"[4~", Ext(key::kEnd), true},
    {"[2~", Ext(key::kInsert), true},     {"[3~", Ext(key::kDelete), true},
    {"[5~", Ext(key::kPageUp), true},     {"[6~", Ext(key::kPageDown), true},
    {"OP", Ext(key::kF1), true},          {"OQ", Ext(key::kF1 + 1), true},
    {"OR", Ext(key::kF1 + 2), true},      {"OS", Ext(key::kF1 + 3), true},
    // rxvt's Home and End, and the application-mode forms of xterm and tmux.
    {"[7~", Ext(key::kHome), false},      {"[8~", Ext(key::kEnd), false},
    {"OH", Ext(key::kHome), false},       {"OF", Ext(key::kEnd), false},
    {"OA", Ext(key::kUp), false},         {"OB", Ext(key::kDown), false},
    {"OC", Ext(key::kRight), false},      {"OD", Ext(key::kLeft), false},
};

constexpr uint8_t kControlSequenceIntroducer = '[';
constexpr uint8_t kSingleShift = 'O';

bool IsParameterByte(uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool IsFinalByte(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsSingleShiftFinal(uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

}  // namespace

EscapeSequenceList KnownEscapeSequences() {
  return {std::begin(kEscapeSequences), std::end(kEscapeSequences)};
}

int KeyOfEscapeSequence(std::string_view after_escape, bool in_script) {
  for (const EscapeSequence& known : kEscapeSequences) {
    // The form "[7~" gives Home, 0x100 | 71 = 327, from a terminal; in a script its entry is
    // skipped and the result is 0x100 | 0 = 256.
    if (known.bytes == after_escape && (known.in_scripts || !in_script)) return known.key;
  }
  return Ext(key::kWithoutMeaning);
}

// For "[5~" the answers are kTaken, kTaken, kComplete. No path returns to kStart, so each sequence
// needs a fresh scanner. A byte answered with kOutside has not been used up and is still the
// caller's to handle.
EscapeSequenceScanner::Step EscapeSequenceScanner::Feed(uint8_t byte) {
  switch (state_) {
    case State::kStart:
      if (byte == kControlSequenceIntroducer) {
        state_ = State::kControlSequence;
        return Step::kTaken;
      }
      if (byte == kSingleShift) {
        state_ = State::kSingleShift;
        return Step::kTaken;
      }
      return Step::kOutside;
    case State::kControlSequence:
      if (IsParameterByte(byte)) return Step::kTaken;
      return IsFinalByte(byte) ? Step::kComplete : Step::kOutside;
    case State::kSingleShift:
      return IsSingleShiftFinal(byte) ? Step::kComplete : Step::kOutside;
  }
  return Step::kOutside;
}

}  // namespace vorantik
