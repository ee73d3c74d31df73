// The three correlation reports: Pearson's matrix, its t-values and Spearman's matrix,
// each computed on the data set of state.storage and written through the writer.
#ifndef VORANTIK_REPORT_MATRIX_REPORT_H_
#define VORANTIK_REPORT_MATRIX_REPORT_H_

#include <string_view>

#include "data/program_state.h"
#include "report/field_format.h"
#include "report/report_writer.h"

namespace vorantik {

constexpr char kPearsonTitle[] = "PEARSON'S CORRELATION MATRIX";
constexpr char kTValuesTitle[] = "t-VALUES";
constexpr char kSpearmanTitle[] = "SPEARMAN'S RANK CORRELATION MATRIX";

// Selects all variables, computes Pearson's coefficients into the correlation matrix
// and writes it under kPearsonTitle; the matrix stays for TValuesReport.
// REQUIRES: MarkIncompleteObservations has run for the current data; at least 3
// observations are complete.
void PearsonReport(ProgramState& state, ReportWriter& writer, NumberField field);

// Turns the coefficients that PearsonReport left into t-values and writes them under
// kTValuesTitle. REQUIRES: PearsonReport has just run on the same exclusion flags.
void TValuesReport(ProgramState& state, ReportWriter& writer, NumberField field);

// Computes Spearman's coefficients into the correlation matrix, showing "PLEASE WAIT " and
// a point per finished row on the screen, and writes them under kSpearmanTitle, each
// cell rounded from the exact coefficient rather than from its double.
// REQUIRES: as PearsonReport.
void SpearmanReport(ProgramState& state, ReportWriter& writer, NumberField field);

// One matrix report of the variables x variables correlation matrix: in a file the page
// header, then the title line, a row of the right-aligned names, and per variable a
// label line with its name and a row of its cells, ".." for the undefined mark.
void WriteMatrix(ProgramState& state, ReportWriter& writer, std::string_view title,
                 NumberField field);

}  // namespace vorantik

#endif  // VORANTIK_REPORT_MATRIX_REPORT_H_
