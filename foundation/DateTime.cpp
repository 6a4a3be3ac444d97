/*
 * Converts between Gregorian dates and Julian Days by counting days from 0001-01-01, whose
 * midnight is JD 1721425.5. julianDayFromDate folds the month into 1..12, counts the days before
 * the year with floor divisions, then adds the month, day and time fractions.
 * dateTimeFromJulianDay reverses this by removing 400-year, 100-year, 4-year and 1-year blocks in
 * turn. dateTimeToMillisecond rounds to whole milliseconds before splitting. The clock functions
 * pass the system time through gmtime_r into julianDayFromDate.
 */
#include <foundation/DateTime.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// Days before each month, normal and leap years.
constexpr int kDaysBefore[2][12] = {
    { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334 },
    { 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335 },
};

// Floor division for a positive divisor.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // floorDiv(-1, 4) gives -((1 + 3) / 4) = -1, where plain / would give 0. Years before year 1
    // need the true floor.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

constexpr double kLargestJd = 2.0e11; // about +-5.5e8 years

} // namespace

JD julianDayFromDate(int year, int month, int day, int hour, int minute, double second)
{
    // Month carry.
    std::int64_t y = year;
    std::int64_t m = month;
    if (m <= 0) {
        // Month 0 gives y - 1 and m = 12. Month -13 gives y - 2 and m = 11 (November two years
        // back).
        y -= (-m) / 12 + 1;
        m = 12 - (-m) % 12;
    } else if (m >= 13) {
        // Month 13 gives y + 1 and m = 1. Month 25 gives y + 2 and m = 1.
        y += (m - 13) / 12 + 1;
        m = (m - 13) % 12 + 1;
    }
    // Days from 0001-01-01 to the first of January of year y: 365.25 Y - 0.01 Y + 0.0025 Y, each
    // floored, with Y = y - 1. Integer floor division gives these floors exactly.
    const std::int64_t Y = y - 1;
    // Year 2000 (Y = 1999) gives 730134 - 19 + 4 = 730119 days. Adding 1721425, day 1 and 12 h,
    // then subtracting 0.5, gives 2451545.
    const std::int64_t daysBeforeYear = floorDiv(1461 * Y, 4) - floorDiv(Y, 100) + floorDiv(Y, 400);
    const int leap = isLeapYear(y) ? 1 : 0;
    return double(daysBeforeYear) + 1721425.0 + kDaysBefore[leap][m - 1] + double(day)
        + double(hour) * 0.041666666666666664 + double(minute) * 0.0006944444444444445
        + second * 0.000011574074074074073 - 0.5;
}

JD julianDayFromDateTime(const DateTime& d)
{
    return julianDayFromDate(d.year, d.month, d.day, d.hour, d.minute, d.second);
}

DateTime dateTimeFromJulianDay(JD jd)
{
    if (std::isnan(jd))
        jd = 0.0;
    else if (jd > kLargestJd)
        jd = kLargestJd;
    else if (jd < -kLargestJd)
        jd = -kLargestJd;

    // Each block count below multiplies by the reciprocal of the block's length in days and floors
    // the product.
    double b = jd - 1721425.5; // days since 0001-01-01 00:00
    const double c = std::floor(b * 6.844767517471269e-6); // 400-year cycles
    b -= 146097.0 * c;
    double d = std::floor(b * 0.00002737925747453729); // centuries
    // On the last day of a 400-year cycle (b = 146096), the century count comes out as 4. Capping
    // it at 3 keeps that day in year 400. The cap on f does the same for the last day of a 4-year
    // cycle.
    if (d > 3)
        d = 3;
    b -= 36524.0 * d;
    const double e = std::floor(b * 0.0006844626967830253); // 4-year cycles
    b -= 1461.0 * e;
    double f = std::floor(b * 0.0027397260273972603); // years
    if (f > 3)
        f = 3;
    b -= 365.0 * f;

    DateTime out;
    // The clamp above keeps this year within 32 bits.
    out.year = std::int32_t(400.0 * c + 100.0 * d + 4.0 * e + f + 1.0);
    const bool leap = isLeapYear(out.year);

    const double dayOfYear = std::floor(b);
    int remaining = int(dayOfYear);
    static constexpr int kMonthLength[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    int month = 0;
    while (month < 11) {
        const int length = kMonthLength[month] + ((month == 1 && leap) ? 1 : 0);
        if (remaining < length)
            break;
        remaining -= length;
        ++month;
    }
    out.month = month + 1;
    out.day = remaining + 1;

    // What is left of b after the whole days is the fraction of the day since 00:00.
    const double frac = b - dayOfYear;
    out.hour = int(24.0 * frac);
    const double rest = frac - out.hour / 24.0;
    out.minute = int(1440.0 * rest);
    out.second = (rest - out.minute / 1440.0) * 86400.0;
    return out;
}

DateTime dateTimeToMillisecond(JD jd)
{
    constexpr double msPerDay = 86400000.0;
    // Adding 0.5 counts from midnight, so day boundaries fall on whole milliseconds.
    const double ms = std::round((jd + 0.5) * msPerDay); // since JD 0 at 00:00
    // 9e15 is below 2^53, beyond which doubles skip integers. Larger values, including NaN, take
    // the unrounded path.
    if (!(std::fabs(ms) < 9.0e15))
        return dateTimeFromJulianDay(jd);
    double day = std::floor(ms / msPerDay);
    std::int64_t msOfDay = std::int64_t(ms - day * msPerDay);
    // This guards against floor and rounding leaving msOfDay just outside 0..86399999.
    if (msOfDay < 0) {
        msOfDay += std::int64_t(msPerDay);
        day -= 1.0;
    } else if (msOfDay >= std::int64_t(msPerDay)) {
        msOfDay -= std::int64_t(msPerDay);
        day += 1.0;
    }
    // day - 0.5 is that day's 00:00 as a JD, so the calendar part carries no time error.
    DateTime d = dateTimeFromJulianDay(day - 0.5); // that day at 00:00
    d.hour = int(msOfDay / 3600000);
    d.minute = int(msOfDay / 60000 % 60);
    d.second = double(msOfDay % 60000) / 1000.0;
    return d;
}

JD currentJulianDay()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // floorDiv keeps millis within 0..999 for instants before 1970 as well.
    const std::time_t seconds = std::time_t(floorDiv(ms, 1000));
    const int millis = int(ms - std::int64_t(seconds) * 1000);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    return julianDayFromDate(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
        utc.tm_sec + millis * 0.001);
}

DateTime currentDateTime()
{
    return dateTimeFromJulianDay(currentJulianDay());
}

DateTime zonedDateTime(double hours)
{
    // The offset becomes days: +9 hours adds 0.375.
    return dateTimeFromJulianDay(currentJulianDay() + hours / 24.0);
}
