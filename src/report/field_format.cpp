#include "report/field_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "system/text.h"

namespace vorantik {
namespace {

constexpr int kMantissaBits = 53;
// The longest exact expansion of a double: 16 integer digits, a point and 1127 fraction
// digits for the smallest values; 309 digits for the largest.
constexpr size_t kLongestExpansion = 1150;
constexpr int kSignificantDigits = 6;
constexpr double kLargestFormattedMagnitude = 1.0E37;
// Scaled values below 2^52 are whole numbers and halves exactly in a double.
constexpr double kExactIntegerLimit = 4503599627370496.0;
constexpr int kMostExactDecimals = 15;
constexpr double kPowersOfTen[kMostExactDecimals + 1] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The exact decimal expansion of a non-negative finite double. Its last mantissa bit
// is worth 2^(exponent - 53), and a binary fraction of k digits has exactly k decimal
// digits, so printf with that many digits prints the value exactly.
std::string ExactDecimal(double magnitude) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int fraction_digits = std::max(0, kMantissaBits - exponent);
  std::array<char, kLongestExpansion> text;
  const int length = std::snprintf(text.data(), text.size(), "%.*f", fraction_digits, magnitude);
  return std::string(text.data(), static_cast<size_t>(length));
}

// Adds one unit in the last digit of a text of digits and at most one point.
void IncrementLastDigit(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Six significant digits of a non-zero magnitude, rounded half up, and the decimal
// exponent of the first one.
struct Mantissa {
  std::string digits;
  int exponent = 0;
};

Mantissa SignificantDigits(double magnitude) {
  std::string digits = ExactDecimal(magnitude);
  const size_t point = std::min(digits.find('.'), digits.size());
  if (point < digits.size()) digits.erase(point, 1);
  const size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  Mantissa mantissa{digits.substr(first, kSignificantDigits),
                    static_cast<int>(point) - static_cast<int>(first) - 1};
  const size_t rounding_digit = first + kSignificantDigits;
  mantissa.digits.resize(kSignificantDigits, '0');
  if (rounding_digit < digits.size() && digits[rounding_digit] >= '5') {
    IncrementLastDigit(mantissa.digits);
  }
  if (mantissa.digits.size() > kSignificantDigits) {  // 9.999995 became 10.00000
    mantissa.digits.pop_back();
    ++mantissa.exponent;
  }
  return mantissa;
}

// " 1.23457E+07": a blank or "-", the mantissa with its point, and a signed exponent of
// at least two digits.
std::string Scientific(double x) {
  const Mantissa mantissa =
      x == 0 ? Mantissa{std::string(kSignificantDigits, '0'), 0} : SignificantDigits(std::fabs(x));
  std::string exponent = std::to_string(std::abs(mantissa.exponent));
  if (exponent.size() < 2) exponent.insert(exponent.begin(), '0');
  return std::string(x < 0 ? "-" : " ") + mantissa.digits[0] + "." + mantissa.digits.substr(1) +
         "E" + (mantissa.exponent < 0 ? "-" : "+") + exponent;
}

// The magnitude rounded to the given decimals, half away from zero, by the slow and
// always exact route: the whole decimal expansion, rounded as text.
std::string RoundedExpansion(double magnitude, int decimals) {
  std::string digits = ExactDecimal(magnitude);
  size_t point = digits.find('.');
  if (point == std::string::npos) {
    point = digits.size();
    digits += '.';
  }
  // Zeros beyond the expansion change nothing and give the rounding digit a place.
  digits.append(static_cast<size_t>(decimals) + 1, '0');
  const size_t rounding_digit = point + 1 + static_cast<size_t>(decimals);
  std::string kept = digits.substr(0, decimals > 0 ? rounding_digit : point);
  if (digits[rounding_digit] >= '5') IncrementLastDigit(kept);
  return kept;
}

// The magnitude in units of the last decimal (0.0625 with 3 decimals is 63 units),
// rounded half away from zero, when the scaled value is small enough to be exact in a
// double's integer range; empty otherwise. The product m * 10^d is rounded once, and
// fma gives what that rounding lost, so an exact tie is told from a near one.
std::optional<long long> RoundedUnits(double magnitude, int decimals) {
  if (decimals < 0 || decimals > kMostExactDecimals) return std::nullopt;
  const double scale = kPowersOfTen[decimals];
  const double scaled = magnitude * scale;
  if (!(scaled < kExactIntegerLimit)) return std::nullopt;
  const double lost = std::fma(magnitude, scale, -scaled);
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  const bool up = fraction > 0.5 || (fraction == 0.5 && lost >= 0);
  return static_cast<long long>(whole) + (up ? 1 : 0);
}

// Units of the last decimal as digits with the decimal point: 63 and 3 give "0.063".
std::string UnitsWithPoint(long long units, int decimals) {
  std::string digits = std::to_string(units);
  if (decimals == 0) return digits;
  if (digits.size() <= static_cast<size_t>(decimals)) {
    digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
  return digits;
}

// A fixed-point text right-aligned in the field, or stars when it is too wide.
std::string InField(std::string_view fixed_point, NumberField field) {
  return FitToWidth(PadLeft(fixed_point, field.width), field.width, field.decimals);
}

std::string StarsWithPoint(int width, int decimals) {
  std::string stars(static_cast<size_t>(std::max(width, 0)), '*');
  const int point = width - decimals;
  if (point >= 1 && point <= width) stars[static_cast<size_t>(point - 1)] = '.';
  return stars;
}

}  // namespace

std::string RightJustify(std::string_view text, int width) {
  if (text.size() > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '*');
  return PadLeft(text, width);
}

std::string FitToWidth(std::string_view text, int width, int decimals) {
  if (text.size() <= static_cast<size_t>(width)) return std::string(text);
  return StarsWithPoint(width, decimals);
}

std::string FixedPoint(double x, int decimals) {
  std::optional<long long> units = RoundedUnits(std::fabs(x), decimals);
  std::string kept =
      units ? UnitsWithPoint(*units, decimals) : RoundedExpansion(std::fabs(x), decimals);
  return (x < 0 ? "-" : "") + kept;
}

std::string FixedPointField(double x, NumberField field) {
  return InField(FixedPoint(x, field.decimals), field);
}

std::string FixedPointFraction(long long numerator, long long denominator, int decimals) {
  const long long magnitude = numerator < 0 ? -numerator : numerator;
  std::string digits = std::to_string(magnitude / denominator);
  long long remainder = magnitude % denominator;
  if (decimals > 0) digits += '.';
  for (int i = 0; i < decimals; ++i) {  // long division: remainder * 10 cannot overflow
    remainder *= 10;
    digits += static_cast<char>('0' + remainder / denominator);
    remainder %= denominator;
  }
  if (remainder >= denominator - remainder) IncrementLastDigit(digits);  // half or more
  return (numerator < 0 ? "-" : "") + digits;
}

std::string FixedPointFractionField(long long numerator, long long denominator,
                                    NumberField field) {
  return InField(FixedPointFraction(numerator, denominator, field.decimals), field);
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

std::string FormatNumber(double x, NumberField field) {
  if (std::fabs(x) > kLargestFormattedMagnitude) {
    return StarsWithPoint(field.width, field.decimals);
  }
  const int limit = x >= 0 ? field.width - field.decimals - 1 : field.width - field.decimals;
  if (IntegerPartWidth(x) < limit) {
    // Rounding can add a digit: -9999999.9995 becomes -10000000.000, one too many.
    std::string fixed = PadLeft(FixedPoint(x, field.decimals), field.width);
    if (fixed.size() <= static_cast<size_t>(field.width)) return fixed;
  }
  return Scientific(x);
}

}  // namespace vorantik
