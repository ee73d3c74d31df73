// Every report that goes to a file asks whether its name is a printer's, so the device
// name checks allocate nothing, also for a name too long for a string's own buffer.
#include <gtest/gtest.h>

#include "allocations/allocation_counter.h"
#include "system/device_names.h"

namespace vorantik {
namespace {

TEST(DeviceNameChecks, AllocateNothing) {
  constexpr char kLongName[] = "c:\\tmp\\vorantik-whole-abcdefgh\\report.txt";
  bool printer = true, device = true, console = true;
  EXPECT_EQ(AllocationsDuring([&] {
              printer = IsPrinterName(kLongName) || !IsPrinterName("lpt3");
              device = IsDeviceName(kLongName) || !IsDeviceName("Clock$");
              console = IsConsoleName(kLongName) || !IsConsoleName("cOn");
            }),
            0);
  EXPECT_FALSE(printer);
  EXPECT_FALSE(device);
  EXPECT_FALSE(console);
}

}  // namespace
}  // namespace vorantik
