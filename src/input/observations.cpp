#include "input/observations.h"

#include <array>
#include <string>

#include "dialog/line_editor.h"
#include "input/row_reader.h"
#include "input/variable_names.h"

namespace vorantik {
namespace {

constexpr char kCapacityExceededStart[] = "CAPACITY EXCEEDED: MAXIMUM ";
constexpr char kCapacityExceededEnd[] = " OBSERVERVATIONS";
constexpr char kTypeEnd[] = "TYPE END";
constexpr char kWrongItemCountStart[] = "EXACTLY ";
constexpr char kWrongItemCountEnd[] = " VALUES NOW REQUIRED IN AN OBSERVATION";
constexpr char kIllegalReal[] = "ILLEGAL REAL VALUE ";
constexpr char kTooFewCompleteStart[] = "ONLY ";
constexpr char kTooFewCompleteEnd[] = " COMPLETE OBSERVATIONS, NO ANALYSIS";
constexpr char kProgressDot[] = ".";

constexpr int kObservationsPerDot = 5;
constexpr int kMinCompleteObservations = 3;
constexpr size_t kMaxIntegerDigits = 38;
constexpr char kPoint = '.';

void ReportCapacityExceeded(ProgramState& state, bool from_file) {
  WriteErrorInFileLine(state, from_file);
  Beep(state.platform.console);
  state.platform.console.WriteLine(kCapacityExceededStart + std::to_string(kMaxObservations) +
                                   kCapacityExceededEnd);
}

// CheckAndSplitRow, then ConvertRow when it passed.
bool AcceptObservationRow(ProgramState& state, bool from_file, const LogicalRow& row) {
  int item_count = 0;
  return CheckAndSplitRow(state, RowKind::kObservation, from_file, row, &item_count) &&
         ConvertRow(state, item_count);
}

// The converted row becomes the given observation slot of every variable.
void StoreObservation(WorkingStorage& storage, int variables, int slot) {
  for (int j = 1; j <= variables; ++j) {
    storage.Missing(j, slot) = storage.row_missing[j];
    if (!storage.row_missing[j]) storage.Value(j, slot) = storage.row_values[j];
  }
}

// True for a digit, whose value goes to *value.
bool IsDigit(char c, unsigned* value) {
  *value = static_cast<unsigned char>(c) - unsigned{'0'};
  return *value < 10;
}

bool IsSign(char c) { return c == '+' || c == '-'; }

// digit / 10.0 for each digit: what each digit after the point adds.
constexpr std::array<double, 10> DigitTenths() {
  std::array<double, 10> tenths{};
  for (int digit = 0; digit < 10; ++digit) tenths[digit] = digit / 10.0;
  return tenths;
}
constexpr std::array<double, 10> kDigitTenths = DigitTenths();

// ParseReal's work, declared inline so that the loop of ConvertRow does it in place of a
// call. The digits before the point are added up from the first one on, those after it
// from the last one back; each character is looked at once. The item is well formed when
// the two scans meet at the point (or, without one, at the same place).
inline bool ParseRealInline(std::string_view item, double* value) {
  const char* const end = item.data() + item.size();
  const char* const integer_start = item.data() + (!item.empty() && IsSign(item[0]) ? 1 : 0);
  const char* integer_end = integer_start;
  double number = 0;
  unsigned digit;
  for (; integer_end != end && IsDigit(*integer_end, &digit); ++integer_end) {
    number = number * 10 + static_cast<int>(digit);
  }
  const char* fraction_start = end;
  double fraction = 0;
  for (; fraction_start != integer_end && IsDigit(fraction_start[-1], &digit); --fraction_start) {
    fraction = fraction / 10 + kDigitTenths[digit];
  }
  const bool point = integer_end != end && *integer_end == kPoint;
  const size_t integer_digits = static_cast<size_t>(integer_end - integer_start);
  if (fraction_start != integer_end + (point ? 1 : 0) || integer_digits > kMaxIntegerDigits ||
      integer_digits + static_cast<size_t>(end - fraction_start) == 0) {
    return false;
  }
  number += fraction;
  // 0 - number is exactly -number, and +0 where number is 0: never a negative zero.
  *value = item[0] == '-' ? 0.0 - number : number;
  return true;
}

bool IsComplete(WorkingStorage& storage, int variables, int slot) {
  for (int j = 1; j <= variables; ++j) {
    if (storage.Missing(j, slot)) return false;
  }
  return true;
}

}  // namespace

bool ReadObservations(ProgramState& state, TextFileReader* file, bool echo) {
  Console& console = state.platform.console;
  const bool from_file = file != nullptr;
  int& count = state.driver.numberOfObservations;
  count = 0;
  LogicalRow row;
  while (true) {
    // Only a file can fill the slot beyond the capacity: it fails the step.
    if (count == kObservationSlots) {
      ReportCapacityExceeded(state, from_file);
      WriteErrorLocation(state, file);
      return false;
    }
    const RowStatus status =
        ReadLogicalRow(state, file, RowKind::kObservation, echo, count + 1, &row);
    if (status != RowStatus::kRow) return status == RowStatus::kEndOfData;
    if (!from_file && count == kMaxObservations) {
      ReportCapacityExceeded(state, from_file);
      console.WriteLine(kTypeEnd);
    } else if (!AcceptObservationRow(state, from_file, row)) {
      Beep(console);
      WriteErrorLocation(state, file);
      if (from_file) return false;
    } else {
      StoreObservation(state.storage, state.driver.numberOfVariables, ++count);
      if (from_file && !echo && count % kObservationsPerDot == 0) console.Write(kProgressDot);
    }
  }
}

bool ConvertRow(ProgramState& state, int item_count) {
  WorkingStorage& storage = state.storage;
  Console& console = state.platform.console;
  const int variables = state.driver.numberOfVariables;
  if (item_count != variables) {
    console.WriteLine(kWrongItemCountStart + std::to_string(variables) + kWrongItemCountEnd);
    return false;
  }
  for (int j = 1; j <= item_count; ++j) {
    const std::string_view item = storage.items[j];
    storage.row_missing[j] = item == kMissingMark;
    if (!storage.row_missing[j] && !ParseRealInline(item, &storage.row_values[j])) {
      console.WriteLine(kIllegalReal + std::string(item));
      return false;
    }
  }
  return true;
}

bool ParseReal(std::string_view item, double* value) { return ParseRealInline(item, value); }

bool CheckCompleteObservations(ProgramState& state) {
  int complete = 0;
  for (int i = 1; i <= state.driver.numberOfObservations; ++i) {
    if (IsComplete(state.storage, state.driver.numberOfVariables, i)) ++complete;
  }
  if (complete >= kMinCompleteObservations) return true;
  Beep(state.platform.console);
  state.platform.console.WriteLine(kTooFewCompleteStart + std::to_string(complete) +
                                   kTooFewCompleteEnd);
  return false;
}

}  // namespace vorantik
