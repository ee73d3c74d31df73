// Eight bytes tested at once in a 64-bit word: its loading, the constants of its byte
// lanes and the comparison of every byte with a bound, for the scans of lines, items and
// screen rows.
#ifndef VORANTIK_SYSTEM_BYTE_WORDS_H_
#define VORANTIK_SYSTEM_BYTE_WORDS_H_

#include <cstdint>
#include <cstring>

namespace vorantik {

// The eight bytes from `bytes` on, the first in the lowest byte.
inline uint64_t LoadWord(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  return word;
}

// The word with 1 in each byte, and with each byte's high bit.
constexpr uint64_t kEachByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x80 * kEachByte;

// The sum whose high bit of each byte tells whether that byte of the word is at least
// `least`, for a word whose high bits are clear: each sum stays inside its byte, and
// only the high bits are the answer.
// REQUIRES: (low_bits & kHighBits) == 0; least <= 0x80.
constexpr uint64_t BytesAtLeast(uint64_t low_bits, uint8_t least) {
  return low_bits + (0x80 - uint64_t{least}) * kEachByte;
}

// True when a byte of the word is below `bound`: taking bound from each byte sets the
// high bit of a byte below it, whose high bit is clear in the word; a borrow into the
// next byte only follows such a byte. REQUIRES: bound <= 0x80.
constexpr bool HasByteBelow(uint64_t word, uint8_t bound) {
  return ((word - bound * kEachByte) & ~word & kHighBits) != 0;
}

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_BYTE_WORDS_H_
