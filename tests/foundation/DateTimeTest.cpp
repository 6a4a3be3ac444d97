// Calendar dates and Julian Days.

#include <foundation/DateTime.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

std::string describe(const DateTime& d)
{
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " "
        + std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" + std::to_string(d.second);
}

} // namespace

// Published Julian Days of Gregorian calendar dates.
TEST(DateTime, PublishedJulianDays)
{
    struct Row {
        int year, month, day, hour, minute;
        double second;
        double jd;
        const char* source;
    } rows[] = {
        { 2000, 1, 1, 12, 0, 0, 2451545.0, "J2000.0 epoch (IAU)" },
        { 1957, 10, 4, 19, 26, 24, 2436116.31, "Meeus, Astronomical Algorithms, ex. 7.a (Oct 4.81)" },
        { 1987, 1, 27, 0, 0, 0, 2446822.5, "Meeus table 7.a" },
        { 1987, 6, 19, 12, 0, 0, 2446966.0, "Meeus table 7.a" },
        { 1988, 1, 27, 0, 0, 0, 2447187.5, "Meeus table 7.a" },
        { 1988, 6, 19, 12, 0, 0, 2447332.0, "Meeus table 7.a" },
        { 1900, 1, 1, 0, 0, 0, 2415020.5, "Meeus table 7.a" },
        { 1600, 1, 1, 0, 0, 0, 2305447.5, "Meeus table 7.a" },
        { 1600, 12, 31, 0, 0, 0, 2305812.5, "Meeus table 7.a" },
        { 1858, 11, 17, 0, 0, 0, 2400000.5, "MJD 0" },
        { 1970, 1, 1, 0, 0, 0, 2440587.5, "Unix epoch" },
        // The first day of the Gregorian calendar; the day before it in the proleptic calendar is
        // October 14 (in the Julian calendar it was October 4, JD 2299159.5).
        { 1582, 10, 15, 0, 0, 0, 2299160.5, "Meeus ch. 7 (Gregorian reform)" },
        { 1582, 10, 14, 0, 0, 0, 2299159.5, "proleptic Gregorian, day before the reform" },
        { 1582, 10, 4, 0, 0, 0, 2299149.5, "proleptic Gregorian, ten days earlier" },
        { 1, 1, 1, 0, 0, 0, 1721425.5, "0001-01-01" },
        // Year 0 is a leap year of 366 days.
        { 0, 1, 1, 0, 0, 0, 1721059.5, "proleptic Gregorian year 0" },
        { 0, 2, 29, 0, 0, 0, 1721118.5, "29 February of year 0" },
        // JD 0 is noon of 24 November 4714 BC in the proleptic Gregorian calendar (year -4713).
        { -4713, 11, 24, 12, 0, 0, 0.0, "JD epoch" },
    };
    for (const Row& r : rows) {
        const JD jd = julianDayFromDate(r.year, r.month, r.day, r.hour, r.minute, r.second);
        EXPECT_NEAR(jd, r.jd, 1e-8) << r.source;
        const DateTime back = dateTimeFromJulianDay(r.jd);
        EXPECT_EQ(back.year, r.year) << r.source << " gave " << describe(back);
        EXPECT_EQ(back.month, r.month) << r.source << " gave " << describe(back);
        EXPECT_EQ(back.day, r.day) << r.source << " gave " << describe(back);
        EXPECT_EQ(back.hour, r.hour) << r.source << " gave " << describe(back);
        EXPECT_EQ(back.minute, r.minute) << r.source << " gave " << describe(back);
        EXPECT_NEAR(back.second, r.second, 1e-3) << r.source;
    }
}

