#include "report/field_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

namespace vorantik {
namespace {

constexpr int kMantissaBits = 53;
// The longest exact expansion of a double: 16 integer digits, a point and 1127 fraction
// digits for the smallest values; 309 digits for the largest.
constexpr size_t kLongestExpansion = 1150;
constexpr int kSignificantDigits = 6;
constexpr double kLargestFormattedMagnitude = 1.0E37;
// A factor below 1 by far more than the rounding of 15 divisions by ten.
constexpr double kBelowRoundingOfDivisions = 1 - 1e-12;
// The room in front of a text that writing a number straight into it takes: the fill
// and the copy of WriteUnits reach a run and a place in front of the last of up to 15
// decimals, and the sign comes in front of at most 16 digits and a point.
constexpr int kRun = 16;
constexpr size_t kDirectRoom = 2 * kRun;
// Scaled values below 2^52 are whole numbers and halves exactly in a double.
constexpr double kExactIntegerLimit = 4503599627370496.0;
constexpr double kPowersOfTen[kMostDecimals + 1] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// The units of the last decimal in one whole, for each number of decimals.
constexpr unsigned long long kUnitsPerWhole[kMostDecimals + 1] = {
    1ULL,           10ULL,           100ULL,           1000ULL,
    10000ULL,       100000ULL,       1000000ULL,       10000000ULL,
    100000000ULL,   1000000000ULL,   10000000000ULL,   100000000000ULL,
    1000000000000ULL, 10000000000000ULL, 100000000000000ULL, 1000000000000000ULL};

// Puts whole.fraction in front of the text: the digits of the whole, and with decimals
// a point and the fraction in that many digits (3, 63 and 3 decimals: "3.063").
void PrependWithPoint(FieldText& text, unsigned long long whole, unsigned long long fraction,
                      int decimals) {
  if (decimals > 0) {
    text.PrependDigits(fraction, decimals);
    text.Prepend('.');
  }
  text.PrependDigits(whole, 1);
}

// The exact decimal expansion of a non-negative finite double into text; its length.
// Its last mantissa bit is worth 2^(exponent - 53), and a binary fraction of k digits
// has exactly k decimal digits, so printf with that many digits prints the value exactly.
size_t ExactDecimal(double magnitude, char (&text)[kLongestExpansion]) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int fraction_digits = std::max(0, kMantissaBits - exponent);
  return static_cast<size_t>(
      std::snprintf(text, kLongestExpansion, "%.*f", fraction_digits, magnitude));
}

// Adds one unit in the last digit of a text of digits and at most one point; a carry
// out of the first digit puts a 1 in front (9.9996 to three decimals: 10.000).
void RoundUpLastDigit(FieldText& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.Prepend('1');
}

// The magnitude rounded to the given decimals, half away from zero, by the slow and
// always exact route: the whole decimal expansion, rounded as text.
FieldText RoundedExpansion(double magnitude, int decimals) {
  char text[kLongestExpansion];
  const std::string_view expansion(text, ExactDecimal(magnitude, text));
  const size_t point = std::min(expansion.find('.'), expansion.size());
  // Zeros beyond the expansion change nothing and give the rounding digit a place.
  const auto digit_at = [&](size_t i) { return i < expansion.size() ? expansion[i] : '0'; };
  FieldText rounded;
  for (size_t i = point + static_cast<size_t>(decimals); i > point; --i) {
    rounded.Prepend(digit_at(i));
  }
  if (decimals > 0) rounded.Prepend('.');
  rounded.Prepend(expansion.substr(0, point));
  if (digit_at(point + 1 + static_cast<size_t>(decimals)) >= '5') RoundUpLastDigit(rounded);
  return rounded;
}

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

// Units of the last decimal as digits with a point in front of the last `decimals` of
// them and at least one digit in front of the point (871850 with 3 decimals:
// "871.850", 63: "0.063"), written in front of `end`; the first character. The leading
// zeros come from a fill of a fixed run, and the point from moving the whole part one
// place forward by a copy of a fixed run.
// REQUIRES: units < 2^52; kDirectRoom characters of room in front of `end`.
[[gnu::always_inline]] inline char* WriteUnits(unsigned long long units, int decimals,
                                               char* end) {
  std::fill_n(end - kRun, kRun, '0');
  char* const digits = WriteDecimalDigits(units, end);
  char* start = std::min(digits, end - decimals - 1);
  if (decimals > 0) {
    char* const point = end - decimals;
    std::copy_n(point - kRun, kRun, point - kRun - 1);
    point[-1] = '.';
    --start;
  }
  return start;
}

// RoundedExpansion put in front of the text; kept out of line, so that the common case
// does not carry its buffers.
[[gnu::noinline]] void PrependRoundedExpansion(FieldText& text, double magnitude,
                                               int decimals) {
  text.Prepend(RoundedExpansion(magnitude, decimals));
}

// WriteUnits with a "-" in front for a negative x.
[[gnu::always_inline]] inline char* WriteSignedUnits(unsigned long long units, double x,
                                                     int decimals, char* end) {
  char* const start = WriteUnits(units, decimals, end);
  if (!(x < 0)) return start;
  start[-1] = '-';
  return start - 1;
}

// WriteFixedPoint's rounding of an apparent tie: the scaled value is a whole number and
// a half, and fma gives what the rounding of the product lost, so that an exact tie is
// told from a near one. Kept out of line, so that the common case makes no call.
[[gnu::noinline]] char* WriteFixedPointOnApparentTie(double x, double scale, double scaled,
                                                      long long whole, int decimals,
                                                      char* end) {
  const bool up = std::fma(std::fabs(x), scale, -scaled) >= 0;
  return WriteSignedUnits(static_cast<unsigned long long>(whole + (up ? 1 : 0)), x, decimals,
                          end);
}

// x in fixed-point notation written straight in front of `end`: its first character;
// null when the scaled value |x| * 10^decimals is beyond the range where it is a whole
// number and a fraction exactly (then nothing is written). Rounded half away from zero
// on the exact binary value: the product is rounded once, so only a fraction of
// exactly one half is in doubt.
// REQUIRES: kDirectRoom characters of room in front of `end`.
[[gnu::always_inline]] inline char* WriteFixedPoint(double x, int decimals, char* end) {
  const double scale = kPowersOfTen[decimals];
  const double scaled = std::fabs(x) * scale;
  if (!(scaled < kExactIntegerLimit)) return nullptr;
  const auto whole = static_cast<long long>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  if (fraction == 0.5) {
    return WriteFixedPointOnApparentTie(x, scale, scaled, whole, decimals, end);
  }
  return WriteSignedUnits(static_cast<unsigned long long>(whole + (fraction > 0.5 ? 1 : 0)), x,
                          decimals, end);
}

// WriteFixedPoint right-aligned in the field by a fill of a run of blanks: the start of
// the field; null when x is beyond WriteFixedPoint's range or does not fit the field.
// REQUIRES: field.width <= kRun; kDirectRoom + kRun characters of room in front of `end`.
[[gnu::always_inline]] inline char* WriteFixedPointField(double x, NumberField field,
                                                         char* end) {
  char* const start = WriteFixedPoint(x, field.decimals, end);
  if (start == nullptr || end - start > field.width) return nullptr;
  std::fill_n(start - kRun, kRun, ' ');
  return end - field.width;
}

// Puts x in fixed-point notation in front of the text, as FixedPoint writes it: written
// straight in front of it while the scaled value is exact, else from the expansion.
void PrependFixedPoint(FieldText& text, double x, int decimals) {
  char* const end = text.StartWithRoom(kDirectRoom);
  if (end == nullptr) {  // near the start of the buffer: built apart, cut as Prepend cuts
    FieldText number;
    PrependFixedPoint(number, x, decimals);
    text.Prepend(number);
  } else if (const char* start = WriteFixedPoint(x, decimals, end)) {
    text.ExtendTo(start);
  } else {
    PrependRoundedExpansion(text, std::fabs(x), decimals);
    if (x < 0) text.Prepend('-');
  }
}

// The start of the text when a field can be written straight in front of it: a field
// of at most a run, and room for it; null otherwise.
char* DirectFieldEnd(FieldText& text, NumberField field) {
  return field.width <= kRun ? text.StartWithRoom(kDirectRoom + kRun) : nullptr;
}

void PrependStarsWithPoint(FieldText& text, int width, int decimals) {
  const int point = width - decimals;  // counted from 1
  for (int position = width; position >= 1; --position) {
    text.Prepend(position == point ? '.' : '*');
  }
}

// Right-aligns the number that the text holds from its first character to the length
// `start` in a field of the width, or replaces it with stars and a point when it is too
// wide.
void FitToField(FieldText& text, size_t start, int width, int decimals) {
  if (text.size() - start > static_cast<size_t>(width)) {
    text.CutTo(start);
    PrependStarsWithPoint(text, width, decimals);
  } else {
    text.PadTo(start + static_cast<size_t>(width));
  }
}

// Six significant digits of a non-zero magnitude, as a whole number rounded half up,
// and the decimal exponent of the first one.
struct Mantissa {
  unsigned long long digits = 0;  // 100000..999999
  int exponent = 0;
};

Mantissa SignificantDigits(double magnitude) {
  char text[kLongestExpansion];
  const std::string_view expansion(text, ExactDecimal(magnitude, text));
  const size_t point = std::min(expansion.find('.'), expansion.size());
  Mantissa mantissa;
  mantissa.exponent = static_cast<int>(point) - 1;
  int taken = 0;
  for (size_t i = 0; i < expansion.size() && taken <= kSignificantDigits; ++i) {
    if (i == point) continue;
    const int digit = expansion[i] - '0';
    if (taken == 0 && digit == 0) {
      --mantissa.exponent;  // a leading zero is no significant digit
    } else if (taken++ < kSignificantDigits) {
      mantissa.digits = mantissa.digits * 10 + static_cast<unsigned long long>(digit);
    } else if (digit >= 5) {
      ++mantissa.digits;  // the rounding digit
    }
  }
  for (; taken < kSignificantDigits; ++taken) mantissa.digits *= 10;
  if (mantissa.digits == kUnitsPerWhole[kSignificantDigits]) {  // 9.999995 became 10.00000
    mantissa.digits /= 10;
    ++mantissa.exponent;
  }
  return mantissa;
}

// " 1.23457E+07": a blank or "-", the mantissa with its point, and a signed exponent of
// at least two digits.
void PrependScientific(FieldText& text, double x) {
  Mantissa mantissa;
  if (x != 0) mantissa = SignificantDigits(std::fabs(x));
  text.PrependDigits(static_cast<unsigned long long>(std::abs(mantissa.exponent)), 2);
  text.Prepend(mantissa.exponent < 0 ? '-' : '+');
  text.Prepend('E');
  const unsigned long long per_whole = kUnitsPerWhole[kSignificantDigits - 1];
  PrependWithPoint(text, mantissa.digits / per_whole, mantissa.digits % per_whole,
                   kSignificantDigits - 1);
  text.Prepend(x < 0 ? '-' : ' ');
}

// True when IntegerPartWidth(x) < limit is certain without its divisions: for a
// magnitude clearly below the power of ten that the limit allows, as each division is
// off by at most half a unit in the last place, and k of them stay far within the
// margin.
bool IntegerPartClearlyShorterThan(double x, int limit) {
  const int divisions = limit - 1 - (x < 0 ? 1 : 0);  // that leave the integer part below 1
  return divisions >= 1 && divisions <= kMostDecimals &&
         std::fabs(x) < kPowersOfTen[divisions] * kBelowRoundingOfDivisions;
}

// PrependFixedPointField for every field and value: the number, then its padding or
// stars.
[[gnu::noinline]] void PrependFixedPointFieldGenerally(FieldText& text, double x,
                                                       NumberField field) {
  const size_t start = text.size();
  PrependFixedPoint(text, x, field.decimals);
  FitToField(text, start, field.width, field.decimals);
}

// Puts the fraction in front of the text as FixedPointFraction writes it.
void PrependFixedPointFraction(FieldText& text, long long numerator, long long denominator,
                               int decimals) {
  const long long magnitude = numerator < 0 ? -numerator : numerator;
  unsigned long long whole = static_cast<unsigned long long>(magnitude / denominator);
  long long remainder = magnitude % denominator;
  unsigned long long fraction = 0;
  for (int i = 0; i < decimals; ++i) {  // long division: remainder * 10 cannot overflow
    remainder *= 10;
    fraction = fraction * 10 + static_cast<unsigned long long>(remainder / denominator);
    remainder %= denominator;
  }
  if (remainder >= denominator - remainder) ++fraction;  // half or more
  if (fraction == kUnitsPerWhole[decimals]) {
    fraction = 0;
    ++whole;
  }
  PrependWithPoint(text, whole, fraction, decimals);
  if (numerator < 0) text.Prepend('-');
}

// PrependFormatNumber for every field and value.
[[gnu::noinline]] void PrependFormatNumberGenerally(FieldText& text, double x,
                                                    NumberField field) {
  const size_t start = text.size();
  const size_t width = static_cast<size_t>(field.width);
  if (std::fabs(x) > kLargestFormattedMagnitude) {
    PrependStarsWithPoint(text, field.width, field.decimals);
    return;
  }
  const int limit = x >= 0 ? field.width - field.decimals - 1 : field.width - field.decimals;
  if (IntegerPartWidth(x) < limit) {
    PrependFixedPoint(text, x, field.decimals);
    if (text.size() - start <= width) {
      text.PadTo(start + width);
      return;
    }
    text.CutTo(start);  // rounding added a digit: -9999999.9995 became -10000000.000
  }
  PrependScientific(text, x);
  text.PadTo(start + width);
}

}  // namespace

