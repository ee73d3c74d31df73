#include "report/listings.h"

#include <string>

#include "dialog/help_screens.h"
#include "dialog/line_editor.h"
#include "dialog/questions.h"
#include "stats/ranking.h"
#include "system/text.h"

namespace vorantik {
namespace {

constexpr char kObservationLabel[] = "OBSERVATION ";
constexpr char kMissing[] = "missing";
constexpr char kNoRank[] = "..";
constexpr char kNumberHead[] = "Obs nr";
constexpr char kRankHead[] = "RANK";
constexpr int kNumberWidth = 6;
constexpr char kColumnGap[] = "   ";
constexpr int kNameListColour = kLightGrey;
constexpr int kNameListWidth = 12;
constexpr char kAnswerN[] = "N";
constexpr char kAnswerEnd[] = "END";
constexpr char kNotFoundStart[] = "VARIABLE ";
constexpr char kNotFoundEnd[] = " NOT FOUND";
constexpr char kNoVariable[] = "NO VARIABLE";

std::string RankTableLine(std::string_view number, std::string_view value, std::string_view rank,
                          NumberField field) {
  std::string line;
  line.reserve(kNumberWidth + 2 * (sizeof kColumnGap - 1) + 2 * static_cast<size_t>(field.width));
  AppendPadded(line, number, kNumberWidth);
  line += kColumnGap;
  AppendPadded(line, value, field.width);
  line += kColumnGap;
  AppendPadded(line, rank, field.width);
  return line;
}

// The index of the variable named `name`, 0 when there is none.
int FindVariable(const ProgramState& state, std::string_view name) {
  for (int v = 1; v <= state.driver.numberOfVariables; ++v) {
    if (state.storage.names[v] == name) return v;
  }
  return 0;
}

}  // namespace

void ObservationListing(ProgramState& state, ReportWriter& writer, NumberField field) {
  WorkingStorage& storage = state.storage;
  const int variables = state.driver.numberOfVariables;
  int lines = 0;
  if (writer.to_file()) {
    writer.WritePageHeader();
  } else {
    writer.WriteReportLine("", lines);
  }
  writer.WriteCellRow(
      variables, [&](int v) { return RightJustify(storage.names[v], field.width); }, lines);
  for (int i = 1; i <= state.driver.numberOfObservations; ++i) {
    writer.WriteReportLine(kObservationLabel + std::to_string(i), lines);
    writer.WriteCellRow(
        variables,
        [&](int v) {
          return storage.Missing(v, i) ? RightJustify(kMissing, field.width)
                                       : FixedPointField(storage.Value(v, i), field);
        },
        lines);
  }
}

void RankListing(ProgramState& state, ReportWriter& writer, std::string_view name,
                 NumberField field) {
  WorkingStorage& storage = state.storage;
  RankValues(state.driver.numberOfObservations, &storage.column[0], &storage.excluded[0],
             &storage.ranks[0]);
  WriteRankTable(state, writer, name, field);
}

void WriteRankTable(ProgramState& state, ReportWriter& writer, std::string_view name,
                    NumberField field) {
  const WorkingStorage& storage = state.storage;
  int lines = 0;
  if (writer.to_file()) writer.WritePageHeader();
  writer.WriteUncountedLine(RankTableLine(kNumberHead, name, kRankHead, field));
  for (int i = 1; i <= state.driver.numberOfObservations; ++i) {
    const std::string number = std::to_string(i);
    writer.WriteReportLine(storage.excluded[i]
                               ? RankTableLine(number, kMissing, kNoRank, field)
                               : RankTableLine(number, FormatNumber(storage.column[i], field),
                                               FormatNumber(storage.ranks[i], field), field),
                           lines);
  }
}

void ListVariableNames(ProgramState& state, ReportWriter& writer) {
  const int variables = state.driver.numberOfVariables;
  int lines = 0;
  writer.console().SetTextColour(kNameListColour);
  for (int v = 1; v <= variables; ++v) {
    writer.WriteScreenCell(v, " " + RightJustify(state.storage.names[v], kNameListWidth), lines);
  }
  writer.EndPartialScreenRow(variables, lines);
  writer.console().SetTextColour(kNormalTextColour);
}

VariableChoice AskVariable(ProgramState& state, std::string_view question) {
  Console& console = state.platform.console;
  while (true) {
    const std::string answer = ReadAnswer(console, question, state.lastAnswer);
    if (answer == kHelpAnswer) return VariableChoice{0, true};
    if (!answer.empty()) state.lastAnswer = answer;
    const std::string name = UpperCaseText(TrimRight(answer));
    if (name == kAnswerN) return VariableChoice{kVariableN, false};
    if (name == kAnswerEnd) return VariableChoice{kVariableEnd, false};
    if (const int index = FindVariable(state, name); index > 0) return VariableChoice{index, false};
    ReportUnknownVariable(console, name);
  }
}

void ReportUnknownVariable(Console& console, std::string_view answer) {
  Beep(console);
  console.WriteLine(answer.empty() ? std::string(kNoVariable)
                                   : kNotFoundStart + std::string(answer) + kNotFoundEnd);
}

}  // namespace vorantik
