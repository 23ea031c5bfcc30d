/*
 * Converts between day counts from 30 December 1899 and Gregorian dates, weekdays and ISO weeks,
 * and takes stored date-time reals apart into day and time of day. daysFromCivil and civilFromDays
 * invert each other on the integer day count, and isoWeek is built on both of them and on weekday.
 * splitDateTime, calendarDay, timeOfDay and linearDays pass the value through sane first, so
 * non-finite or far-off input reads as day 0 at midnight. localNow reads the system clock and the
 * local time zone into the same day-and-millisecond form.
 */
#include "functions/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace tessaly::functions {

namespace {

// Days from 1 January 1970 back to 30 December 1899.
constexpr std::int64_t kEpochOffset = 25569;
// About 270 million years: far beyond any valid date, small enough for exact day arithmetic.
constexpr double kFarthestDay = 1e11;

// Rounds toward negative infinity, where C++ division truncates toward zero: floorDiv(-1, 400) is
// 0 - 1 = -1, so year -1 falls in era -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}
std::int64_t floorMod(std::int64_t a, std::int64_t b) {
  return a - floorDiv(a, b) * b;
}

// NaN fails the comparison too, so NaN and both infinities become 0.
double sane(double value) {
  return std::fabs(value) < kFarthestDay ? value : 0.0;
}

}  // namespace

bool isLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The proleptic Gregorian calendar counted in 400-year eras of 146097 days.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  // Years are counted from March so the leap day ends the year. Tracing 30 December 1899 gives era
  // 4, yearOfEra 299, dayOfYear 304 and dayOfEra 109511, and then 584388 + 109511 - 719468 + 25569
  // = 0.
  year -= month <= 2;
  const std::int64_t era = floorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468 + kEpochOffset;
}

CivilDate civilFromDays(std::int64_t day) {
  // Undoes daysFromCivil step by step; floorDiv keeps a negative day's dayOfEra within 0..146096.
  const std::int64_t z = day - kEpochOffset + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted at the end of the previous March-based year, so they add one
  // back to the year.
  return {yearOfEra + era * 400 + (month <= 2), month, static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1)};
}

// 30 December 1899 was a Saturday.
int weekday(std::int64_t day) {
  // weekday(0) is floorMod(6, 7) + 1 = 7, a Saturday, and weekday(-1) is 6; floorMod keeps
  // negative days in 0..6.
  return static_cast<int>(floorMod(day + 6, 7)) + 1;
}

int isoWeek(std::int64_t day) {
  // A week belongs to the year that holds its Thursday.
  const int mondayBased = (weekday(day) + 5) % 7 + 1;
  // mondayBased runs from 1 for Monday to 7 for Sunday, so this steps back to Monday and then on
  // to that week's Thursday.
  const std::int64_t thursday = day - mondayBased + 4;
  const std::int64_t firstOfYear = daysFromCivil(civilFromDays(thursday).year, 1, 1);
  // For day 0 the Thursday is day -2 and 1 January 1899 is day -363, so 361 / 7 + 1 gives week 52.
  return static_cast<int>((thursday - firstOfYear) / 7 + 1);
}

DateTimeParts splitDateTime(double value) {
  DateTimeParts parts{calendarDay(value), std::llround(timeOfDay(value) * kMsPerDay)};
  // For example, -1.9999999999 has day -1 and a time that rounds to 86400000 ms, so it becomes day
  // 0 at 0 ms.
  if (parts.ms >= kMsPerDay) {
    parts.ms -= kMsPerDay;
    ++parts.day;
  }
  return parts;
}

std::int64_t calendarDay(double value) {
  // trunc, not floor, so -1.25 gives day -1, which is the stored form's calendar day.
  return static_cast<std::int64_t>(std::trunc(sane(value)));
}
double timeOfDay(double value) {
  value = sane(value);
  // fabs makes a negative value's fraction count forward: -1.25 gives 0.25.
  return std::fabs(value - std::trunc(value));
}

double linearDays(double value) {
  // -1.25 becomes -1 + 0.25 = -0.75, so the values now run in order on one line.
  return static_cast<double>(calendarDay(value)) + timeOfDay(value);
}

double fromLinearDays(double linear) {
  const double day = std::floor(linear);
  const double time = linear - day;
  // -0.75 has floor -1 and fraction 0.25; a negative day takes the fraction with its own sign,
  // which gives back -1.25.
  return day >= 0 ? day + time : day - time;
}

DateTimeParts localNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // localtime_r writes into the caller's tm rather than into a shared static one.
  localtime_r(&seconds, &local);
  // A clock set before 1970 gives a negative count, and the adjustment below moves its remainder
  // back into 0..999.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return {daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
          ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + (ms < 0 ? ms + 1000 : ms)};
}

}  // namespace tessaly::functions
