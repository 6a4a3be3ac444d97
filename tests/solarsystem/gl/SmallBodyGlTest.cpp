// Renders of the minor bodies and comets: the point clouds of the committed catalogues seen from
// above the ecliptic, and a dwarf planet drawn by the registry's drawer.
#include "tests/solarsystem/gl/SpaceView.h"
#include "tests/support/GlFixture.h"

#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>
#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/SmallBodyDrawers.h>

#include <GL/gl.h>

using kvtest::GlFixture;
using namespace sstest;

namespace {

constexpr double kJ2000 = 2451545.0;

class SmallBodyGl : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        const std::string data = KIVORA_RUNTIME_DIR "/data/";
        bodies.loadBinary(data + "mp.dat", false);
        bodies.loadBinary(data + "TNO.dat", true);
        bodies.loadFolder(data + "orbits/asteroids/");
        comets.loadTable(data + "comets.dat");
        comets.loadFolder(data + "orbits/comets/");
        bodies.updatePositions(kJ2000);
        comets.updatePositions(kJ2000);
    }

    RecordingLinks links;
    MinorBodyCatalog bodies;
    CometList comets;
    MinorBodyDrawer bodyDrawer { bodies };
    CometDrawer cometDrawer { comets };
    SpaceView view;
};

} // namespace

TEST_F(SmallBodyGl, BeltIsASunlitRingOfPointsAroundAnEmptyCentre)
{
    const int w = 800, h = 800;
    // Zoom 30 AU (the screen shows 7.67 AU across at the Sun), looking down on the ecliptic from
    // its north.
    view.setUp(w, h, Vector3d(), 30.0 * AU_PC, Quaterniond(), kJ2000);
    const QImage image = render(w, h, [&] {
        kvtest::KeptGlState kept;
        view.load();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        kvtest::expectStateKept("the point clouds", [&] {
            bodyDrawer.draw(view.ctx);
            cometDrawer.draw(view.ctx);
        });
    });
    savePng(image, "solarsystem-small-body-clouds");

    // One AU spans 104 pixels: the main belt (2.1 - 3.3 AU) lies between 220 and 345 pixels from
    // the centre; inside 1.5 AU there are only a few near-Earth objects and comets.
    const QPoint c(w / 2, h / 2);
    int inner = 0, belt = 0, beltArea = 0, innerArea = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double r = std::hypot(x - c.x(), y - c.y());
            const bool lit = litPixels(image, QRect(x, y, 1, 1), 16) > 0;
            if (r < 156) {
                ++innerArea;
                inner += lit;
            } else if (r > 230 && r < 330) {
                ++beltArea;
                belt += lit;
            }
        }
    EXPECT_GT(belt, 1500) << "the belt";
    EXPECT_LT(double(inner) / innerArea, 0.2 * double(belt) / beltArea) << "few bodies inside 1.5 AU";
    EXPECT_EQ(litPixels(image, QRect(c.x() - 1, c.y() - 1, 3, 3), 16), 0) << "nothing at the Sun";
    // Picks: one per drawn point, asteroids by number.
    EXPECT_GT(links.points.size(), 1000u);
}

TEST_F(SmallBodyGl, CloudsStayHiddenWhenTheViewIsNarrowOrTheClassIsOff)
{
    const int w = 320, h = 240;
    view.setUp(w, h, Vector3d(), 2.0 * AU_PC, Quaterniond(), kJ2000); // one AU is half the view
    const QImage narrow = render(w, h, [&] {
        view.load();
        bodyDrawer.draw(view.ctx);
        cometDrawer.draw(view.ctx);
    });
    EXPECT_EQ(litPixels(narrow), 0);

    view.setUp(w, h, Vector3d(), 10.0 * AU_PC, Quaterniond(), kJ2000);
    const uint8_t saved = sceneState().displayFlags[2];
    setDisplayFlags(2, 0);
    setDisplayFlags(3, 0);
    setDisplayFlags(4, 0);
    const QImage off = render(w, h, [&] {
        view.load();
        bodyDrawer.draw(view.ctx);
        cometDrawer.draw(view.ctx);
    });
    for (int c = 2; c <= 4; ++c)
        setDisplayFlags(c, saved);
    EXPECT_EQ(litPixels(off), 0);
}