void PrependRightJustified(FieldText& field, std::string_view text, int width) {
  if (text.size() > static_cast<size_t>(width)) {
    field.Prepend(static_cast<size_t>(width), '*');
  } else {
    field.PrependPadded(text, width);
  }
}

FieldText RightJustify(std::string_view text, int width) {
  FieldText field;
  PrependRightJustified(field, text, width);
  return field;
}

FieldText FitToWidth(std::string_view text, int width, int decimals) {
  FieldText field;
  if (text.size() > static_cast<size_t>(width)) {
    PrependStarsWithPoint(field, width, decimals);
  } else {
    field.Prepend(text);
  }
  return field;
}

FieldText FixedPoint(double x, int decimals) {
  FieldText text;
  PrependFixedPoint(text, x, decimals);
  return text;
}

void PrependFixedPointField(FieldText& text, double x, NumberField field) {
  if (char* const end = DirectFieldEnd(text, field)) {
    if (const char* start = WriteFixedPointField(x, field, end)) {
      text.ExtendTo(start);
      return;
    }
  }
  PrependFixedPointFieldGenerally(text, x, field);
}

FieldText FixedPointField(double x, NumberField field) {
  FieldText text;
  PrependFixedPointField(text, x, field);
  return text;
}

FieldText FixedPointFraction(long long numerator, long long denominator, int decimals) {
  FieldText text;
  PrependFixedPointFraction(text, numerator, denominator, decimals);
  return text;
}

