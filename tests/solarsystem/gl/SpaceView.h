// Views for the solar-system drawing tests: a space view filled by the core's frame set-up (the
// camera placed before a look position at a zoom, with the default screen) and loaded into
// OpenGL as the space passes load it (projection from the view volume; model-view = the view
// rotation scaled to GL units, no translation), plus links that place labels as the label layer
// does, so that the PNGs show them at their size.
#pragma once

#include "tests/solarsystem/RecordingLinks.h"

#include <core/model/ScreenConfig.h>
#include <core/model/ViewParameters.h>
#include <core/render/RenderContext.h>
#include <foundation/gl/BillboardDraw.h>
#include <foundation/gl/GlHelpers.h>

#include <GL/gl.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <cmath>

namespace sstest {

struct SpaceView {
    ScreenConfig screen;
    ViewParameters params { screen };
    Viewpoint camera;
    RenderContext ctx;

    // zoom: the view width in parsecs; orientation: the camera's (identity looks down -z, y up).
    void setUp(
        int width, int height, const Vector3d& look, double zoom, const Quaterniond& orientation, double jd)
    {
        params.reset();
        params.setZoomDistance(zoom);
        camera.setOrientation(orientation);
        FrameView view;
        view.freeFlight = true;
        view.lookPosition = look;
        view.targetPosition = look;
        view.jd = jd;
        setupFrameView(ctx, width, height, view, camera, screen, params);
        ctx.viewport[2] = width;
        ctx.viewport[3] = height;
    }

    // Projection and model-view of the space passes.
    void load()
    {
        applyFrustum(ctx.frustum);
        glMatrixMode(GL_MODELVIEW);
        double m[16] = { 0 };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m[c * 4 + r] = ctx.viewMatrix(r, c);
        m[15] = 1.0;
        glLoadMatrixd(m);
        glGetDoublev(GL_MODELVIEW_MATRIX, ctx.modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, ctx.projection);
    }
};

// Label placement as the label layer does it: a billboard at the current origin, moved out at the
// angle and scaled by the eye distance over ScreenZ.
class LabelLinks : public RecordingLinks {
public:
    void applyLabelOffset(float radius, float angleDegrees, float size, float radiusScale,
        bool scaleByDistance, float* labelScale, float* offset) override
    {
        const ScreenGeometry g; // the default screen
        double m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        const double f = loadBillboardMatrix(Vector3d(), m) / g.screenZ;
        const double o = radius * radiusScale * (scaleByDistance ? f : 1.0);
        const double a = angleDegrees * 0.017453292519943295;
        glTranslated(o * std::cos(a), o * std::sin(a), 0.0);
        const double s = f * g.screenW * size / 180.0;
        glScaled(s, s, s);
        if (labelScale)
            *labelScale = float(s);
        if (offset)
            *offset = float(o);
    }
};

// Pixels with any channel above the threshold, in a rectangle of the image (top row 0).
inline int litPixels(const QImage& image, const QRect& rect, int threshold = 24)
{
    int count = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.red() > threshold || c.green() > threshold || c.blue() > threshold)
                ++count;
        }
    return count;
}

inline int litPixels(const QImage& image, int threshold = 24)
{
    return litPixels(image, image.rect(), threshold);
}

} // namespace sstest
