// CheckFileName on arbitrary bytes: it must not fail without saying why, nor complain
// about a name it accepts.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "system/console.h"
#include "system/file_rules.h"
#include "system/test_console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorantik;
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  TestConsole keys;
  Console console(keys);
  console.StartTextMode();
  console.SetWindow(4, 24);
  const bool valid = CheckFileName(console, name);
  const bool wrote_message = !keys.transcript().empty() || console.WhereX() != 1;
  Check(valid != wrote_message, "a message exactly for a refused name");
  return 0;
}
