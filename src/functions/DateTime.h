#pragma once
#include <cstdint>

namespace tessaly::functions {

// Date-time values are reals counting days from midnight at the start of 30 December 1899; the
// fraction is the time of day. Before that day the whole part is negative while the fraction
// still counts forward from midnight: -1.25 is 29 December 1899, 6:00. So the values are not a
// time line, and anything that moves or measures time goes through linearDays first.
// A value that is not finite or lies absurdly far from 1899 reads as 0 everywhere here.

inline constexpr std::int64_t kMsPerDay = 86400000;

struct CivilDate {
  std::int64_t year;
  int month;  // 1..12
  int day;    // 1..31
};

// A value taken apart: its calendar day and its time of day rounded to the millisecond (a time
// that rounds up to midnight belongs to the next day).
struct DateTimeParts {
  std::int64_t day;  // days since 30 December 1899
  std::int64_t ms;   // 0 .. kMsPerDay - 1
};

bool isLeapYear(std::int64_t year);
int daysInMonth(std::int64_t year, int month);
std::int64_t daysFromCivil(std::int64_t year, int month, int day);
CivilDate civilFromDays(std::int64_t day);
// 1 for Sunday ... 7 for Saturday.
int weekday(std::int64_t day);
// The ISO 8601 week number, 1..53.
int isoWeek(std::int64_t day);

DateTimeParts splitDateTime(double value);
// The whole day and the time of day, unrounded.
std::int64_t calendarDay(double value);
double timeOfDay(double value);

// Days on a continuous time line (the day plus the time of day), and back.
double linearDays(double value);
double fromLinearDays(double linear);

// Now, in local time.
DateTimeParts localNow();

}  // namespace tessaly::functions
