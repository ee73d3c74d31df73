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

// WriteMatrix with the rows of cells given: write_row(i) writes the cells of row i as
// WriteLaidOutCellRow writes them.
template <typename WriteRow>
void WriteMatrixRows(ProgramState& state, ReportWriter& writer, std::string_view title,
                     NumberField field, WriteRow write_row) {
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
  for (int i = 1; i <= variables; ++i) {
    writer.WriteReportLine(storage.names[i], lines);
    write_row(i, lines);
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
  const int variables = data.numberOfVariables;
  WriteMatrixRows(state, writer, kSpearmanTitle, field, [&](int i, int& lines) {
    writer.WriteCellRow(
        variables,
        [&](FieldText& line, char* start, int j) {
          return PrependField(line, start, [&](FieldText& text) {
            const ExactFraction rho = ExactSpearman(included, storage.RankDifferenceSum(i, j));
            PrependFixedPointFractionField(text, rho.numerator, rho.denominator, field);
          });
        },
        lines, TextKind::kAscii);
  });
}

void WriteMatrix(ProgramState& state, ReportWriter& writer, std::string_view title,
                 NumberField field) {
  WorkingStorage& storage = state.storage;
  const int variables = state.driver.numberOfVariables;
  const bool quick = field.width <= kWriteRun;
  WriteMatrixRows(state, writer, title, field, [&](int i, int& lines) {
    const MatrixRow row{&storage.Correlation(i, 1), field};
    writer.WriteLaidOutCellRow(
        variables, field.width,
        [row, quick](char* end, int j) { return quick ? row.Write(end, j) : nullptr; },
        [row](FieldText& text, int j) { row.Prepend(text, j); }, lines);
  });
}

}  // namespace vorantik
