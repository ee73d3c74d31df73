// Eight bytes tested at once in a 64-bit word: its loading, the constants of its byte
// lanes and the comparison of every byte with a bound; and sixteen at once in a block of
// GCC's vector extensions, whose comparisons become a mask of bits. For the scans of
// lines, items and screen rows.
#ifndef VORANTIK_SYSTEM_BYTE_WORDS_H_
#define VORANTIK_SYSTEM_BYTE_WORDS_H_

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Sixteen bytes, compared at once (SSE2 compares the sixteen in one instruction).
using ByteBlock = signed char __attribute__((vector_size(16)));
constexpr size_t kBlockBytes = sizeof(ByteBlock);

// The bytes of a block of comparison results (each byte all ones or all zeros) that are
// all ones, as bits, the first byte in the lowest bit. SSE2 gathers the high bits in one
// instruction; elsewhere a multiplier moves the bit of byte i of a word to bit 56 + i,
// and no two of its products meet.
inline uint32_t TrueBytes(ByteBlock results) {
#if defined(__SSE2__)
  return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(results)));
#else
  using WordPair = uint64_t __attribute__((vector_size(16)));
  constexpr uint64_t kGatherBits = 0x0102040810204080;
  const auto gathered = [](uint64_t word) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return static_cast<uint32_t>(((word & kHighBits) >> 7) * kGatherBits >> 56);
  };
  const WordPair words = reinterpret_cast<WordPair>(results);
  return gathered(words[0]) | gathered(words[1]) << 8;
#endif
}

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_BYTE_WORDS_H_
