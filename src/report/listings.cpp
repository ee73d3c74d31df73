#include "report/listings.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// The characters of a rank table line: its number, its value and its rank with the
// blanks between them.
constexpr size_t RankTableLineLength(NumberField field) {
  return kNumberWidth + 2 * (kColumnGap + static_cast<size_t>(field.width));
}

// The blanks between two columns in front of `start`, the start of a line; the new start.
char* WriteColumnGap(char* start) {
  std::fill_n(start - kColumnGap, kColumnGap, ' ');
  return start - kColumnGap;
}

static_assert(kNumberWidth >= static_cast<int>(kTabledNumberWidth),
              "a tabled number fits the column of the observation numbers");

// The observation number right-aligned in its column in front of `end`: the start of the
// column; null for a number beyond the table of small numbers.
char* WriteObservationNumber(int i, char* end) {
  if (i > static_cast<int>(kMostTabledNumber)) return nullptr;
  WriteTabledNumber(static_cast<unsigned>(i), end);
  std::fill_n(end - kNumberWidth, kNumberWidth - kTabledNumberWidth, ' ');
  return end - kNumberWidth;
}

// What the lines of a rank table are written from, taken by value: the character stores
// of the writers may alias anything in memory, and so would reload it after each store.
struct RankTableSource {
  const double* values;
  const DoubledRank* ranks;
  const bool* excluded;
  NumberField field;
  double fixed_point_bound;  // FixedPointBound(field)
  unsigned tabled_units;     // TabledUnitsOf(field)
};

// The line of observation i written straight in front of `end` by the quick writers, as
// PrependRankTableLine builds it: its start; null for a missing value and where a number
// needs the exact route.
// REQUIRES: kFieldRoom characters of room in front of the line.
char* WriteRankTableLine(RankTableSource source, int i, char* end) {
  if (source.field.width > kWriteRun || source.excluded[i]) return nullptr;
  char* const rank = WriteRankField(RankOf(source.ranks[i]), source.field, end);
  if (rank == nullptr) return nullptr;
  char* const value = WriteFixedPointFieldBelow(source.fixed_point_bound, source.tabled_units,
                                                source.values[i], source.field,
                                                WriteColumnGap(rank));
  if (value == nullptr) return nullptr;
  return WriteObservationNumber(i, WriteColumnGap(value));
}

// Every rank, 0, 0.5, 1, ... kObservationSlots, with three decimals, by its doubled rank:
// its whole part right-aligned in four characters and its point and decimals ("   0.000",
// "   0.500", ...).
constexpr size_t kTabledHalfWidth = kTabledNumberWidth + kPointAndDecimalsWidth;
constexpr unsigned kTabledHalves = 2 * kObservationSlots + 1;
static_assert(kObservationSlots <= static_cast<int>(kMostTabledNumber),
              "the number of every observation and the whole part of every rank come from "
              "the table");
constexpr std::array<char, kTabledHalves * kTabledHalfWidth> TabledHalves() {
  std::array<char, kTabledHalves * kTabledHalfWidth> texts{};
  for (unsigned halves = 0; halves < kTabledHalves; ++halves) {
    const char* const point_and_decimals = halves % 2 != 0 ? ".500" : ".000";
    for (size_t k = 0; k < kTabledHalfWidth; ++k) {
      texts[halves * kTabledHalfWidth + k] =
          k < kTabledNumberWidth ? kTabledNumbers[halves / 2 * kTabledNumberWidth + k]
                                 : point_and_decimals[k - kTabledNumberWidth];
    }
  }
  return texts;
}
inline constexpr std::array<char, kTabledHalves * kTabledHalfWidth> kTabledHalfTexts =
    TabledHalves();

// The lines of a rank table in the report field whose three columns come from the tables:
// the number of an observation, a value below 1000 in magnitude and its rank. Such a line
// is a run of blanks and four copies of table texts into it, at places fixed by the field:
// the number, the value's whole part, its point and decimals, and the rank. Any other
// line (a missing value, one beyond the tables, a tie) is left to PrependRankTableLine,
// so that the loop of the lines makes no call and keeps its values in registers.
class TabledRankLines {
 public:
  static constexpr NumberField kField = kReportField;
  static constexpr size_t kLength = RankTableLineLength(kField);

  // REQUIRES: source.field is kField.
  explicit TabledRankLines(RankTableSource source) : source_(source) {}

  // The line of observation i written straight in front of `end`: its start; null for a
  // line that the tables do not hold. Inlined into the loop of the table's lines.
  // REQUIRES: kFieldRoom characters of room in front of the line.
  [[gnu::always_inline]] char* operator()(char* end, int i) const {
    if (source_.excluded[i]) return nullptr;
    const double x = source_.values[i];
    unsigned units;
    if (!QuickTabledUnits(x, &units)) return nullptr;
    const auto halves = static_cast<unsigned>(source_.ranks[i]);
    std::fill_n(end - kLength, kBlankRun, ' ');
    char* const value_end = end - kWidth - kColumnGap;
    WriteTabledNumber(static_cast<size_t>(i), value_end - kWidth - kColumnGap);
    WriteTabledUnits(units, x, value_end);
    std::copy_n(&kTabledHalfTexts[halves * kTabledHalfWidth], kTabledHalfWidth,
                end - kTabledHalfWidth);
    return end - kLength;
  }

 private:
  static constexpr size_t kWidth = kField.width;
  // The run of blanks from the start of a line that its texts are copied into: all of
  // the line in front of the rank's text, which ends it.
  static constexpr size_t kBlankRun = 2 * kWriteRun;
  static_assert(kField.decimals == kTabledDecimals && kWidth >= kTabledFieldWidth &&
                    kWidth <= kWriteRun && kLength - kTabledHalfWidth <= kBlankRun &&
                    kBlankRun <= kLength,
                "the field's lines are written from the tables into the run of blanks");

