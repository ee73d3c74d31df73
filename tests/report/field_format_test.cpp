#include "report/field_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace vorantik {
namespace {

// Ties are exact binary values here (0.0625, 1.0625, 2.5); printf would round them to even.
TEST(FieldFormat, FixedPointRoundsTiesAwayFromZero) {
  const struct {
    double x;
    int decimals;
    const char* text;
  } cases[] = {
      {0.0625, 3, "0.063"},
      {-0.0625, 3, "-0.063"},
      {1.0625, 3, "1.063"},
      {0.03125, 4, "0.0313"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.6, 3, "0.600"},
      {1.0606601717798212, 3, "1.061"},
      {-0.2, 3, "-0.200"},
      {-0.0004, 3, "-0.000"},
      {0.0004, 3, "0.000"},
      {0, 3, "0.000"},
      {1.0005, 3, "1.000"},  // stored just below the tie
      {0.0005, 3, "0.001"},  // stored just above it
      {9.99951, 3, "10.000"},
      {-999.9996, 3, "-1000.000"},
      {12345678, 3, "12345678.000"},
      {1234567.5, 3, "1234567.500"},
      {1e20, 3, "100000000000000000000.000"},
      {5e-324, 3, "0.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixedPoint(c.x, c.decimals), c.text) << c.x << " with " << c.decimals;
  }
}

// x rounded to the decimals half away from zero, the slow way: its exact decimal
// expansion (a binary fraction of k digits has k decimal digits) rounded as text.
std::string ExactlyRounded(double x, int decimals) {
  int exponent = 0;
  std::frexp(x, &exponent);
  char expansion[1200];
  std::snprintf(expansion, sizeof expansion, "%.*f", std::max(0, 53 - exponent), std::fabs(x));
  std::string digits(expansion);
  if (digits.find('.') == std::string::npos) digits += '.';
  const size_t point = digits.find('.');
  digits.append(point + decimals + 2 - std::min(digits.size(), point + decimals + 2), '0');
  const bool up = digits[point + decimals + 1] >= '5';
  digits.resize(point + (decimals > 0 ? decimals + 1 : 0));
  for (size_t i = digits.size(); up && i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      break;
    }
    digits[i] = '0';
    if (i == 0) digits.insert(0, "1");
  }
  return (x < 0 ? "-" : "") + digits;
}

// The field of the widest quick writing, for the checks of the field forms.
constexpr int kWidestQuickField = 16;

// Checks x in fields of kWidestQuickField against its exactly rounded text: FixedPointField
// gives the text padded, or stars when it does not fit; FormatNumber gives it padded
// wherever it chooses fixed point.
void ExpectFieldsMatch(double x, int decimals, const std::string& exact) {
  const NumberField field{kWidestQuickField, decimals};
  const bool fits = exact.size() <= static_cast<size_t>(field.width);
  const std::string padded = std::string(fits ? field.width - exact.size() : 0, ' ') + exact;
  const std::string stars(FitToWidth(exact, field.width, decimals));
  ASSERT_EQ(FixedPointField(x, field), fits ? padded : stars) << x << " with " << decimals;
  const int limit = x >= 0 ? field.width - decimals - 1 : field.width - decimals;
  if (fits && IntegerPartWidth(x) < limit) {
    ASSERT_EQ(FormatNumber(x, field), padded) << x << " with " << decimals;
  }
}

// Millions of values against the slow route, in FixedPoint and in the fields: values of
// the data files (in hundredths, and so near the ties of three decimals), values on and
// beside exact ties, and doubles of any bit pattern from 2^-40 to 2^53, with any number
// of decimals.
TEST(FieldFormat, FixedPointMatchesTheExactExpansion) {
  std::mt19937_64 random(1992);
  std::uniform_int_distribution<long long> hundredths(-10000000000LL, 10000000000LL);
  std::uniform_int_distribution<long long> halves(-20000000, 20000000);
  std::uniform_int_distribution<long long> mantissas(1LL << 52, (1LL << 53) - 1);
  std::uniform_int_distribution<int> exponents(-92, 0);
  std::uniform_int_distribution<int> decimals(0, kMostDecimals);
  std::uniform_int_distribution<int> ulps(-2, 2);
  for (int i = 0; i < 2000000; ++i) {
    double x = 0;
    int d = 3;
    switch (i % 4) {
      case 0:
        x = static_cast<double>(hundredths(random)) / 100;
        break;
      case 1:  // k / 2000 is an exact tie of three decimals when it is a binary fraction
        x = static_cast<double>(halves(random)) / 2000;
        for (int step = ulps(random); step != 0; step += step < 0 ? 1 : -1) {
          x = std::nextafter(x, step < 0 ? -INFINITY : INFINITY);
        }
        break;
      default:
        x = std::ldexp(static_cast<double>(mantissas(random)), exponents(random));
        if (i % 8 >= 6) x = -x;
        d = decimals(random);
        break;
    }
    const std::string exact = ExactlyRounded(x, d);
    ASSERT_EQ(FixedPoint(x, d), exact) << x << " with " << d;
    ExpectFieldsMatch(x, d, exact);
  }
}

// FixedPointField of x in a field of three decimals against the slow route: the exactly
// rounded text padded, or stars where it does not fit.
void ExpectThreeDecimalFieldMatches(double x, int width) {
  const NumberField field{width, 3};
  const std::string exact = ExactlyRounded(x, field.decimals);
  const bool fits = exact.size() <= static_cast<size_t>(field.width);
  const std::string expected = fits
                                   ? std::string(field.width - exact.size(), ' ') + exact
                                   : std::string(FitToWidth(exact, field.width, field.decimals));
  ASSERT_EQ(FixedPointField(x, field), expected) << x << " in " << field.width;
}

// Fields of three decimals for values below 1000, whose sign, whole part, point and
// decimals come from tables: values of the data files, values on and beside the ties of
// three decimals, and the edges of the tables (a negative value that rounds to zero, the
// largest whole part and the carry into four digits), in fields of every width.
TEST(FieldFormat, ThreeDecimalFieldsOfSmallValuesMatchTheExactExpansion) {
  const double edges[] = {0,         -0.0004,  -0.0005,   0.0005,  -0.0625, 999.9994,
                          999.99949, 999.9995, -999.9995, -999.9996, 1000.0004, -1000.0004};
  for (const double x : edges) {
    for (int width = 1; width <= kWidestQuickField; ++width) {
      ExpectThreeDecimalFieldMatches(x, width);
    }
  }
  std::mt19937_64 random(1707);
  std::uniform_int_distribution<long long> thousandths(-1000500, 1000500);
  std::uniform_int_distribution<int> ulps(-2, 2);
  std::uniform_int_distribution<int> widths(1, kWidestQuickField);
  for (int i = 0; i < 1000000; ++i) {
    const long long units = i % 2 == 0 ? thousandths(random) / 10 * 10 : thousandths(random);
    double x = (static_cast<double>(units) + (i % 4 == 1 ? 0.5 : 0)) / 1000;
    for (int step = ulps(random); step != 0; step += step < 0 ? 1 : -1) {
      x = std::nextafter(x, step < 0 ? -INFINITY : INFINITY);
    }
    ExpectThreeDecimalFieldMatches(x, widths(random));
  }
}

// The quick units of three decimals are RoundedUnits wherever they are given, and are
// given for the values of data files below 1000: values in hundredths, ties of three
// decimals and their neighbours, tiny values of any exponent, the edges of the tables,
// and no units for infinities and NaN.
TEST(FieldFormat, QuickTabledUnitsAreTheRoundedUnitsOrLeaveThemToTheExactRoute) {
  const auto expect_units = [](double x) {
    unsigned units = 0;
    if (QuickTabledUnits(x, &units)) {
      ASSERT_EQ(units, RoundedUnits(x, kTabledDecimals)) << x;
    }
  };
  for (const double x : {999.9995, 999.99949999999, -999.9994, 1000.0, -0.0, 0.0, 0.0005,
                         std::nextafter(0.0005, 0.0), 0.4995, 5e-324}) {
    expect_units(x);
  }
  for (const double x : {HUGE_VAL, -HUGE_VAL, std::nan(""), 999.9995, 1000.0, 1e300}) {
    unsigned units = 0;
    EXPECT_FALSE(QuickTabledUnits(x, &units)) << x;
  }
  std::mt19937_64 random(1993);
  std::uniform_int_distribution<long long> hundredths(-99999, 99999);
  std::uniform_int_distribution<long long> halves(-1999999, 1999999);
  std::uniform_int_distribution<int> ulps(-3, 3);
  std::uniform_int_distribution<long long> mantissas(1LL << 52, (1LL << 53) - 1);
  std::uniform_int_distribution<int> exponents(-1100, -43);
  for (int i = 0; i < 1000000; ++i) {
    const double data_value = static_cast<double>(hundredths(random)) / 100;
    unsigned units = 0;
    ASSERT_TRUE(QuickTabledUnits(data_value, &units)) << data_value;
    ASSERT_EQ(units, RoundedUnits(data_value, kTabledDecimals)) << data_value;
    double tie = static_cast<double>(halves(random)) / 2000;
    for (int step = ulps(random); step != 0; step += step < 0 ? 1 : -1) {
      tie = std::nextafter(tie, step < 0 ? -INFINITY : INFINITY);
    }
    expect_units(tie);
    expect_units(std::ldexp(static_cast<double>(mantissas(random)), exponents(random)));
  }
}

// Every whole number and half that a rank can be, and beyond, in fields of every width
// and number of decimals: the exact writing from twice the value gives what
// FormatNumber gives. So do values that are no halves.
TEST(FieldFormat, RankNumbersAsFormatNumberWritesThem) {
  std::vector<double> ranks;
  for (int halves = 0; halves <= 2002; ++halves) ranks.push_back(halves / 2.0);
  for (const double other : {1.0 / 3, 2.25, 400.75, -0.5, -3.0, 1e5, 12345678.5, 1e38}) {
    ranks.push_back(other);
  }
  for (int width = 1; width <= kWidestQuickField + 2; ++width) {
    for (int decimals = 0; decimals <= std::min(width, kMostDecimals); ++decimals) {
      const NumberField field{width, decimals};
      for (const double rank : ranks) {
        FieldText text;
        PrependRankNumber(text, rank, field);
        ASSERT_EQ(text, FormatNumber(rank, field).view())
            << rank << " in " << width << " with " << decimals;
      }
    }
  }
  FieldText line;
  line.Prepend(" tail");
  PrependRankNumber(line, 400.5, kReportField);
  EXPECT_EQ(line, "     400.500 tail");
}

// The conventions of FixedPoint on exact fractions, whose ties are exact.
TEST(FieldFormat, FixedPointFractionRoundsExactTiesAwayFromZero) {
  const struct {
    long long numerator, denominator;
    int decimals;
    const char* text;
  } cases[] = {
      {13, 80, 3, "0.163"},
      {-13, 80, 3, "-0.163"},
      {-1, 80, 3, "-0.013"},
      {1, 8, 3, "0.125"},
      {1, 8, 2, "0.13"},
      {-1, 8, 2, "-0.13"},
      {2, 3, 3, "0.667"},
      {-1, 3, 3, "-0.333"},
      {-1, 2001, 3, "-0.000"},
      {0, 7, 3, "0.000"},
      {5, 2, 0, "3"},
      {-5, 2, 0, "-3"},
      {-1999, 2000, 3, "-1.000"},
      {127999200, 127999200, 3, "1.000"},
      {LLONG_MAX, LLONG_MAX / 10, 3, "10.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixedPointFraction(c.numerator, c.denominator, c.decimals), c.text)
        << c.numerator << "/" << c.denominator << " with " << c.decimals;
  }
  EXPECT_EQ(FixedPointFractionField(-1, 5, kReportField), "      -0.200");
  EXPECT_EQ(FixedPointFractionField(-10000000, 1, kReportField), "********.***");
}

// The quick writing of a fraction's field gives what the exact route gives, on random
// fractions like Spearman's (a numerator between minus and plus a denominator up to
// 2^28, with ties), and on larger ones in any field; it writes the coefficients of the
// report field.
TEST(FieldFormat, QuickFractionFieldsMatchTheExactRoute) {
  std::mt19937_64 random(2024);
  std::uniform_int_distribution<long long> denominators(1, 1LL << 28);
  std::uniform_int_distribution<long long> large(1, 1LL << 45);
  std::uniform_int_distribution<int> widths(1, kWidestQuickField);
  std::uniform_int_distribution<int> decimals(0, kMostDecimals);
  for (int i = 0; i < 1000000; ++i) {
    const bool spearman_like = i % 2 == 0;
    long long denominator = spearman_like ? denominators(random) : large(random);
    const long long reach = spearman_like ? denominator : large(random);
    long long numerator = std::uniform_int_distribution<long long>(-reach, reach)(random);
    if (i % 8 == 2) {  // an exact tie of three decimals: an odd number of 2000ths
      const long long unit = denominator / 2000 + 1;
      denominator = 2000 * unit;
      numerator = unit * (2 * (i % 1000) + 1) * (i % 16 == 2 ? -1 : 1);
    }
    const int width = spearman_like ? kReportField.width : widths(random);
    const NumberField field{width, spearman_like ? kReportField.decimals
                                                 : std::min(width, decimals(random))};
    char text[2 * kFieldRoom];
    char* const end = text + sizeof text;
    const char* start = WriteFixedPointFractionField(numerator, denominator, field, end);
    if (spearman_like) {
      ASSERT_NE(start, nullptr) << numerator << "/" << denominator;
    }
    if (start == nullptr) continue;
    ASSERT_EQ(std::string_view(start, static_cast<size_t>(end - start)),
              FixedPointFractionField(numerator, denominator, field).view())
        << numerator << "/" << denominator << " in " << field.width << " with "
        << field.decimals;
  }
}

TEST(FieldFormat, FixedPointFieldsTooWideBecomeStars) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {-0.2, "      -0.200"},      {12345678, "12345678.000"},   {99999999.999, "99999999.999"},
      {123456789, "********.***"}, {-9999999.5, "-9999999.500"}, {-10000000, "********.***"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedPointField(c.x, kReportField), c.text) << c.x;
}

TEST(FieldFormat, FormatNumberSwitchesToScientificForLongIntegerParts) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {4.5, "       4.500"},       {-3, "      -3.000"},        {1234567.5, " 1234567.500"},
      {9999999, " 9999999.000"},   {10000000, " 1.00000E+07"},  {12345678, " 1.23457E+07"},
      {123456789, " 1.23457E+08"}, {12345650, " 1.23457E+07"},  // the seventh digit is an exact 5:
                                                                // up
      {12345649, " 1.23456E+07"},  {99999950, " 1.00000E+08"},  {-9999999, "-9999999.000"},
      {-10000000, "-1.00000E+07"}, {-12345678, "-1.23457E+07"}, {1e37, " 1.00000E+37"},
      {1.5e37, "********.***"},    {-1e38, "********.***"},     {-9999999.9994, "-9999999.999"},
      {9999999.9995, "10000000.000"},
      {-9999999.9995, "-1.00000E+07"},  // in fixed point, rounded, 13 characters
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.x, kReportField), c.text) << c.x;
}

