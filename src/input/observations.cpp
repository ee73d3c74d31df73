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

// True for a digit, whose value goes to *value.
bool IsDigit(char c, unsigned* value) {
  *value = static_cast<unsigned char>(c) - unsigned{'0'};
  return *value < 10;
}

bool IsSign(char c) { return c == '+' || c == '-'; }

// digit / divisor for each digit: with divisor 1 what each digit before the point adds,
// with 10 what each digit after it adds. A lookup saves a conversion for each digit.
constexpr std::array<double, 10> DigitsOver(double divisor) {
  std::array<double, 10> values{};
  for (int digit = 0; digit < 10; ++digit) values[digit] = digit / divisor;
  return values;
}
constexpr std::array<double, 10> kDigitValues = DigitsOver(1);
constexpr std::array<double, 10> kDigitTenths = DigitsOver(10);

// Reads the longest start of text in the form of a real number: an optional sign, digits,
// and at most one "." with digits after it. Returns the character after the form, with
// *value its number and *well_formed true when it has a digit and at most 38 digits
// before the point. The digits before the point are added up from the first one on, those
// after it from the last one back. REQUIRES: a character that is no digit follows the
// form (a row's end mark at the latest).
inline const char* ScanReal(const char* text, double* value, bool* well_formed) {
  const char* next = text + (IsSign(*text) ? 1 : 0);
  const char* const integer_start = next;
  double number = 0;
  unsigned digit;
  for (; IsDigit(*next, &digit); ++next) number = number * 10 + kDigitValues[digit];
  const size_t integer_digits = static_cast<size_t>(next - integer_start);
  const char* const fraction_start = next + (*next == kPoint ? 1 : 0);
  for (next = fraction_start; IsDigit(*next, &digit);) ++next;
  double fraction = 0;
  for (const char* last = next; last != fraction_start; --last) {
    fraction = fraction / 10 + kDigitTenths[static_cast<unsigned>(last[-1] - '0')];
  }
  *well_formed = integer_digits <= kMaxIntegerDigits &&
                 integer_digits + static_cast<size_t>(next - fraction_start) != 0;
  number += fraction;
  // 0 - number is exactly -number, and +0 where number is 0: never a negative zero.
  *value = *text == '-' ? 0.0 - number : number;
  return next;
}

// Writes the message for an observation row whose items do not convert, when one does
// not: the item count first, then the first item refused (empty when none was).
bool CheckConvertedRow(ProgramState& state, int item_count, std::string_view refused) {
  Console& console = state.platform.console;
  const int variables = state.driver.numberOfVariables;
  if (item_count != variables) {
    console.WriteLine(kWrongItemCountStart + std::to_string(variables) + kWrongItemCountEnd);
    return false;
  }
  if (refused.empty()) return true;
  console.WriteLine(kIllegalReal + std::string(refused));
  return false;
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
    } else if (!ConvertRow(state, from_file, row, count + 1)) {
      Beep(console);
      WriteErrorLocation(state, file);
      if (from_file) return false;
    } else {
      ++count;
      if (from_file && !echo && count % kObservationsPerDot == 0) console.Write(kProgressDot);
    }
  }
}

// One scan checks the characters, splits the items and converts them. An item's scan
// needs no count: it stops at the row's end mark, a blank, at the latest.
bool ConvertRow(ProgramState& state, bool from_file, const LogicalRow& row, int slot) {
  static_assert(LogicalRow::kEndMark == ' ', "the end mark ends an item");
  WorkingStorage& storage = state.storage;
  const ClassTable& classes = CharacterClasses(RowKind::kObservation);
  const char* next = row.text().data();
  const char* const end = next + row.text().size();
  int count = 0;
  std::string_view refused;  // the first item that is neither "#" nor a real number
  double* const values = storage.ValuesOf(1);
  bool* const missing = storage.MissingOf(1);
  // The next item's place in both: the slots of the next variable lie kSlotStride on.
  size_t at = static_cast<size_t>(slot);
  while (true) {
    while (next != end && ClassOf(classes, *next) == CharacterClass::kSeparator) ++next;
    if (next == end) return CheckConvertedRow(state, count, refused);
    if (count == kMaxVariables) {
      return RefuseTooManyItems(state, from_file, RowKind::kObservation, row, next);
    }
    const char* const item = next;
    bool well_formed = true;
    ++count;
    missing[at] = *item == kMissingMark[0];
    if (missing[at]) {
      ++next;
    } else {
      next = ScanReal(item, &values[at], &well_formed);
    }
    at += kSlotStride;
    for (; ClassOf(classes, *next) == CharacterClass::kItem; ++next) well_formed = false;
    if (ClassOf(classes, *next) == CharacterClass::kIllegal) {
      return RefuseIllegalCharacter(state, from_file, row, next);
    }
    if (!well_formed && refused.empty()) refused = {item, static_cast<size_t>(next - item)};
  }
}

// The item, ended by a blank as an item of a row is, is read as ConvertRow reads it.
bool ParseReal(std::string_view item, double* value) {
  const std::string text = std::string(item) + LogicalRow::kEndMark;
  double number;
  bool well_formed;
  if (ScanReal(text.data(), &number, &well_formed) != text.data() + item.size() ||
      !well_formed) {
    return false;
  }
  *value = number;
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
