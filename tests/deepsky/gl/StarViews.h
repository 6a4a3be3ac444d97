// The two views the stars are drawn in, set up as the scene passes set them up: free flight with the
// camera target at a point and the far and near passes; the planetarium sky of an observer with
// the sky transform of the planetarium pass. And a reader of the stars' picks.
#pragma once

#include <deepsky/StarCatalog.h>
#include <deepsky/StarDrawer.h>
#include <tests/deepsky/DeepSkyTestSupport.h>

#include <core/model/ScreenConfig.h>
#include <core/model/ViewParameters.h>
#include <core/registries/PickRegistry.h>
#include <core/render/RenderContext.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace startest {

// What the star drawing registered in the program's pick registry, read back after drawing: the
// pick squares of the drawn stars (width = height = 2r + 1) and the rectangles of their labels.
// Construction empties the registry and its selection; `select` selects a star.
struct StarPicks {
    struct Square {
        int32_t hip;
        float x, y, halfSize; // centre, y from the top
    };
    StarPicks() { PickRegistry::instance().reset(); }
    ~StarPicks() { PickRegistry::instance().reset(); }

    void select(int32_t hip) const
    {
        PickRegistry::instance().select(TargetRef(TARGET_STAR, "Star", hip, 0.3f));
    }
    std::vector<Square> squares() const
    {
        std::vector<Square> out;
        for (const PickEntry& e : entries(true))
            out.push_back({ e.index, e.x + (e.width - 1.0f) / 2.0f, e.y + (e.height - 1.0f) / 2.0f,
                (e.width - 1.0f) / 2.0f });
        return out;
    }
    // The label rectangles of a star (empty: it has no label).
    std::vector<PickEntry> labelRects(int32_t hip) const
    {
        std::vector<PickEntry> out;
        for (const PickEntry& e : entries(false))
            if (e.index == hip)
                out.push_back(e);
        return out;
    }
    std::optional<Square> square(int32_t hip) const
    {
        for (const Square& s : squares())
            if (s.hip == hip)
                return s;
        return std::nullopt;
    }

private:
    static std::vector<PickEntry> entries(bool squares)
    {
        std::vector<PickEntry> out;
        const PickRegistry& r = PickRegistry::instance();
        for (int i = 0; i < r.entryCount(); ++i) {
            const PickEntry& e = r.entryAt(i);
            if (e.kind == TARGET_STAR && (e.width == e.height) == squares)
                out.push_back(e);
        }
        return out;
    }
};

// Free flight towards `forward` with `up`, the camera target at `target` shown `viewWidth` parsecs
// across: the camera ObjZ + ScreenZ (GL units) behind it.
inline RenderContext freeFlightContext(
    int width, int height, double viewWidth, Vector3d forward, Vector3d up, const Vector3d& target = {})
{
    forward = forward.normalized();
    up = (up - forward * up.dot(forward)).normalized();
    Viewpoint camera;
    camera.setScale(viewParameters().screenWidthPerZoom(viewWidth));
    camera.setOrientation(Quaterniond::fromAxes(forward, up));
    camera.placeBehind(target, double(screenConfig().geometry().objZ) / camera.scale());
    FrameView view;
    view.lookPosition = target;
    RenderContext ctx;
    renderFrameContext(ctx, camera, width, height, view, screenConfig(), viewParameters());
    return ctx;
}

// Column-major model-view of the space passes: the world-to-eye rotation and scale, applied to
// offsets from the eye.
inline void spacePassModelview(const RenderContext& ctx, double m[16])
{
    const Vector3d t = ctx.viewTranslation + ctx.viewMatrix * ctx.eyePosition();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            m[c * 4 + r] = ctx.viewMatrix(r, c);
    m[3] = m[7] = m[11] = 0.0;
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    m[15] = 1.0;
}

