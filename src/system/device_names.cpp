/*
 * Tests whether a name is a reserved device or printer name, by comparing the whole name with
 * fixed tables, ignoring ASCII case.
 */
#include "system/device_names.h"

#include "system/text.h"

namespace vorantik {
namespace {

const char* const kDeviceNames[] = {"CON",  "PRN",  "NUL",  "LPT1", "LPT2", "LPT3", "LPT4",
                                    "COM1", "COM2", "COM3", "COM4", "AUX",  "CLOCK$"};
const char* const kPrinterNames[] = {"PRN", "LPT1", "LPT2", "LPT3", "LPT4"};

// N is deduced from the table, so names can be added to either table without changing a count
// here.
template <size_t N>
bool IsOneOf(std::string_view name, const char* const (&names)[N]) {
  for (const char* candidate : names) {
    if (EqualIgnoringAsciiCase(name, candidate)) return true;
  }
  return false;
}

}  // namespace

bool IsConsoleName(std::string_view name) { return EqualIgnoringAsciiCase(name, "con"); }

bool IsDeviceName(std::string_view name) { return IsOneOf(name, kDeviceNames); }

bool IsPrinterName(std::string_view name) { return IsOneOf(name, kPrinterNames); }

}  // namespace vorantik
