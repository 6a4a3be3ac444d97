// The texts and layout of the information overlays: the date text, its alpha in free flight, the
// help list's placement and the viewpoint panel's distance line.
#include <core/frame/ProcessState.h>
#include <core/overlays/InfoOverlays.h>
#include <foundation/Units.h>

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* name;
    DateTime date;
    const char* format;
    const char* month;
    const char* expected;
};

TEST(InfoOverlays, DateTextFollowsTheFormatCodes)
{
    const DateCase cases[] = {
        { "default format", { 2026, 3, 7, 5, 4, 9.99 }, "MMM dd, yyyy   hh:mm:ss", "Mar",
            "Mar 07, 2026   05:04:09" },
        { "short codes", { 2026, 3, 7, 5, 4, 9.0 }, "d/M/yy h:m:s", "", "7/3/26 5:4:9" },
        { "year 0", { 0, 1, 1, 0, 0, 0.0 }, "yyyy", "", "0000" },
        { "year -500", { -500, 1, 1, 0, 0, 0.0 }, "yyyy-MM-dd", "", "-0500-01-01" },
        { "quoted text", { 2026, 3, 7, 5, 4, 9.0 }, "'day' d 'o''clock' h", "", "day 7 o'clock 5" },
        { "no MMM", { 2026, 3, 7, 5, 4, 9.0 }, "yyyy.MM.dd", "Mar", "2026.03.07" },
        // The month name is inserted after formatting: its letters are never codes.
        { "month of code letters", { 2026, 5, 7, 0, 0, 0.0 }, "MMM d", "Mdhy", "Mdhy 7" },
        // CP932 "年" (0x94 0x4E) and "月" (0x8C 0x8E): trail bytes are not codes.
        { "double-byte", { 2026, 5, 7, 0, 0, 0.0 }, "yyyy\x94NM\x8C\x8E", "", "2026\x94N5\x8C\x8E" },
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(formatDateText(c.date, c.format, c.month), c.expected) << c.name;
}

TEST(InfoOverlays, DateOverlayTextAddsTheTimeZoneAndTruncatesSeconds)
{
    resetProcessState();
    // 2000-01-01 12:00:59.9 UT, nine hours east: 21:00:59.
    const double jd = julianDayFromDate(2000, 1, 1, 12, 0, 59.9);
    EXPECT_EQ(dateOverlayText(jd, 9.0f), "Jan 01, 2000   21:00:59");
    EXPECT_EQ(dateOverlayText(jd, 12.5f), "Jan 02, 2000   00:30:59");
}

// A whole second lies a few microseconds below itself as a JD plus a zone; the text shows that
// second, not the one before, in whole-hour and half-hour zones east and west.
TEST(InfoOverlays, DateOverlayShowsWholeSecondsInEveryZone)
{
    resetProcessState();
    struct Case {
        double jd;
        float zone;
        const char* expected;
    } cases[] = {
        { 2451545.0, 0.0f, "Jan 01, 2000   12:00:00" },
        { 2451545.0, 9.0f, "Jan 01, 2000   21:00:00" },
        { 2451545.0, 5.5f, "Jan 01, 2000   17:30:00" },
        { 2451545.0, -3.5f, "Jan 01, 2000   08:30:00" },
        { julianDayFromDate(2024, 12, 31, 20, 29, 59.0), 5.5f, "Jan 01, 2025   01:59:59" },
        { julianDayFromDate(2024, 3, 1, 2, 0, 0.0), -3.5f, "Feb 29, 2024   22:30:00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateOverlayText(c.jd, c.zone), c.expected) << c.jd << " at " << c.zone << " h";
    // Every 7th second of an hour, each zone: the clock part counts whole seconds exactly.
    for (const float zone : { 0.0f, 9.0f, 5.5f, -3.5f })
        for (int s = 0; s < 3600; s += 7) {
            const int local = s + int(zone * 3600.0f) + 86400;
            char clock[16];
            std::snprintf(
                clock, sizeof clock, "%02d:%02d:%02d", local / 3600 % 24, local / 60 % 60, local % 60);
            const std::string text = dateOverlayText(julianDayFromDate(2024, 4, 8, 0, 0, double(s)), zone);
            ASSERT_EQ(text.substr(text.size() - 8), clock) << s << " s at " << zone << " h";
        }
}

TEST(InfoOverlays, DateFadesWithTheDistanceInFreeFlight)
{
    EXPECT_FALSE(dateOverlayAlpha(true, 20.5, 0.5f).has_value());
    EXPECT_FLOAT_EQ(*dateOverlayAlpha(true, 11.0, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(*dateOverlayAlpha(true, 1.0, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(*dateOverlayAlpha(false, 1e6, 0.5f), 0.5f) << "the ground view never fades";
}

TEST(InfoOverlays, HelpListStartsHalfItsLengthUpAndShrinksPastTwenty)
{
    struct Case {
        int n;
        float startY, scale;
    } cases[] = { { 0, 0, 1 }, { 10, 5, 1 }, { 11, 5, 1 }, { 20, 10, 1 }, { 30, 10, 2.0f / 3.0f } };
    for (const Case& c : cases) {
        const HelpLayout layout = helpLayout(c.n);
        EXPECT_FLOAT_EQ(layout.startY, c.startY) << c.n;
        EXPECT_FLOAT_EQ(layout.scale, c.scale) << c.n;
    }
}

TEST(InfoOverlays, DistanceLineSwitchesFromAuToLightYearsPastOneLightYear)
{
    resetProcessState();
    EXPECT_EQ(distanceLineText(0.9 * LY_PC), "Distance : 8.5e+15 m   (5.7e+04 AU)");
    EXPECT_EQ(distanceLineText(2.0 * LY_PC), "Distance : 1.9e+16 m   (2.0e+00 ly)");
}

} // namespace
