#include "report/field_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vorantik {
namespace {

constexpr int kMantissaBits = 53;
// The longest exact expansion of a double: 16 integer digits, a point and 1127 fraction
// digits for the smallest values; 309 digits for the largest.
constexpr size_t kLongestExpansion = 1150;
constexpr int kSignificantDigits = 6;
constexpr double kLargestFormattedMagnitude = 1.0E37;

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

// RoundedExpansion put in front of the text; kept out of line, so that the common case
// does not carry its buffers.
[[gnu::noinline]] void PrependRoundedExpansion(FieldText& text, double magnitude,
                                               int decimals) {
  text.Prepend(RoundedExpansion(magnitude, decimals));
}

// Puts x in fixed-point notation in front of the text, as FixedPoint writes it: written
// straight in front of it while the scaled value is exact, else from the expansion.
void PrependFixedPoint(FieldText& text, double x, int decimals) {
  char* const end = text.StartWithRoom(kNumberRoom);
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

}  // namespace

// The number, then its padding or stars.
void PrependFixedPointFieldGenerally(FieldText& text, double x, NumberField field) {
  const size_t start = text.size();
  PrependFixedPoint(text, x, field.decimals);
  FitToField(text, start, field.width, field.decimals);
}

char* WriteFixedPointFieldOutOfLine(double x, NumberField field, char* end) {
  return field.width <= kWriteRun ? WriteFixedPointField(x, field, end) : nullptr;
}

void PrependFormatNumberGenerally(FieldText& text, double x, NumberField field) {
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

FieldText FormatNumber(double x, NumberField field) {
  FieldText text;
  PrependFormatNumber(text, x, field);
  return text;
}

}  // namespace vorantik
