// A whole run of the program on the test console, from a fuzzed data file, fuzzed keys
// and fuzzed command-line parameters, so that every question, help screen, abort and
// report to a file can be reached. The input is
//
//   DATA FILE <RS> KEYS [<RS> PARAMETER]...          (RS: the byte 30)
//
// The data file is written as sales.dat into a run directory of its own, which is the
// working directory and is removed after the run; the keys are decoded as a script's
// keys are. Whatever the input, the run ends in order, with exit code 0 or, for a switch
// that cannot be used, the usage-error code, and nothing waits: when the keys run out,
// the input has ended.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "control/driver.h"
#include "fuzz_check.h"
#include "fuzz_directory.h"
#include "system/host.h"
#include "system/program_end.h"
#include "system/script_keys.h"
#include "system/test_console.h"

namespace {

using namespace vorantik;

constexpr char kPartSeparator = 30;
constexpr char kDataFileName[] = "sales.dat";
constexpr long long kMemory = 1 << 20;

// Keys that the run never gets, so that every name it can type or be given is a plain
// name in the run directory: no "\", ":" or "/" (no path, no drive), no P (PRN and
// LPT1-4, the printers) and no X (AUX, the first serial port). NUL stays: it discards.
constexpr std::string_view kKeysLeftOut = "\\:/PpXx";

bool LeftOut(int key) {
  return key < 256 && kKeysLeftOut.find(static_cast<char>(key)) != std::string_view::npos;
}

std::vector<std::string_view> SplitParts(std::string_view input) {
  std::vector<std::string_view> parts;
  for (size_t end; (end = input.find(kPartSeparator)) != std::string_view::npos;) {
    parts.push_back(input.substr(0, end));
    input.remove_prefix(end + 1);
  }
  parts.push_back(input);
  return parts;
}

void QueueKeys(std::string_view script, TestConsole& keys) {
  ScriptKeyDecoder decoder;
  decoder.Feed(script);
  decoder.FeedEnd();
  while (decoder.HasKey()) {
    const int key = decoder.Next();
    if (!LeftOut(key)) keys.Press(key);
  }
}

// The parameter without the characters that are left out of the keys; its first
// character stays, for "/" begins every switch.
std::string ConfinedParameter(std::string_view parameter) {
  std::string confined(parameter.substr(0, 1));
  for (const char c : parameter.substr(confined.size())) {
    if (!LeftOut(static_cast<unsigned char>(c))) confined += c;
  }
  return confined;
}

// An empty directory for one run, removed with everything in it afterwards.
class RunDirectory {
 public:
  RunDirectory() : path_(FuzzDirectory() + "/run") {
    Remove();
    Check(mkdir(path_.c_str(), 0755) == 0, "the run directory is made");
  }
  ~RunDirectory() { Remove(); }
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;

  const std::string& path() const { return path_; }

 private:
  void Remove() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts =
      SplitParts(std::string_view(reinterpret_cast<const char*>(data), size));
  const RunDirectory directory;
  std::ofstream(directory.path() + "/" + kDataFileName, std::ios::binary)
      .write(parts[0].data(), static_cast<std::streamsize>(parts[0].size()));

  TestConsole keys;
  if (parts.size() > 1) QueueKeys(parts[1], keys);
  std::vector<std::string> parameters;
  for (size_t i = 2; i < parts.size(); ++i) parameters.push_back(ConfinedParameter(parts[i]));

  Console console(keys);
  DosFileSystem files(directory.path());
  SettableClock clock;
  SettableMemory memory(kMemory);
  const int exit_code = RunProgram(Platform{console, files, clock, memory}, parameters);
  Check(exit_code == 0 || exit_code == kUsageErrorExitCode,
        "a run on the test console ends in order, or refuses a switch");
  Check(keys.finished(), "the console is finished at the end");
  return 0;
}