// Around each power of ten the rank table's choice between fixed point and scientific
// notation follows IntegerPartWidth, whose divisions by ten round, to the last ulp.
TEST(FieldFormat, FormatNumberChoosesByIntegerPartWidthNearPowersOfTen) {
  for (int digits = 1; digits <= 15; ++digits) {
    for (const double sign : {1.0, -1.0}) {
      const NumberField field{digits + 2, 0};  // fixed point below 10^digits
      const int limit = sign < 0 ? field.width : field.width - 1;
      double x = sign * std::pow(10.0, digits);
      for (int ulp = 0; ulp < 64; ++ulp, x = std::nextafter(x, 0.0)) {
        const bool fixed = IntegerPartWidth(x) < limit &&
                           FixedPoint(x, field.decimals).size() <= static_cast<size_t>(field.width);
        EXPECT_EQ(FormatNumber(x, field).view().find('E') == std::string_view::npos, fixed)
            << x << " in " << field.width;
      }
    }
  }
}

TEST(FieldFormat, IntegerPartWidthCountsTheSign) {
  const struct {
    double x;
    int width;
  } cases[] = {{0.25, 1}, {9.5, 1}, {10, 2}, {-3, 2}, {1234567, 7}, {0, 1}, {-0.5, 2}};
  for (const auto& c : cases) EXPECT_EQ(IntegerPartWidth(c.x), c.width) << c.x;
}

