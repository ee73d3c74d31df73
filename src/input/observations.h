// The observation rows of a data set: one row per observation, one item per variable,
// each a real number or "#" for a missing value.
#ifndef VORANTIK_INPUT_OBSERVATIONS_H_
#define VORANTIK_INPUT_OBSERVATIONS_H_

#include <string_view>

#include "data/program_state.h"
#include "input/row_reader.h"
#include "system/dos_files.h"

namespace vorantik {

// Reads observation rows from file (the keyboard when file is null) until END, LOPPU or
// the end of the file, into the values and missing flags of state.storage, slots
// 1..state.driver.numberOfObservations, for state.driver.numberOfVariables variables.
// Reading from the file without echo writes a "." for every fifth observation.
// A faulty row is reported with one beep; a typed row is then asked again, a file row
// fails the step, its line number (WriteErrorLocation) after its messages. A 401st
// observation from the file fails the step in the same way with the capacity message;
// at the keyboard, once 400 observations are stored, every row but END gets the
// capacity message and "TYPE END".
// Returns false (with a partial result) only when reading from the file failed.
bool ReadObservations(ProgramState& state, TextFileReader* file, bool echo);

// Checks the characters of the observation row, splits it at blanks and commas and
// converts its items straight into observation slot `slot` of state.storage: item j sets
// the missing flag of variable j there and, when it is a number, the value. Every
// character must be a digit, "+", "-", ".", "#", a blank or a comma; there must be 1 to 25
// items, as many as there are variables; each must be "#" or a real number (ParseReal).
// Otherwise writes the reason and returns false, with the slot partly written and every
// other slot as it was: first the first character not allowed (ILLEGAL CHARACTER, as
// CheckRow names it) or too many items, both after the "ERROR IN FILE" line when
// from_file; then a wrong item count; then the first item that is no real number
// (ILLEGAL REAL VALUE). REQUIRES: 1 <= slot <= kObservationSlots.
bool ConvertRow(ProgramState& state, bool from_file, const LogicalRow& row, int slot);

// The value of an item made of an optional leading sign, digits and at most one ".",
// with at least one digit and at most 38 digits before the point. False for any other
// item. "-0" gives 0, never a negative zero.
bool ParseReal(std::string_view item, double* value);

// True when at least 3 observations have no missing value; otherwise beeps and writes
// "ONLY n COMPLETE OBSERVATIONS, NO ANALYSIS".
bool CheckCompleteObservations(ProgramState& state);

}  // namespace vorantik

#endif  // VORANTIK_INPUT_OBSERVATIONS_H_
