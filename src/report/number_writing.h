// The quick writers of report numbers: digits, small numbers and three decimals from
// tables, units of the last decimal with their point, fixed-point numbers, exact
// fractions and their fields, each written straight in front of the end of a text (a
// pointer into a FieldText or a report file's block, with room enough) and inlined into
// the loops of the reports. They write what a double or a fraction gives exactly and
// leave the rest (values beyond 2^52 units, fields wider than a run) to the exact route
// of field_format.cpp.
#ifndef VORANTIK_REPORT_NUMBER_WRITING_H_
#define VORANTIK_REPORT_NUMBER_WRITING_H_

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "system/text.h"

namespace vorantik {

// The most decimals a number is written with.
constexpr int kMostDecimals = 15;

// The width of a number field and the decimals of its numbers.
struct NumberField {
  int width;
  int decimals;
};

// The run of a fixed fill or copy: the widest field, and the most characters that the
// writers move or put in front of a number's first digit at once.
constexpr int kWriteRun = 16;
// The room in front of the end that writing a number takes: the fill and the copy of
// WriteUnits reach a run and a place in front of the last of up to 15 decimals, and the
// sign comes in front of at most 16 digits and a point.
constexpr size_t kNumberRoom = 2 * kWriteRun;
// The room that writing a field takes: a number and a run of blanks in front of it.
constexpr size_t kFieldRoom = kNumberRoom + kWriteRun;
// Scaled values below 2^52 are whole numbers and halves exactly in a double.
constexpr double kExactIntegerLimit = 4503599627370496.0;
inline constexpr double kPowersOfTen[kMostDecimals + 1] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// The units of the last decimal in one whole, for each number of decimals.
inline constexpr unsigned long long kUnitsPerWhole[kMostDecimals + 1] = {
    1ULL,           10ULL,           100ULL,           1000ULL,
    10000ULL,       100000ULL,       1000000ULL,       10000000ULL,
    100000000ULL,   1000000000ULL,   10000000000ULL,   100000000000ULL,
    1000000000000ULL, 10000000000000ULL, 100000000000000ULL, 1000000000000000ULL};

// The digits of n written in front of `end`, without leading zeros, four at a time and
// then two at a time; the first of them.
template <typename Unsigned>
[[gnu::always_inline]] inline char* WriteDigits(Unsigned n, char* end) {
  char* start = end;
  for (; n >= 10000; n /= 10000) {
    const unsigned four = static_cast<unsigned>(n % 10000);
    start -= 4;
    std::copy_n(&kDigitPairs[2 * (four / 100)], 2, start);
    std::copy_n(&kDigitPairs[2 * (four % 100)], 2, start + 2);
  }
  auto rest = static_cast<unsigned>(n);  // below 10000
  if (rest >= 100) {
    start -= 2;
    std::copy_n(&kDigitPairs[2 * (rest % 100)], 2, start);
    rest /= 100;
  }
  if (rest >= 10) {
    start -= 2;
    std::copy_n(&kDigitPairs[2 * rest], 2, start);
  } else {
    *--start = static_cast<char>('0' + rest);
  }
  return start;
}

// WriteDigits in 32 bits where n fits them.
[[gnu::always_inline]] inline char* WriteDecimalDigits(unsigned long long n, char* end) {
  return n <= UINT32_MAX ? WriteDigits(static_cast<uint32_t>(n), end) : WriteDigits(n, end);
}

// The most a small number that is written from a table may be, and the most a negative
// one may be.
constexpr unsigned kMostTabledNumber = 1000;
constexpr unsigned kMostNegativeTabledNumber = 999;
constexpr size_t kTabledNumberWidth = 4;

// The numbers 0..kMostTabledNumber, then from kNegativeTabledStart on the negative ones
// 0..-kMostNegativeTabledNumber, each right-aligned in four characters with blanks in
// front, and a "-" in front of the first digit for negative ones: "   7", "  42", "1000";
// "  -7", "-999". One table, so that a number's sign picks its place by arithmetic.
constexpr unsigned kNegativeTabledStart = kMostTabledNumber + 1;
constexpr unsigned kTabledNumberCount = kNegativeTabledStart + kMostNegativeTabledNumber + 1;
constexpr std::array<char, kTabledNumberCount * kTabledNumberWidth> TabledNumbers() {
  std::array<char, kTabledNumberCount * kTabledNumberWidth> numbers{};
  for (unsigned entry = 0; entry < kTabledNumberCount; ++entry) {
    const bool negative = entry >= kNegativeTabledStart;
    char* const text = &numbers[entry * kTabledNumberWidth];
    size_t place = kTabledNumberWidth;
    unsigned rest = negative ? entry - kNegativeTabledStart : entry;
    do {
      text[--place] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest > 0);
    if (negative) text[--place] = '-';
    while (place > 0) text[--place] = ' ';
  }
  return numbers;
}
inline constexpr std::array<char, kTabledNumberCount * kTabledNumberWidth> kTabledNumbers =
    TabledNumbers();

// n right-aligned in the four characters in front of `end`, blanks in front of its
// digits, by one copy from the table. n has an index's width, so that a loop's counter
// indexes the table as it stands. REQUIRES: n <= kMostTabledNumber.
[[gnu::always_inline]] inline void WriteTabledNumber(size_t n, char* end) {
  std::copy_n(&kTabledNumbers[n * kTabledNumberWidth], kTabledNumberWidth,
              end - kTabledNumberWidth);
}

// The decimals of the report field, whose point and fraction come from a table.
constexpr int kTabledDecimals = 3;
constexpr unsigned kTabledFractions = 1000;  // 10^kTabledDecimals
constexpr size_t kPointAndDecimalsWidth = 1 + kTabledDecimals;

// The point and three decimals of each fraction 0..999 of a whole: ".000" to ".999".
constexpr std::array<char, kTabledFractions * kPointAndDecimalsWidth> PointsAndDecimals() {
  std::array<char, kTabledFractions * kPointAndDecimalsWidth> texts{};
  for (unsigned fraction = 0; fraction < kTabledFractions; ++fraction) {
    char* const text = &texts[fraction * kPointAndDecimalsWidth];
    text[0] = '.';
    unsigned rest = fraction;
    for (size_t place = kPointAndDecimalsWidth; place-- > 1; rest /= 10) {
      text[place] = static_cast<char>('0' + rest % 10);
    }
  }
  return texts;
}
inline constexpr std::array<char, kTabledFractions * kPointAndDecimalsWidth>
    kPointsAndDecimals = PointsAndDecimals();

// The point and three decimals of a fraction below kTabledFractions, in front of `end`:
// the point.
[[gnu::always_inline]] inline char* WritePointAndDecimals(unsigned long long fraction,
                                                          char* end) {
  char* const point = end - kPointAndDecimalsWidth;
  std::copy_n(&kPointsAndDecimals[fraction * kPointAndDecimalsWidth], kPointAndDecimalsWidth,
              point);
  return point;
}

// Units of the last decimal as digits with a point in front of the last `decimals` of
// them and at least one digit in front of the point (871850 with 3 decimals:
// "871.850", 63: "0.063"), written in front of `end`; the first character. With three
// decimals, the point and the fraction are one copy from a table and the whole part's
// digits go straight in front of them. Otherwise the leading zeros come from a fill of
// a fixed run, and the point from moving the whole part one place forward by a copy of
// a fixed run.
// REQUIRES: units < 10^16; kNumberRoom characters of room in front of `end`.
[[gnu::always_inline]] inline char* WriteUnits(unsigned long long units, int decimals,
                                               char* end) {
  if (decimals == kTabledDecimals) {
    return WriteDecimalDigits(units / kTabledFractions,
                              WritePointAndDecimals(units % kTabledFractions, end));
  }
  std::fill_n(end - kWriteRun, kWriteRun, '0');
  char* const digits = WriteDecimalDigits(units, end);
  char* start = std::min(digits, end - decimals - 1);
  if (decimals > 0) {
    char* const point = end - decimals;
    std::copy_n(point - kWriteRun, kWriteRun, point - kWriteRun - 1);
    point[-1] = '.';
    --start;
  }
  return start;
}

// WriteUnits with a "-" in front for a negative x.
[[gnu::always_inline]] inline char* WriteSignedUnits(unsigned long long units, double x,
                                                     int decimals, char* end) {
  char* const start = WriteUnits(units, decimals, end);
  if (!(x < 0)) return start;
  start[-1] = '-';
  return start - 1;
}

// The marker of RoundedUnits for a value beyond the range of exact units.
constexpr unsigned long long kNoUnits = UINT64_MAX;

// RoundedUnits of an apparent tie: the scaled value is a whole number and a half, and
// fma gives what the rounding of the product lost, so that an exact tie is told from a
// near one. Kept out of line, so that the common case makes no call.
[[gnu::noinline]] inline unsigned long long UnitsOfApparentTie(double x, double scale,
                                                               double scaled,
                                                               long long whole) {
  return static_cast<unsigned long long>(whole +
                                         (std::fma(std::fabs(x), scale, -scaled) >= 0 ? 1 : 0));
}

// |x| * 10^decimals rounded to a whole number of units of the last decimal, half away
// from zero on the exact binary value: the product is rounded once, so only a fraction
// of exactly one half is in doubt. kNoUnits where the scaled value is beyond the range
// where it is a whole number and a fraction exactly.
// REQUIRES: 0 <= decimals <= kMostDecimals.
[[gnu::always_inline]] inline unsigned long long RoundedUnits(double x, int decimals) {
  const double scale = kPowersOfTen[decimals];
  const double scaled = std::fabs(x) * scale;
  if (!(scaled < kExactIntegerLimit)) return kNoUnits;
  const auto whole = static_cast<long long>(scaled);  // signed: converted in one instruction
  const double fraction = scaled - static_cast<double>(whole);
  if (fraction == 0.5) return UnitsOfApparentTie(x, scale, scaled, whole);
  return static_cast<unsigned long long>(whole + (fraction > 0.5 ? 1 : 0));
}

// x in fixed-point notation, its RoundedUnits, written straight in front of `end`: its
// first character; null for kNoUnits (then nothing is written).
// REQUIRES: 0 <= decimals <= kMostDecimals; kNumberRoom characters of room in front of
// `end`.
[[gnu::always_inline]] inline char* WriteFixedPoint(double x, int decimals, char* end) {
  const unsigned long long units = RoundedUnits(x, decimals);
  return units == kNoUnits ? nullptr : WriteSignedUnits(units, x, decimals, end);
}

// Blanks in front of a number that starts at `start` and ends at `end`, by a fill of a
// run: the start of its field of the width. The run also puts a blank in front of the
// field, as the number has a character and so the field's blanks are fewer than a run.
// REQUIRES: 0 < end - start <= width <= kWriteRun; a run of room in front of `start`.
[[gnu::always_inline]] inline char* PadField(char* start, char* end, int width) {
  std::fill_n(start - kWriteRun, kWriteRun, ' ');
  return end - width;
}

// A number written from `start` to `end` right-aligned in a field of the width, padded
// as PadField pads it with a blank in front: the start of the field; null for no number
// (a null start) and one that does not fit the width.
// REQUIRES: width <= kWriteRun; a run of room in front of `start`.
[[gnu::always_inline]] inline char* FitField(char* start, char* end, int width) {
  if (start == nullptr || end - start > width) return nullptr;
  return PadField(start, end, width);
}

// The units of three decimals whose whole part a table holds with its sign, and the
// width of that whole part and the point and decimals.
constexpr unsigned kUnitsOfTabledWholes = (kMostNegativeTabledNumber + 1) * kTabledFractions;
constexpr size_t kTabledFieldWidth = kTabledNumberWidth + kPointAndDecimalsWidth;

// x's units with three decimals, all from tables: the whole part with its sign
// right-aligned in four characters, then the point and the decimals, in the
// kTabledFieldWidth characters in front of `end`. Their start. The sign picks the
// whole part's entry by a product, not by a condition, which the compiler may make a
// branch: the signs of a data set follow no pattern.
// REQUIRES: units < kUnitsOfTabledWholes.
[[gnu::always_inline]] inline char* WriteTabledUnits(unsigned units, double x, char* end) {
  char* const whole_end = WritePointAndDecimals(units % kTabledFractions, end);
  const unsigned entry = units / kTabledFractions + unsigned{x < 0} * kNegativeTabledStart;
  char* const whole = whole_end - kTabledNumberWidth;
  std::copy_n(&kTabledNumbers[entry * kTabledNumberWidth], kTabledNumberWidth, whole);
  return whole;
}

// WriteTabledUnits right-aligned in the field behind blanks: the start of the field.
// REQUIRES: units < kUnitsOfTabledWholes; kTabledFieldWidth <= width <= kWriteRun;
// kFieldRoom characters of room in front of `end`.
[[gnu::always_inline]] inline char* WriteTabledUnitsField(unsigned units, double x, int width,
                                                          char* end) {
  return PadField(WriteTabledUnits(units, x, end), end, width);
}

// Puts into *units RoundedUnits of x with three decimals where they are below
// kUnitsOfTabledWholes, for the loops whose fields take them from the tables, and says
// so; false for any other x and for a scaled value on or next to a tie, whose rounding
// the exact writers decide. Half a unit is added and the sum cut to a whole number:
// where the sum is not whole, that is the rounding of the scaled value half up, as
// integers are doubles and the addition keeps their order; a sum that is whole is a tie
// or was rounded onto a whole number. One test checks the range of the tables and NaN.
// The cut sum is at most the sum, so it is whole exactly when the cut is not below it:
// one ordered comparison, which needs no test of an unordered result as == does.
// Inlined, each return tells the caller's branch which way to go, with no marker value
// of the units to compare; the compiler is told that the exact writers' values are rare,
// so that the loops keep their constants in registers rather than load them again.
[[gnu::always_inline]] inline bool QuickTabledUnits(double x, unsigned* units) {
  const double half_up = std::fabs(x) * kTabledFractions + 0.5;
  if (__builtin_expect(!(half_up < kUnitsOfTabledWholes), 0)) return false;
  const int whole = static_cast<int>(half_up);
  if (__builtin_expect(!(whole < half_up), 0)) return false;
  *units = static_cast<unsigned>(whole);
  return true;
}

// The units below which a field's values are written from the tables: those of a whole
// part below 1000 in a field of three decimals wide enough for them, none in any other
// field. The loop of a report finds it once for its field.
constexpr unsigned TabledUnitsOf(NumberField field) {
  return field.decimals == kTabledDecimals && field.width >= static_cast<int>(kTabledFieldWidth)
             ? kUnitsOfTabledWholes
             : 0;
}

// WriteFixedPoint right-aligned in the field, with units below the field's TabledUnitsOf
// (`tabled_units`) from the tables: the start of the field; null when x is beyond
// WriteFixedPoint's range or does not fit the field.
// REQUIRES: field.width <= kWriteRun; kFieldRoom characters of room in front of `end`.
[[gnu::always_inline]] inline char* WriteFixedPointFieldWith(unsigned tabled_units, double x,
                                                             NumberField field, char* end) {
  const unsigned long long units = RoundedUnits(x, field.decimals);
  if (units < tabled_units) {
    return WriteTabledUnitsField(static_cast<unsigned>(units), x, field.width, end);
  }
  if (units == kNoUnits) return nullptr;
  return FitField(WriteSignedUnits(units, x, field.decimals, end), end, field.width);
}

// WriteFixedPointFieldWith for any field, its TabledUnitsOf found here.
[[gnu::always_inline]] inline char* WriteFixedPointField(double x, NumberField field,
                                                         char* end) {
  return WriteFixedPointFieldWith(TabledUnitsOf(field), x, field, end);
}

// The exact value numerator / denominator in fixed point with the decimals, rounded half
// away from zero, with a "-" for a negative numerator also when it rounds to zero,
// written straight in front of `end`: its first character; null where the numerator
// scaled by 10^decimals reaches 2^53 (then nothing is written).
// REQUIRES: 0 < denominator; numerator > LLONG_MIN; 0 <= decimals <= kMostDecimals;
// kNumberRoom characters of room in front of `end`.
[[gnu::always_inline]] inline char* WriteFixedPointFraction(long long numerator,
                                                            long long denominator,
                                                            int decimals, char* end) {
  constexpr unsigned long long kScaledLimit = 1ULL << 53;
  const auto magnitude = static_cast<unsigned long long>(numerator < 0 ? -numerator : numerator);
  const unsigned long long scale = kUnitsPerWhole[decimals];
  if (magnitude >= kScaledLimit / scale) return nullptr;
  const unsigned long long scaled = magnitude * scale;
  const auto divisor = static_cast<unsigned long long>(denominator);
  const unsigned long long remainder = scaled % divisor;
  const bool half_or_more = remainder >= divisor - remainder;
  char* start = WriteUnits(scaled / divisor + (half_or_more ? 1 : 0), decimals, end);
  if (numerator < 0) *--start = '-';
  return start;
}

// WriteFixedPointFraction right-aligned in the field, as WriteFixedPointField places a
// number: the start of the field; null where the fraction needs the exact route or does
// not fit the field.
// REQUIRES: as WriteFixedPointFraction; field.width <= kWriteRun; kFieldRoom characters of
// room in front of `end`.
[[gnu::always_inline]] inline char* WriteFixedPointFractionField(long long numerator,
                                                                 long long denominator,
                                                                 NumberField field, char* end) {
  return FitField(WriteFixedPointFraction(numerator, denominator, field.decimals, end), end,
                  field.width);
}

// The number halves / 2 in fixed point with the decimals, exactly, written in front of
// `end`: the whole part right-aligned behind blanks in four characters, and with
// decimals a point, a "5" for a half and zeros (7 halves, 3 decimals: "   3.500"); a
// half is rounded up when there are no decimals. The start of those four characters.
// REQUIRES: halves < 2 * kMostTabledNumber; decimals <= kMostDecimals; kNumberRoom
// characters of room in front of `end`.
[[gnu::always_inline]] inline char* WriteHalves(unsigned halves, int decimals, char* end) {
  if (decimals == 0) {
    WriteTabledNumber((halves + 1) / 2, end);
    return end - kTabledNumberWidth;
  }
  std::fill_n(end - kWriteRun, kWriteRun, '0');
  char* const point = end - decimals - 1;
  *point = '.';
  if (halves % 2 != 0) point[1] = '5';
  WriteTabledNumber(halves / 2, point);
  return point - kTabledNumberWidth;
}

}  // namespace vorantik

#endif  // VORANTIK_REPORT_NUMBER_WRITING_H_
