#include "report/listings.h"

#include <algorithm>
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
constexpr size_t kColumnGap = 3;  // blanks between the columns
constexpr int kNameListColour = kLightGrey;
constexpr int kNameListWidth = 12;
constexpr char kAnswerN[] = "N";
constexpr char kAnswerEnd[] = "END";
constexpr char kNotFoundStart[] = "VARIABLE ";
constexpr char kNotFoundEnd[] = " NOT FOUND";
constexpr char kNoVariable[] = "NO VARIABLE";

// The lines of the rank table are built from their ends: the rank column, the value
// column, then the observation number.

static_assert(2 * (kFieldRoom + kColumnGap) + kNumberRoom <= kQuickLineRoom,
              "a rank table line takes no more room than the quick writers have");

// The head line: "Obs nr", the variable's name and "RANK", each right-aligned.
FieldText RankTableHead(std::string_view name, NumberField field) {
  FieldText line;
  line.PrependPadded(kRankHead, field.width);
  line.Prepend(kColumnGap, ' ');
  line.PrependPadded(name, field.width);
  line.Prepend(kColumnGap, ' ');
  line.PrependPadded(kNumberHead, kNumberWidth);
  return line;
}

// The blanks between two columns in front of `start`, the start of a line; the new start.
char* WriteColumnGap(char* start) {
  std::fill_n(start - kColumnGap, kColumnGap, ' ');
  return start - kColumnGap;
}

// The observation number right-aligned in its column in front of `end`: the start of the
// column. REQUIRES: kNumberRoom characters of room in front of `end`.
char* WriteObservationNumber(int i, char* end) {
  char* const digits = WriteDigits(static_cast<unsigned>(i), end);
  std::fill_n(digits - kWriteRun, kWriteRun, ' ');
  return std::min(digits, end - kNumberWidth);
}

// The line of observation i in front of the line: its number, its value and its rank,
// or "missing" and "..". The quick writers write the numbers when `quick` (a field of
// at most a run); the exact route the rest.
// REQUIRES: the line holds no more than a line end.
void PrependRankTableLine(FieldText& line, const WorkingStorage& storage, int i,
                          NumberField field, bool quick) {
  char* start = nullptr;
  if (storage.excluded[i]) {
    line.PrependPadded(kNoRank, field.width);
    line.Prepend(kColumnGap, ' ');
    line.PrependPadded(kMissing, field.width);
    start = line.StartWithRoom(kQuickLineRoom);
  } else {
    const double rank = storage.ranks[i];
    const double value = storage.column[i];
    start = WriteField(
        line, line.StartWithRoom(kQuickLineRoom),
        [&](char* end) { return quick ? WriteRankField(rank, field, end) : nullptr; },
        [&](FieldText& text) { PrependFormatNumberGenerally(text, rank, field); });
    start = WriteField(
        line, WriteColumnGap(start),
        [&](char* end) { return quick ? WriteFormatNumberField(value, field, end) : nullptr; },
        [&](FieldText& text) { PrependFormatNumberGenerally(text, value, field); });
  }
  line.ExtendTo(WriteObservationNumber(i, WriteColumnGap(start)));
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
      variables,
      [&](FieldText& line, char* start, int v) {
        return PrependField(line, start, [&](FieldText& text) {
          PrependRightJustified(text, storage.names[v], field.width);
        });
      },
      lines);
  const bool quick = field.width <= kWriteRun;
  for (int i = 1; i <= state.driver.numberOfObservations; ++i) {
    writer.WriteBuiltLine(
        [&](FieldText& line) {
          PrependDecimal(line, i);
          line.Prepend(kObservationLabel);
        },
        lines, TextKind::kAscii);
    writer.WriteCellRow(
        variables,
        [&](FieldText& line, char* start, int v) {
          if (storage.Missing(v, i)) {
            return PrependField(line, start, [&](FieldText& text) {
              PrependRightJustified(text, kMissing, field.width);
            });
          }
          const double value = storage.Value(v, i);
          return WriteField(
              line, start,
              [&](char* end) { return quick ? WriteFixedPointField(value, field, end) : nullptr; },
              [&](FieldText& text) { PrependFixedPointFieldGenerally(text, value, field); });
        },
        lines, TextKind::kAscii);
  }
}

void RankListing(ProgramState& state, ReportWriter& writer, int variable, NumberField field) {
  RankCopiedVariable(state.driver.numberOfObservations, variable, state.storage);
  WriteRankTable(state, writer, state.storage.names[variable], field);
}

void WriteRankTable(ProgramState& state, ReportWriter& writer, std::string_view name,
                    NumberField field) {
  const WorkingStorage& storage = state.storage;
  int lines = 0;
  if (writer.to_file()) writer.WritePageHeader();
  writer.WriteUncountedLine(RankTableHead(name, field));
  const bool quick = field.width <= kWriteRun;
  for (int i = 1; i <= state.driver.numberOfObservations; ++i) {
    writer.WriteBuiltLine(
        [&](FieldText& line) { PrependRankTableLine(line, storage, i, field, quick); }, lines,
        TextKind::kAscii);
  }
}

void ListVariableNames(ProgramState& state, ReportWriter& writer) {
  const int variables = state.driver.numberOfVariables;
  int lines = 0;
  writer.console().SetTextColour(kNameListColour);
  writer.WriteScreenCells(
      variables,
      [&](FieldText& line, int v) {
        PrependRightJustified(line, state.storage.names[v], kNameListWidth);
        line.Prepend(' ');
      },
      lines);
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
