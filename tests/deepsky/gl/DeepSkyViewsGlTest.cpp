// Renders of the deep sky in free flight with the committed data: the Galaxy from outside, M13's
// star model, M87 with its dark-matter halos (and picking next to it), the survey at the largest
// scale. The PNGs go to the test-output folder.

#include "SpaceViewSupport.h"

#include <tests/deepsky/DeepSkyTestSupport.h>

#include <core/model/ColorSettings.h>
#include <core/model/DeepSkyFlags.h>
#include <core/model/DisplayOptions.h>
#include <deepsky/DeepSkyDrawers.h>
#include <foundation/FolderPath.h>
#include <foundation/Random.h>
#include <foundation/Units.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextureCache.h>

#include <tests/support/GlFixture.h>

#include <GL/gl.h>

#include <algorithm>

using kvtest::GlFixture;
using namespace dstest;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Pixels brighter than `level` in any channel.
// The deep sky the views draw.
DeepSkyModel& sky()
{
    static DeepSkyModel model;
    return model;
}

// And its drawers.
DeepSkyDrawers& drawers()
{
    static DeepSkyDrawers drawers(sky());
    return drawers;
}

int countBright(const QImage& image, int level)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            n += std::max({ c.red(), c.green(), c.blue() }) > level;
        }
    return n;
}

} // namespace

class DeepSkyViews : public GlFixture {
protected:
    static void SetUpTestSuite()
    {
        GlFixture::SetUpTestSuite();
        FolderPath data;
        data.set(std::string(KIVORA_RUNTIME_DIR) + "/data");
        GalaxyCatalog& galaxies = sky().galaxies;
        galaxies.loadNearbyFiles(runtimeData("NBG.dat"), runtimeData("nearby_galaxy_names.dat"));
        galaxies.loadSdssGalaxies(data);
        galaxies.loadSdssQuasars(data);
        sky().clusters.load(data);
        sky().ourGalaxy.load(data);
        sky().clusterModel.load(data, sky().clusters, sky().glare);
        randomSeed(5);
        sky().clusters.initPoints();
        initHalos(sky().halos);
        buildGalaxyColorTable();
        FolderPath textures;
        textures.set(std::string(KIVORA_RUNTIME_DIR) + "/textures");
        setTextureFolder(textures);
    }
    void SetUp() override
    {
        GlFixture::SetUp();
        // The target the Galaxy's pick rectangle and label stand for, as start-up registers it.
        Registries::clear();
        TargetRegistry::instance().addOther("OurGalaxy", "Our Galaxy", 30.0f, {});
        sceneState().galaxyFlags = 0x1F;
        static bool graphics = false;
        if (!graphics) {
            makeCurrent();
            drawers().galaxies.loadClassTexture();
            drawers().galaxies.buildClassLists();
            drawers().galaxies.uploadSurveys(sky().galaxies);
            graphics = true;
        }
    }

    // Draws what the near space pass draws of the deep sky; checks that the GL state comes back.
    QImage drawSpace(RenderContext& ctx, const char* name)
    {
        const QImage image = render(kWidth, kHeight, [&] {
            kvtest::KeptGlState kept;
            loadPass(ctx);
            glEnable(GL_DEPTH_TEST);
            kvtest::expectStateKept(name, [&] {
                drawers().quasars.draw(ctx);
                drawers().galaxies.draw(ctx);
                drawers().ourGalaxyLabel.draw(ctx);
                drawers().clusters.drawClusters(ctx);
                drawers().clusterModel.drawModel(ctx);
            });
        });
        savePng(image, name);
        return image;
    }
};

