// Renders of the places store: the landscape panorama with its compass labels, lit by the Sun's
// altitude (and the black ground when the panorama does not load), place labels on a body and the landing
// marker.
#include "tests/solarsystem/gl/SpaceView.h"
#include "tests/support/GlFixture.h"

#include <core/model/ColorSettings.h>
#include <foundation/gl/TextRenderer.h>
#include <foundation/gl/TextureCache.h>
#include <solarsystem/PlaceDrawer.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/PlanetariumPass.h>

#include <GL/gl.h>

using kvtest::GlFixture;
using namespace sstest;

namespace {

constexpr double kDegrees = 0.017453292519943295;

class PlaceGl : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        FolderPath textures;
        textures.set(KIVORA_RUNTIME_DIR "/textures");
        setTextureFolder(textures);
    }

    // Standing in the horizon frame (x south, y east, z up), looking south along the horizon,
    // with a blue sky behind everything.
    static void lookSouth(int w, int h)
    {
        glClearColor(0.1f, 0.2f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); // the scene's blending
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double t = 0.05 * std::tan(30.0 * kDegrees);
        glFrustum(-t, t, -t * h / w, t * h / w, 0.05, 10.0);
        glMatrixMode(GL_MODELVIEW);
        // Rows: eye x = west, eye y = up, eye z = north.
        const double m[16] = { 0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1 };
        glLoadMatrixd(m);
        glScalef(0.9025f, 0.9025f, 0.9025f);
    }

    // A body of radius 1, two radii away, turned so that (longitude, latitude) of the place
    // labels (azimuth = longitude + 180) faces the eye.
    static void faceBody(int w, int h, double longitude, double latitude)
    {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double t = 0.1 * 0.5; // ScreenW / ScreenZ = 1: 53 degrees across
        glFrustum(-t, t, -t * h / w, t * h / w, 0.1, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0.0, 0.0, -2.0);
        glRotated(-(90.0 - latitude), 0.0, 1.0, 0.0);
        glRotated(-longitude, 0.0, 0.0, 1.0);
    }

    LabelLinks links;
    PlaceList store;
    PlaceDrawer drawer { store };
};

} // namespace

TEST_F(PlaceGl, LandscapeSurroundsTheObserverWithCompassLabels)
{
    store.addLandscape("Planet.Earth", "Default", "landscape_kivora.png", 1, 0, 0);
    links.target = links.resolveTarget("Planet.Earth");
    const int w = 480, h = 320;
    const QImage image = render(w, h, [&] {
        kvtest::KeptGlState kept;
        lookSouth(w, h);
        kvtest::expectStateKept("the landscape", [&] { drawer.drawLandscape(); });
    });
    savePng(image, "solarsystem-landscape");
    const QColor ground = GlFixture::pixel(image, w / 2, h - 10);
    const QColor sky = GlFixture::pixel(image, w / 2, 10);
    EXPECT_NE(ground, QColor(0, 0, 0)) << "the panorama below the horizon";
    EXPECT_NE(ground, QColor(26, 51, 153));
    EXPECT_GT(sky.blue(), sky.red()) << "the sky shows through above";
    ASSERT_NE(drawer.landscapeTexture(), 0u);
    EXPECT_NE(drawer.landscapeTexture(), 0xFFFFFFFFu);
}

// The panorama is lit by the Sun's altitude: full by day, dimmer at sunset, dark at night; the sky
// above it shows through as it does by day.
TEST_F(PlaceGl, LandscapeLitByTheSunsAltitude)
{
    store.addLandscape("Planet.Earth", "Default", "landscape_kivora.png", 1, 0, 0);
    links.target = links.resolveTarget("Planet.Earth");
    const int w = 480, h = 320;
    struct Lit {
        int ground; // summed channels of the ground below the horizon
        QColor sky;
    };
    auto landscapeAt = [&](double sunAltitude, const char* name) {
        const QImage image = render(w, h, [&] {
            kvtest::KeptGlState kept;
            lookSouth(w, h);
            drawer.drawLandscape(landscapeLight(float(std::sin(sunAltitude * kDegrees))));
        });
        savePng(image, name);
        Lit lit { 0, GlFixture::pixel(image, w / 2, 10) };
        for (int y = h - 60; y < h; ++y)
            for (int x = 0; x < w; x += 4) {
                const QColor c = GlFixture::pixel(image, x, y);
                lit.ground += c.red() + c.green() + c.blue();
            }
        return lit;
    };
    const Lit day = landscapeAt(40.0, "solarsystem-landscape-day");
    const Lit sunset = landscapeAt(0.0, "solarsystem-landscape-sunset");
    const Lit night = landscapeAt(-30.0, "solarsystem-landscape-night");
    std::printf("ground: day %d, sunset %d, night %d\n", day.ground, sunset.ground, night.ground);
    EXPECT_LT(sunset.ground, day.ground * 8 / 10);
    EXPECT_GT(sunset.ground, day.ground * 3 / 10);
    EXPECT_LT(night.ground, day.ground * 15 / 100);
    EXPECT_GT(night.ground, 0) << "dark, not gone";
    EXPECT_EQ(night.sky, day.sky) << "the sky above the panorama is not hidden";
}

