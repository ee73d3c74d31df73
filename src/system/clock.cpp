/*
 * Formats readings of a Clock as date, time and elapsed texts and writes them to a Console. The
 * printed date and time come from Stamp(), while elapsed time is measured with Now(). A caller
 * takes ClockSeconds at the start of a run and hands that number back as start, from which
 * WriteClosingLine builds the last line.
 */
#include "system/clock.h"

#include <cmath>

namespace vorantik {
namespace {

const char* const kMonthNames[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};
const char kDayAbbreviations[] = "SunMonTueWedThuFriSat";

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  return value < 10 ? "0" + text : text;
}

// The tens and units digits of a whole number, whatever its size.
std::string TensAndUnits(double value) {
  // Higher digits are dropped, so 123 gives "23"; the result is two characters wide, unlike that
  // of TwoDigits.
  int whole = static_cast<int>(value);
  return std::string{static_cast<char>('0' + (whole / 10) % 10),
                     static_cast<char>('0' + whole % 10)};
}

}  // namespace

double ClockSeconds(const Clock& clock) {
  ClockReading now = clock.Now();
  return now.hour * 3600.0 + now.minute * 60.0 + now.second + now.hundredths / 100.0;
}

std::string DateText(const Clock& clock) {
  ClockReading now = clock.Stamp();
  // Three letters per day with Sunday as 0: day 3 starts at offset 9, "Wed". Months count from 1,
  // hence the - 1 below.
  std::string day_name(kDayAbbreviations + now.day_of_week * 3, 3);
  return day_name + "-" + std::to_string(now.day) + "-" + kMonthNames[now.month - 1] + "-" +
         std::to_string(now.year);
}

std::string TimeText(const Clock& clock) {
  ClockReading now = clock.Stamp();
  return TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

void WriteDateLine(Console& console, const Clock& clock) {
  console.Write("DATE: " + DateText(clock) + " " + TimeText(clock));
}

double WholeQuotient(double x, double divisor) {
  if (divisor == 0) divisor = 1;
  return std::trunc(x / divisor);
}

double WholeRemainder(double x, double divisor) {
  return std::trunc(x - WholeQuotient(x, divisor) * divisor);
}

void WriteElapsed(Console& console, const Clock& clock, double start) {
  double elapsed = ClockSeconds(clock) - start;
  // A negative difference means midnight has passed: start 86390 and now 5 give -86385, which
  // becomes 15 seconds.
  if (elapsed < 0) elapsed += 86400;
  // Adding 0.5 rounds to the nearest hundredth, since a product such as 0.29 * 100 falls just
  // below 29 in binary and would be cut to 28.
  double hundredths = std::trunc((elapsed - std::trunc(elapsed)) * 100 + 0.5);
  double seconds = std::trunc(elapsed);
  double hours = WholeQuotient(seconds, 3600);
  seconds = WholeRemainder(seconds, 3600);
  double minutes = WholeQuotient(seconds, 60);
  seconds = WholeRemainder(seconds, 60);
  console.Write("ELAPSED: " + TensAndUnits(hours) + ":" + TensAndUnits(minutes) + ":" +
                TensAndUnits(seconds) + "." + TensAndUnits(hundredths));
}

void WriteClosingLine(Console& console, const Clock& clock, double start) {
  console.Write(" ");
  WriteDateLine(console, clock);
  console.Write("   ");
  WriteElapsed(console, clock, start);
  console.WriteLine();
}

}  // namespace vorantik
