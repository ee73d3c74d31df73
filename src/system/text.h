// Small text operations on CP437 text: letter case, trimming, padding, and texts built in
// a fixed buffer.
#ifndef VORANTIK_SYSTEM_TEXT_H_
#define VORANTIK_SYSTEM_TEXT_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorantik {

// a-z to A-Z; every other byte unchanged.
char UpperCaseAscii(char c);
std::string UpperCaseAscii(std::string_view text);

// A-Z to a-z; every other byte unchanged.
char LowerCaseAscii(char c);
std::string LowerCaseAscii(std::string_view text);

// True when the texts differ at most in the letter case of A-Z.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// A host file name in lower case: A-Z, and the national letters of code page 437 that
// have both cases (Å Ä Ö Ü É Æ Ç Ñ). Every other byte is unchanged.
std::string LowerCaseFileName(std::string_view name);

// True when the file names differ at most in the letter case that LowerCaseFileName
// removes.
bool EqualFileNames(std::string_view a, std::string_view b);

// a-z to A-Z and the national letters of code page 437: å (134) to Å (143),
// ä (132) to Ä (142), ö (148) to Ö (153). Every other byte is unchanged.
std::string UpperCaseText(std::string_view text);
// The same in place, on the length characters from text on.
void UpperCaseText(char* text, size_t length);

// The text without its trailing characters of code 32 or less.
std::string TrimRight(std::string_view text);
// The same as a view of the text.
std::string_view TrimmedRight(std::string_view text);

// The blanks that pad the text to the width: width - length, or none for a text as long
// as the width or longer.
inline size_t PaddingFor(std::string_view text, int width) {
  const size_t field = static_cast<size_t>(std::max(width, 0));
  return text.size() < field ? field - text.size() : 0;
}

// The text preceded by (width - length) blanks; a longer text is returned unchanged.
std::string PadLeft(std::string_view text, int width);

// The text followed by (width - length) blanks; a longer text is returned unchanged.
std::string PadRight(std::string_view text, int width);

