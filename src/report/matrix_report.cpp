#include "report/matrix_report.h"

#include "stats/pearson.h"
#include "stats/spearman.h"

namespace vorantik {
namespace {

constexpr char kUndefinedCell[] = "..";
constexpr char kPleaseWait[] = "PLEASE WAIT ";
constexpr char kRowFinished[] = ".";

FieldText MatrixCellText(double value, NumberField field) {
  if (value == kUndefinedMark) return RightJustify(kUndefinedCell, field.width);
  return FixedPointField(value, field);
}

// WriteMatrix with the cell texts given: cell_text(row, column) is the text of a cell.
template <typename CellText>
void WriteMatrixCells(ProgramState& state, ReportWriter& writer, std::string_view title,
                      NumberField field, CellText cell_text) {
  WorkingStorage& storage = state.storage;
  const int variables = state.driver.numberOfVariables;
  int lines = 0;
  if (writer.to_file()) writer.WritePageHeader();
  writer.WriteUncountedLine(title);
  writer.WriteCellRow(
      variables, [&](int j) { return RightJustify(storage.names[j], field.width); }, lines);
  for (int i = 1; i <= variables; ++i) {
    writer.WriteReportLine(storage.names[i], lines);
    writer.WriteCellRow(
        variables, [&](int j) { return cell_text(i, j); }, lines, TextKind::kAscii);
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
  WriteMatrixCells(state, writer, kSpearmanTitle, field, [&](int i, int j) {
    const ExactFraction rho = ExactSpearman(included, storage.RankDifferenceSum(i, j));
    return FixedPointFractionField(rho.numerator, rho.denominator, field);
  });
}

void WriteMatrix(ProgramState& state, ReportWriter& writer, std::string_view title,
                 NumberField field) {
  WorkingStorage& storage = state.storage;
  WriteMatrixCells(state, writer, title, field, [&](int i, int j) {
    return MatrixCellText(storage.Correlation(i, j), field);
  });
}

}  // namespace vorantik
