#include "report/matrix_report.h"

#include "stats/pearson.h"
#include "stats/spearman.h"

namespace vorantik {
namespace {

constexpr char kUndefinedCell[] = "..";
constexpr char kPleaseWait[] = "PLEASE WAIT ";
constexpr char kRowFinished[] = ".";

// One row of the correlation matrix, taken by value so that the writers' character
// stores reload none of it.
struct MatrixRow {
  const double* cells;  // cell j of the row at [j - 1]
  NumberField field;

  // Cell j written straight in front of `end` by the quick writers: its start; null for
  // the undefined mark and where the value needs the exact route.
  // REQUIRES: field.width <= kWriteRun; kFieldRoom characters of room in front of `end`.
  char* Write(char* end, int j) const {
    const double value = cells[j - 1];
    return value == kUndefinedMark ? nullptr : WriteFixedPointField(value, field, end);
  }
  // Cell j in front of the text: ".." for the undefined mark.
  void Prepend(FieldText& text, int j) const {
    const double value = cells[j - 1];
    if (value == kUndefinedMark) {
      PrependRightJustified(text, kUndefinedCell, field.width);
    } else {
      PrependFixedPointField(text, value, field);
    }
  }
};

// A row of the correlation matrix in the report field, each cell whose value the tables
// hold as WriteTabledReportFieldCell writes it, any other left to Prepend.
struct ReportFieldRow {
  MatrixRow row;  // REQUIRES: row.field is kReportField

  char* Write(char* end, int j) const {
    const double value = row.cells[j - 1];
    return value == kUndefinedMark ? nullptr : WriteTabledReportFieldCell(value, end);
  }
  void Prepend(FieldText& text, int j) const { row.Prepend(text, j); }
};

// One row of Spearman's matrix, taken by value as MatrixRow is: each cell written from
// the exact coefficient.
struct SpearmanRow {
  const int* rank_difference_sums;  // that of cell j at [j - 1]
  int included;                     // observations
  NumberField field;

  ExactFraction Coefficient(int j) const {
    return ExactSpearman(included, rank_difference_sums[j - 1]);
  }
  // Cell j written straight in front of `end` by the quick writers: its start; null
  // where it needs the exact route.
  // REQUIRES: field.width <= kWriteRun; kFieldRoom characters of room in front of `end`.
  char* Write(char* end, int j) const {
    const ExactFraction rho = Coefficient(j);
    return WriteFixedPointFractionField(rho.numerator, rho.denominator, field, end);
  }
  void Prepend(FieldText& text, int j) const {
    const ExactFraction rho = Coefficient(j);
    PrependFixedPointFractionField(text, rho.numerator, rho.denominator, field);
  }
};

// A row of Spearman's matrix in the report field, each cell written from the tables: the
// exact coefficient a / b rounded half away from zero to units of three decimals is
// floor((2000 |a| + b) / (2 b)), and the quotient of these doubles, truncated, is that
// floor exactly, as the dividend is below 2^53 and the divisor times the quotient far
// below, so that no quotient just short of a whole number is rounded up to it. A pipelined
// division of doubles instead of two of 64-bit integers, and the sign of a from the tables
// by arithmetic, not by a branch.
struct SpearmanReportFieldRow {
  // ExactSpearman's numerator is at most its denominator in magnitude
  static_assert((2 * kTabledFractions + 2) * kLargestSpearmanDenominator < (1LL << 53),
                "the dividend and the divisor times the quotient lie far below 2^53");

  SpearmanRow row;  // REQUIRES: row.field is kReportField

  char* Write(char* end, int j) const {
    const ExactFraction rho = row.Coefficient(j);
    const long long magnitude = rho.numerator < 0 ? -rho.numerator : rho.numerator;
    const double twice_units = static_cast<double>(2 * kTabledFractions * magnitude +
                                                   rho.denominator);
    const auto units = static_cast<unsigned>(twice_units / (2.0 * rho.denominator));
    return WriteTabledUnitsField(units, static_cast<double>(rho.numerator),
                                 kReportField.width, end);
  }
  void Prepend(FieldText& text, int j) const { row.Prepend(text, j); }
};

// WriteMatrix with the rows of cells given: row_of(i) gives row i, whose Write(end, j)
// writes cell j straight in front of `end` where it can, and Prepend(text, j) puts it in
// front of a text.
template <typename RowOf>
void WriteMatrixRows(ProgramState& state, ReportWriter& writer, std::string_view title,
                     NumberField field, RowOf row_of) {
  WorkingStorage& storage = state.storage;
  const int variables = state.driver.numberOfVariables;
  int lines = 0;
  if (writer.to_file()) writer.WritePageHeader();
  writer.WriteUncountedLine(title);
  writer.WriteCellRow(
      variables,
      [&](FieldText& line, char* start, int j) {
        return PrependField(line, start, [&](FieldText& text) {
          PrependRightJustified(text, storage.names[j], field.width);
        });
      },
      lines);
  const bool quick = field.width <= kWriteRun;
  for (int i = 1; i <= variables; ++i) {
    writer.WriteReportLine(storage.names[i], lines);
    const auto row = row_of(i);
    writer.WriteLaidOutCellRow(
        variables, field.width,
        [row, quick](char* end, int j) { return quick ? row.Write(end, j) : nullptr; },
        [row](FieldText& text, int j) { row.Prepend(text, j); }, lines);
  }
}

}  // namespace

void PearsonReport(ProgramState& state, ReportWriter& writer, NumberField field) {
  const DriverState& data = state.driver;
  SelectAllVariables(data.numberOfVariables, state.storage);
  ComputePearson(data.numberOfVariables, data.numberOfObservations, state.storage);
  WriteMatrix(state, writer, kPearsonTitle, field);
}

void TValuesReport(ProgramState& state, ReportWriter& writer, NumberField field) {
  const DriverState& data = state.driver;
  ComputeTValues(data.numberOfVariables, data.numberOfObservations, state.storage);
  WriteMatrix(state, writer, kTValuesTitle, field);
}

void SpearmanReport(ProgramState& state, ReportWriter& writer, NumberField field) {
  const DriverState& data = state.driver;
  Console& console = state.platform.console;
  console.Write(kPleaseWait);
  ComputeSpearman(data.numberOfVariables, data.numberOfObservations, state.storage,
                  [&console] { console.Write(kRowFinished); });
  console.WriteLine();
  // The cells are written from the exact coefficients, so that a value on a rounding
  // tie (13/80 = 0.1625) is not taken by its double (0.16249999...) to the wrong side.
  WorkingStorage& storage = state.storage;
  const int included = CountIncludedObservations(data.numberOfObservations, storage);
  const auto row_of = [&](int i) {
    return SpearmanRow{&storage.RankDifferenceSum(i, 1), included, field};
  };
  if (IsReportField(field)) {
    WriteMatrixRows(state, writer, kSpearmanTitle, field,
                    [&](int i) { return SpearmanReportFieldRow{row_of(i)}; });
  } else {
    WriteMatrixRows(state, writer, kSpearmanTitle, field, row_of);
  }
}

void WriteMatrix(ProgramState& state, ReportWriter& writer, std::string_view title,
                 NumberField field) {
  WorkingStorage& storage = state.storage;
  const auto row_of = [&](int i) { return MatrixRow{&storage.Correlation(i, 1), field}; };
  if (IsReportField(field)) {
    WriteMatrixRows(state, writer, title, field, [&](int i) { return ReportFieldRow{row_of(i)}; });
  } else {
    WriteMatrixRows(state, writer, title, field, row_of);
  }
}

}  // namespace vorantik
