// Renders of the committed probe: its model close up with its label, its trajectory from the
// Earth towards Mars, and nothing at all with the list's flags off.
#include "tests/solarsystem/gl/SpaceView.h"
#include "tests/support/GlFixture.h"

#include <foundation/Units.h>
#include <solarsystem/SpacecraftDrawer.h>
#include <solarsystem/SpacecraftList.h>
#include <solarsystem/SpacecraftModel.h>

#include <GL/gl.h>

using kvtest::GlFixture;
using namespace sstest;

namespace {

class SpacecraftGl : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        models.clear();
        FolderPath folder;
        folder.set(KIVORA_RUNTIME_DIR "/spacecraft");
        ASSERT_EQ(list.loadFolder(folder, models), 1);
        list.show("All");
        probe = list.spacecraftAt(0);
        ASSERT_GE(probe->modelIndex, 0);
        ASSERT_GT(probe->samples.size(), 10u);
        middle = (probe->samples.front().jd + probe->samples.back().jd) / 2.0;
        // The Earth where the probe started.
        const TrajectorySample& start = probe->samples.front();
        links.earth = Vector3d(start.x, start.y, start.z);
    }
    void TearDown() override { models.clear(); }

    // Draws the list in the order of the near pass: trajectories, then models and labels.
    QImage draw(int w, int h, double jd)
    {
        return render(w, h, [&] {
            kvtest::KeptGlState kept;
            view.load();
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_LIGHT0);
            view.ctx.jd = jd;
            kvtest::expectStateKept("the spacecraft", [&] {
                TrajectoryDrawer(list).draw(view.ctx);
                SpacecraftDrawer(list, models).draw(view.ctx);
            });
        });
    }

    LabelLinks links;
    ModelCache models;
    SpacecraftList list;
    const Spacecraft* probe = nullptr;
    double middle = 0.0;
    SpaceView view;
};

} // namespace

TEST_F(SpacecraftGl, ProbeModelAndLabelCloseUp)
{
    const int w = 480, h = 360;
    const Vector3d p = probe->positionAt(middle);
    // Looking at the probe from the ecliptic's north, 2,000 km across the screen (the model is
    // 300 km wing to wing).
    view.setUp(w, h, p, 2000.0 / 0.2557 * INV_PC_KM, Quaterniond(), middle);
    const QImage image = draw(w, h, middle);
    savePng(image, "solarsystem-probe");
    EXPECT_GT(litPixels(image, QRect(w / 2 - 40, h / 2 - 40, 80, 80)), 200) << "the model";
    EXPECT_EQ(links.spheres.size(), 1u);
    ASSERT_EQ(links.origins.size(), 1u) << "the label's pick rectangle";
    EXPECT_EQ(links.origins[0].kind, LinkTarget::Spacecraft);
}

TEST_F(SpacecraftGl, TrajectoryRunsFromTheEarthUpToTheProbe)
{
    const int w = 480, h = 480;
    // 4 AU across, above the Sun.
    view.setUp(w, h, Vector3d(), 4.0 / 0.2557 * AU_PC, Quaterniond(), middle);
    const QImage image = draw(w, h, middle);
    savePng(image, "solarsystem-probe-trajectory");

    // The line starts at the launch point (the Earth, 1 AU from the Sun: 120 pixels) and is
    // yellow while the flight goes on.
    const TrajectorySample& start = probe->samples.front();
    const double pixelsPerAu = w / 4.0;
    const int x = int(w / 2 + start.x / AU_PC * pixelsPerAu), y = int(h / 2 - start.y / AU_PC * pixelsPerAu);
    const QRect around(x - 4, y - 4, 9, 9);
    EXPECT_GT(litPixels(image, around), 0);
    bool yellow = false;
    for (int yy = around.top(); yy <= around.bottom(); ++yy)
        for (int xx = around.left(); xx <= around.right(); ++xx) {
            const QColor c = GlFixture::pixel(image, xx, yy);
            yellow = yellow || (c.red() > 100 && c.green() > 100 && c.blue() < 40);
        }
    EXPECT_TRUE(yellow);
    // Nothing before the launch; orange once the flight has ended.
    EXPECT_EQ(litPixels(draw(w, h, start.jd - 1.0)), 0);
    const QImage ended = draw(w, h, probe->samples.back().jd + 10.0);
    int orange = 0;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            const QColor c = GlFixture::pixel(ended, xx, yy);
            orange += c.red() > 100 && c.green() > 50 && c.green() < c.red() * 0.85 && c.blue() < 30;
        }
    EXPECT_GT(orange, 50);
}

TEST_F(SpacecraftGl, FlagsOffDrawNothing)
{
    const int w = 240, h = 180;
    view.setUp(w, h, probe->positionAt(middle), 2000.0 / 0.2557 * INV_PC_KM, Quaterniond(), middle);
    list.setVisible(false);
    list.setLabelsVisible(false);
    list.setTrajectoriesVisible(false);
    EXPECT_EQ(litPixels(draw(w, h, middle)), 0);
    EXPECT_TRUE(links.origins.empty());

    // Shown but hidden by its own mark: nothing either.
    list.setVisible(true);
    list.setLabelsVisible(true);
    list.setTrajectoriesVisible(true);
    list.hide("All");
    EXPECT_EQ(litPixels(draw(w, h, middle)), 0);
}
