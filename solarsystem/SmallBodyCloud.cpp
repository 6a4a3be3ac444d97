/*
 * Computes the fades and quad geometry of the small-body point cloud without touching OpenGL.
 * CloudFrame::make captures what one draw shares from the model-view matrix and the render
 * context. PointCloudArrays::begin resets the quad count, and append then adds one coloured quad
 * for each body that passes cloudBodyAlpha. The label and orbit fades multiply the size fade of an
 * orbit by a view-width fade.
 */
#include <solarsystem/SmallBodyCloud.h>

#include <core/model/FadeFunctions.h>
#include <core/render/RenderContext.h>
#include <foundation/Units.h>

#include <algorithm>
#include <cmath>

float pointCloudFade(float viewWidth)
{
    const float v = AU_PC / viewWidth;
    // The negated comparison also returns -1 when v is NaN. Example: v = 0.1 gives 4v = 0.4, which
    // is above 0.2, so the fade is 1 - 0.2 x 1.25 = 0.75.
    if (!(100.0f * v >= 0.002f) || 4.0f * v >= 1.0f)
        return -1.0f;
    const float v4 = 4.0f * v;
    return v4 > 0.2f ? 1.0f - (v4 - 0.2f) * 1.25f : 1.0f;
}

float cloudBodyAlpha(float r, float a0)
{
    if (!(r >= 0.01f) || r > 4.0f)
        return 0.0f;
    // 33.333336 is 1 / 0.03, so the ramp reaches a0 at r = 0.04. Example: r = 0.025 gives 0.015 x
    // 33.33 x a0 = 0.5 a0.
    if (r < 0.04f)
        return (r - 0.01f) * a0 * 33.333336f;
    // 0.33333334 is 1/3, so alpha reaches 0 at r = 4. Example: r = 2.5 gives (1 - 0.5) a0.
    if (r > 1.0f)
        return (1.0f - (r - 1.0f) * 0.33333334f) * a0;
    return a0;
}

CloudFrame CloudFrame::make(const RenderContext& ctx, const double modelview[16], float pointSize, float fade,
    float screenW, float screenZ)
{
    CloudFrame f;
    std::copy(modelview, modelview + 16, f.modelview);
    f.eye = ctx.eyePosition();
    f.viewWidth = ctx.viewWidth;
    // The fade is scaled down when the point size is smaller than pixelSize x 1000, and never
    // scaled above it.
    f.baseAlpha = fade * std::min(1.0f, pointSize / (ctx.pixelSize * 1000.0f));
    f.quadFactor = screenW * ctx.viewWidth * 600.0f * 6.944444444444445e-7f
        / (ctx.pixelSize * 1000.0f * screenZ * float(ctx.viewportHeight));
    // In the column-major matrix, elements 0, 4 and 8 form the first row and 1, 5 and 9 the
    // second. These are the eye's right and up axes in scene coordinates, so the quads face the
    // camera.
    f.right = Vector3f(float(modelview[0]), float(modelview[4]), float(modelview[8])).normalized();
    f.up = Vector3f(float(modelview[1]), float(modelview[5]), float(modelview[9])).normalized();
    return f;
}

void PointCloudArrays::begin(std::size_t bodies)
{
    m_quads = 0;
    // Only ever grows; a longer buffer from an earlier draw is kept.
    if (m_vertices.size() < bodies * 12) {
        m_vertices.resize(bodies * 12);
        m_colors.resize(bodies * 16);
    }
}

bool PointCloudArrays::append(const CloudFrame& frame, const Vector3d& p)
{
    const double distance = p.length();
    const float r = float(distance / frame.viewWidth);
    const float alpha = cloudBodyAlpha(r, frame.baseAlpha);
    if (!(alpha >= 0.05f))
        return false;

    // Phase: the angle at the body between the Sun and the eye; full at opposition.
    const Vector3d toSun = -p / distance;
    const Vector3d toEye = (frame.eye - p).normalized();
    const double theta = std::acos(std::clamp(toSun.dot(toEye), -1.0, 1.0));
    // 0.3183... is 1/pi, so phase runs from 1 at theta = 0 to 0.5 at theta = pi. Example: theta =
    // pi/2 gives 0.75; red is phase, and green and blue are 0.95 of it.
    const float phase = float((1.0 + (1.0 - theta * 0.3183098861837907)) / 2.0);

    const double* m = frame.modelview;
    const Vector3d e { m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
        m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13], m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] };
    // e is the body in eye space, so the half-size grows in proportion to its distance from the
    // eye.
    const float h = frame.quadFactor * float(e.length());
    const Vector3f c(p);
    const Vector3f R = frame.right * h, U = frame.up * h;
    const Vector3f corners[4] = { c - R - U, c + R - U, c + R + U, c - R + U };

    // Grows again when a draw appends more quads than begin made room for.
    const std::size_t needed = std::size_t(m_quads + 1);
    if (m_vertices.size() < needed * 12) {
        m_vertices.resize(needed * 12);
        m_colors.resize(needed * 16);
    }
    float* v = m_vertices.data() + std::size_t(m_quads) * 12;
    float* col = m_colors.data() + std::size_t(m_quads) * 16;
    for (const Vector3f& corner : corners) {
        *v++ = corner.x;
        *v++ = corner.y;
        *v++ = corner.z;
        *col++ = phase;
        *col++ = 0.95f * phase;
        *col++ = 0.95f * phase;
        *col++ = alpha;
    }
    ++m_quads;
    return true;
}

namespace {

bool nearTarget(const RenderContext& ctx, const Vector3d& p)
{
    return (p - ctx.targetPosition()).length() <= 1e4 * double(INV_PC_KM);
}

} // namespace

float smallBodyLabelFade(const RenderContext& ctx, const Vector3d& p, double semiMajorAxis, double classScale)
{
    const float g = nearTarget(ctx, p) ? 1.0f : fadeByRatio(ctx.viewWidth, float(classScale));
    // For the camera target g stays 1, so only the size fade applies.
    return sizeFadeFactor(p - ctx.eyePosition(), semiMajorAxis, 0.17453292) * g;
}

float smallBodyOrbitFade(const RenderContext& ctx, const Vector3d& p, double semiMajorAxis, double classScale)
{
    // Near the target the width fade is taken against 1e6 km in parsecs instead of classScale.
    const double scale = nearTarget(ctx, p) ? 1e6 * double(INV_PC_KM) : classScale;
    return sizeFadeFactor(p - ctx.eyePosition(), semiMajorAxis, 0.17453292)
        * fadeByRatio(ctx.viewWidth, float(scale));
}
