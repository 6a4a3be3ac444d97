// Checks of the committed landscape panoramas that data/defaultplaces.dat names: whole-sphere
// pictures (nadir at the bottom, horizon in the middle) with a transparent sky, and the skyline of
// the home place.

#include "SkyMapFiles.h"
#include "SolarSystemFiles.h"

#include <gtest/gtest.h>

#include <map>

using namespace skymap;

namespace {

struct LandscapeLine {
    std::string target, name, file;
    double rotation;
};

std::vector<LandscapeLine> landscapesOfThePlacesFile()
{
    std::vector<LandscapeLine> out;
    for (const auto& line : skydata::readLines(skydata::dataPath("defaultplaces.dat"))) {
        const auto call = ssdata::parseLuaCall(line);
        if (call && call->function == "Places:addLandscape" && call->strings.size() == 3
            && call->numbers.size() == 3)
            out.push_back({ call->strings[0], call->strings[1], call->strings[2], call->numbers[2] });
    }
    return out;
}

// Altitude in degrees of the middle of the row counted from the top.
double rowAltitude(const Image& image, int row)
{
    return 90.0 - 180.0 * (row + 0.5) / image.height();
}

int alphaAt(const Image& image, int x, int row)
{
    return image.byteAt(x, image.height() - 1 - row, image.channels() - 1);
}

// The skyline: altitude of the top edge of the highest opaque (alpha >= 128) pixel of column x.
double skylineAltitude(const Image& image, int x)
{
    for (int row = 0; row < image.height(); ++row)
        if (alphaAt(image, x, row) >= 128)
            return 90.0 - 180.0 * row / image.height();
    return -90.0;
}

// The true azimuth (degrees from north through east) that column x shows when the landscape is
// drawn with the given rotation. The panorama mesh puts texture s = 1 - a / 360 at mesh angle a,
// turned by the rotation about the vertical of the horizon frame, whose x axis points south and y
// axis east: the angle theta = a + rotation from x toward y is the azimuth 180 - theta.
double columnAzimuth(const Image& image, int x, double rotation)
{
    const double s = (x + 0.5) / image.width();
    const double a = 360.0 * (1.0 - s);
    return std::fmod(std::fmod(180.0 - (a + rotation), 360.0) + 360.0, 360.0);
}

} // namespace

TEST(LandscapeData, PanoramasHaveATransparentSkyAndOpaqueGround)
{
    const auto landscapes = landscapesOfThePlacesFile();
    ASSERT_GE(landscapes.size(), 4u);
    std::set<std::string> files;
    for (const auto& l : landscapes)
        files.insert(l.file);
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        const Image image = loadTexture(file);
        ASSERT_EQ(image.width(), 2048);
        ASSERT_EQ(image.height(), 1024);
        ASSERT_TRUE(image.channels() == 2 || image.channels() == 4) << "needs an alpha channel";
        int skyOpaque = 0, groundClear = 0;
        for (int row = 0; row < image.height(); ++row) {
            const double alt = rowAltitude(image, row);
            for (int x = 0; x < image.width(); x += 4) {
                if (alt > 25 && alphaAt(image, x, row) != 0)
                    ++skyOpaque;
                if (alt < -5 && alphaAt(image, x, row) != 255)
                    ++groundClear;
            }
        }
        EXPECT_EQ(skyOpaque, 0) << "sky above 25 degrees";
        EXPECT_EQ(groundClear, 0) << "ground below -5 degrees";
    }
}

TEST(LandscapeData, HomeSkylineRisesToTheWestSouthWestAndIsFlatOverThePlain)
{
    const auto landscapes = landscapesOfThePlacesFile();
    const auto home = std::find_if(landscapes.begin(), landscapes.end(),
        [](const LandscapeLine& l) { return l.target == "Planet.Earth" && l.name == "Kivora"; });
    ASSERT_NE(home, landscapes.end()) << "the home place's landscape";
    const Image image = loadTexture(home->file);
    double highest = -90, highestAzimuth = 0, east = -90, northEast = -90;
    for (int x = 0; x < image.width(); ++x) {
        const double alt = skylineAltitude(image, x), az = columnAzimuth(image, x, home->rotation);
        if (alt > highest) {
            highest = alt;
            highestAzimuth = az;
        }
        if (az > 60 && az < 120)
            east = std::max(east, alt);
        if (az > 20 && az < 60)
            northEast = std::max(northEast, alt);
    }
    // Mount Fuji, 82 km away at azimuth 245, stands about 2 degrees above the horizon; the
    // Tanzawa range lies before it to the west-south-west; the Kanto plain to the east is flat.
    EXPECT_NEAR(highestAzimuth, 245.0, 6.0);
    EXPECT_GT(highest, 1.5);
    EXPECT_LT(highest, 3.0);
    EXPECT_LT(east, 0.3);
    EXPECT_GT(east, -0.8) << "the horizon of the plain lies a little below 0 (curvature)";
    EXPECT_LT(northEast, 0.5);
}
