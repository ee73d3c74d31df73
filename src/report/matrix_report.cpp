#include "report/matrix_report.h"

#include "stats/pearson.h"
#include "stats/spearman.h"

namespace vorantik {
namespace {

constexpr char kUndefinedCell[] = "..";
constexpr char kPleaseWait[] = "PLEASE WAIT ";
constexpr char kRowFinished[] = ".";

// Puts the text of a matrix cell in front of the line: ".." for the undefined mark.
void PrependMatrixCell(FieldText& line, double value, NumberField field) {
  if (value == kUndefinedMark) {
    PrependRightJustified(line, kUndefinedCell, field.width);
  } else {
    PrependFixedPointField(line, value, field);
  }
}

// WriteMatrix with the cells given: prepend_cell(line, row, column) puts the text of a
// cell in front of the line.
template <typename PrependCell>
void WriteMatrixCells(ProgramState& state, ReportWriter& writer, std::string_view title,
                      NumberField field, PrependCell prepend_cell) {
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
    writer.WriteCellRow(
        variables,
        [&](FieldText& line, char* start, int j) {
          return PrependField(line, start, [&](FieldText& text) { prepend_cell(text, i, j); });
        },
        lines, TextKind::kAscii);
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
  WriteMatrixCells(state, writer, kSpearmanTitle, field, [&](FieldText& line, int i, int j) {
    const ExactFraction rho = ExactSpearman(included, storage.RankDifferenceSum(i, j));
    PrependFixedPointFractionField(line, rho.numerator, rho.denominator, field);
  });
}

void WriteMatrix(ProgramState& state, ReportWriter& writer, std::string_view title,
                 NumberField field) {
  WorkingStorage& storage = state.storage;
  WriteMatrixCells(state, writer, title, field, [&](FieldText& line, int i, int j) {
    PrependMatrixCell(line, storage.Correlation(i, j), field);
  });
}

}  // namespace vorantik
