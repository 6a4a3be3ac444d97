#include <solarsystem/SunGlintDraw.h>

#include <solarsystem/BodyLayerBuffers.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SunGlint.h>

#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/render/RenderContext.h>
#include <foundation/Units.h>
#include <foundation/gl/BlackTexelMask.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Samples and triangulates the glint of `view` in colour r, g, b into buffers.arrays: first the
// triangles on which a texture of `size` is magnified all over at unitX, unitY window pixels per
// screen-plane unit (none when those are 0), then the others. With the texture's mask, a triangle
// whose texels at every level sampling reaches there are black (the land, for the ocean mask) is
// left out (BlackTexelMask::coarsestLevelSampled). Returns the first ones' vertex count.
GLsizei makeGlintArrays(const GlintView& view, float r, float g, float b, const TextureSize& size,
    double unitX, double unitY, const BlackTexelMask* mask, bool mipmapped, SunGlintBuffers& buffers)
{
    GlintArrays& arrays = buffers.arrays;
    arrays.clear();
    std::vector<GlintPoint>& points = buffers.points;
    sampleSunGlint(view, points);
    if (points.empty())
        return 0;
    Triangulator& triangulator = buffers.triangulator;
    triangulator.clear();
    for (const GlintPoint& p : points)
        triangulator.add(p.x, p.y);
    if (triangulator.triangulate() == 0)
        return 0;

    // Corners at most this bright add nothing to the 8-bit picture under additive blending: a
    // triangle of such corners only is left out.
    const float faint = 0.5f / 255.0f / std::max({ r, g, b, 1e-12f });
    GlintArrays& other = buffers.other;
    other.clear();
    for (const Triangle& t : triangulator.triangles()) {
        const GlintPoint* corner[3]
            = { &points[std::size_t(t.a)], &points[std::size_t(t.b)], &points[std::size_t(t.c)] };
        if (corner[0]->intensity < faint && corner[1]->intensity < faint && corner[2]->intensity < faint)
            continue;
        float u[3] = { corner[0]->u, corner[1]->u, corner[2]->u };
        unwrapGlintSeam(u);
        const float v[3] = { corner[0]->v, corner[1]->v, corner[2]->v };
        double texelsPerPixel = std::numeric_limits<double>::infinity();
        if (unitX > 0.0 && unitY > 0.0) {
            const float x[3] = { corner[0]->x, corner[1]->x, corner[2]->x };
            const float y[3] = { corner[0]->y, corner[1]->y, corner[2]->y };
            texelsPerPixel = glintTexelsPerPixel(x, y, u, v, size.width, size.height, unitX, unitY);
        }
        const bool linear = texelsPerPixel <= 1.0;
        if (mask
            && mask->firstLitLevel(std::min({ u[0], u[1], u[2] }), std::max({ u[0], u[1], u[2] }),
                   std::min({ v[0], v[1], v[2] }), std::max({ v[0], v[1], v[2] }))
                > mask->coarsestLevelSampled(texelsPerPixel, mipmapped))
            continue;
        GlintArrays& to = linear ? arrays : other;
        for (int i = 0; i < 3; ++i) {
            const GlintPoint& p = *corner[i];
            to.colours.insert(to.colours.end(), { r * p.intensity, g * p.intensity, b * p.intensity });
            to.texCoords.insert(to.texCoords.end(), { u[i], v[i] });
            to.xy.insert(to.xy.end(), { p.x, p.y });
        }
    }
    const GLsizei linearCount = GLsizei(arrays.xy.size() / 2);
    arrays.xy.insert(arrays.xy.end(), other.xy.begin(), other.xy.end());
    arrays.colours.insert(arrays.colours.end(), other.colours.begin(), other.colours.end());
    arrays.texCoords.insert(arrays.texCoords.end(), other.texCoords.begin(), other.texCoords.end());
    return linearCount;
}

} // namespace

void drawSunGlint(const RenderContext& ctx, const PlanetList& planets, SunGlintBuffers& buffers,
    int planetIndex, float r, float g, float b, bool linearWhereMagnified, BlackTexelMask* mask)
{
    const Planet* planet = planets.planetAt(unsigned(planetIndex));
    if (!planet)
        return;
    const Vector3d centre = planet->position();
    const double radius = planets.scaledRadiusAt(unsigned(planetIndex)) * double(INV_PC_KM);
    const Vector3d eye = ctx.eyePoint();
    const double distance = (eye - centre).length();
    if (!(distance > radius) || std::asin(radius / distance) < 0.005)
        return;

    const Matrix3d& body = planet->orientation();
    GlintView view;
    view.eyeToBody = body * ctx.eyeToSceneRotation();
    view.eye = body * (eye - centre);
    view.sun = body * (-centre).normalized();
    view.mirror = body * (mirrorPoint(eye, centre, radius, Vector3d(0, 0, 0)) - centre);
    view.radius = radius;
    view.frustum = ctx.frustum;
    view.screenZ = screenConfig().geometry().screenZ;
    view.shininess = settings().earth.shininess;
    // The texture the caller bound and, when it is sampled through mipmaps, the window pixels per
    // screen-plane unit: triangles where it is magnified all over take it without mipmaps (the
    // same texels, cheaper for a software renderer) and are drawn first.
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    TextureSize size;
    double unitX = 0.0, unitY = 0.0;
    const bool textured = texture != 0 && glIsEnabled(GL_TEXTURE_2D);
    GLint filter = 0;
    if (textured)
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    const bool mipmapped = textured && filter != GL_LINEAR && filter != GL_NEAREST;
    if (textured && (mask || (linearWhereMagnified && mipmapped)))
        size = textureSize(GLuint(texture));
    // The mask counts when it is the bound texture's (read back when that changed).
    if (mask && textured)
        mask->follow(GLuint(texture), size.width, size.height);
    if (!mask || !textured || mask->texture() != GLuint(texture))
        mask = nullptr;
    if (linearWhereMagnified && mipmapped) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble projection[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        unitX = 0.5 * projection[0] * viewport[2] / double(view.screenZ);
        unitY = 0.5 * projection[5] * viewport[3] / double(view.screenZ);
    }

    // The triangles' arrays (those taking the texture without mipmaps first) are made again only
    // when what they are made from changes: a still view draws the same glint frame after frame.
    const Frustum& f = view.frustum;
    const GlintKey key { view.eyeToBody, view.eye, view.sun, view.mirror, view.radius,
        { f.left, f.bottom, f.right, f.top, f.near, f.far }, view.screenZ, view.shininess, { r, g, b },
        size.width, size.height, unitX, unitY, mask ? mask->texture() : 0u, mipmapped };
    if (buffers.made != key) {
        buffers.made = key;
        buffers.linearCount = makeGlintArrays(view, r, g, b, size, unitX, unitY, mask, mipmapped, buffers);
    }
    const GlintArrays& magnified = buffers.arrays;
    const GLsizei linearCount = buffers.linearCount;
    const std::vector<float>& xy = magnified.xy;
    if (xy.empty())
        return;

    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT);
    GlClientAttribScope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_MODELVIEW);
    GlMatrixScope matrix(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -view.screenZ);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy.data());
    glColorPointer(3, GL_FLOAT, 0, magnified.colours.data());
    glTexCoordPointer(2, GL_FLOAT, 0, magnified.texCoords.data());
    if (linearCount > 0) {
        LinearMinification linearFilter;
        linearFilter.apply(GLuint(texture));
        glDrawArrays(GL_TRIANGLES, 0, linearCount);
    }
    glDrawArrays(GL_TRIANGLES, linearCount, GLsizei(xy.size() / 2) - linearCount);
}
