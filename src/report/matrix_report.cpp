#include "report/matrix_report.h"

#include <string>

#include "stats/pearson.h"
#include "stats/spearman.h"

namespace vorantik {
namespace {

constexpr char kUndefinedCell[] = "..";
constexpr char kPleaseWait[] = "PLEASE WAIT ";
constexpr char kRowFinished[] = ".";

std::string MatrixCellText(double value, NumberField field) {
  if (value == kUndefinedMark) return RightJustify(kUndefinedCell, field.width);
  return FixedPointField(value, field);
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
  WriteMatrix(state, writer, kSpearmanTitle, field);
}

void WriteMatrix(ProgramState& state, ReportWriter& writer, std::string_view title,
                 NumberField field) {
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
        variables, [&](int j) { return MatrixCellText(storage.Correlation(i, j), field); }, lines);
  }
}

}  // namespace vorantik
