// Time stamps of a run: the start time, the date and time texts of the page headers,
// and the closing line every run ends with.
#ifndef VORANTIK_SYSTEM_CLOCK_H_
#define VORANTIK_SYSTEM_CLOCK_H_

#include <string>

#include "system/console.h"
#include "system/host.h"

namespace vorantik {

// The time of day in seconds since midnight, with hundredths (the clock's Now()).
double ClockSeconds(const Clock& clock);

// The date of the clock's stamp: "Wed-23-September-1992".
std::string DateText(const Clock& clock);

// The time of the clock's stamp: "14:05:09".
std::string TimeText(const Clock& clock);

// Writes "DATE: " + date + " " + time, without a line end.
void WriteDateLine(Console& console, const Clock& clock);

// Writes "ELAPSED: hh:mm:ss.hh" for the time since start (modulo one day), without a
// line end.
void WriteElapsed(Console& console, const Clock& clock, double start);

// The whole part of x / divisor, cut towards zero; a divisor of 0 counts as 1.
double WholeQuotient(double x, double divisor);

// The whole part of x - WholeQuotient(x, divisor) * divisor.
double WholeRemainder(double x, double divisor);

// " DATE: ...   ELAPSED: ..." and a line end: the last line of every run.
void WriteClosingLine(Console& console, const Clock& clock, double start);

}  // namespace vorantik

#endif  // VORANTIK_SYSTEM_CLOCK_H_
