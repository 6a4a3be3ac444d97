#pragma once
// Calendar dates and Julian Days.
//
// Every instant is a JD: a Julian Day as a double (days, UT; noon-based, so that a civil date at
// 00:00 ends in .5). Dates are in the proleptic Gregorian calendar (the Gregorian leap rule for
// every year) with astronomical year numbering: year 0 precedes year 1, and negative years
// precede year 0.

#include <cstdint>

using JD = double;

// A calendar date with time of day (UT unless the caller shifted it). Month, day, hour and minute
// are signed: scripts may store out-of-range or negative values, which the conversion to a JD
// normalises. A DateTime made by dateTimeFromJulianDay has month 1..12, day 1..31, hour 0..23,
// minute 0..59 and second in [0, 60) up to rounding.
struct DateTime {
    std::int32_t year = 2000;
    std::int32_t month = 1;
    std::int32_t day = 1;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    double second = 0.0;

    bool operator==(const DateTime&) const = default;
};

// Gregorian leap rule, for negative years too (0, -4 and -400 are leap years, -100 is not).
constexpr bool isLeapYear(std::int64_t year)
{
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

// JD of a date. Months outside 1..12 carry into the year (month 0 is December of the year
// before, month 13 January of the year after); day, hour, minute and second are not range-checked
// and add linearly (day 0 is the last day of the month before, hour 24 the next day at 00:00).
// 2000-01-01 12:00:00 gives 2451545; 0001-01-01 00:00:00 gives 1721425.5.
JD julianDayFromDate(int year, int month, int day, int hour, int minute, double second);
JD julianDayFromDateTime(const DateTime& date);

// The date of a JD; the inverse of julianDayFromDate. NaN gives the date of JD 0; a JD beyond
// +-2e11 days (infinities included) is clamped to that bound, so the year fits in 32 bits.
DateTime dateTimeFromJulianDay(JD jd);

// The date of a JD with the time rounded to the nearest millisecond (carrying into the minute, hour
// and day), so that a time set in whole seconds reads back as those seconds; dateTimeFromJulianDay
// leaves a rounding error that can put 12:00:30 at 12:00:29.99997. JDs whose milliseconds a double
// cannot count exactly (beyond about 1e8 days) give dateTimeFromJulianDay.
DateTime dateTimeToMillisecond(JD jd);

// The present moment from the system clock, UTC, with milliseconds.
JD currentJulianDay();
DateTime currentDateTime();
// The present moment shifted by a time-zone offset in hours.
DateTime zonedDateTime(double hours);
