// The clock and the memory figure of the host, behind interfaces that tests can set.
#ifndef VORANTIK_SYSTEM_HOST_H_
#define VORANTIK_SYSTEM_HOST_H_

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
  virtual ClockReading Now() const = 0;
};

// The local time of the host.
class HostClock : public Clock {
 public:
  ClockReading Now() const override;
};

// A clock that shows what it was set to.
class SettableClock : public Clock {
 public:
  ClockReading Now() const override { return reading_; }
  void Set(const ClockReading& reading) { reading_ = reading; }

 private:
  ClockReading reading_;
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
