#include "system/host.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/time.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace vorantik {
namespace {

constexpr char kSourceDateEpoch[] = "SOURCE_DATE_EPOCH";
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

ClockReading ReadingOf(const std::tm& time, int hundredths) {
  ClockReading reading;
  reading.year = time.tm_year + 1900;
  reading.month = time.tm_mon + 1;
  reading.day = time.tm_mday;
  reading.day_of_week = time.tm_wday;
  reading.hour = time.tm_hour;
  reading.minute = time.tm_min;
  reading.second = time.tm_sec;
  reading.hundredths = hundredths;
  return reading;
}

}  // namespace

HostClock::HostClock() : fixed_stamp_(UtcMomentOf(std::getenv(kSourceDateEpoch))) {}

ClockReading HostClock::Now() const {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  return ReadingOf(local, static_cast<int>(now.tv_usec / 10000));
}

ClockReading HostClock::Stamp() const { return fixed_stamp_ ? *fixed_stamp_ : Now(); }

std::optional<ClockReading> UtcMomentOf(const char* seconds_text) {
  if (seconds_text == nullptr) return std::nullopt;
  const char* end = seconds_text + std::strlen(seconds_text);
  if (seconds_text == end || !std::all_of(seconds_text, end, IsDigit)) return std::nullopt;
  time_t seconds = 0;
  std::tm utc{};
  if (std::from_chars(seconds_text, end, seconds).ec != std::errc() ||
      gmtime_r(&seconds, &utc) == nullptr) {
    return std::nullopt;  // beyond what the clock or the calendar can hold
  }
  return ReadingOf(utc, 0);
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