// The pass's volume as the projection, the model-view loaded, both stored in the context.
inline void beginPass(RenderContext& ctx, bool far, const double modelview[16])
{
    if (far)
        ctx.useFarFrustum(screenConfig());
    else
        ctx.useNearFrustum(screenConfig());
    applyFrustum(ctx.frustum);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(modelview);
    glGetDoublev(GL_MODELVIEW_MATRIX, ctx.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, ctx.projection);
    glGetIntegerv(GL_VIEWPORT, ctx.viewport);
}

// The stars of both space passes (far, depth cleared, near with the labels). Returns the stars drawn.
inline int drawSpaceView(StarCatalog& catalog, const RenderContext& frame, bool labels)
{
    double m[16];
    spacePassModelview(frame, m);
    catalog.prepareFrame(frame, 1.0f);
    RenderContext far = frame;
    beginPass(far, true, m);
    int drawn = StarDrawer(catalog, dstest::glare()).drawStars(far, true);
    glClear(GL_DEPTH_BUFFER_BIT);
    RenderContext near = frame;
    beginPass(near, false, m);
    drawn += StarDrawer(catalog, dstest::glare()).drawStars(near, false);
    if (labels)
        StarLabelDrawer(catalog).drawLabels(near);
    return drawn;
}

// An observer at `eye` at latitude `latitudeDeg`, local sidereal time `lstDeg`, looking at azimuth
// `azimuthDeg` (from north through east) and altitude `altitudeDeg`, with the planetarium field of
// view of the view parameters.
inline RenderContext planetariumContext(int width, int height, const Vector3d& eye, double latitudeDeg,
    double lstDeg, double azimuthDeg, double altitudeDeg)
{
    const double d = M_PI / 180.0;
    const double phi = latitudeDeg * d, theta = lstDeg * d, a = azimuthDeg * d, h = altitudeDeg * d;
    const Vector3d zenith(std::cos(phi) * std::cos(theta), std::cos(phi) * std::sin(theta), std::sin(phi));
    const Vector3d north(-std::sin(phi) * std::cos(theta), -std::sin(phi) * std::sin(theta), std::cos(phi));
    const Vector3d east(-std::sin(theta), std::cos(theta), 0.0);
    const Vector3d level = north * std::cos(a) + east * std::sin(a);
    const Vector3d forward = equatorialToEclipticMatrix * (level * std::cos(h) + zenith * std::sin(h));
    const Vector3d up = equatorialToEclipticMatrix * (zenith * std::cos(h) - level * std::sin(h));
    Viewpoint camera;
    camera.setScale(viewParameters().scaledScreenWidth() / double(INV_PC_KM));
    camera.setPosition(eye);
    camera.setOrientation(Quaterniond::fromAxes(forward, up));
    FrameView view;
    view.freeFlight = false;
    view.lookPosition = eye;
    RenderContext ctx;
    renderFrameContext(ctx, camera, width, height, view, screenConfig(), viewParameters());
    return ctx;
}

// The sky transform of the planetarium pass: the eye's rotation, the sphere moved back by the sky
// offset along the view and scaled to the sky radius, loaded and stored in the returned context.
inline RenderContext beginPlanetariumPass(const RenderContext& frame)
{
    const double r = viewParameters().skyRadius();
    const Vector3d shift = frame.eye.forward() * -double(viewParameters().skyOffset());
    Matrix3d rotation = frame.viewMatrix;
    rotation.scale(1.0 / frame.scale);
    const Vector3d t = rotation * shift;
    double m[16];
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m[c * 4 + row] = rotation(row, c) * r;
    m[3] = m[7] = m[11] = 0.0;
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    m[15] = 1.0;
    RenderContext ctx = frame;
    beginPass(ctx, true, m);
    return ctx;
}

// The planetarium pass's sky transform, then the stars of the sky.
inline int drawPlanetariumView(StarCatalog& catalog, const RenderContext& frame)
{
    const RenderContext ctx = beginPlanetariumPass(frame);
    catalog.prepareFramePlanetarium(ctx);
    return StarDrawer(catalog, dstest::glare()).drawStars(ctx, true);
}

} // namespace startest
