/*
 * Implements the script's date_ functions over a date-time real built from a day number and a
 * fraction of a day. Arithmetic goes through linearDays and fromLinearDays, a continuous time
 * line. Fields come from splitDateTime, which splits a value into a day number and milliseconds,
 * and civilFromDays gives the year, month and day. Invalid input to the create functions leaves
 * the result as it was before the call. kDateFunctions lists every function for
 * registerDateFunctions.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "script/Arguments.h"
#include "functions/DateTime.h"
#include "functions/Functions.h"
#include "script/RValue.h"

namespace tessaly::functions {

namespace {

using script::Call;
using script::RValue;

// One millisecond as a fraction of a day, the tolerance that compared uses.
constexpr double kOneMillisecond = 1.0 / kMsPerDay;

// Years run from 1 to 9999, and the day is bounded by daysInMonth for that year and month.
bool validDate(std::int64_t year, std::int64_t month, std::int64_t day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, static_cast<int>(month));
}
bool validTime(std::int64_t hour, std::int64_t minute, std::int64_t second) {
  // 24:00:00 is allowed as the only time past 23:59:59; any other hour 24 fails.
  return (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59) ||
         (hour == 24 && minute == 0 && second == 0);
}
double timeValue(std::int64_t hour, std::int64_t minute, std::int64_t second) {
  // Seconds since midnight over 86400: 6:00:00 gives 21600 / 86400 = 0.25.
  return static_cast<double>((hour * 60 + minute) * 60 + second) / 86400;
}
double dayValue(const Call& call, int first) {
  // Reads year, month and day from three arguments starting at first and returns their day number.
  return static_cast<double>(daysFromCivil(int64Arg(call, first), static_cast<int>(int64Arg(call, first + 1)),
                                           static_cast<int>(int64Arg(call, first + 2))));
}

void date_current_datetime(Call&, RValue& result) {
  const DateTimeParts now = localNow();
  // Joins the local day and its milliseconds on the linear time line, then converts the sum to the
  // stored form.
  result.setReal(fromLinearDays(static_cast<double>(now.day) + static_cast<double>(now.ms) / kMsPerDay));
}
void date_current_date(Call&, RValue& result) {
  result.setReal(static_cast<double>(localNow().day));
}
void date_current_time(Call&, RValue& result) {
  result.setReal(static_cast<double>(localNow().ms) / kMsPerDay);
}

void date_create_datetime(Call& call, RValue& result) {
  // Any invalid part returns without setting result, so the call yields whatever result held
  // before.
  if (!validDate(int64Arg(call, 0), int64Arg(call, 1), int64Arg(call, 2)) ||
      !validTime(int64Arg(call, 3), int64Arg(call, 4), int64Arg(call, 5)))
    return;
  // Through the time line, so 24:00 is the next midnight before 1899 as well as after it.
  result.setReal(
      fromLinearDays(dayValue(call, 0) + timeValue(int64Arg(call, 3), int64Arg(call, 4), int64Arg(call, 5))));
}
void date_create_date(Call& call, RValue& result) {
  if (validDate(int64Arg(call, 0), int64Arg(call, 1), int64Arg(call, 2))) result.setReal(dayValue(call, 0));
}
void date_create_time(Call& call, RValue& result) {
  if (validTime(int64Arg(call, 0), int64Arg(call, 1), int64Arg(call, 2)))
    result.setReal(timeValue(int64Arg(call, 0), int64Arg(call, 1), int64Arg(call, 2)));
}
void date_valid_datetime(Call& call, RValue& result) {
  // The truth value is stored as the real 1 or 0.
  result.setReal(validDate(int64Arg(call, 0), int64Arg(call, 1), int64Arg(call, 2)) &&
                 validTime(int64Arg(call, 3), int64Arg(call, 4), int64Arg(call, 5)));
}
void date_valid_date(Call& call, RValue& result) {
  result.setReal(validDate(int64Arg(call, 0), int64Arg(call, 1), int64Arg(call, 2)));
}
void date_valid_time(Call& call, RValue& result) {
  result.setReal(validTime(int64Arg(call, 0), int64Arg(call, 1), int64Arg(call, 2)));
}

// Years and months move the calendar date and keep the time of day; a day beyond the end of
// the new month becomes its last day.
void incMonths(Call& call, RValue& result, std::int64_t monthsPerStep) {
  const double dt = realArg(call, 0);
  const CivilDate date = civilFromDays(calendarDay(dt));
  // Counts months from year 0 so that adding is one sum: 2024-01-31 plus one month gives 2024 * 12
  // + 0 + 1 = 24289.
  const std::int64_t months =
      date.year * 12 + (date.month - 1) + script::toInt32(realArg(call, 1)) * monthsPerStep;
  // Uses floor division so that a negative count still lands in month 1 to 12: months = -1 gives
  // year (-1 - 11) / 12 = -1 and month -1 + 12 + 1 = 12.
  const std::int64_t year = months >= 0 ? months / 12 : (months - 11) / 12;
  const int month = static_cast<int>(months - year * 12) + 1;
  // Clamps to the new month's length: 24289 is February 2024, so day 31 becomes daysInMonth(2024,
  // 2).
  const int day = std::min(date.day, daysInMonth(year, month));
  result.setReal(fromLinearDays(static_cast<double>(daysFromCivil(year, month, day)) + timeOfDay(dt)));
}
void date_inc_year(Call& call, RValue& result) {
  incMonths(call, result, 12);
}
void date_inc_month(Call& call, RValue& result) {
  incMonths(call, result, 1);
}

template <int StepsPerDay, int DaysPerStep>
void incLinear(Call& call, RValue& result) {
  // Converts the real count with toInt64, then scales it: date_inc_hour by 36 adds 36 * 1 / 24 =
  // 1.5 days on the linear time line.
  const double steps = static_cast<double>(script::toInt64(realArg(call, 1)));
  result.setReal(fromLinearDays(linearDays(realArg(call, 0)) + steps * DaysPerStep / StepsPerDay));
}

template <class Get>
void getPart(Call& call, RValue& result, Get get) {
  // Splits once and hands get both the day-and-milliseconds parts and the civil date; get's
  // integer result becomes a real.
  const DateTimeParts parts = splitDateTime(realArg(call, 0));
  result.setReal(static_cast<double>(get(parts, civilFromDays(parts.day))));
}
std::int64_t dayOfYear(const DateTimeParts& p, const CivilDate& c) {
  // January 1 is day 1: the day number minus that of January 1 of the same year, plus one.
  return p.day - daysFromCivil(c.year, 1, 1) + 1;
}
std::int64_t hourOfYear(const DateTimeParts& p, const CivilDate& c) {
  // Counts whole hours since the year began: February 1 at 05:30 gives (32 - 1) * 24 + 5 = 749.
  return (dayOfYear(p, c) - 1) * 24 + p.ms / 3600000;
}
std::int64_t minuteOfYear(const DateTimeParts& p, const CivilDate& c) {
  // Adds the minute within the hour to the hour count: 749 hours and 30 minutes give 749 * 60 + 30
  // = 44970.
  return hourOfYear(p, c) * 60 + p.ms / 60000 % 60;
}

void date_get_year(Call& call, RValue& result) {
  getPart(call, result, [](const DateTimeParts&, const CivilDate& c) { return c.year; });
}
void date_get_month(Call& call, RValue& result) {
  getPart(call, result, [](const DateTimeParts&, const CivilDate& c) { return c.month; });
}
void date_get_week(Call& call, RValue& result) {
  getPart(call, result, [](const DateTimeParts& p, const CivilDate&) { return isoWeek(p.day); });
}
void date_get_day(Call& call, RValue& result) {
  getPart(call, result, [](const DateTimeParts&, const CivilDate& c) { return c.day; });
}
void date_get_hour(Call& call, RValue& result) {
  // Divides the milliseconds of the day down, at 3600000 per hour, so 19800000 ms is hour 5.
  getPart(call, result, [](const DateTimeParts& p, const CivilDate&) { return p.ms / 3600000; });
}
void date_get_minute(Call& call, RValue& result) {
  getPart(call, result, [](const DateTimeParts& p, const CivilDate&) { return p.ms / 60000 % 60; });
}
void date_get_second(Call& call, RValue& result) {
  getPart(call, result, [](const DateTimeParts& p, const CivilDate&) { return p.ms / 1000 % 60; });
}
void date_get_weekday(Call& call, RValue& result) {
  getPart(call, result, [](const DateTimeParts& p, const CivilDate&) { return weekday(p.day); });
}
void date_get_day_of_year(Call& call, RValue& result) {
  getPart(call, result, dayOfYear);
}
void date_get_hour_of_year(Call& call, RValue& result) {
  getPart(call, result, hourOfYear);
}
void date_get_minute_of_year(Call& call, RValue& result) {
  getPart(call, result, minuteOfYear);
}
void date_get_second_of_year(Call& call, RValue& result) {
  getPart(call, result, [](const DateTimeParts& p, const CivilDate& c) {
    // Takes the same chain one level further: minutes of the year times 60, plus the second within
    // the minute.
    return minuteOfYear(p, c) * 60 + p.ms / 1000 % 60;
  });
}

// The distance in days on the time line, scaled to the unit; fractions are kept.
void span(Call& call, RValue& result, double daysPerUnit) {
  // Takes the absolute value, so argument order doesn't matter, and measures on the linear time
  // line rather than on the raw values.
  result.setReal(std::fabs(linearDays(realArg(call, 0)) - linearDays(realArg(call, 1))) / daysPerUnit);
}
void date_year_span(Call& call, RValue& result) {
  // Uses the average year length, so 731 days span 731 / 365.25, about 2.0014 years.
  span(call, result, 365.25);
}
void date_month_span(Call& call, RValue& result) {
  // 30.4375 is 365.25 / 12, an average month.
  span(call, result, 30.4375);
}
void date_week_span(Call& call, RValue& result) {
  span(call, result, 7);
}
void date_day_span(Call& call, RValue& result) {
  span(call, result, 1);
}
void date_hour_span(Call& call, RValue& result) {
  span(call, result, 1.0 / 24);
}
void date_minute_span(Call& call, RValue& result) {
  span(call, result, 1.0 / 1440);
}
void date_second_span(Call& call, RValue& result) {
  span(call, result, 1.0 / 86400);
}

double compared(double a, double b) {
  // Differences under one millisecond count as equal and give 0; otherwise the result is -1 when a
  // is earlier and 1 when it is later.
  return std::fabs(a - b) < kOneMillisecond ? 0 : a < b ? -1 : 1;
}
void date_compare_datetime(Call& call, RValue& result) {
  result.setReal(compared(linearDays(realArg(call, 0)), linearDays(realArg(call, 1))));
}
void date_compare_date(Call& call, RValue& result) {
  // Compares whole calendar days only and ignores the time of day.
  result.setReal(compared(static_cast<double>(calendarDay(realArg(call, 0))),
                          static_cast<double>(calendarDay(realArg(call, 1)))));
}
void date_compare_time(Call& call, RValue& result) {
  // Compares time of day only, so different dates with the same clock time give 0.
  result.setReal(compared(timeOfDay(realArg(call, 0)), timeOfDay(realArg(call, 1))));
}

void date_date_of(Call& call, RValue& result) {
  result.setReal(static_cast<double>(calendarDay(realArg(call, 0))));
}
void date_time_of(Call& call, RValue& result) {
  result.setReal(timeOfDay(realArg(call, 0)));
}

// Our system formats are ISO 8601: year-month-day and a 24-hour clock.
int formatDate(char* out, std::size_t size, const DateTimeParts& p) {
  const CivilDate c = civilFromDays(p.day);
  // Returns snprintf's count of characters, which callers use as the text length.
  return std::snprintf(out, size, "%04lld-%02d-%02d", static_cast<long long>(c.year), c.month, c.day);
}
int formatTime(char* out, std::size_t size, const DateTimeParts& p) {
  return std::snprintf(out, size, "%02d:%02d:%02d", static_cast<int>(p.ms / 3600000),
                       static_cast<int>(p.ms / 60000 % 60), static_cast<int>(p.ms / 1000 % 60));
}
void setText(RValue& result, const char* text, int length) {
  // A negative length from a failed snprintf becomes an empty string.
  result.setString(script::RString(std::string_view(text, static_cast<std::size_t>(std::max(length, 0)))));
}

void date_datetime_string(Call& call, RValue& result) {
  const DateTimeParts p = splitDateTime(realArg(call, 0));
  char text[64];
  // length marks where the time goes: after "2024-03-05" it is 10, so the space takes index 10 and
  // the time starts at 11.
  int length = formatDate(text, sizeof text, p);
  // The system left the time out at exactly midnight.
  if (p.ms != 0) {
    text[length++] = ' ';
    length += formatTime(text + length, sizeof text - static_cast<std::size_t>(length), p);
  }
  setText(result, text, length);
}
void date_date_string(Call& call, RValue& result) {
  char text[32];
  setText(result, text, formatDate(text, sizeof text, splitDateTime(realArg(call, 0))));
}
void date_time_string(Call& call, RValue& result) {
  char text[32];
  setText(result, text, formatTime(text, sizeof text, splitDateTime(realArg(call, 0))));
}

void date_days_in_month(Call& call, RValue& result) {
  getPart(call, result,
          [](const DateTimeParts&, const CivilDate& c) { return daysInMonth(c.year, c.month); });
}
void date_days_in_year(Call& call, RValue& result) {
  getPart(call, result,
          [](const DateTimeParts&, const CivilDate& c) { return isLeapYear(c.year) ? 366 : 365; });
}
void date_leap_year(Call& call, RValue& result) {
  getPart(call, result, [](const DateTimeParts&, const CivilDate& c) { return isLeapYear(c.year) ? 1 : 0; });
}
void date_is_today(Call& call, RValue& result) {
  // Compares calendar day numbers, so any time on the current local day counts.
  result.setReal(splitDateTime(realArg(call, 0)).day == localNow().day);
}

// Each entry pairs a script name with its handler and the number of arguments that handler reads.
// The incLinear instantiations give the week, day, hour, minute and second steps as steps per day
// and days per step, so <1, 7> adds 7 days per step and <86400, 1> adds one 86400th of a day.
constexpr script::FunctionSpec kDateFunctions[] = {
    {"date_current_datetime", date_current_datetime, 0},
    {"date_current_date", date_current_date, 0},
    {"date_current_time", date_current_time, 0},
    {"date_create_datetime", date_create_datetime, 6},
    {"date_create_date", date_create_date, 3},
    {"date_create_time", date_create_time, 3},
    {"date_valid_datetime", date_valid_datetime, 6},
    {"date_valid_date", date_valid_date, 3},
    {"date_valid_time", date_valid_time, 3},
    {"date_inc_year", date_inc_year, 2},
    {"date_inc_month", date_inc_month, 2},
    {"date_inc_week", incLinear<1, 7>, 2},
    {"date_inc_day", incLinear<1, 1>, 2},
    {"date_inc_hour", incLinear<24, 1>, 2},
    {"date_inc_minute", incLinear<1440, 1>, 2},
    {"date_inc_second", incLinear<86400, 1>, 2},
    {"date_get_year", date_get_year, 1},
    {"date_get_month", date_get_month, 1},
    {"date_get_week", date_get_week, 1},
    {"date_get_day", date_get_day, 1},
    {"date_get_hour", date_get_hour, 1},
    {"date_get_minute", date_get_minute, 1},
    {"date_get_second", date_get_second, 1},
    {"date_get_weekday", date_get_weekday, 1},
    {"date_get_day_of_year", date_get_day_of_year, 1},
    {"date_get_hour_of_year", date_get_hour_of_year, 1},
    {"date_get_minute_of_year", date_get_minute_of_year, 1},
    {"date_get_second_of_year", date_get_second_of_year, 1},
    {"date_year_span", date_year_span, 2},
    {"date_month_span", date_month_span, 2},
    {"date_week_span", date_week_span, 2},
    {"date_day_span", date_day_span, 2},
    {"date_hour_span", date_hour_span, 2},
    {"date_minute_span", date_minute_span, 2},
    {"date_second_span", date_second_span, 2},
    {"date_compare_datetime", date_compare_datetime, 2},
    {"date_compare_date", date_compare_date, 2},
    {"date_compare_time", date_compare_time, 2},
    {"date_date_of", date_date_of, 1},
    {"date_time_of", date_time_of, 1},
    {"date_datetime_string", date_datetime_string, 1},
    {"date_date_string", date_date_string, 1},
    {"date_time_string", date_time_string, 1},
    {"date_days_in_month", date_days_in_month, 1},
    {"date_days_in_year", date_days_in_year, 1},
    {"date_leap_year", date_leap_year, 1},
    {"date_is_today", date_is_today, 1},
};

}  // namespace

void registerDateFunctions(script::FunctionRegistry& registry) {
  // Registers the whole table as one family.
  registry.registerFamily(kDateFunctions);
}

}  // namespace tessaly::functions
