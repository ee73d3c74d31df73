/*
 * Checks the date and time texts, the elapsed time, the whole-number division helpers and the
 * reading of a moment given in seconds since 1970. A SettableClock supplies the readings, so
 * results do not depend on the real time. Where a function writes to the console, a TestConsole
 * collects the text for comparison.
 */
#include "system/clock.h"

#include <gtest/gtest.h>

#include "system/test_console.h"

namespace vorantik {
namespace {

// Sets the time of day only; the date keeps the defaults of ClockReading, which the tests see as
// Wed-23-September-1992.
ClockReading At(int hour, int minute, int second, int hundredths) {
  ClockReading reading;
  reading.hour = hour;
  reading.minute = minute;
  reading.second = second;
  reading.hundredths = hundredths;
  return reading;
}

TEST(Clock, DateAndTimeTexts) {
  SettableClock clock;
  ClockReading reading = At(9, 5, 7, 42);
  reading.year = 2026;
  reading.month = 3;
  reading.day = 5;
  // 5 March 2026 is a Thursday, so the expected "Sun" shows that the weekday is taken from the
  // reading and not worked out from the date.
  reading.day_of_week = 0;
  clock.Set(reading);
  EXPECT_EQ(DateText(clock), "Sun-5-March-2026");
  EXPECT_EQ(TimeText(clock), "09:05:07");
  EXPECT_DOUBLE_EQ(ClockSeconds(clock), 9 * 3600 + 5 * 60 + 7.42);
  clock.Set(ClockReading{});
  EXPECT_EQ(DateText(clock) + " " + TimeText(clock), "Wed-23-September-1992 14:05:09");
}

// The start is kept as seconds of the day, as a caller would keep it, before the same clock is
// moved to the end.
std::string Elapsed(const ClockReading& start, const ClockReading& end) {
  SettableClock clock;
  clock.Set(start);
  double start_time = ClockSeconds(clock);
  clock.Set(end);
  TestConsole keys;
  Console console(keys);
  WriteElapsed(console, clock, start_time);
  return keys.plain_output();
}

TEST(Clock, ElapsedTime) {
  EXPECT_EQ(Elapsed(At(10, 0, 0, 0), At(11, 2, 3, 45)), "ELAPSED: 01:02:03.45");
  // Across midnight the plain difference is 1.10 - 86399.80 = -86398.70 seconds; a day of 86400
  // added gives 1.30.
  EXPECT_EQ(Elapsed(At(23, 59, 59, 80), At(0, 0, 1, 10)), "ELAPSED: 00:00:01.30");
  EXPECT_EQ(Elapsed(At(12, 30, 0, 17), At(12, 30, 0, 17)), "ELAPSED: 00:00:00.00");
}

TEST(Clock, WholeQuotientAndRemainder) {
  // Quotients are cut toward zero and the remainder takes the sign of the dividend: -7 = 2 * -3 -
  // 1. A zero divisor gives the dividend back.
  EXPECT_EQ(WholeQuotient(7, 2), 3);
  EXPECT_EQ(WholeQuotient(-7, 2), -3);
  EXPECT_EQ(WholeQuotient(7, 0), 7);
  EXPECT_EQ(WholeRemainder(3725, 3600), 125);
  EXPECT_EQ(WholeRemainder(-7, 2), -1);
}

// A clock whose stamp is fixed apart from its time of day: the texts show the stamp,
// the elapsed time is measured on the time of day.
TEST(Clock, TextsShowTheStampAndElapsedTimeTheTimeOfDay) {
  SettableClock clock;
  clock.Set(At(10, 0, 0, 0));
  double start = ClockSeconds(clock);
  clock.Set(At(10, 0, 2, 50));
  clock.SetStamp(At(23, 59, 58, 0));
  TestConsole keys;
  Console console(keys);
  WriteClosingLine(console, clock, start);
  EXPECT_EQ(keys.plain_output(),
            " DATE: Wed-23-September-1992 23:59:58   ELAPSED: 00:00:02.50\n");
}

TEST(Clock, SourceDateEpochIsAPlainNumberOfSecondsInUtc) {
  struct {
    const char* text;
    const char* date_time;  // null: not a moment
  } cases[] = {
      {"0", "Thu-1-January-1970 00:00:00"},
      {"1234567890", "Fri-13-February-2009 23:31:30"},
      {"0951782400", "Tue-29-February-2000 00:00:00"},
      {nullptr, nullptr},
      {"", nullptr},
      {"-1", nullptr},
      {"+5", nullptr},
      {" 5", nullptr},
      {"5 ", nullptr},
      {"1.5", nullptr},
      {"12a", nullptr},
      {"99999999999999999999", nullptr},   // more seconds than the clock holds
      {"99999999999999999", nullptr},      // a year beyond the calendar
  };
  for (const auto& c : cases) {
    const std::optional<ClockReading> moment = UtcMomentOf(c.text);
    // A null pointer must not reach std::string, so it gets a printable name for the failure
    // message.
    const std::string shown = c.text == nullptr ? "null" : c.text;
    if (c.date_time == nullptr) {
      EXPECT_FALSE(moment.has_value()) << shown;
      continue;
    }
    // Stops the test here, since the moment is dereferenced below.
    ASSERT_TRUE(moment.has_value()) << shown;
    SettableClock clock;
    clock.Set(*moment);
    EXPECT_EQ(DateText(clock) + " " + TimeText(clock), c.date_time) << shown;
  }
}

TEST(Clock, ClosingLine) {
  SettableClock clock;
  clock.Set(At(14, 5, 9, 0));
  // 14:05:09 is second 50709 of the day, so the start lies at 50709 - 754.56 = 49954.44.
  double start = ClockSeconds(clock) - (12 * 60 + 34.56);
  TestConsole keys;
  Console console(keys);
  WriteClosingLine(console, clock, start);
  EXPECT_EQ(keys.plain_output(),
            " DATE: Wed-23-September-1992 14:05:09   ELAPSED: 00:12:34.56\n");
}

}  // namespace
}  // namespace vorantik
