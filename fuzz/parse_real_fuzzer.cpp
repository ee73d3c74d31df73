// ParseReal on arbitrary items: it accepts exactly the number syntax of the data files
// (an optional sign, digits and at most one point, at least one digit, at most 38
// digits before the point) and gives the value that strtod gives, to within rounding.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "fuzz_check.h"
#include "input/observations.h"

namespace {

bool HasNumberSyntax(const std::string& item) {
  static const std::regex number(R"([+-]?([0-9]{0,38})(\.[0-9]*)?)");
  std::smatch parts;
  return std::regex_match(item, parts, number) &&
         item.find_first_of("0123456789") != std::string::npos;
}

}  // namespace

// Items come from a split row and hold at most 255 characters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 255) return 0;
  const std::string item(reinterpret_cast<const char*>(data), size);
  double value = 0;
  const bool ok = vorantik::ParseReal(item, &value);
  vorantik::Check(ok == HasNumberSyntax(item), "exactly the number syntax is accepted");
  if (!ok) return 0;
  const double expected = std::strtod(item.c_str(), nullptr);
  vorantik::Check(!(std::signbit(value) && value == 0), "no negative zero");
  vorantik::Check(std::fabs(value - expected) <= 1e-12 * std::fabs(expected),
                  "the value that strtod gives");
  return 0;
}