// Every day of every year from -5000 to 3000 survives the round trip, and consecutive days are
// one JD apart (the proleptic calendar has no gap in 1582).
TEST(DateTime, RoundTripEveryDay)
{
    static constexpr int kLength[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    JD expected = julianDayFromDate(-5000, 1, 1, 0, 0, 0);
    int failures = 0;
    for (int year = -5000; year <= 3000 && failures < 5; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int days = kLength[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
            for (int day = 1; day <= days; ++day) {
                const JD jd = julianDayFromDate(year, month, day, 0, 0, 0);
                const DateTime d = dateTimeFromJulianDay(jd);
                if (jd != expected || d.year != year || d.month != month || d.day != day || d.hour != 0
                    || d.minute != 0 || d.second != 0) {
                    ADD_FAILURE() << year << "-" << month << "-" << day << " -> " << jd << " (expected "
                                  << expected << ") -> " << describe(d);
                    ++failures;
                }
                expected += 1.0;
            }
        }
    }
}

TEST(DateTime, LeapRule)
{
    for (int y : { 2000, 2004, 0, -4, -400, 1600 })
        EXPECT_TRUE(isLeapYear(y)) << y;
    for (int y : { 1900, 2100, -100, -1, 1, 1582 })
        EXPECT_FALSE(isLeapYear(y)) << y;
    // The 366th day of a leap year is 31 December, in each position of the 4- and 400-year cycles.
    for (int y : { 1996, 2000, 2400, 0, -4, -400 }) {
        const DateTime d = dateTimeFromJulianDay(julianDayFromDate(y, 1, 1, 0, 0, 0) + 365);
        EXPECT_EQ(d.year, y);
        EXPECT_EQ(d.month, 12);
        EXPECT_EQ(d.day, 31);
    }
}

// Out-of-range fields carry: months into the year, the rest linearly.
TEST(DateTime, FieldOverflow)
{
    struct Row {
        int y, mo, d, h, mi;
        double s;
        int ey, emo, ed, eh, emi;
        double es;
    } rows[] = {
        { 2001, 13, 1, 0, 0, 0, 2002, 1, 1, 0, 0, 0 },
        { 2001, 0, 1, 0, 0, 0, 2000, 12, 1, 0, 0, 0 },
        { 2001, -1, 1, 0, 0, 0, 2000, 11, 1, 0, 0, 0 },
        { 2001, -12, 1, 0, 0, 0, 1999, 12, 1, 0, 0, 0 },
        { 2001, -11, 1, 0, 0, 0, 2000, 1, 1, 0, 0, 0 },
        { 2001, 25, 1, 0, 0, 0, 2003, 1, 1, 0, 0, 0 },
        { 2001, 24, 1, 0, 0, 0, 2002, 12, 1, 0, 0, 0 },
        { 2000, 1, 32, 0, 0, 0, 2000, 2, 1, 0, 0, 0 },
        { 2000, 3, 0, 0, 0, 0, 2000, 2, 29, 0, 0, 0 },
        { 2001, 3, 0, 0, 0, 0, 2001, 2, 28, 0, 0, 0 },
        { 2000, 1, 1, 24, 0, 0, 2000, 1, 2, 0, 0, 0 },
        { 2000, 1, 1, 0, -1, 0, 1999, 12, 31, 23, 59, 0 },
        { 2000, 1, 1, -25, 0, 0, 1999, 12, 30, 23, 0, 0 },
        { 2000, 1, -1, 0, 0, 0, 1999, 12, 30, 0, 0, 0 },
        { 2000, 1, 1, 0, 0, 90, 2000, 1, 1, 0, 1, 30 },
        { 2000, 1, 1, 0, 0, -30, 1999, 12, 31, 23, 59, 30 },
        { -1, 14, 1, 0, 0, 0, 0, 2, 1, 0, 0, 0 },
    };
    for (const Row& r : rows) {
        const JD jd = julianDayFromDate(r.y, r.mo, r.d, r.h, r.mi, r.s);
        EXPECT_NEAR(jd, julianDayFromDate(r.ey, r.emo, r.ed, r.eh, r.emi, r.es), 1e-9)
            << r.y << "-" << r.mo << "-" << r.d << " " << r.h << ":" << r.mi << ":" << r.s;
    }
    // DateTime carries the same signed fields.
    DateTime d;
    d.year = 2001;
    d.month = -1;
    d.day = 0;
    d.hour = -1;
    d.minute = 120;
    EXPECT_NEAR(julianDayFromDateTime(d), julianDayFromDate(2000, 10, 31, 1, 0, 0), 1e-9);
}

TEST(DateTime, TimeOfDay)
{
    const DateTime d = dateTimeFromJulianDay(julianDayFromDate(2024, 7, 9, 17, 42, 13.25));
    EXPECT_EQ(d.hour, 17);
    EXPECT_EQ(d.minute, 42);
    EXPECT_NEAR(d.second, 13.25, 1e-4);

    // A hair short of a whole minute stays in that minute with 59.99... seconds.
    const DateTime s = dateTimeFromJulianDay(julianDayFromDate(2000, 1, 1, 12, 1, 0) - 1e-9);
    EXPECT_EQ(s.minute, 0);
    EXPECT_EQ(s.hour, 12);
    EXPECT_GE(s.second, 59.99);
    EXPECT_LT(s.second, 60.0);
    // The same just before midnight at the end of a year.
    const DateTime e = dateTimeFromJulianDay(julianDayFromDate(2000, 1, 1, 0, 0, 0) - 1e-9);
    EXPECT_EQ(e.year, 1999);
    EXPECT_EQ(e.month, 12);
    EXPECT_EQ(e.day, 31);
    EXPECT_EQ(e.hour, 23);
    EXPECT_EQ(e.minute, 59);
    EXPECT_LT(e.second, 60.0);
}

TEST(DateTime, ToTheMillisecondGivesWholeSecondsBack)
{
    // Every whole second of an hour, and of the last minute of a year (carrying into 1 January).
    for (int second = 0; second < 3600; ++second) {
        const DateTime d = dateTimeToMillisecond(julianDayFromDate(2000, 1, 1, 12, 0, second));
        ASSERT_EQ(d.minute * 60 + int(d.second), second);
        ASSERT_EQ(d.hour, 12);
    }
    const DateTime last = dateTimeToMillisecond(julianDayFromDate(1999, 12, 31, 23, 59, 59.9996));
    EXPECT_EQ(last, (DateTime { 2000, 1, 1, 0, 0, 0.0 }));
    const DateTime fraction = dateTimeToMillisecond(julianDayFromDate(-500, 3, 1, 0, 0, 10.75));
    EXPECT_EQ(fraction, (DateTime { -500, 3, 1, 0, 0, 10.75 }));
    // Beyond exact milliseconds: the plain conversion.
    EXPECT_EQ(dateTimeToMillisecond(1e12), dateTimeFromJulianDay(1e12));
}

TEST(DateTime, NonFiniteAndHugeJulianDays)
{
    const DateTime zero = dateTimeFromJulianDay(0.0);
    EXPECT_EQ(dateTimeFromJulianDay(std::numeric_limits<double>::quiet_NaN()), zero);
    for (double jd : { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             1e300, -1e300 }) {
        const DateTime d = dateTimeFromJulianDay(jd);
        EXPECT_GE(d.month, 1) << jd;
        EXPECT_LE(d.month, 12) << jd;
        EXPECT_GE(d.day, 1) << jd;
        EXPECT_LE(d.day, 31) << jd;
        EXPECT_EQ(d.year > 0, jd > 0) << jd;
    }
}

TEST(DateTime, PresentMoment)
{
    const JD now = currentJulianDay();
    // Later than 2024-01-01 and earlier than 2200-01-01.
    EXPECT_GT(now, 2460310.5);
    EXPECT_LT(now, 2524593.5);
    const DateTime d = currentDateTime();
    EXPECT_NEAR(julianDayFromDateTime(d), now, 1.0 / 24);
    const DateTime zoned = zonedDateTime(9.0);
    EXPECT_NEAR(julianDayFromDateTime(zoned) - julianDayFromDateTime(d), 9.0 / 24, 1.0 / 1440);
}
