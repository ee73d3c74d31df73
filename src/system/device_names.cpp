#include "system/device_names.h"

namespace vorantik {
namespace {

const char* const kDeviceNames[] = {"CON",  "PRN",  "NUL",  "LPT1", "LPT2", "LPT3", "LPT4",
                                    "COM1", "COM2", "COM3", "COM4", "AUX",  "CLOCK$"};
const char* const kPrinterNames[] = {"PRN", "LPT1", "LPT2", "LPT3", "LPT4"};

std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return upper;
}

template <size_t N>
bool IsOneOf(std::string_view name, const char* const (&names)[N]) {
  std::string upper = UpperCaseAscii(name);
  for (const char* candidate : names) {
    if (upper == candidate) return true;
  }
  return false;
}

}  // namespace

std::string LowerCaseAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

bool IsConsoleName(std::string_view name) { return LowerCaseAscii(name) == "con"; }

bool IsDeviceName(std::string_view name) { return IsOneOf(name, kDeviceNames); }

bool IsPrinterName(std::string_view name) { return IsOneOf(name, kPrinterNames); }

}  // namespace vorantik