TEST_F(DeepSkyViews, GalaxyFromOutside)
{
    const Vector3d centre = galacticToSceneMatrix * Vector3d(8000, 0, 0);
    const Vector3d forward = galacticToSceneMatrix * Vector3d(-0.4, 0.3, -0.866);
    RenderContext ctx
        = spaceView(centre, forward, perpendicular(forward), 60000.0 / 0.25566, kWidth, kHeight);
    ASSERT_NEAR((ctx.eyePosition() - centre).length(), 60000.0, 500.0);
    const QImage image = drawSpace(ctx, "deepsky_galaxy_from_outside");
    // The bulge glows in the middle; the corners keep the dark sky.
    const QColor middle = pixel(image, kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.red(), 120);
    EXPECT_GE(middle.red(), middle.blue()); // old stars: yellowish
    EXPECT_LT(pixel(image, 5, 5).red(), 40);
    EXPECT_LT(pixel(image, kWidth - 5, kHeight - 5).red(), 40);
    EXPECT_GT(countBright(image, 60), 3000);
    // Where nothing else was registered, a click picks the Galaxy by its name rectangle.
    int ourGalaxy = 0;
    for (int y = 10; y < kHeight; y += 20)
        for (int x = 10; x < kWidth; x += 20) {
            const TargetRef t = PickRegistry::instance().findAt(float(x), float(y));
            ourGalaxy += t.kind() == TARGET_OTHER && t.name() == "Other.OurGalaxy";
        }
    EXPECT_GT(ourGalaxy, 10);
    // The labels "Our Galaxy" and "Large Magellanic Cloud" registered their rectangles.
    EXPECT_FALSE(Registries::picks(TARGET_OTHER, 0).empty());
    const GalaxyCatalog& catalog = sky().galaxies;
    int lmc = -1;
    for (int i = 0; i < catalog.count(); ++i) {
        const GalaxyRecord& g = *catalog.galaxyAt(i);
        if (g.nameIndex >= 0 && catalog.nameAt(g.nameIndex).displayName == "Large Magellanic Cloud")
            lmc = i;
    }
    ASSERT_GE(lmc, 0);
    bool lmcLabel = false;
    for (const PickEntry& e : Registries::picks(TARGET_GALAXY, lmc))
        lmcLabel |= e.width != e.height; // a label's rectangle, not a pick square
    EXPECT_TRUE(lmcLabel);
}

// The nearby galaxies' names, whose glyphs go out together after the loop: each shows in the name
// colour over the galaxies drawn before, inside the rectangle its pick registered (the frames of
// names away from the middle lean a little), and the GL state comes back.
TEST_F(DeepSkyViews, NearbyGalaxyNamesInTheirPickRectangles)
{
    sceneState().galaxyFlags = GALAXY_NEARBY_GALAXIES;
    const Vector3d forward = Vector3d(0.2, 1.0, 0.4).normalized();
    RenderContext ctx = spaceView(Vector3d(), forward, perpendicular(forward), 4e6, kWidth, kHeight);
    const auto draw = [&](bool names, const char* file) {
        setDisplayFlag(0, DISPLAY_LABELS, names);
        PickRegistry::instance().clear();
        const QImage image = render(kWidth, kHeight, [&] {
            kvtest::KeptGlState kept;
            loadPass(ctx);
            glEnable(GL_DEPTH_TEST);
            kvtest::expectStateKept(file, [&] { drawers().galaxies.draw(ctx); });
        });
        savePng(image, file);
        return image;
    };
    const QImage without = draw(false, "deepsky_nearby_without_names");
    const QImage with = draw(true, "deepsky_nearby_names");
    std::vector<PickEntry> names;
    for (const PickEntry& e : Registries::picks())
        if (e.kind == TARGET_GALAXY && e.width != e.height)
            names.push_back(e);
    ASSERT_GE(names.size(), 3u);
    // Pixels the names changed: how many, how many inside a name's rectangle, in the name colour,
    // and how many fall in each rectangle.
    int changed = 0, inside = 0, nameColoured = 0;
    std::vector<int> perName(names.size(), 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QColor a = pixel(without, x, y), b = pixel(with, x, y);
            if (std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                    std::abs(a.blue() - b.blue()) })
                <= 30)
                continue;
            ++changed;
            bool in = false;
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i].contains(float(x) + 0.5f, float(y) + 0.5f)) {
                    ++perName[i];
                    in = true;
                }
            inside += in;
            nameColoured += b.blue() > b.red() + 30; // "#00BFFF" over the galaxies
        }
    EXPECT_GT(changed, 200);
    EXPECT_GT(inside, changed * 8 / 10);
    EXPECT_GT(nameColoured, changed * 9 / 10);
    // The names whose rectangles lie in the view show there (but those faded near the target).
    int inView = 0, shown = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const PickEntry& e = names[i];
        if (e.x < 0.0f || e.y < 0.0f || e.x + e.width > kWidth || e.y + e.height > kHeight)
            continue;
        ++inView;
        shown += perName[i] > 10;
    }
    EXPECT_GE(inView, 10);
    EXPECT_GE(shown, inView * 9 / 10);
}

