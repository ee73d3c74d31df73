// The names row of a data set, and the character check and the split into items that
// the names row and every observation row go through.
#ifndef VORANTIK_INPUT_VARIABLE_NAMES_H_
#define VORANTIK_INPUT_VARIABLE_NAMES_H_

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

// Checks the characters of the row and splits it at blanks and commas into
// state.storage.items[1..*item_count], views of the row's text (valid while the row is
// unchanged). Every character must be allowed for the row's kind (names row: letters,
// digits, blanks and commas, with at least one letter; observation row: digits, "+", "-",
// ".", "#", blanks and commas), and the row may hold at most 25 items. Otherwise writes
// the reason, after the "ERROR IN FILE" line when from_file, and returns false: a names
// row without a letter first, then the first character not allowed (one that code page
// 437 lacks by its Unicode name: ILLEGAL CHARACTER U+20AC), then too many items.
bool CheckAndSplitRow(ProgramState& state, RowKind kind, bool from_file, const LogicalRow& row,
                      int* item_count);

}  // namespace vorantik

#endif  // VORANTIK_INPUT_VARIABLE_NAMES_H_
