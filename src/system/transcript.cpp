#include "system/transcript.h"

#include <cerrno>
#include <string>

#include "system/console.h"
#include "system/cp437.h"

namespace vorantik {
namespace {

constexpr char kCannotWrite[] = "cannot write the screen to standard output";

}  // namespace

void Transcript::WritePlain(std::string_view utf8) {
  if (failed_ || utf8.empty()) return;
  Check(std::fwrite(utf8.data(), 1, utf8.size(), output_) == utf8.size());
}

void Transcript::WriteRow(const ScreenModel& screen, int row) {
  WritePlain(Cp437ToUtf8(screen.RowText(row)) + "\n");
}

void Transcript::Bell() {
  WritePlain("\a");
  Flush();
}

void Transcript::Flush() {
  if (failed_) return;
  Check(std::fflush(output_) == 0);
}

void Transcript::Check(bool succeeded) {
  if (succeeded) return;
  failed_ = true;
  EndWithConsoleError(kCannotWrite, errno);
}

}  // namespace vorantik