// The panorama the start-up prefetches comes on the frame after the next: the first one draws the
// plain black ground (without waiting for the picture), the following ones the panorama.
TEST_F(PlaceGl, PrefetchedPanoramaComesOnTheFollowingFrame)
{
    store.addLandscape("Planet.Earth", "Default", "landscape_kivora.png", 1, 0, 0);
    links.target = links.resolveTarget("Planet.Earth");
    drawer.prefetchLandscape();
    const int w = 240, h = 160;
    const auto frame = [&] {
        return render(w, h, [&] {
            kvtest::KeptGlState kept;
            lookSouth(w, h);
            drawer.drawLandscape();
        });
    };
    const QImage first = frame();
    EXPECT_EQ(GlFixture::pixel(first, w / 2, h - 5), QColor(0, 0, 0)) << "the plain ground";
    EXPECT_EQ(drawer.landscapeTexture(), 0u) << "not loaded yet";
    const QImage second = frame();
    EXPECT_NE(GlFixture::pixel(second, w / 2, h - 5), QColor(0, 0, 0)) << "the panorama";
    EXPECT_NE(drawer.landscapeTexture(), 0u);
}

// A panorama not drawn for a while gives its texture back; the next drawing reads it again and
// shows the same picture.
TEST_F(PlaceGl, IdlePanoramaIsReleasedAndReadAgainWhenDrawn)
{
    store.addLandscape("Planet.Earth", "Default", "landscape_kivora.png", 1, 0, 0);
    links.target = links.resolveTarget("Planet.Earth");
    const int w = 240, h = 160;
    const auto frame = [&] {
        return render(w, h, [&] {
            kvtest::KeptGlState kept;
            lookSouth(w, h);
            drawer.drawLandscape();
        });
    };
    const QImage before = frame();
    ASSERT_NE(drawer.landscapeTexture(), 0u);
    for (unsigned i = 0; i < PlaceDrawer::kLandscapeIdleFrames; ++i)
        ASSERT_FALSE(drawer.releaseIdleLandscape()) << "frame " << i;
    EXPECT_TRUE(drawer.releaseIdleLandscape());
    EXPECT_EQ(drawer.landscapeTexture(), 0u);
    EXPECT_FALSE(drawer.releaseIdleLandscape()) << "nothing left to release";
    const QImage after = frame();
    EXPECT_NE(drawer.landscapeTexture(), 0u);
    EXPECT_EQ(after, before);
    // Drawn in every frame, it is kept.
    for (unsigned i = 0; i < 2 * PlaceDrawer::kLandscapeIdleFrames; ++i) {
        if (i % 10 == 0)
            frame();
        ASSERT_FALSE(drawer.releaseIdleLandscape());
    }
}

// The drawer holds the panorama of the entry as it stands: an edited file name, or the entry added
// again, is read anew.
TEST_F(PlaceGl, PanoramaFollowsTheEntrysFile)
{
    store.addLandscape("Planet.Earth", "Default", "landscape_kivora.png", 1, 0, 0);
    links.target = links.resolveTarget("Planet.Earth");
    const int w = 240, h = 160;
    const auto ground = [&] {
        const QImage image = render(w, h, [&] {
            kvtest::KeptGlState kept;
            lookSouth(w, h);
            drawer.drawLandscape();
        });
        return GlFixture::pixel(image, w / 2, h - 5);
    };
    EXPECT_NE(ground(), QColor(0, 0, 0)) << "the panorama";
    store.landscapeAt(0)->file = "missing-panorama.png"; // as the landscape window edits it
    EXPECT_EQ(ground(), QColor(0, 0, 0)) << "the new file, which does not load";
    EXPECT_EQ(drawer.landscapeTexture(), PlaceDrawer::kTextureFailed);
    store.addLandscape("Planet.Earth", "Default", "landscape_kivora.png", 1, 0, 0);
    EXPECT_NE(ground(), QColor(0, 0, 0)) << "added again";
    EXPECT_NE(drawer.landscapeTexture(), PlaceDrawer::kTextureFailed);
}