// The Galaxy's rays, the clusters' ball and M13's stars are drawn from buffer objects kept while
// the view stays: a view drawn again after another one (whose rays replaced the buffers' content)
// gives the same picture, pixel for pixel.
TEST_F(DeepSkyViews, ViewsDrawnAgainFromTheirBuffersAreTheSame)
{
    const Vector3d centre = galacticToSceneMatrix * Vector3d(8000, 0, 0);
    const Vector3d forward = galacticToSceneMatrix * Vector3d(-0.4, 0.3, -0.866);
    RenderContext galaxy
        = spaceView(centre, forward, perpendicular(forward), 60000.0 / 0.25566, kWidth, kHeight);
    const Vector3d side = galacticToSceneMatrix * Vector3d(0.2, -0.9, -0.3);
    RenderContext other = spaceView(centre, side, perpendicular(side), 45000.0 / 0.25566, kWidth, kHeight);
    const Vector3d m13 = sky().clusters.m13Position();
    RenderContext cluster
        = spaceView(m13, m13.normalized(), perpendicular(m13.normalized()), 100.0, kWidth, kHeight);
    const QImage first = drawSpace(galaxy, "deepsky_buffers_galaxy_first");
    const QImage between = drawSpace(other, "deepsky_buffers_galaxy_other");
    const QImage clusterFirst = drawSpace(cluster, "deepsky_buffers_m13_first");
    const QImage again = drawSpace(galaxy, "deepsky_buffers_galaxy_again");
    const QImage clusterAgain = drawSpace(cluster, "deepsky_buffers_m13_again");
    EXPECT_NE(between, first);
    EXPECT_EQ(again, first);
    EXPECT_EQ(clusterAgain, clusterFirst);
}

TEST_F(DeepSkyViews, M13StarModel)
{
    const Vector3d m13 = sky().clusters.m13Position();
    const Vector3d forward = m13.normalized();
    RenderContext ctx = spaceView(m13, forward, perpendicular(forward), 100.0, kWidth, kHeight);
    const QImage image = drawSpace(ctx, "deepsky_m13_model");
    // Stars crowd towards the middle of the cluster.
    int inner = 0, outer = 0, outerArea = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int r = std::abs(x - kWidth / 2) + std::abs(y - kHeight / 2);
            const bool lit = pixel(image, x, y).lightness() > 30;
            if (r < 40)
                inner += lit;
            if (r > 250) {
                outer += lit;
                ++outerArea;
            }
        }
    EXPECT_GT(inner, 2 * 40 * 40 * 8 / 10); // nearly every pixel of the middle diamond
    EXPECT_LT(outer, outerArea / 5);
    const std::vector<PickEntry> picks = Registries::picks();
    ASSERT_FALSE(picks.empty());
    EXPECT_EQ(picks.back().kind, TARGET_GC);
    EXPECT_EQ(picks.back().index, sky().clusters.m13Index());
}

TEST_F(DeepSkyViews, M87HalosAndPickingBesideThem)
{
    GalaxyCatalog& catalog = sky().galaxies;
    const int m87 = catalog.virgoClusterIndex();
    const Vector3d p87 = catalog.positionOf(m87);
    const Vector3d forward = p87.normalized();
    RenderContext ctx = spaceView(p87, forward, perpendicular(forward), 1.2e6, kWidth, kHeight);
    const QImage halo = drawSpace(ctx, "deepsky_m87_halos");
    // The glow of the shell and the two clouds around the middle.
    EXPECT_GT(pixel(halo, kWidth / 2, kHeight / 2).red(), 100);
    EXPECT_GT(countBright(halo, 40), 300);

    // The galaxy nearest to M87 as the camera target, seen from the side so that M87 lies beside
    // it, a little farther, with its halo drawn: a click on that galaxy selects it, one on M87
    // selects M87.
    int other = -1;
    double separation = 1e30;
    for (int i = 0; i < catalog.count(); ++i) {
        const double d = (catalog.positionOf(i) - p87).length();
        if (i != m87 && d > 50000.0 && d < separation) {
            separation = d;
            other = i;
        }
    }
    ASSERT_GE(other, 0);
    const Vector3d pOther = catalog.positionOf(other);
    const Vector3d side = (p87 - pOther).normalized();
    const Vector3d towards = perpendicular(side);
    ctx = spaceView(pOther, towards, towards.cross(side), 2.0 * separation / 0.25566, kWidth, kHeight);
    PickRegistry::instance().clear();
    drawSpace(ctx, "deepsky_m87_beside_target");
    bool haloPick = false;
    for (const PickEntry& e : Registries::picks(TARGET_GALAXY, m87))
        haloPick |= e.width > 5.0f;
    ASSERT_TRUE(haloPick) << "the halo of M87 was not drawn";
    double x, y, depth;
    ASSERT_TRUE(projectToWindow(ctx, pOther - ctx.eyePosition(), x, y, depth));
    const auto atOther = Registries::pickAt(x, y);
    ASSERT_TRUE(atOther);
    EXPECT_EQ(atOther->second, other);
    ASSERT_TRUE(projectToWindow(ctx, p87 - ctx.eyePosition(), x, y, depth));
    const auto atM87 = Registries::pickAt(x, y);
    ASSERT_TRUE(atM87);
    EXPECT_EQ(atM87->second, m87);
}

