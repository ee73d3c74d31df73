// Small text operations on CP437 text: letter case, trimming, padding, and texts built in
// a fixed buffer.
#ifndef VORANTIK_SYSTEM_TEXT_H_
#define VORANTIK_SYSTEM_TEXT_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vorantik {

// a-z to A-Z; every other byte unchanged. Inline, as loops over every line call it.
inline char UpperCaseAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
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
// The same as a view of the text. Inline, as the reading of every data-file line calls it.
inline std::string_view TrimmedRight(std::string_view text) {
  constexpr unsigned char kLastBlankCode = 32;
  size_t length = text.size();
  while (length > 0 && static_cast<unsigned char>(text[length - 1]) <= kLastBlankCode) --length;
  return text.substr(0, length);
}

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
    if (count <= kShortRun && begin_ >= kShortRun) {
      // The padding of a field: one fill of a fixed size, quicker than one of `count`;
      // what it writes before the new start is free space.
      std::fill_n(chars_.data() + begin_ - kShortRun, kShortRun, c);
    } else {
      count = std::min(count, begin_);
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
  // The start of the text, for a writer that puts up to `room` characters straight in
  // front of it (the numbers of the reports); null when the buffer has less room.
  // ExtendTo then makes what was written part of the text.
  char* StartWithRoom(size_t room) { return begin_ >= room ? chars_.data() + begin_ : nullptr; }
  // REQUIRES: start lies within the `room` characters in front of the start that
  // StartWithRoom gave.
  void ExtendTo(const char* start) { begin_ = static_cast<size_t>(start - chars_.data()); }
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

  std::array<char, N> chars_;
  size_t begin_ = N;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_TEXT_H_
