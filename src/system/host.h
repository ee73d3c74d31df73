// The clock and the memory figure of the host, behind interfaces that tests can set.
#ifndef VORANTIK_SYSTEM_HOST_H_
#define VORANTIK_SYSTEM_HOST_H_

#include <cstddef>
#include <optional>

namespace vorantik {

struct ClockReading {
  int year = 1992;
  int month = 9;         // 1..12
  int day = 23;
  int day_of_week = 3;   // 0 = Sunday
  int hour = 14;
  int minute = 5;
  int second = 9;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // The time of day, from which elapsed times are measured.
  virtual ClockReading Now() const = 0;
  // The date and time that the program writes (page headers, closing line): Now()
  // unless the clock fixes them.
  virtual ClockReading Stamp() const { return Now(); }
};

// The local time of the host. When the environment variable SOURCE_DATE_EPOCH holds a
// plain number of seconds, the date and time written are that moment in UTC, so that
// two runs on the same data give the same report; elapsed times are still measured.
class HostClock : public Clock {
 public:
  HostClock();
  ClockReading Now() const override;
  ClockReading Stamp() const override;

 private:
  std::optional<ClockReading> fixed_stamp_;
};

// The moment that many seconds after 1970-01-01 00:00:00 UTC, in UTC. Empty unless the
// text is a plain number of seconds (digits only) that the calendar can show.
std::optional<ClockReading> UtcMomentOf(const char* seconds_text);

// A clock that shows what it was set to; its stamp follows it unless fixed apart.
class SettableClock : public Clock {
 public:
  ClockReading Now() const override { return reading_; }
  ClockReading Stamp() const override { return stamp_.value_or(reading_); }
  void Set(const ClockReading& reading) { reading_ = reading; }
  void SetStamp(const ClockReading& stamp) { stamp_ = stamp; }

 private:
  ClockReading reading_;
  std::optional<ClockReading> stamp_;
};

class MemoryGauge {
 public:
  virtual ~MemoryGauge() = default;
  // Bytes that one allocation of the process could obtain.
  virtual long long LargestFreeBlock() const = 0;
};

// The memory available to the process: the least of the host's available memory and
// what the process's data and address-space limits leave after what it already uses.
class HostMemory : public MemoryGauge {
 public:
  long long LargestFreeBlock() const override;
};

// Has the host give the pages of [start, start + bytes) that the region holds whole now,
// in one call, rather than one page at a time as they are first written. Where it
// cannot, they come as they are first written.
void TakePagesNow(void* start, size_t bytes);

class SettableMemory : public MemoryGauge {
 public:
  explicit SettableMemory(long long bytes) : bytes_(bytes) {}
  long long LargestFreeBlock() const override { return bytes_; }
  void Set(long long bytes) { bytes_ = bytes; }

 private:
  long long bytes_;
};

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_HOST_H_
