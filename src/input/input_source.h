// The choice of the data at the start of every pass: typed at the keyboard, or read
// from a file whose name passes the file-name rules, is not a device and exists.
#ifndef VORANTIK_INPUT_INPUT_SOURCE_H_
#define VORANTIK_INPUT_INPUT_SOURCE_H_

#include <string>

#include "data/program_state.h"

namespace vorantik {

// Asks "INPUT FROM FILE" (default: the last answer) into state.driver.fromFile and, for
// a file, its name into state.driver.inputName (AskInputFileName). Returns false when no
// usable file was given: the file was not found (the user may then have looked at a
// directory).
bool AskInputSource(ProgramState& state);

// Asks "INPUT FILE NAME? " until the answer passes the file-name rules, is not a device
// and, without a working directory, is a full name; the "/i" name stands pre-typed the
// first time of the run, and Cursor Up recalls the last name given. Sets
// state.driver.inputName to the lower-case full path and opens the file into
// state.driver.inputFile; returns whether it could be opened for reading. If it could
// not (it is missing, a directory or no regular file), offers a directory listing.
bool AskInputFileName(ProgramState& state);

}  // namespace vorantik

#endif  // VORANTIK_INPUT_INPUT_SOURCE_H_
