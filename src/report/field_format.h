// The texts of report fields: padding, the stars of a field too narrow for its number,
// and numbers in fixed-point and scientific notation, built in a FieldText, never on the
// heap. A Prepend operation puts its field in front of what a text holds, so that a
// line is built from its last field to its first without copying fields. Rounding is
// as a person rounds: an exact tie goes away from zero.
#ifndef VORANTIK_REPORT_FIELD_FORMAT_H_
#define VORANTIK_REPORT_FIELD_FORMAT_H_

#include <cmath>
#include <cstddef>
#include <string_view>

#include "report/number_writing.h"
#include "system/text.h"

namespace vorantik {

// The field every report of the program uses.
constexpr NumberField kReportField{12, 3};
// True for the report field, whose loops are laid out for it when compiled.
constexpr bool IsReportField(NumberField field) {
  return field.width == kReportField.width && field.decimals == kReportField.decimals;
}

// The longest field: a sign, the 309 digits of the largest double, a point and the most
// decimals. Every width below is at least 0 and at most this long.
constexpr size_t kLongestFieldText = 1 + 309 + 1 + kMostDecimals;
// The most fields on one line: a row of table cells (a blank and a field each), or the
// three of a rank table line.
constexpr size_t kMostFieldsPerLine = 15;
// The most characters the report writer puts around a line's fields: a margin of up to
// 20 blanks in front and a line end of up to two characters after them.
constexpr size_t kLineFrame = 22;
// The room in front of the start of a line that the quick writers of its next fields
// take.
constexpr size_t kQuickLineRoom = 3 * kFieldRoom;
// Room for a line of up to that many of the longest fields, each after a blank, with
// its margin and line end, and still the room of the quick writers in front of it.
using FieldText =
    FixedText<kMostFieldsPerLine * (1 + kLongestFieldText) + kLineFrame + kQuickLineRoom>;

// The text preceded by (width - length) blanks; a longer text becomes width stars.
void PrependRightJustified(FieldText& field, std::string_view text, int width);
FieldText RightJustify(std::string_view text, int width);

// The text unchanged when it fits the width; otherwise width stars with a "." at
// position width - decimals (counted from 1), e.g. "********.***".
FieldText FitToWidth(std::string_view text, int width, int decimals);

// x with the given decimals (none: no point), rounded half away from zero, with a "-"
// for a negative x, also when it rounds to zero (-0.0004 gives "-0.000").
// REQUIRES: x is finite; 0 <= decimals <= kMostDecimals.
FieldText FixedPoint(double x, int decimals);

// FixedPoint right-aligned in the field, or FitToWidth's stars when it does not fit:
// the cell text of the matrices and the observation listing. The Prepend form puts it in
// front of what the text holds; it is inline (see below).
void PrependFixedPointField(FieldText& text, double x, NumberField field);
FieldText FixedPointField(double x, NumberField field);
// PrependFixedPointField for every field and value, by the exact route where the quick
// writers cannot go.
void PrependFixedPointFieldGenerally(FieldText& text, double x, NumberField field);

// The exact value numerator / denominator as FixedPoint writes a double: rounded half
// away from zero, "-" for a negative value also when it rounds to zero, no sign for 0.
// REQUIRES: 0 < denominator <= LLONG_MAX / 10; numerator > LLONG_MIN;
// 0 <= decimals <= kMostDecimals.
FieldText FixedPointFraction(long long numerator, long long denominator, int decimals);

// FixedPointFraction in the field as FixedPointField places a double.
void PrependFixedPointFractionField(FieldText& text, long long numerator,
                                    long long denominator, NumberField field);
FieldText FixedPointFractionField(long long numerator, long long denominator,
                                  NumberField field);

// Characters of the integer part of x, a minus sign included: 0.25 and 9.5 give 1, 10
// gives 2, -3 gives 2, 1234567 gives 7. REQUIRES: x is finite.
int IntegerPartWidth(double x);

// The number text of the rank table, right-aligned in the field: stars with a point when
// |x| > 1.0E37; fixed point while the integer part is short enough (for the report
// field: above -10000000 and below 10000000) and the rounded text fits the field;
// otherwise six significant digits in scientific notation, the mantissa rounded half
// up: " 1.23457E+07", "-1.23457E+07" (12 characters, also in a narrower field).
// REQUIRES: x is not NaN. PrependFormatNumber is inline (see below).
void PrependFormatNumber(FieldText& text, double x, NumberField field);
FieldText FormatNumber(double x, NumberField field);
// PrependFormatNumber for every field and value, by the exact route where the quick
// writers cannot go.
void PrependFormatNumberGenerally(FieldText& text, double x, NumberField field);

// PrependFormatNumber for a rank of the rank table: a whole number or a half below 1000
// is written exactly from twice its value, with no rounding; any other value as
// PrependFormatNumber writes it.
void PrependRankNumber(FieldText& text, double rank, NumberField field);

// n in decimal, without leading blanks or zeros: "12", "-3".
void PrependDecimal(FieldText& text, long long n);

// The inline operations: the quick writers for the fields and numbers of the reports'
// loops, and the calls of the general forms for the rest.

// The end of the text when a field can be written straight in front of it: a field of
// at most a run, and room for it; null otherwise.
inline char* DirectFieldEnd(FieldText& text, NumberField field) {
  return field.width <= kWriteRun ? text.StartWithRoom(kFieldRoom) : nullptr;
}

// A field that prepend(line) puts in front of the line; for a line written through
// `start`, its start: the new start, with kQuickLineRoom in front of it.
template <typename Prepend>
char* PrependField(FieldText& line, char* start, Prepend prepend) {
  line.ExtendTo(start);
  prepend(line);
  return line.StartWithRoom(kQuickLineRoom);
}

// A field in front of `start`, the start of the line: what write_quickly(start) writes
// straight in front of it, or, where that gives null, what prepend(line) puts in front
// of the line. The new start of the line, with kQuickLineRoom in front of it.
// REQUIRES: start is the start of the line, with kQuickLineRoom in front of it.
template <typename WriteQuickly, typename Prepend>
char* WriteField(FieldText& line, char* start, WriteQuickly write_quickly, Prepend prepend) {
  if (char* const field_start = write_quickly(start)) return field_start;
  return PrependField(line, start, prepend);
}

// The field of x in front of the text: what write_quickly(x, field, end) writes straight
// in front of it where the field and the room allow and that writer takes x, else what
// prepend_generally(text, x, field) puts there.
template <typename WriteQuickly, typename PrependGenerally>
[[gnu::always_inline]] inline void PrependQuicklyOrGenerally(
    FieldText& text, double x, NumberField field, WriteQuickly write_quickly,
    PrependGenerally prepend_generally) {
  if (char* const end = DirectFieldEnd(text, field)) {
    if (const char* start = write_quickly(x, field, end)) {
      text.ExtendTo(start);
      return;
    }
  }
  prepend_generally(text, x, field);
}

inline void PrependFixedPointField(FieldText& text, double x, NumberField field) {
  PrependQuicklyOrGenerally(text, x, field, WriteFixedPointField, PrependFixedPointFieldGenerally);
}

// PrependFixedPointField's field written straight in front of `end` by the quick writers:
// its start; null for a field wider than a run and where x needs the exact route (then
// nothing is written). Out of line, for the loops that write the tables' values inline.
// REQUIRES: kFieldRoom characters of room in front of `end`.
char* WriteFixedPointFieldOutOfLine(double x, NumberField field, char* end);

// PrependFixedPointField's report field of a value that the tables hold, written from
// them inline in places known when compiled: its start; null for any other value, which
// the cell's prepending writer takes. The cells of the listing and the matrices: their
// loops make no call, and so keep their values in registers.
// REQUIRES: kFieldRoom characters of room in front of `end`.
[[gnu::always_inline]] inline char* WriteTabledReportFieldCell(double x, char* end) {
  static_assert(TabledUnitsOf(kReportField) > 0 && kReportField.width <= kWriteRun,
                "the report field takes its values from the tables");
  unsigned units;
  if (!QuickTabledUnits(x, &units)) return nullptr;
  return WriteTabledUnitsField(units, x, kReportField.width, end);
}

// The magnitude below which PrependFormatNumber writes x in fixed point if it fits the
// field, found without IntegerPartWidth's divisions: clearly below the power of ten of
// the integer digits the field allows (a digit fewer for a negative x, which has its
// sign), as each division is off by at most half a unit in the last place, and up to 15
// of them stay far within the margin; 0 for a field that allows no such digits.
inline double FixedPointBound(NumberField field) {
  constexpr double kBelowRoundingOfDivisions = 1 - 1e-12;
  const int digits = field.width - field.decimals - 2;
  return digits >= 1 && digits <= kMostDecimals
             ? kPowersOfTen[digits] * kBelowRoundingOfDivisions
             : 0;
}

// WriteFixedPointFieldWith for a magnitude below the bound, null for any other x.
[[gnu::always_inline]] inline char* WriteFixedPointFieldBelow(double bound, unsigned tabled_units,
                                                              double x, NumberField field,
                                                              char* end) {
  return std::fabs(x) < bound ? WriteFixedPointFieldWith(tabled_units, x, field, end) : nullptr;
}

// PrependFormatNumber's field written straight in front of `end` by the quick writers:
// the start of the field; null where only the exact route writes x (then nothing is
// written). A table's loop finds the FixedPointBound and TabledUnitsOf once and calls
// WriteFixedPointFieldBelow.
// REQUIRES: field.width <= kWriteRun; kFieldRoom characters of room in front of `end`.
[[gnu::always_inline]] inline char* WriteFormatNumberField(double x, NumberField field,
                                                           char* end) {
  return WriteFixedPointFieldBelow(FixedPointBound(field), TabledUnitsOf(field), x, field, end);
}

// PrependRankNumber's field written as WriteFormatNumberField writes a number.
[[gnu::always_inline]] inline char* WriteRankField(double rank, NumberField field, char* end) {
  constexpr double kHalvesBelow1000 = 2000;
  constexpr int kMostIntegerDigits = 3;  // of a rank below 1000
  // Where the longest of those ranks is written in fixed point, each of them is, and
  // WriteHalves' four characters of its whole part fit the field; the test depends on
  // the field alone, so a table's loop makes it once.
  const bool all_fixed_point = kMostIntegerDigits < field.width - field.decimals - 1;
  const double twice = 2 * rank;
  if (all_fixed_point && twice >= 0 && twice < kHalvesBelow1000) {
    const auto halves = static_cast<unsigned>(twice);
    if (static_cast<double>(halves) == twice) {
      return PadField(WriteHalves(halves, field.decimals, end), end, field.width);
    }
  }
  return WriteFormatNumberField(rank, field, end);
}

inline void PrependFormatNumber(FieldText& text, double x, NumberField field) {
  PrependQuicklyOrGenerally(text, x, field, WriteFormatNumberField, PrependFormatNumberGenerally);
}

inline void PrependRankNumber(FieldText& text, double rank, NumberField field) {
  PrependQuicklyOrGenerally(text, rank, field, WriteRankField, PrependFormatNumberGenerally);
}

inline void PrependDecimal(FieldText& text, long long n) {
  const unsigned long long magnitude =
      n < 0 ? 0 - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  char* const end = text.StartWithRoom(kNumberRoom);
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

#endif  // VORANTIK_REPORT_FIELD_FORMAT_H_
