#include "input/variable_names.h"

#include <algorithm>
#include <array>
#include <string>

#include "dialog/line_editor.h"
#include "system/cp437.h"
#include "system/text.h"

namespace vorantik {
namespace {

constexpr char kNoLetter[] = "VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED";
constexpr char kIllegalCharacter[] = "ILLEGAL CHARACTER ";
constexpr char kTooManyItemsStart[] = "CAPACITY EXCEEDED: OVER ";
constexpr char kTooManyItemsEnd[] = " ITEMS ON A ROW";
constexpr char kNameTooLongStart[] = "OVER ";
constexpr char kNameTooLongEnd[] = " CHARACTERS IN ";
constexpr char kDuplicateName[] = "DUPLICATE NAME ";
constexpr char kReservedStart[] = "Name ";
constexpr char kReservedEnd[] = " is reserved";

constexpr std::string_view kReservedNames[] = {"END", "LOPPU", "N"};
constexpr std::string_view kReservedPrefixes[] = {"REGRESSED", "RESIDUAL"};

// Letters of code page 437 that names may hold: A-Z, Ä, Å and Ö.
constexpr bool IsLetter(char c) {
  const unsigned char code = static_cast<unsigned char>(c);
  return (code >= 'A' && code <= 'Z') || code == 142 || code == 143 || code == 153;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool IsSeparator(char c) { return c == ' ' || c == ','; }

constexpr bool IsNumberSign(char c) { return c == '+' || c == '-' || c == '.'; }

constexpr bool IsAllowed(RowKind kind, char c) {
  if (IsDigit(c) || IsSeparator(c)) return true;
  if (kind == RowKind::kNames) return IsLetter(c);
  return IsNumberSign(c) || c == kMissingMark[0];
}

// A row is scanned faster through a lookup than through the comparisons that the
// classes stand for.
constexpr ClassTable ClassesOf(RowKind kind) {
  ClassTable table{};
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    table[code] = IsSeparator(c)      ? CharacterClass::kSeparator
                  : IsAllowed(kind, c) ? CharacterClass::kItem
                                       : CharacterClass::kIllegal;
  }
  return table;
}
constexpr ClassTable kNameClasses = ClassesOf(RowKind::kNames);
constexpr ClassTable kObservationClasses = ClassesOf(RowKind::kObservation);

// Writes the reason a row is refused, after the "ERROR IN FILE" line for a file row.
bool RefuseRow(ProgramState& state, bool from_file, const std::string& reason) {
  WriteErrorInFileLine(state, from_file);
  state.platform.console.WriteLine(reason);
  return false;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsReservedPrefix(std::string_view name) {
  return std::any_of(std::begin(kReservedPrefixes), std::end(kReservedPrefixes),
                     [name](std::string_view prefix) { return StartsWith(name, prefix); });
}

bool RefuseName(Console& console, const std::string& message) {
  console.WriteLine(message);
  return false;
}

// Items 1..count become the names; false at the first item longer than a name may be.
bool StoreNames(ProgramState& state, int count) {
  WorkingStorage& storage = state.storage;
  for (int i = 1; i <= count; ++i) {
    const std::string_view item = storage.items[i];
    if (item.size() > static_cast<size_t>(kMaxNameLength)) {
      return RefuseName(state.platform.console, kNameTooLongStart + std::to_string(kMaxNameLength) +
                                                    kNameTooLongEnd + std::string(item));
    }
    storage.names[i] = item;
  }
  return true;
}

// False, naming the earliest name that has a twin, when two names are equal.
bool NamesAreUnique(ProgramState& state, int count) {
  const std::string* names = state.storage.names.get();
  for (int i = 1; i <= count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      if (names[i] == names[j]) {
        return RefuseName(state.platform.console, kDuplicateName + names[i]);
      }
    }
  }
  return true;
}

// False, naming the first reserved name found: the reserved words in their order, then
// the names in theirs that begin with a reserved prefix.
bool NoNameReserved(ProgramState& state, int count) {
  const std::string* first = state.storage.names.get() + 1;
  const std::string* last = first + count;
  for (std::string_view reserved : kReservedNames) {
    if (std::find(first, last, reserved) != last) {
      return RefuseName(state.platform.console,
                        kReservedStart + std::string(reserved) + kReservedEnd);
    }
  }
  const std::string* prefixed = std::find_if(first, last, IsReservedPrefix);
  if (prefixed == last) return true;
  return RefuseName(state.platform.console, kReservedStart + *prefixed + kReservedEnd);
}

// The character as the row check names it: its CP437 code in upper case, or the Unicode
// name of one that code page 437 lacks.
std::string IllegalCharacterName(const LogicalRow& row, size_t position) {
  if (position == row.foreign().position) return UnicodeName(row.foreign().character);
  std::string name(1, row.text()[position]);
  UpperCaseText(name.data(), name.size());
  return name;
}

bool AcceptNamesRow(ProgramState& state, bool from_file, const LogicalRow& row) {
  int& count = state.driver.numberOfVariables;
  return CheckRow(state, from_file, row) && SplitRow(state, from_file, row, &count) &&
         StoreNames(state, count) && NamesAreUnique(state, count) && NoNameReserved(state, count);
}

}  // namespace

bool ReadVariableNames(ProgramState& state, TextFileReader* file, bool echo) {
  const bool from_file = file != nullptr;
  state.driver.headerText.clear();
  LogicalRow row;
  while (true) {
    if (ReadLogicalRow(state, file, RowKind::kNames, echo, 0, &row) == RowStatus::kFailed) {
      return false;
    }
    if (AcceptNamesRow(state, from_file, row)) return true;
    Beep(state.platform.console);
    WriteErrorLocation(state, file);
    if (from_file) return false;
  }
}

bool RefuseIllegalCharacter(ProgramState& state, bool from_file, const LogicalRow& row,
                            const char* illegal) {
  const size_t position = static_cast<size_t>(illegal - row.text().data());
  return RefuseRow(state, from_file, kIllegalCharacter + IllegalCharacterName(row, position));
}

bool RefuseTooManyItems(ProgramState& state, bool from_file, RowKind kind,
                        const LogicalRow& row, const char* rest) {
  const ClassTable& classes = CharacterClasses(kind);
  const char* const end = row.text().data() + row.text().size();
  const char* illegal = std::find_if(
      rest, end, [&classes](char c) { return ClassOf(classes, c) == CharacterClass::kIllegal; });
  if (illegal != end) return RefuseIllegalCharacter(state, from_file, row, illegal);
  return RefuseRow(state, from_file,
                   kTooManyItemsStart + std::to_string(kMaxVariables) + kTooManyItemsEnd);
}

const ClassTable& CharacterClasses(RowKind kind) {
  return kind == RowKind::kNames ? kNameClasses : kObservationClasses;
}

bool CheckRow(ProgramState& state, bool from_file, const LogicalRow& row) {
  const std::string_view text = row.text();
  if (std::none_of(text.begin(), text.end(), IsLetter)) {
    return RefuseRow(state, from_file, kNoLetter);
  }
  const char* const illegal = std::find_if(text.data(), text.data() + text.size(), [](char c) {
    return ClassOf(kNameClasses, c) == CharacterClass::kIllegal;
  });
  if (illegal == text.data() + text.size()) return true;
  return RefuseIllegalCharacter(state, from_file, row, illegal);
}

// An item's scan needs no count: it stops at the row's end mark, a blank, at the latest.
bool SplitRow(ProgramState& state, bool from_file, const LogicalRow& row, int* item_count) {
  static_assert(IsSeparator(LogicalRow::kEndMark), "the end mark ends an item");
  const char* next = row.text().data();
  const char* const end = next + row.text().size();
  *item_count = 0;
  while (true) {
    while (next != end && IsSeparator(*next)) ++next;
    if (next == end) return true;
    if (*item_count == kMaxVariables) {
      return RefuseTooManyItems(state, from_file, RowKind::kNames, row, next);
    }
    const char* const item = next;
    while (!IsSeparator(*next)) ++next;
    state.storage.items[++*item_count] = std::string_view(item, static_cast<size_t>(next - item));
  }
}

}  // namespace vorantik