// "00" to "99": the two digits of each number below 100.
constexpr std::array<char, 200> DigitPairs() {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[static_cast<size_t>(2 * n)] = static_cast<char>('0' + n / 10);
    pairs[static_cast<size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}
inline constexpr std::array<char, 200> kDigitPairs = DigitPairs();

// A text of at most N characters in a buffer of its own, built from its end towards its
// start, so that report fields and lines are made without the heap and without copies:
// a number is written digit by digit from the right, blanks put in front align a text
// to the right of its field, and a line is built from its last field to its first.
// Prepends stop when the buffer is full: callers choose N for the longest text they
// build.
template <size_t N>
class FixedText {
 public:
  std::string_view view() const { return std::string_view(chars_.data() + begin_, N - begin_); }
  operator std::string_view() const { return view(); }
  size_t size() const { return N - begin_; }
  // REQUIRES: i < size().
  char& operator[](size_t i) { return chars_[begin_ + i]; }

  void Prepend(char c) {
    if (begin_ > 0) chars_[--begin_] = c;
  }
  void Prepend(size_t count, char c) {
    count = std::min(count, begin_);
    if (count <= kShortRun && begin_ >= kShortRun) {
      // The padding of a field: one fill of a fixed size, quicker than one of `count`;
      // what it writes before the new start is free space.
      std::fill_n(chars_.data() + begin_ - kShortRun, kShortRun, c);
    } else {
      std::fill_n(chars_.data() + begin_ - count, count, c);
    }
    begin_ -= count;
  }
  // The text, or as much of its end as there is room for.
  void Prepend(std::string_view text) {
    const size_t count = std::min(text.size(), begin_);
    begin_ -= count;
    std::copy_n(text.data() + (text.size() - count), count, chars_.data() + begin_);
  }
  // The decimal digits of n, at least least_digits of them (with leading zeros), written
  // two at a time.
  void PrependDigits(unsigned long long n, int least_digits) {
    size_t begin = begin_;  // kept apart from the characters, so it stays in a register
    const size_t least_begin = begin - std::min(begin, static_cast<size_t>(least_digits));
    while ((n >= 10 || begin >= least_begin + 2) && begin >= 2) {
      begin -= 2;
      std::copy_n(&kDigitPairs[2 * (n % 100)], 2, &chars_[begin]);
      n /= 100;
    }
    if ((n > 0 || begin > least_begin) && begin > 0) {
      chars_[--begin] = static_cast<char>('0' + n % 10);
    }
    begin_ = begin;
  }
  // The decimal digits of n with a point in front of the last `decimals` of them, and
  // at least one digit in front of the point: 871850 with 3 decimals gives "871.850", 63
  // gives "0.063", and 5 without decimals "5". The digits are written two at a time, in
  // 32 bits when n fits them; leading zeros come from a fill of fixed size, and the
  // point from moving the whole part one place forward by a copy of fixed size.
  // REQUIRES: n < 10^16; 0 <= decimals < 16.
  void PrependDigitsWithPoint(unsigned long long n, int decimals) {
    if (begin_ < kDigitsWithPointRoom) {  // too near the start: built apart, then cut
      FixedText<kDigitsWithPointRoom> number;
      number.PrependDigitsWithPoint(n, decimals);
      Prepend(number.view());
      return;
    }
    char* const end = chars_.data() + begin_;
    std::fill_n(end - kShortRun, kShortRun, '0');
    char* const digits = n <= UINT32_MAX ? WriteDigits(static_cast<uint32_t>(n), end)
                                         : WriteDigits(n, end);
    char* start = std::min(digits, end - decimals - 1);
    if (decimals > 0) {
      char* const point = end - decimals;
      std::copy_n(point - kShortRun, kShortRun, point - kShortRun - 1);
      point[-1] = '.';
      --start;
    }
    begin_ = static_cast<size_t>(start - chars_.data());
  }
  // The text with blanks in front of it when it is shorter than the width.
  void PrependPadded(std::string_view text, int width) {
    Prepend(text);
    Prepend(PaddingFor(text, width), ' ');
  }
  // Blanks in front of the text until it is `length` characters long.
  void PadTo(size_t length) {
    if (size() < length) Prepend(length - size(), ' ');
  }
  // Removes characters from the front until the text is no longer than `length`: what
  // was prepended since it had that length.
  void CutTo(size_t length) { begin_ = N - std::min(length, size()); }

  friend bool operator==(const FixedText& text, std::string_view other) {
    return text.view() == other;
  }

 private:
  static constexpr size_t kShortRun = 16;

  // The digits of n written in front of `end`, without leading zeros, four at a time
  // and then two at a time; the first of them.
  template <typename Unsigned>
  static char* WriteDigits(Unsigned n, char* end) {
    char* start = end;
    for (; n >= 10000; n /= 10000) {
      const uint32_t four = static_cast<uint32_t>(n % 10000);
      start -= 4;
      std::copy_n(&kDigitPairs[2 * (four / 100)], 2, start);
      std::copy_n(&kDigitPairs[2 * (four % 100)], 2, start + 2);
    }
    const uint32_t rest = static_cast<uint32_t>(n);  // below 10000
    if (rest >= 100) {
      start -= 2;
      std::copy_n(&kDigitPairs[2 * (rest % 100)], 2, start);
    }
    const uint32_t first = rest >= 100 ? rest / 100 : rest;
    if (first >= 10) {
      start -= 2;
      std::copy_n(&kDigitPairs[2 * first], 2, start);
    } else {
      *--start = static_cast<char>('0' + first);
    }
    return start;
  }

  // The room in front of the text that PrependDigitsWithPoint writes in: its copy, of
  // a run, starts one place in front of a run before the last of 15 decimals.
  static constexpr size_t kDigitsWithPointRoom = 2 * kShortRun;

  std::array<char, N> chars_;
  size_t begin_ = N;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TEXT_H_