void PrependFixedPointFractionField(FieldText& text, long long numerator,
                                    long long denominator, NumberField field) {
  const size_t start = text.size();
  PrependFixedPointFraction(text, numerator, denominator, field.decimals);
  FitToField(text, start, field.width, field.decimals);
}

FieldText FixedPointFractionField(long long numerator, long long denominator,
                                  NumberField field) {
  FieldText text;
  PrependFixedPointFractionField(text, numerator, denominator, field);
  return text;
}

int IntegerPartWidth(double x) {
  int width = 0;
  if (x < 0) {
    width = 1;
    x = -x;
  }
  do {
    ++width;
    x /= 10;
  } while (x >= 1);
  return width;
}

void PrependFormatNumber(FieldText& text, double x, NumberField field) {
  const int limit = x >= 0 ? field.width - field.decimals - 1 : field.width - field.decimals;
  char* const end = DirectFieldEnd(text, field);
  if (end != nullptr && IntegerPartClearlyShorterThan(x, limit)) {
    if (const char* start = WriteFixedPointField(x, field, end)) {
      text.ExtendTo(start);
      return;
    }
  }
  PrependFormatNumberGenerally(text, x, field);
}

FieldText FormatNumber(double x, NumberField field) {
  FieldText text;
  PrependFormatNumber(text, x, field);
  return text;
}

void PrependDecimal(FieldText& text, long long n) {
  const unsigned long long magnitude =
      n < 0 ? 0 - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  char* const end = text.StartWithRoom(kDirectRoom);
  if (end == nullptr) {
    text.PrependDigits(magnitude, 1);
    if (n < 0) text.Prepend('-');
    return;
  }
  char* start = WriteDecimalDigits(magnitude, end);
  if (n < 0) *--start = '-';
  text.ExtendTo(start);
}

}  // namespace vorantik