TEST_F(DeepSkyViews, SurveyAtTheLargestScale)
{
    const Vector3d forward = Vector3d(0.3, 0.8, 0.2).normalized();
    RenderContext ctx = spaceView(Vector3d(), forward, perpendicular(forward), 1e9, kWidth, kHeight);
    const QImage image = drawSpace(ctx, "deepsky_survey");
    EXPECT_GT(countBright(image, 30), 2000);
    EXPECT_LT(countBright(image, 30), kWidth * kHeight / 2);
}

// The survey points are drawn from buffer objects, cell by cell of their grid, skipping the cells
// outside the view: the picture is the one of every point drawn from memory, with the eye inside
// the cloud, at its rim looking inwards, and at the largest scale.
TEST_F(DeepSkyViews, SurveyCellsOutsideTheViewHideNothing)
{
    FolderPath data;
    data.set(std::string(KIVORA_RUNTIME_DIR) + "/data");
    const SurveyData galaxies = readSurveyFile(data.makePath("SDSS_GAL.dat"), kGalaxyBinCount, false);
    const SurveyData quasars = readSurveyFile(data.makePath("SDSS_QSO.dat"), kQuasarBinCount, true);
    // Every point of the bins with the drawing's colours, quasars first.
    const auto drawAll = [&](const RenderContext& ctx) {
        GlAttribScope state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
        GlMatrixScope matrix(GL_MODELVIEW);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        const Vector3d e = ctx.eyePosition();
        glTranslated(-e.x, -e.y, -e.z);
        for (const bool q : { true, false }) {
            const float alpha
                = surveyAlpha(ctx.viewWidth, ctx.pixelSize, 1.7f, sky().galaxies.distantGalaxyThinning(), q);
            if (alpha < 0.0f)
                continue;
            const SurveyData& survey = q ? quasars : galaxies;
            for (size_t j = 0; j < survey.bins.size(); ++j) {
                const Vector3f c = q ? colorByIndex(ColorIndex::QSO) : surveyGalaxyBinColour(int(j));
                glColor4f(c.x, c.y, c.z, alpha);
                glBegin(GL_POINTS);
                for (const SurveyRecord& r : survey.bins[j])
                    glVertex3f(r.x, r.y, r.z);
                glEnd();
            }
        }
    };
    struct View {
        const char* name;
        Vector3d target, forward;
        double zoom;
    } const views[] = {
        { "inside", Vector3d(), Vector3d(0.3, 0.8, 0.2), 1e9 },
        { "rim", Vector3d(0, 0, 1.2e9), Vector3d(0.1, 0.2, -1.0), 2e8 },
        { "largest", Vector3d(), Vector3d(-0.5, 0.2, 0.7), 2e10 },
    };
    for (const View& v : views) {
        RenderContext ctx = spaceView(v.target, v.forward, perpendicular(v.forward), v.zoom, kWidth, kHeight);
        const QImage culled = render(kWidth, kHeight, [&] {
            loadPass(ctx);
            kvtest::expectStateKept(v.name, [&] {
                drawers().galaxies.drawSurvey(ctx, 1.7f, true);
                drawers().galaxies.drawSurvey(ctx, 1.7f, false);
            });
        });
        const QImage all = render(kWidth, kHeight, [&] {
            loadPass(ctx);
            drawAll(ctx);
        });
        savePng(culled, QString("deepsky_survey_cells_") + v.name);
        EXPECT_GT(countBright(all, 20), 200) << v.name;
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                differing += culled.pixel(x, y) != all.pixel(x, y);
        EXPECT_EQ(differing, 0) << v.name;
    }
}
