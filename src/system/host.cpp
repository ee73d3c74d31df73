#include "system/host.h"

#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <string>

namespace vorantik {
namespace {

long long AvailableHostMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string field;
  long long kilobytes;
  std::string unit;
  while (meminfo >> field >> kilobytes >> unit) {
    if (field == "MemAvailable:") return kilobytes * 1024;
  }
  return 0;
}

long long SoftLimit(int resource) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
  return static_cast<long long>(limit.rlim_cur);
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
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    long long limit = SoftLimit(resource);
    if (limit >= 0) available = std::min(available, limit);
  }
  return available;
}

}  // namespace vorantik