  RankTableSource source_;
};

// The line of observation i in front of the line: its number, its value and its rank,
// or "missing" and "..".
void PrependRankTableLine(FieldText& line, const WorkingStorage& storage, int i,
                          NumberField field) {
  if (storage.excluded[i]) {
    line.PrependPadded(kNoRank, field.width);
    line.Prepend(kColumnGap, ' ');
    line.PrependPadded(kMissing, field.width);
  } else {
    PrependRankNumber(line, RankOf(storage.ranks[i]), field);
    line.Prepend(kColumnGap, ' ');
    PrependFormatNumber(line, storage.column[i], field);
  }
  line.Prepend(kColumnGap, ' ');
  const size_t number_end = line.size();
  PrependDecimal(line, i);
  line.PadTo(number_end + kNumberWidth);
}

// The label line of observation i: "OBSERVATION " and its number. Inlined into the loop of
// the observations, which copies it straight into the report.
[[gnu::always_inline]] inline ShortLine ObservationLabel(int i) {
  constexpr size_t kLabelLength = sizeof kObservationLabel - 1;
  static_assert(kLabelLength + 3 <= ShortLine::kMostLength,
                "the label of every observation is a short line");
  static_assert(kMaxObservations < 1000, "an observation's number has at most three digits");
  ShortLine line{};  // the characters behind the text are copied too
  std::copy_n(kObservationLabel, kLabelLength, line.chars.data());
  line.length = kLabelLength + (i < 10 ? 1 : i < 100 ? 2 : 3);
  WriteDigits(static_cast<unsigned>(i), line.chars.data() + line.length);
  return line;
}

// The values and missing flags of one observation, taken by value as RankTableSource is.
struct ObservationCells {
  const double* values;  // of variable 1; those of variable v are kSlotStride * (v - 1) on
  const bool* missing;
  NumberField field;

  // The cell of variable v written straight in front of `end` by the quick writers: its
  // start; null for a missing value, a field wider than the quick writers write and where
  // the value needs the exact route.
  // REQUIRES: kFieldRoom characters of room in front of `end`.
  char* operator()(char* end, int v) const {
    const int offset = Offset(v);
    return missing[offset] ? nullptr : WriteFixedPointFieldOutOfLine(values[offset], field, end);
  }
  // The cell of variable v in front of the text, by the quick writers where they write
  // it and otherwise by the exact route: "missing" for a missing value.
  void Prepend(FieldText& text, int v) const {
    const int offset = Offset(v);
    if (missing[offset]) {
      PrependRightJustified(text, kMissing, field.width);
    } else {
      PrependFixedPointField(text, values[offset], field);
    }
  }
  static int Offset(int v) { return kSlotStride * (v - 1); }
};

// The cells of one observation in the report field whose values the tables hold, as
// WriteTabledReportFieldCell writes them.
struct ReportFieldCells {
  ObservationCells cells;  // REQUIRES: cells.field is kReportField

  // As ObservationCells writes the cell, but null for a value that the tables do not
  // hold, which is left to ObservationCells::Prepend. Always inlined into the loop of a
  // row's cells.
  [[gnu::always_inline]] char* operator()(char* end, int v) const {
    const int offset = ObservationCells::Offset(v);
    return cells.missing[offset] ? nullptr : WriteTabledReportFieldCell(cells.values[offset], end);
  }
};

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
  // The observations, each with its cells written by cell_writer(cells).
  const ReportWriter::CellRowLayout row = writer.LayOutCellRow(variables, field.width);
  const auto list_observations = [&](auto cell_writer) {
    for (int i = 1; i <= state.driver.numberOfObservations; ++i) {
      const ObservationCells cells{&storage.Value(1, i), &storage.Missing(1, i), field};
      writer.WriteLabelledCellRow(
          ObservationLabel(i), row, cell_writer(cells),
          [cells](FieldText& text, int v) { cells.Prepend(text, v); }, lines);
    }
  };
  if (IsReportField(field)) {
    list_observations([](ObservationCells cells) { return ReportFieldCells{cells}; });
  } else {
    list_observations([](ObservationCells cells) { return cells; });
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
  const RankTableSource source{storage.column.get(), storage.ranks.get(), storage.excluded.get(),
                               field, FixedPointBound(field), TabledUnitsOf(field)};
  const auto prepend_line = [&](FieldText& line, int i) {
    PrependRankTableLine(line, storage, i, field);
  };
  const int count = state.driver.numberOfObservations;
  if (IsReportField(field)) {
    writer.WriteLaidOutLines(count, TabledRankLines::kLength, TabledRankLines(source),
                             prepend_line, lines);
  } else {
    writer.WriteLaidOutLines(
        count, RankTableLineLength(field),
        [source](char* end, int i) { return WriteRankTableLine(source, i, end); }, prepend_line,
        lines);
  }
}

VariableNameList::VariableNameList(const ProgramState& state) {
  ReportWriter::LayOutScreenCells(
      state.driver.numberOfVariables,
      [&](FieldText& line, int v) {
        PrependRightJustified(line, state.storage.names[v], kNameListWidth);
        line.Prepend(' ');
      },
      [this](std::string_view line) { lines_ += line; });
}

void VariableNameList::Show(Console& console) const {
  console.SetTextColour(kNameListColour);
  console.Write(lines_);
  console.SetTextColour(kNormalTextColour);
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