TEST_F(PlaceGl, PanoramaThatDoesNotLoadLeavesTheBlackGroundAndTheSky)
{
    store.addLandscape("Planet.Earth", "Default", "missing-panorama.png", 1, 0, 0);
    links.target = links.resolveTarget("Planet.Earth");
    const int w = 480, h = 320;
    const QImage image = render(w, h, [&] {
        kvtest::KeptGlState kept;
        lookSouth(w, h);
        drawer.drawLandscape();
    });
    savePng(image, "solarsystem-landscape-failed");
    EXPECT_EQ(drawer.landscapeTexture(), 0xFFFFFFFFu);
    EXPECT_EQ(GlFixture::pixel(image, w / 2, h - 10), QColor(0, 0, 0)) << "black ground";
    EXPECT_EQ(GlFixture::pixel(image, 20, h - 10), QColor(0, 0, 0));
    const QColor sky = GlFixture::pixel(image, w / 2, 10);
    EXPECT_EQ(sky, QColor(26, 51, 153)) << "the sky is not hidden";
    // The compass letter S just below the horizon, in the middle.
    EXPECT_GT(litPixels(image, QRect(w / 2 - 20, h / 2, 40, 30), 60), 5);
}

TEST_F(PlaceGl, PlaceLabelsOnABodyAndTheLandingMarker)
{
    store.addLabelGroup("City", 0.1f, 0.8f, 1.0f, 1.0f, 0.6f, 1.0f);
    store.addPlace("Planet.Earth.Tokyo", "Tokyo", 139.7f, 35.7f, "City", "");
    store.addPlace("Planet.Earth.Osaka", "Osaka", 135.5f, 34.7f, "City", "");
    store.addPlace("Planet.Earth.Tiny", "Tiny", 130.0f, 30.0f, "Default", ""); // marker 0.03: too small here
    store.addPlace("Planet.Mars.Gale", "Gale", 139.7f, 35.7f, "City", ""); // another body
    links.target = links.resolveTarget("Planet.Earth.Tokyo");
    const float textScale = 1.4f * 1.2f;
    const int w = 480, h = 360;
    const QImage labels = render(w, h, [&] {
        kvtest::KeptGlState kept;
        faceBody(w, h, 139.7 + 180.0, 35.7);
        kvtest::expectStateKept("the place labels",
            [&] { drawer.drawLabels(2, 2, nullptr, 217.3f, 217.3f, TextRenderer::instance(), textScale); });
    });
    savePng(labels, "solarsystem-place-labels");
    // Tokyo (the camera target's place, in the Selected colour) starts at the centre and reads to
    // the right; Osaka lies a little to the left.
    const QRect right(w / 2, h / 2 - 20, 120, 30);
    EXPECT_GT(litPixels(labels, right, 60), 15);
    const Vector3f selected = colorByIndex(ColorIndex::Selected);
    int selectedPixels = 0;
    for (int y = right.top(); y <= right.bottom(); ++y)
        for (int x = right.left(); x <= right.right(); ++x) {
            const QColor c = GlFixture::pixel(labels, x, y);
            selectedPixels += std::abs(c.redF() - selected.x) < 0.1 && std::abs(c.greenF() - selected.y) < 0.1
                && std::abs(c.blueF() - selected.z) < 0.1 && c != QColor(0, 0, 0);
        }
    EXPECT_GT(selectedPixels, 10);
    EXPECT_EQ(litPixels(labels, QRect(0, 0, w, 40)), 0);

    store.setLabelsVisible(false);
    const QImage hidden = render(w, h, [&] {
        kvtest::KeptGlState kept;
        faceBody(w, h, 139.7 + 180.0, 35.7);
        drawer.drawLabels(2, 2, nullptr, 217.3f, 217.3f, TextRenderer::instance(), textScale);
    });
    EXPECT_EQ(litPixels(hidden), 0);

    // The landing marker puts its point at the longitude itself (azimuth = longitude).
    const QImage marker = render(w, h, [&] {
        kvtest::KeptGlState kept;
        faceBody(w, h, 139.7, 35.7);
        kvtest::expectStateKept("the landing marker", [&] {
            drawer.drawLandingMarker(217.3f, 217.3f, TextRenderer::instance(), 139.7f, 35.7f, textScale);
        });
    });
    savePng(marker, "solarsystem-landing-marker");
    EXPECT_EQ(GlFixture::pixel(marker, w / 2, h / 2).green(), 255) << "the cross";
    EXPECT_GT(litPixels(marker, QRect(w / 2 + 20, h / 2 - 20, 150, 30), 60), 20) << "139.7E, 35.7N";
}
