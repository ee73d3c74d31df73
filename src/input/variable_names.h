// The names row of a data set, and the character classes, the character check and the
// split into items of rows (an observation row is checked as it is converted).
#ifndef VORANTIK_INPUT_VARIABLE_NAMES_H_
#define VORANTIK_INPUT_VARIABLE_NAMES_H_

#include <array>
#include <string_view>

#include "data/program_state.h"
#include "input/row_reader.h"
#include "system/dos_files.h"

namespace vorantik {

// The item that stands for a missing value in an observation row.
constexpr std::string_view kMissingMark = "#";

// Empties state.driver.headerText, then reads the names row from file (the keyboard when
// file is null) into state.storage.names[1..n] and state.driver.numberOfVariables = n.
// A valid row has 1 to 25 items of at most 10 characters, each unique and none reserved
// (END, LOPPU, N, or beginning with REGRESSED or RESIDUAL). A faulty row is reported with
// one beep, and from the file by its line number; a typed row is then asked again, so
// false (with a partial result) is possible only from the file.
bool ReadVariableNames(ProgramState& state, TextFileReader* file, bool echo);

// What a character is to the split of a row of a kind: one that rows of the kind may not
// hold, one of an item, or one that separates items (a blank or a comma).
enum class CharacterClass : unsigned char { kIllegal, kItem, kSeparator };

// The class of every code for rows of a kind.
using ClassTable = std::array<CharacterClass, 256>;
const ClassTable& CharacterClasses(RowKind kind);

inline CharacterClass ClassOf(const ClassTable& classes, char c) {
  return classes[static_cast<unsigned char>(c)];
}

// Refuses the row for the first character that rows of its kind may not hold, the one at
// `illegal` in row.text(), and returns false.
bool RefuseIllegalCharacter(ProgramState& state, bool from_file, const LogicalRow& row,
                            const char* illegal);

// Refuses a row of the kind that holds more items than a row may, and returns false; a
// character from `rest` on (in row.text()) that rows of the kind may not hold is named
// instead. The characters before `rest` have passed.
bool RefuseTooManyItems(ProgramState& state, bool from_file, RowKind kind,
                        const LogicalRow& row, const char* rest);

// Checks the characters of a names row: each must be a letter, a digit, a blank or a
// comma, with at least one letter. Otherwise writes the reason, after the "ERROR IN FILE"
// line when from_file, and returns false: a row without a letter first, then the first
// character not allowed (one that code page 437 lacks by its Unicode name: ILLEGAL
// CHARACTER U+20AC). An observation row is checked as ConvertRow converts it.
bool CheckRow(ProgramState& state, bool from_file, const LogicalRow& row);

// Splits a checked names row at blanks and commas into state.storage.items[1..*item_count],
// views of the row's text (valid while the row is unchanged). More than 25 items are
// refused as CheckRow refuses a row, and false is returned.
bool SplitRow(ProgramState& state, bool from_file, const LogicalRow& row, int* item_count);

}  // namespace vorantik

#endif  // VORANTIK_INPUT_VARIABLE_NAMES_H_
