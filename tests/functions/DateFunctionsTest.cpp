/*
 * Checks the script date functions through the fixture, which calls each registered function by
 * name and reads back a real or a string. The helper datetime builds a value from components, and
 * parts reads all six components back. Most checks build a value, pass it to one function, and
 * compare the result with components or with another built value. Values count whole days from 30
 * December 1899. Before that day the fraction still names the time of day but carries the whole
 * part's minus sign, and several tests probe that edge.
 */
#include <array>
#include <cmath>
#include <string>

#include "FunctionFixture.h"

namespace tessaly::functions {
namespace {

using script::RValue;

class DateFunctionsTest : public FunctionFixture {
 protected:
  // Hour, minute and second default to zero, so datetime(1899, 12, 30) gives the midnight that is
  // value 0.
  double datetime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return real("date_create_datetime", {y, mo, d, h, mi, s});
  }
  // year, month, day, hour, minute, second of a value
  std::array<double, 6> parts(double dt) {
    return {real("date_get_year", {dt}), real("date_get_month", {dt}),  real("date_get_day", {dt}),
            real("date_get_hour", {dt}), real("date_get_minute", {dt}), real("date_get_second", {dt})};
  }
};

TEST_F(DateFunctionsTest, ValuesCountDaysFrom1899WithTheFractionForwardFromMidnight) {
  EXPECT_EQ(datetime(1899, 12, 30), 0);
  // 31 December is one day after the zero day and 06:00 is a quarter day, so the value is 1 +
  // 0.25.
  EXPECT_EQ(datetime(1899, 12, 31, 6), 1.25);
  // 29 December is day -1, and its 06:00 adds the quarter away from zero, giving -1.25 rather than
  // -0.75.
  EXPECT_EQ(datetime(1899, 12, 29, 6), -1.25);
  // 18:00 is three quarters of a day, so -1.75 is later in time than -1.25 though smaller as a
  // number.
  EXPECT_EQ(datetime(1899, 12, 29, 18), -1.75);
  EXPECT_EQ(datetime(1899, 12, 29, 24), 0);  // 24:00 is the next midnight
  EXPECT_EQ(datetime(1899, 12, 28, 24), -1);
  // 1 January 2000 lies 36526 days after the zero day.
  EXPECT_EQ(real("date_create_date", {2000, 1, 1}), 36526);
  EXPECT_EQ(real("date_create_date", {1, 1, 1}), -693593);
  // A time alone is a fraction of one day: 12 hours is 0.5, and 24:00 reaches a whole day.
  EXPECT_EQ(real("date_create_time", {12, 0, 0}), 0.5);
  EXPECT_EQ(real("date_create_time", {24, 0, 0}), 1);
}

TEST_F(DateFunctionsTest, InvalidComponentsGiveZeroSilently) {
  struct Case {
    int y, mo, d, h, mi, s;
    bool valid;
  };
  // Years run from 1 to 9999. 29 February needs a leap year, which 1900 is not and 2000 is.
  // 24:00:00 is allowed while 24:00:01 is not.
  const Case cases[] = {
      {2000, 2, 29, 0, 0, 0, true},   {1900, 2, 29, 0, 0, 0, false},    {2001, 2, 29, 0, 0, 0, false},
      {0, 1, 1, 0, 0, 0, false},      {9999, 12, 31, 23, 59, 59, true}, {10000, 1, 1, 0, 0, 0, false},
      {2000, 13, 1, 0, 0, 0, false},  {2000, 4, 31, 0, 0, 0, false},    {2000, 1, 1, 24, 0, 1, false},
      {2000, 1, 1, 23, 60, 0, false}, {2000, 1, 1, -1, 0, 0, false},    {2000, 1, 1, 0, 0, 60, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(real("date_valid_datetime", {c.y, c.mo, c.d, c.h, c.mi, c.s}), c.valid ? 1 : 0)
        << c.y << "-" << c.mo;
    if (!c.valid) {
      // A component set that fails validation builds value 0, the zero day's midnight.
      EXPECT_EQ(datetime(c.y, c.mo, c.d, c.h, c.mi, c.s), 0);
    }
  }
  EXPECT_EQ(real("date_valid_date", {2000, 2, 30}), 0);
  EXPECT_EQ(real("date_create_date", {2000, 2, 30}), 0);
  EXPECT_EQ(real("date_valid_time", {24, 0, 0}), 1);
  EXPECT_EQ(real("date_create_time", {12, 61, 0}), 0);
  // None of the rejected inputs reached the error window.
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(DateFunctionsTest, ComponentsRoundTrip) {
  const std::array<double, 6> cases[] = {
      {1899, 12, 29, 18, 30, 15}, {1899, 12, 30, 12, 0, 0}, {1600, 2, 29, 1, 2, 3},
      {9999, 12, 31, 23, 59, 59}, {2024, 3, 1, 0, 0, 0},    {1, 1, 1, 0, 0, 1},
  };
  for (const auto& c : cases) {
    const double dt = datetime(int(c[0]), int(c[1]), int(c[2]), int(c[3]), int(c[4]), int(c[5]));
    // Components come back exactly, compared as doubles with no tolerance, on both sides of zero
    // and at both ends of the year range.
    EXPECT_EQ(parts(dt), c) << dt;
  }
}

TEST_F(DateFunctionsTest, TheDayBefore1899HasTheSameTimeOnBothSidesOfZero) {
  // -0.5 and 0.5 both name noon of 30 December 1899: the whole part is the day, the fraction
  // the time.
  EXPECT_EQ(parts(-0.5), (std::array<double, 6>{1899, 12, 30, 12, 0, 0}));
  EXPECT_EQ(parts(0.5), (std::array<double, 6>{1899, 12, 30, 12, 0, 0}));
  EXPECT_EQ(parts(-1.25), (std::array<double, 6>{1899, 12, 29, 6, 0, 0}));
  // The date part of -1.25 keeps the whole day -1, while the time part is the positive fraction
  // 0.25.
  EXPECT_EQ(real("date_date_of", {-1.25}), -1);
  EXPECT_EQ(real("date_time_of", {-1.25}), 0.25);
  // A time that rounds up to midnight belongs to the next day.
  EXPECT_EQ(parts(2 - 1e-10), (std::array<double, 6>{1900, 1, 1, 0, 0, 0}));
}

TEST_F(DateFunctionsTest, WeekdaysAndWeeks) {
  struct Case {
    int y, mo, d;
    double weekday, isoWeek, dayOfYear;
  };
  // Weekdays run from 1 for Sunday to 7 for Saturday. The week number follows the ISO rule, so
  // days near New Year can belong to the neighbouring year's week.
  const Case cases[] = {
      {1899, 12, 30, 7, 52, 364},                             // a Saturday
      {2024, 1, 1, 2, 1, 1},                                  // a Monday
      {2021, 1, 3, 1, 53, 3},                                 // Sunday, still in 2020's last week
      {2021, 1, 4, 2, 1, 4},      {2024, 12, 30, 2, 1, 365},  // Monday of 2025's first week
      {2024, 12, 31, 3, 1, 366},  {2020, 12, 31, 5, 53, 366}, {1, 1, 1, 2, 1, 1},
  };
  for (const Case& c : cases) {
    const double dt = real("date_create_date", {c.y, c.mo, c.d});
    EXPECT_EQ(real("date_get_weekday", {dt}), c.weekday) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(real("date_get_week", {dt}), c.isoWeek) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(real("date_get_day_of_year", {dt}), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
  }
  const double dt = datetime(2024, 1, 2, 3, 4, 5);
  // The 24 hours of 1 January plus 3 hours of 2 January give hour 27; the minute and second counts
  // build on it.
  EXPECT_EQ(real("date_get_hour_of_year", {dt}), 27);
  EXPECT_EQ(real("date_get_minute_of_year", {dt}), 27 * 60 + 4);
  EXPECT_EQ(real("date_get_second_of_year", {dt}), (27 * 60 + 4) * 60 + 5);
}

TEST_F(DateFunctionsTest, Increments) {
  // Adding a month to 31 January lands on the last day of February, the 29th in 2024, and keeps
  // the time.
  EXPECT_DOUBLE_EQ(real("date_inc_month", {datetime(2024, 1, 31, 10), 1}), datetime(2024, 2, 29, 10));
  // A year after 29 February has no such day, so the result is 28 February.
  EXPECT_DOUBLE_EQ(real("date_inc_year", {datetime(2024, 2, 29), 1}), datetime(2025, 2, 28));
  EXPECT_DOUBLE_EQ(real("date_inc_month", {datetime(2024, 3, 15, 10), -3}), datetime(2023, 12, 15, 10));
  // A count of 2.5 moves the date by two months.
  EXPECT_DOUBLE_EQ(real("date_inc_month", {datetime(2024, 3, 15), 2.5}), datetime(2024, 5, 15));
  EXPECT_DOUBLE_EQ(real("date_inc_year", {datetime(1900, 1, 1, 6), -1}), datetime(1899, 1, 1, 6));
  EXPECT_DOUBLE_EQ(real("date_inc_week", {datetime(2024, 12, 28), 1}), datetime(2025, 1, 4));
  // Across the 1899 edge time moves forward, though the values do not.
  EXPECT_EQ(real("date_inc_day", {-1.25, 2}), 1.25);
  // Noon of 30 December minus 18 hours is 18:00 on 29 December, which is -1.75 and not 0.5 - 0.75.
  EXPECT_EQ(real("date_inc_hour", {0.5, -18}), -1.75);
  EXPECT_EQ(parts(real("date_inc_minute", {datetime(2024, 1, 1, 23, 59), 2})),
            (std::array<double, 6>{2024, 1, 2, 0, 1, 0}));
  // One second past 23:59:59 on 29 December crosses into the zero day at midnight.
  EXPECT_EQ(parts(real("date_inc_second", {datetime(1899, 12, 29, 23, 59, 59), 1})),
            (std::array<double, 6>{1899, 12, 30, 0, 0, 0}));
}

TEST_F(DateFunctionsTest, SpansAndComparisons) {
  // From 06:00 on 29 December to 06:00 on 31 December is two days, not the numeric gap 2.5. The
  // span is the same in either order.
  EXPECT_EQ(real("date_day_span", {-1.25, 1.25}), 2);
  EXPECT_EQ(real("date_day_span", {1.25, -1.25}), 2);
  EXPECT_EQ(real("date_hour_span", {0, 0.5}), 12);
  // Years are measured in units of 365.25 days, so leap year 2000 spans 366 / 365.25. Months
  // likewise use 30.4375 days.
  EXPECT_DOUBLE_EQ(real("date_year_span", {datetime(2000, 1, 1), datetime(2001, 1, 1)}), 366 / 365.25);
  EXPECT_DOUBLE_EQ(real("date_month_span", {0, 30.4375 * 3}), 3);
  EXPECT_DOUBLE_EQ(real("date_week_span", {0, 10.5}), 1.5);
  EXPECT_DOUBLE_EQ(real("date_minute_span", {0, 0.25}), 360);
  EXPECT_DOUBLE_EQ(real("date_second_span", {0, 0.25}), 21600);

  // 29 December 1899, 18:00 (-1.75) comes after 06:00 (-1.25).
  EXPECT_EQ(real("date_compare_datetime", {-1.75, -1.25}), 1);
  // Values half a millisecond apart compare equal while two milliseconds do not, so comparison
  // works to whole milliseconds.
  EXPECT_EQ(real("date_compare_datetime", {1, 1 + 0.5 / 86400000}), 0);
  EXPECT_EQ(real("date_compare_datetime", {1, 1 + 2.0 / 86400000}), -1);
  EXPECT_EQ(real("date_compare_date", {1.1, 1.9}), 0);
  // -1.9 falls on 29 December and -0.1 on 30 December, so the first date is earlier.
  EXPECT_EQ(real("date_compare_date", {-1.9, -0.1}), -1);
  EXPECT_EQ(real("date_compare_time", {1.25, 2.5}), -1);
  // -3.75 and 2.75 are both 18:00 on different days, so their times compare equal.
  EXPECT_EQ(real("date_compare_time", {-3.75, 2.75}), 0);
}

TEST_F(DateFunctionsTest, YearFacts) {
  struct Case {
    int y, mo;
    double daysInMonth, daysInYear, leap;
  };
  // 1900 is a century year that is not leap, while 2000 is. April has 30 days.
  const Case cases[] = {
      {2024, 2, 29, 366, 1}, {2023, 2, 28, 365, 0}, {1900, 2, 28, 365, 0},
      {2000, 2, 29, 366, 1}, {2023, 4, 30, 365, 0},
  };
  for (const Case& c : cases) {
    const double dt = datetime(c.y, c.mo, 10, 12);
    EXPECT_EQ(real("date_days_in_month", {dt}), c.daysInMonth) << c.y << "-" << c.mo;
    EXPECT_EQ(real("date_days_in_year", {dt}), c.daysInYear) << c.y;
    EXPECT_EQ(real("date_leap_year", {dt}), c.leap) << c.y;
  }
}

TEST_F(DateFunctionsTest, Texts) {
  EXPECT_EQ(text("date_datetime_string", {datetime(2024, 3, 5, 7, 8, 9)}), "2024-03-05 07:08:09");
  // A value at midnight prints without its time.
  EXPECT_EQ(text("date_datetime_string", {datetime(2024, 3, 5)}), "2024-03-05");
  // Year 5 is zero-padded to four digits.
  EXPECT_EQ(text("date_date_string", {datetime(5, 3, 5, 7, 8, 9)}), "0005-03-05");
  EXPECT_EQ(text("date_time_string", {datetime(2024, 3, 5, 17, 8, 9)}), "17:08:09");
  // -1.25 prints as 06:00 on 29 December: its whole part gives the day and its fraction the time.
  EXPECT_EQ(text("date_datetime_string", {-1.25}), "1899-12-29 06:00:00");
}

TEST_F(DateFunctionsTest, Now) {
  const double now = real("date_current_datetime");
  EXPECT_GT(now, datetime(2020, 1, 1));
  // The current moment counts as today, and the same moment a day later does not.
  EXPECT_EQ(real("date_is_today", {now}), 1);
  EXPECT_EQ(real("date_is_today", {real("date_inc_day", {now, 1})}), 0);
  const double time = real("date_current_time");
  EXPECT_TRUE(time >= 0 && time < 1);
  // The current date has no fraction, so it stands for midnight.
  EXPECT_EQ(real("date_current_date"), std::floor(real("date_current_date")));
}

TEST_F(DateFunctionsTest, UnusableValuesReadAsZero) {
  // NaN and values too large for a date behave as 0, the zero day's midnight.
  EXPECT_EQ(parts(std::nan("")), (std::array<double, 6>{1899, 12, 30, 0, 0, 0}));
  EXPECT_EQ(parts(1e300), (std::array<double, 6>{1899, 12, 30, 0, 0, 0}));
  // Hugely negative values also read as zero, so the date text is the zero day.
  EXPECT_EQ(text("date_date_string", {-1e300}), "1899-12-30");
}

}  // namespace
}  // namespace tessaly::functions
