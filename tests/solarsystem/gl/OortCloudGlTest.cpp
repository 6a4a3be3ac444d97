// Render of the Oort cloud at the scale it is meant for, and nothing at scales where it is not.
#include "tests/solarsystem/gl/SpaceView.h"
#include "tests/support/GlFixture.h"

#include <solarsystem/OortCloudDrawer.h>

#include <GL/gl.h>

using kvtest::GlFixture;
using namespace sstest;

namespace {

class OortCloudGl : public GlFixture {
protected:
    QImage draw(int w, int h, double zoom)
    {
        // Seen from 20 degrees above the ecliptic.
        const Quaterniond tilt = Quaterniond::fromAxisAngle(70.0 * 0.017453292519943295, Vector3d(1, 0, 0));
        view.setUp(w, h, Vector3d(), zoom, tilt, 2451545.0);
        return render(w, h, [&] {
            view.load();
            const Vector3d sun = -view.ctx.eyePosition();
            drawer.draw(view.ctx, sun);
        });
    }

    OortCloud cloud;
    OortCloudDrawer drawer { cloud };
    SpaceView view;
};

} // namespace

TEST_F(OortCloudGl, FaintShellAtThirtyThousandAu)
{
    cloud.generate();
    const int w = 480, h = 360;
    const QImage image = draw(w, h, 30000.0 * AU_PC);
    savePng(image, "solarsystem-oort-cloud");
    // Faint additive sky-blue points all over the view.
    const int lit = litPixels(image, 8);
    EXPECT_GT(lit, 2000);
    EXPECT_LT(lit, w * h / 2);
    int blueish = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor c = GlFixture::pixel(image, x, y);
            blueish += c.blue() > 8 && c.blue() >= c.red();
        }
    EXPECT_GT(blueish, lit / 2);

    // Too close for the cloud (every point beyond the view width) and too far (3 rOut below a
    // hundredth of the width): nothing.
    EXPECT_EQ(litPixels(draw(w, h, 1000.0 * AU_PC), 8), 0);
    EXPECT_EQ(litPixels(draw(w, h, 400.0 * OORT_OUTER_RADIUS), 8), 0);
}
