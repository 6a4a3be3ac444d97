// Checks of the committed Milky Way pictures textures/milkyway.jpg, milkyway2.jpg and
// milkyway_IR.jpg: full-sky maps in the program's sky-sphere layout (column u shows galactic
// longitude 180 + 360 u, the top row latitude +90).

#include "SkyMapFiles.h"

#include <gtest/gtest.h>

using namespace skymap;

namespace {

const char* const kPictures[] = { "milkyway.jpg", "milkyway2.jpg", "milkyway_IR.jpg" };

} // namespace

TEST(MilkyWayData, PicturesAreFullSkyMapsTheReaderLoads)
{
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        const Image map = loadTexture(name);
        EXPECT_EQ(map.width(), 2048);
        EXPECT_EQ(map.height(), 1024);
        EXPECT_EQ(map.channels(), 3);
    }
}

TEST(MilkyWayData, BrightestNearTheGalacticCentreDarkAtThePoles)
{
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        const Image map = loadTexture(name);
        double brightest = 0, nearCentre = 0;
        for (int lat = -60; lat <= 60; lat += 5)
            for (int lon = 0; lon < 360; lon += 5) {
                const double m = skyBoxMean(map, lon, lat, 2.5);
                brightest = std::max(brightest, m);
                if (std::abs(lat) <= 5 && (lon <= 5 || lon >= 355))
                    nearCentre = std::max(nearCentre, m);
            }
        // The bulge, seen through the dust just below the plane, is the brightest part of the sky;
        // a map shifted or turned by half a turn puts the anti-centre there instead.
        EXPECT_GE(nearCentre, 0.95 * brightest);
        EXPECT_LT(skyBoxMean(map, 180, 0, 2.5), 0.5 * brightest) << "anti-centre";
        EXPECT_LT(skyBoxMean(map, 0, 85, 2.5), 0.1 * brightest) << "north galactic pole";
        EXPECT_LT(skyBoxMean(map, 0, -85, 2.5), 0.1 * brightest) << "south galactic pole";
    }
}

TEST(MilkyWayData, LargeMagellanicCloudStandsOutOnTheRightSide)
{
    // The LMC at galactic l 280.5, b -32.9; the mirror image of the sky would put it at l 79.5.
    for (const char* name : { "milkyway.jpg", "milkyway2.jpg" }) {
        SCOPED_TRACE(name);
        const Image map = loadTexture(name);
        const double cloud = skyBoxMean(map, 280.5, -32.9, 2.0);
        double around = 0;
        for (const auto& [dl, db] : { std::pair { 9.0, 0.0 }, { -9.0, 0.0 }, { 0.0, 8.0 }, { 0.0, -8.0 } })
            around += skyBoxMean(map, 280.5 + dl, -32.9 + db, 2.0) / 4;
        EXPECT_GT(cloud, 3 * around);
        EXPECT_GT(cloud, 3 * skyBoxMean(map, 79.5, -32.9, 2.0)) << "mirrored position";
    }
}