TEST_F(SmallBodyGl, DwarfPlanetIsAColouredEllipsoidAtCloseRange)
{
    const int w = 320, h = 240;
    const int ceres = bodies.indexOfNumber(1);
    ASSERT_GE(ceres, 0);
    const Vector3d p = bodies.positionOf(ceres);
    view.setUp(w, h, p, 10000.0 * INV_PC_KM, Quaterniond(), kJ2000); // 2,560 km across
    const QImage image = render(w, h, [&] {
        view.load();
        const Vector3d d = p - view.ctx.eyePosition();
        bodyDrawer.drawBody(view.ctx, ceres, d.x, d.y, d.z, 1.0);
    });
    savePng(image, "solarsystem-dwarf-planet");
    const QColor centre = GlFixture::pixel(image, w / 2, h / 2);
    EXPECT_GT(centre.red(), 60);
    EXPECT_GE(centre.red(), centre.blue()) << "B-V 0.72: a warm colour";
    EXPECT_EQ(litPixels(image, QRect(0, 0, 20, 20)), 0);
    ASSERT_EQ(links.spheres.size(), 1u);
    EXPECT_EQ(links.spheres[0].kind, LinkTarget::Asteroid);
    EXPECT_EQ(links.spheres[0].key, 1);
}

TEST_F(SmallBodyGl, LabelledBodiesStandOnThePlanetariumSky)
{
    const int w = 480, h = 360;
    // Standing at the Earth's distance from the Sun, looking at Ceres.
    const int ceres = bodies.indexOfNumber(1);
    const Vector3d eye(AU_PC, 0.0, 0.0);
    const Vector3d forward = (bodies.positionOf(ceres) - eye).normalized();
    const Vector3d up = forward.cross(Vector3d(0, 0, 1)).cross(forward).normalized();
    view.setUp(w, h, eye, 1e-9, Quaterniond::fromAxes(forward, up), kJ2000);
    view.ctx.useFarFrustum(view.screen);
    auto drawSky = [&] {
        kvtest::KeptGlState kept;
        applyFrustum(view.ctx.frustum);
        glMatrixMode(GL_MODELVIEW);
        const Matrix3d r = view.ctx.camera.orientation().inverse().toMatrix();
        double m[16] = { 0 };
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[j * 4 + i] = r(i, j);
        m[15] = 1.0;
        glLoadMatrixd(m);
        glScalef(view.ctx.skyRadius, view.ctx.skyRadius, view.ctx.skyRadius);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        kvtest::expectStateKept("the small bodies on the sky", [&] {
            bodyDrawer.drawPlanetarium(view.ctx);
            cometDrawer.drawPlanetarium(view.ctx);
        });
    };

    LabelLinks labelLinks;
    int labelled = 0;
    for (int i = 0; i < bodies.count(); ++i)
        labelled += bodies.bodyAt(i).labelIndex >= 0;
    // Every labelled body and comet is shown (their orbit files mark them visible or not, and the
    // classes start with "selected only" on), the comets all marked visible.
    bodies.showAsteroids("All");
    bodies.showTnos("All");
    labelLinks.target = { LinkTarget::Asteroid, 4, "Asteroid.Vesta", "" }; // standing on Vesta hides it
    const QImage image = render(w, h, drawSky);
    savePng(image, "solarsystem-planetarium-small-bodies");
    int labelledComets = 0;
    for (int i = 0; i < comets.count(); ++i)
        labelledComets += comets.cometAt(i).labelIndex >= 0;
    EXPECT_EQ(int(labelLinks.origins.size()), labelled - 1 + labelledComets);
    for (const Pick& p : labelLinks.origins)
        EXPECT_FALSE(p.kind == LinkTarget::Asteroid && p.key == 4);
    EXPECT_GT(litPixels(image, QRect(w / 2, h / 2 - 60, 160, 60), 40), 10) << "Ceres' label up to the right";

    // Selected-only classes with no marked member draw nothing.
    bodies.hideAsteroids("All");
    bodies.hideTnos("All");
    comets.hide("All");
    labelLinks.origins.clear();
    EXPECT_EQ(litPixels(render(w, h, drawSky)), 0);
    EXPECT_TRUE(labelLinks.origins.empty());
}
