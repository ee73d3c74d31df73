#include "system/host.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/time.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace vorantik {
namespace {

constexpr char kHostMemoryFile[] = "/proc/meminfo";
constexpr char kProcessStatusFile[] = "/proc/self/status";

// The figure of a "Name:   123 kB" line of a /proc file, in bytes; -1 when the file or
// the line cannot be read.
long long KilobyteField(const char* path, const std::string& name) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.compare(0, name.size(), name) != 0) continue;
    long long kilobytes = -1;
    std::istringstream(line.substr(name.size())) >> kilobytes;
    return kilobytes < 0 ? -1 : kilobytes * 1024;
  }
  return -1;
}

// The memory the host can still give: its available memory, or, when /proc cannot
// tell, its free memory and buffers as the kernel reports them.
long long AvailableHostMemory() {
  long long available = KilobyteField(kHostMemoryFile, "MemAvailable:");
  if (available >= 0) return available;
  struct sysinfo info {};
  sysinfo(&info);  // fails only for a bad address
  return static_cast<long long>(info.freeram + info.bufferram) * info.mem_unit;
}

// What a soft limit of the process leaves of itself: the limit less the use that the
// kernel counts against it (the /proc/self/status field named), -1 without a limit.
// When the use cannot be read, the whole limit: the allocation itself then tells.
long long LeftUnderLimit(int resource, const char* usage_field) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
  long long used = std::max(0LL, KilobyteField(kProcessStatusFile, usage_field));
  return std::max(0LL, static_cast<long long>(limit.rlim_cur) - used);
}

}  // namespace

ClockReading HostClock::Now() const {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  ClockReading reading;
  reading.year = local.tm_year + 1900;
  reading.month = local.tm_mon + 1;
  reading.day = local.tm_mday;
  reading.day_of_week = local.tm_wday;
  reading.hour = local.tm_hour;
  reading.minute = local.tm_min;
  reading.second = local.tm_sec;
  reading.hundredths = static_cast<int>(now.tv_usec / 10000);
  return reading;
}

long long HostMemory::LargestFreeBlock() const {
  long long available = AvailableHostMemory();
  const long long left_under_limits[] = {LeftUnderLimit(RLIMIT_DATA, "VmData:"),
                                         LeftUnderLimit(RLIMIT_AS, "VmSize:")};
  for (long long left : left_under_limits) {
    if (left >= 0) available = std::min(available, left);
  }
  return available;
}

}  // namespace vorantik
