/*
 * Turns the command-line parameters into settings in the program state and one request for what to
 * show. Each parameter is converted to CP437, tried as a whole word while no request is set, and
 * then, if it begins with "/", as a switch. A /c value that cannot be used throws ProgramEnd out
 * of the loop, so later parameters are never read.
 */
#include "control/command_line.h"

#include <charconv>

#include "control/start_screens.h"
#include "dialog/line_editor.h"
#include "system/cp437.h"
#include "system/program_end.h"
#include "system/text.h"

namespace vorantik {
namespace {

// A whole number with an optional sign, nothing else.
bool ParseWholeNumber(std::string_view text, int* value) {
  // std::from_chars accepts a minus sign but no plus, so "+7" is read as "7".
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, *value);
  // Both tests are needed: "3x" converts without an error but stops at the x, and a number too
  // large for an int sets the error.
  return error == std::errc() && stop == end;
}

// The default is stored first, so a bare "/c" also undoes an earlier "/c5".
void SetColumnsPerRow(Console& console, const std::string& parameter, int* columns) {
  *columns = kDefaultColumnsPerRow;
  if (parameter.size() > 2 && !ParseWholeNumber(std::string_view(parameter).substr(2), columns)) {
    console.WriteLine("Invalid switch " + parameter);
    Beep(console);
    throw ProgramEnd{kUsageErrorExitCode, false};
  }
  if (*columns < 1 || *columns > kMostColumnsPerRow) {
    FatalBanner(console, "/c switch value out of range [1..15]", kUsageErrorExitCode);
  }
}

// The request of a parameter that counts only as a whole, or kDialogue.
StartRequest WholeParameterRequest(const std::string& parameter) {
  if (parameter == "--help" || parameter == "-h") return StartRequest::kHelp;
  if (parameter == "--version") return StartRequest::kVersion;
  return StartRequest::kDialogue;
}

}  // namespace

StartRequest ParseCommandLine(const std::vector<std::string>& parameters, ProgramState& state) {
  Console& console = state.platform.console;
  bool first_is_question_mark = !parameters.empty() && parameters[0] == "?";
  StartRequest request =
      first_is_question_mark ? StartRequest::kInformation : StartRequest::kDialogue;
  for (const std::string& utf8_parameter : parameters) {
    const std::string parameter = Cp437FromUtf8(utf8_parameter);
    // The first request stays, but the switches after it are still read, so a bad /c ends the
    // program even after --help.
    if (request == StartRequest::kDialogue) request = WholeParameterRequest(parameter);
    if (parameter.empty() || parameter[0] != '/') continue;
    // Only the key is lowered: "/IData" gives "/i" and the name "Data" in its own case.
    std::string key = LowerCaseAscii(parameter.substr(0, 2));
    std::string rest = parameter.size() > 2 ? parameter.substr(2) : "";
    if (key == "/h") {
      if (request == StartRequest::kDialogue) request = StartRequest::kInformation;
    } else if (key == "/c") {
      SetColumnsPerRow(console, parameter, &state.columnsPerRow);
    } else if (key == "/i" && !rest.empty()) {
      state.fileNames.lastInputName = rest;
    } else if (key == "/o" && !rest.empty()) {
      state.fileNames.lastOutputName = rest;
    }
  }
  return request;
}

}  // namespace vorantik
