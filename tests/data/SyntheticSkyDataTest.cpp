// Checks of the generated deep-sky files: the survey galaxies and quasars (SDSS_GAL.dat,
// SDSS_QSO.dat) and the model of the Galaxy (ourgalaxy_model.dat).

#include "SkyDataFiles.h"

#include <foundation/SkyDirection.h>
#include <foundation/Units.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace skydata;

namespace {

struct SurveyPoint {
    float ra, dec, distance, colour;
};

std::vector<SurveyPoint> readSurvey(const std::string& file)
{
    return readRecords(dataPath(file), 16, [](Cursor& c) {
        SurveyPoint p;
        p.ra = c.readFinite();
        p.dec = c.readFinite();
        p.distance = c.readFinite();
        p.colour = c.readFinite();
        return p;
    });
}

// The loaders' colour bins: truncation toward zero, then clamped.
int galaxyBin(float colour)
{
    return std::clamp(int((colour + 0.35f) * 11.764706f), 0, 9);
}

int quasarBin(float colour)
{
    return std::clamp(int((colour - 0.1f) * 12.121212f), 0, 19);
}

} // namespace

TEST(SurveyData, GalaxiesFillEveryColourBinAndAreClustered)
{
    const auto all = readSurvey("SDSS_GAL.dat");
    ASSERT_GE(all.size(), 200000u);
    std::vector<size_t> bins(10);
    std::map<std::tuple<int, int, int>, int> cells;
    for (const auto& p : all) {
        expectOnSky(p.ra, p.dec);
        ASSERT_GT(p.distance, 5.0e6f); // beyond the nearby galaxies
        ASSERT_LT(p.distance, 1.5e9f); // the drawing fades out beyond 3e9
        ++bins[galaxyBin(p.colour)];
        // counts in cells of 20 Mpc between 200 and 400 Mpc
        if (p.distance > 2e8f && p.distance < 4e8f) {
            const Vector3d v = SkyDirection { p.ra, p.dec }.unitVector() * (double(p.distance) / 2e7);
            cells[{ int(std::floor(v.x)), int(std::floor(v.y)), int(std::floor(v.z)) }]++;
        }
    }
    for (int b = 0; b < 10; ++b)
        EXPECT_GT(bins[b], 500u) << "bin " << b;
    // Clustered: occupied cells hold far more galaxies than their mean would under a uniform
    // (Poisson) field; the variance of the counts is many times their mean.
    double sum = 0, sumSq = 0;
    for (const auto& [cell, n] : cells) {
        sum += n;
        sumSq += double(n) * n;
    }
    const double mean = sum / cells.size();
    EXPECT_GT(sumSq / cells.size() - mean * mean, 3.0 * mean);
}

TEST(SurveyData, QuasarDistancesFollowTheirRedshifts)
{
    const auto all = readSurvey("SDSS_QSO.dat");
    ASSERT_GE(all.size(), 50000u);
    std::vector<size_t> bins(20);
    for (const auto& p : all) {
        expectOnSky(p.ra, p.dec);
        ASSERT_GE(p.colour, 0.1f); // the colour value is the redshift
        ASSERT_LE(p.colour, 5.0f);
        ++bins[quasarBin(p.colour)];
    }
    for (int b = 0; b < 20; ++b)
        EXPECT_GT(bins[b], 20u) << "bin " << b; // few quasars are near (bin 0: z 0.1 .. 0.18)
    // Comoving distances of a flat universe, H0 = 70 km/s/Mpc, Omega_m = 0.3:
    // z 0.5 -> 1888 Mpc, z 1 -> 3303 Mpc, z 2 -> 5179 Mpc (published distance tables).
    const struct {
        double z, mpc;
    } table[] = { { 0.5, 1888.6 }, { 1.0, 3303.8 }, { 2.0, 5179.5 } };
    for (const auto& t : table) {
        const SurveyPoint* best = nullptr;
        for (const auto& p : all)
            if (!best || std::fabs(p.colour - t.z) < std::fabs(best->colour - t.z))
                best = &p;
        ASSERT_LT(std::fabs(best->colour - t.z), 0.01);
        EXPECT_NEAR(best->distance / 1e6, t.mpc, 0.02 * t.mpc) << "z " << best->colour;
    }
}

TEST(GalaxyModelData, MapsAndStarListsHaveTheLayoutAndPlace)
{
    const auto bytes = readBytes(dataPath("ourgalaxy_model.dat"));
    Cursor c(bytes);
    std::vector<float> maps[2];
    for (auto& map : maps) {
        c.read<int32_t>(); // width and height, not used by the reader
        c.read<int32_t>();
        map.resize(512 * 512);
        for (auto& v : map)
            v = c.readFinite();
        EXPECT_GE(*std::min_element(map.begin(), map.end()), 0.0f);
        EXPECT_LE(*std::max_element(map.begin(), map.end()), 1.0f);
        EXPECT_GT(*std::max_element(map.begin(), map.end()), 0.8f);
    }
    // Outside the disc, at the map's corners, the young disc is empty.
    EXPECT_LT(maps[0][0], 0.01f);
    EXPECT_LT(maps[0][511 * 512 + 511], 0.01f);
    // Both maps are drawn round the galactic centre as the model samples them: pixel
    // (C x - S y + 256.5, S x + C y + 295.5) of the model-frame point (x, y), with C and S the map
    // scale sqrt(138.5^2 + 68^2) / 8000 times the cosine and sine of atan2(68, 138.5). Mapped back
    // to the model frame, the light of each map is centred near the origin (the disc is cut at the
    // map's lower edge, which moves its centre by a few hundred parsecs).
    const double scale = std::sqrt(138.5 * 138.5 + 68.0 * 68.0) / 8000.0, angle = std::atan2(68.0, 138.5);
    for (int m = 0; m < 2; ++m) {
        double sum = 0, sx = 0, sy = 0;
        for (int row = 0; row < 512; ++row)
            for (int col = 0; col < 512; ++col) {
                const double v = maps[m][row * 512 + col];
                const double du = col + 0.5 - 256.5, dv = row + 0.5 - 295.5;
                sx += v * (std::cos(angle) * du + std::sin(angle) * dv) / scale;
                sy += v * (-std::sin(angle) * du + std::cos(angle) * dv) / scale;
                sum += v;
            }
        EXPECT_LT(std::hypot(sx / sum, sy / sum), 1000.0) << "map " << m;
    }

    // Four star lists in the scene frame; the last one (bulge and bar giants) is centred on the
    // galactic centre, the others lie in the galactic plane.
    const Vector3d centre = galacticToSceneMatrix * Vector3d { 8000, 0, 0 };
    const Matrix3d sceneToGalactic = ECL_TO_GAL;
    for (int list = 0; list < 4; ++list) {
        SCOPED_TRACE("list " + std::to_string(list));
        const int32_t n = c.read<int32_t>();
        ASSERT_GT(n, 1000);
        ASSERT_GE(c.remaining(), size_t(n) * 12);
        Vector3d sum { 0, 0, 0 };
        double sumAbsZ = 0;
        for (int32_t i = 0; i < n; ++i) {
            const Vector3d p { c.readFinite(), c.readFinite(), c.readFinite() };
            sum = sum + p;
            sumAbsZ += std::fabs((sceneToGalactic * p).z);
        }
        const Vector3d mean = sum * (1.0 / n);
        EXPECT_LT((mean - centre).length(), list == 3 ? 150.0 : 1500.0);
        EXPECT_LT(sumAbsZ / n, 800.0); // within the thick disc
    }
    EXPECT_TRUE(c.atEnd());
}
