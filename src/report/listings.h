// The observation listing, the rank listing of one variable, and the two screen pieces of
// the rank dialogue: the list of variable names and the question for a variable.
#ifndef VORANTIK_REPORT_LISTINGS_H_
#define VORANTIK_REPORT_LISTINGS_H_

#include <string>
#include <string_view>

#include "data/program_state.h"
#include "report/field_format.h"
#include "report/report_writer.h"

namespace vorantik {

constexpr char kObservationsTitle[] = "OBSERVATIONS";
constexpr char kRanksTitle[] = "RANKS OF ";  // followed by the variable name
constexpr char kRankQuestion[] = "RANKS FOR WHICH VARIABLE? ";

// All observations of the data set: in a file the page header, on the screen an empty
// line; a row of the right-aligned names; then per observation the line
// "OBSERVATION " + its number and a row of its values, "missing" for a missing one.
void ObservationListing(ProgramState& state, ReportWriter& writer, NumberField field);

// Ranks the variable over the observations in which it is not missing, as
// RankCopiedVariable does, and writes its rank table.
// REQUIRES: CopyVariable has put the variable into the column vector and its missing
// flags into the exclusion flags.
void RankListing(ProgramState& state, ReportWriter& writer, int variable, NumberField field);

// The rank table: in a file the page header; the head line "Obs nr", name, "RANK"; then
// per observation its number, its value and its rank, or "missing" and "..".
// REQUIRES: the ranks vector holds the ranks of the column vector.
void WriteRankTable(ProgramState& state, ReportWriter& writer, std::string_view name,
                    NumberField field);

// The list of the variable names that the rank dialogue shows before every question,
// laid out once: right-aligned in cells of 13 characters, six to a line.
// REQUIRES: the data set's names stay as they are while the list is shown.
class VariableNameList {
 public:
  explicit VariableNameList(const ProgramState& state);

  // Writes the list on the screen in light grey; the text colour is yellow again
  // afterwards.
  void Show(Console& console) const;

 private:
  std::string lines_;  // CP437, each line with its line end
};

// The answers to the variable question that are not variables.
constexpr int kVariableN = -1;    // "N"
constexpr int kVariableEnd = -2;  // "END"

struct VariableChoice {
  int index = 0;                // 1..variables, kVariableN or kVariableEnd
  bool help_requested = false;  // the answer was "?"; index is 0
};

// Asks for a variable name, with the last answer as recall text, until "?", "N", "END"
// or a name of the data set is given (trailing blanks removed, letter case ignored). A
// non-empty answer becomes the last answer. An unknown name beeps and is reported.
VariableChoice AskVariable(ProgramState& state, std::string_view question);

// Beeps and writes "VARIABLE " + answer + " NOT FOUND", or "NO VARIABLE" for an empty
// answer.
void ReportUnknownVariable(Console& console, std::string_view answer);

}  // namespace vorantik

#endif  // VORANTIK_REPORT_LISTINGS_H_
