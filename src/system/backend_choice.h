// Which console back end the process uses, from what its standard input and output are.
#ifndef VORANTIK_SYSTEM_BACKEND_CHOICE_H_
#define VORANTIK_SYSTEM_BACKEND_CHOICE_H_

#include <memory>

#include "system/console.h"

namespace vorantik {

// Standard input a terminal that TERM describes with cursor addressing: the terminal,
// drawn on standard output when that is the same terminal, else on the controlling
// terminal with the transcript on standard output. Otherwise the script back end on
// standard input and output; when standard input is a terminal that cannot be drawn
// on, one line on standard error says why.
std::unique_ptr<ConsoleBackend> ChooseConsoleBackend();

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_BACKEND_CHOICE_H_
