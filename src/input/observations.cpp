#include "input/observations.h"

#include <algorithm>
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
constexpr std::string_view kSigns = "+-";
constexpr char kPoint = '.';

void ReportCapacityExceeded(ProgramState& state, bool from_file) {
  WriteErrorInFileLine(state, from_file);
  Beep(state.platform.console);
  state.platform.console.WriteLine(kCapacityExceededStart + std::to_string(kMaxObservations) +
                                   kCapacityExceededEnd);
}

// CheckRow, SplitRow and ConvertRow in turn, each only when the one before passed.
bool AcceptObservationRow(ProgramState& state, bool from_file, const LogicalRow& row) {
  int item_count = 0;
  return CheckRow(state, RowKind::kObservation, from_file, row) &&
         SplitRow(state, from_file, row.text(), &item_count) && ConvertRow(state, item_count);
}

// The converted row becomes the given observation slot of every variable.
void StoreObservation(WorkingStorage& storage, int variables, int slot) {
  for (int j = 1; j <= variables; ++j) {
    storage.Missing(j, slot) = storage.row_missing[j];
    if (!storage.row_missing[j]) storage.Value(j, slot) = storage.row_values[j];
  }
}

// REQUIRES: item is not empty.
size_t SignLength(std::string_view item) {
  return kSigns.find(item[0]) != std::string_view::npos ? 1 : 0;
}

// REQUIRES: item is not empty.
size_t IntegerPartLength(std::string_view item) {
  return std::min(item.find(kPoint), item.size()) - SignLength(item);
}

// A sign only in front, then only digits and at most one point, with at least one digit
// and an integer part of at most 38 digits.
bool IsWellFormedReal(std::string_view item) {
  if (item.empty()) return false;
  bool digit_seen = false;
  bool point_seen = false;
  for (char c : item.substr(SignLength(item))) {
    if (c >= '0' && c <= '9') {
      digit_seen = true;
    } else if (c == kPoint && !point_seen) {
      point_seen = true;
    } else {
      return false;
    }
  }
  return digit_seen && IntegerPartLength(item) <= kMaxIntegerDigits;
}

// The digits before the point, from left to right.
double IntegerPartValue(std::string_view item) {
  double number = 0;
  for (char c : item.substr(SignLength(item), IntegerPartLength(item))) {
    number = number * 10 + (c - '0');
  }
  return number;
}

// The digits after the point, from the last one back to the first.
double FractionValue(std::string_view item) {
  const size_t point = item.find(kPoint);
  if (point == std::string_view::npos) return 0;
  double fraction = 0;
  for (size_t i = item.size(); i > point + 1; --i) {
    fraction = fraction / 10 + (item[i - 1] - '0') / 10.0;
  }
  return fraction;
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
    const std::string& item = storage.items[j];
    storage.row_missing[j] = item == kMissingMark;
    if (!storage.row_missing[j] && !ParseReal(item, &storage.row_values[j])) {
      console.WriteLine(kIllegalReal + item);
      return false;
    }
  }
  return true;
}

bool ParseReal(std::string_view item, double* value) {
  if (!IsWellFormedReal(item)) return false;
  const double number = IntegerPartValue(item) + FractionValue(item);
  *value = (item[0] == '-' && number != 0) ? -number : number;
  return true;
}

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