// A number written where the buffer has little room left keeps the end that fits, and
// nothing is written in front of the buffer.
TEST(FieldFormat, NumbersNearTheStartOfTheBufferKeepTheirEnd) {
  FieldText full;
  full.Prepend(std::string(100000, 'x'));  // as much as it holds
  for (const size_t room : {0, 3, 8, 12, 40}) {
    FieldText text;
    const std::string filler(full.size() - room, 'x');
    text.Prepend(filler);
    PrependFixedPointField(text, -871.85, kReportField);
    EXPECT_EQ(text, std::string("    -871.850").substr(12 - std::min<size_t>(room, 12)) + filler)
        << room;
  }
}

TEST(FieldFormat, PaddingAndStars) {
  EXPECT_EQ(RightJustify("X1", 12), "          X1");
  EXPECT_EQ(RightJustify("..", 12), "          ..");
  EXPECT_EQ(RightJustify("ABCDEFGHIJKLM", 12), "************");
  EXPECT_EQ(FitToWidth("123456789.000", 12, 3), "********.***");
  EXPECT_EQ(FitToWidth("-123456789.000", 12, 3), "********.***");
  EXPECT_EQ(FitToWidth("12345678.000", 12, 3), "12345678.000");
}

}  // namespace
}  // namespace vorantik
