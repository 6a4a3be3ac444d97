// Offscreen OpenGL fixture for drawing tests.
//
// A test derives from GlFixture (or uses it through TEST_F), calls render() with a size and a
// drawing function, and gets the pixels back as an image, top row first. The context is a
// Compatibility-profile context on an offscreen surface (the test command runs the tests under
// Xvfb), so fixed-function OpenGL works as in the program's view. savePng() writes the image to
// the build's test-output folder for a person to look at.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

class QOpenGLContext;
class QOffscreenSurface;

namespace kvtest {

// For a test that sets state itself around a drawer (lights, depth test, a colour) or starts the
// core up (which sets the view's state once for the life of its context): the whole attribute
// state is saved while it lives. A bare push, not a GlAttribScope: the scopes of the drawing inside
// then save only their own groups, as in the program, and a drawer that leaves state behind inside
// them still shows in the fixture's check.
class KeptGlState {
public:
    KeptGlState();
    ~KeptGlState();
    KeptGlState(const KeptGlState&) = delete;
    KeptGlState& operator=(const KeptGlState&) = delete;

private:
    float m_colour[4];
};

// Runs `draw` and fails the test, naming `what` and what differs, when the GL state afterwards is
// not the state before (foundation/gl/GlStateSnapshot.h, the matrices included).
void expectStateKept(const char* what, const std::function<void()>& draw);

// A projection (near plane at nearZ) in which a unit sphere `distance` away along -z, at any
// distance above 1, shows as a disc 0.8 of the view's half width; the model-view the identity.
void frameUnitSphere(double distance, float nearZ);

// Creates the application object (QGuiApplication) once per process; safe to call often.
void ensureGuiApplication();

class GlFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Renders into a framebuffer object of width x height (RGBA8, depth 24, stencil 8) with the
    // context current, the viewport set to the whole buffer, and the colour, depth and modelview /
    // projection matrices reset to identity. Returns the read-back image, top row first.
    QImage render(int width, int height, const std::function<void()>& draw);

    // Makes the context current without a framebuffer object (for tests that manage their own).
    void makeCurrent();

    // Writes the image to <build>/test-output/<name>.png; returns the full path.
    static QString savePng(const QImage& image, const QString& name);

    // Colour of one pixel as 0..255 components.
    static QColor pixel(const QImage& image, int x, int y) { return QColor::fromRgba(image.pixel(x, y)); }

    static QOpenGLContext* context();

public:
    // Makes the fixture's context current; false without one.
    static bool makeContextCurrent();

private:
    static QOpenGLContext* s_context;
    static QOffscreenSurface* s_surface;
};

} // namespace kvtest
