/*
 * Checks which names count as DOS devices, and which of those are printers or the console. The
 * whole name must match, so an extension, a path or a trailing blank makes it an ordinary name.
 */
#include "system/device_names.h"

#include <gtest/gtest.h>

namespace vorantik {
namespace {

TEST(DeviceNames, WholeNamesInAnyCase) {
  // The numbered names end at 4: lpt4 and com4 are devices, lpt5 and com5 are not.
  struct {
    const char* name;
    bool device;
    bool printer;
    bool console;
  } cases[] = {
      {"CON", true, false, true},       {"con", true, false, true},
      {"Con", true, false, true},       {"prn", true, true, false},
      {"Lpt3", true, true, false},      {"LPT1", true, true, false},
      {"lpt4", true, true, false},      {"lpt5", false, false, false},
      {"nul", true, false, false},      {"aux", true, false, false},
      {"COM1", true, false, false},     {"com4", true, false, false},
      {"com5", false, false, false},    {"Clock$", true, false, false},
      {"prn.txt", false, false, false}, {"c:\\prn", false, false, false},
      {"con ", false, false, false},    {"", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDeviceName(c.name), c.device) << c.name;
    EXPECT_EQ(IsPrinterName(c.name), c.printer) << c.name;
    EXPECT_EQ(IsConsoleName(c.name), c.console) << c.name;
  }
}

}  // namespace
}  // namespace vorantik
