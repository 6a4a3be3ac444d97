/*
 * Answers lookups by catalogue index and by HIP number, and prepares every star's draw state once
 * a frame for the space or the planetarium view. An index outside the list falls back to a shared
 * empty record. HIP lookups binary-search the sorted index that the loader builds. Each prepare
 * stores its inputs in a key and returns early when called again with identical inputs. Each
 * prepare also voids the other view's key, because both overwrite the same star states and
 * m_shownStars.
 */
#include <deepsky/StarCatalog.h>

#include <core/model/ScreenConfig.h>
#include <core/render/RenderContext.h>
#include <deepsky/StarGeometry.h>
#include <foundation/Matrix.h>

#include <algorithm>
#include <cmath>

namespace {

// The record answered for an index outside the list.
const StarRecord& emptyStar()
{
    // A function-local static, so the reference handed out stays valid for the whole run.
    static const StarRecord star;
    return star;
}

// The far radius and the ground reach are left at their defaults; only the caller that needs them
// fills them in.
StarFrameInput frameInput(const Vector3d& eye, float brightnessScale, float powIndex)
{
    const ScreenGeometry& g = screenConfig().geometry();
    StarFrameInput in;
    in.eye = eye;
    in.brightnessScale = brightnessScale;
    in.powIndex = powIndex;
    in.nearZ = g.nearZ;
    in.midZ = g.midZ;
    return in;
}

// Exact float equality: any change at all in the eye, brightness, exponent or planes forces a
// redo.
bool sameInput(const StarFrameInput& a, const StarFrameInput& b)
{
    return a.eye == b.eye && a.farRadiusSquared == b.farRadiusSquared
        && a.brightnessScale == b.brightnessScale && a.powIndex == b.powIndex && a.nearZ == b.nearZ
        && a.midZ == b.midZ && a.groundReachPerSize == b.groundReachPerSize;
}

bool sameFrustum(const Frustum& a, const Frustum& b)
{
    return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top
        && a.near == b.near && a.far == b.far;
}

} // namespace

const StarRecord& StarCatalog::starAt(int index) const
{
    // The -1 that indexByHip gives for an unknown number lands here, so positionByHip and
    // spriteSizeByHip read the empty record.
    return index >= 0 && index < count() ? m_stars[std::size_t(index)] : emptyStar();
}

Vector3d StarCatalog::positionOf(int index) const
{
    return starAt(index).position;
}

const StarNameRecord& StarCatalog::nameRecordAt(int index) const
{
    static const StarNameRecord none;
    return index >= 0 && index < nameCount() ? m_names[std::size_t(index)] : none;
}

bool StarCatalog::nameEntry(int index, std::string& name, int32_t& hip) const
{
    if (index < 0 || index >= nameCount())
        return false;
    name = m_names[std::size_t(index)].name;
    hip = m_names[std::size_t(index)].hip;
    return true;
}

const StarNameRecord* StarCatalog::nameOf(const StarRecord& star) const
{
    // linkNames sets nameIndex to -1 for stars without a name, which gives null here.
    return star.nameIndex >= 0 && star.nameIndex < nameCount() ? &m_names[std::size_t(star.nameIndex)]
                                                               : nullptr;
}

int StarCatalog::indexByHip(int32_t hip) const
{
    // Relies on m_hipIndex being sorted by HIP with one entry per number, as load builds it.
    const auto it = std::lower_bound(m_hipIndex.begin(), m_hipIndex.end(), hip,
        [](const auto& entry, int32_t h) { return entry.first < h; });
    return it != m_hipIndex.end() && it->first == hip ? it->second : -1;
}

StarRecord StarCatalog::starByHip(int32_t hip) const
{
    const int i = indexByHip(hip);
    if (i >= 0)
        return m_stars[std::size_t(i)];
    StarRecord none;
    none.hip = hip;
    return none;
}

Vector3d StarCatalog::positionByHip(int32_t hip) const
{
    return starAt(indexByHip(hip)).position;
}

float StarCatalog::spriteSizeByHip(int32_t hip) const
{
    return starAt(indexByHip(hip)).spriteSize;
}

void StarCatalog::setBrightness(float factor)
{
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(std::isfinite(factor) && factor > 0.0f))
        return;
    m_brightness = factor;
    // A factor of 10 gives a log brightness of 1.
    m_logBrightness = std::log10(factor);
}

void StarCatalog::prepareFrame(const RenderContext& ctx, float scale)
{
    // The star states now belong to the space view, so the next planetarium prepare must not skip
    // its pass.
    m_planetarium = false;
    m_skyKeyValid = false;
    // Doubling the brightness setting halves this scale.
    const float k = 100000.0f * spaceBrightnessBoost(ctx.viewWidth) / (scale * m_brightness);
    StarFrameInput in = frameInput(ctx.eyePosition(), k, m_imagePowIndex);
    // The far sphere: half the far distance, in parsecs.
    const float radius = float(0.5 * double(screenConfig().geometry().farZ) / ctx.scale);
    in.farRadiusSquared = radius * radius;
    const bool sameView = m_spaceKeyValid && m_spaceKey.viewMatrix == ctx.viewMatrix
        && m_spaceKey.viewTranslation == ctx.viewTranslation && sameInput(m_spaceKey.in, in);
    // With the eye, the input and the volume all unchanged, the states from the last call still
    // hold.
    if (sameView && sameFrustum(m_spaceKey.frustum, ctx.frustum))
        return;
    const Frustum& band = m_bandFrustum;
    m_shownStars.clear();
    // Only the band stars are redone here. Stars culled as near, below or above on the last full
    // pass stay hidden, which holds because the near, bottom and top planes are the same.
    if (sameView && band.bottom == ctx.frustum.bottom && band.top == ctx.frustum.top
        && band.near == ctx.frustum.near) {
        // The other eye of a stereo pair: only the left and right sides moved.
        for (const int32_t i : m_bandStars) {
            StarRecord& s = m_stars[std::size_t(i)];
            s.updateSpaceVolume(ctx, in);
            if (s.drawState != STAR_HIDDEN)
                m_shownStars.push_back(i);
        }
    } else {
        m_bandStars.clear();
        for (std::size_t i = 0; i < m_stars.size(); ++i) {
            StarRecord& s = m_stars[i];
            const uint8_t code = s.updateSpace(ctx, in);
            // A star that is only left or right of the volume still joins the band, since the
            // other eye's volume may include it.
            if (!(code & (OUTCODE_NEAR | OUTCODE_BELOW | OUTCODE_ABOVE)))
                m_bandStars.push_back(int32_t(i));
            if (s.drawState != STAR_HIDDEN)
                m_shownStars.push_back(int32_t(i));
        }
        // Set only on a full pass, so band checks always compare with the volume that built
        // m_bandStars.
        m_bandFrustum = ctx.frustum;
    }
    m_spaceKey = { ctx.viewMatrix, ctx.viewTranslation, in, ctx.frustum };
    m_spaceKeyValid = true;
}

float StarCatalog::planetariumSpriteSizeOf(float apparentMagnitude) const
{
    return planetariumSpriteSize(
        luminosityAtOneParsec(apparentMagnitude) * planetariumBrightnessScale(), m_imagePowIndex);
}

void StarCatalog::prepareFramePlanetarium(const RenderContext& ctx)
{
    m_spaceKeyValid = false;
    StarFrameInput in = frameInput(ctx.eyePosition(), planetariumBrightnessScale(), m_imagePowIndex);
    if (ctx.ground.active) {
        // A sprite's corner from its centre on the unit sky (spriteHalfSize at unit distance, the
        // diagonal, the eye's distance from the sky at most 1 + its offset), the more where a wide
        // sky is squeezed across the view (the sprite keeps its size on the screen).
        const ScreenGeometry& g = screenConfig().geometry();
        const MatrixStretch stretch = matrixStretch(ctx.modelview);
        // Stretches of 2 and 1 give a squeeze of 2; a least stretch of zero falls back to 1
        // instead of dividing.
        const double squeeze = stretch.least > 0.0 ? stretch.most / stretch.least : 1.0;
        in.groundReachPerSize
            = spriteHalfSize(1.0, 1.0f, g) * 1.5 * (1.0 + ctx.ground.eye.length()) * squeeze;
    }
    const GroundHorizon& ground = m_skyKey.ground;
    // m_planetarium must also hold, because a space prepare in between has rewritten the stars'
    // states.
    if (m_planetarium && m_skyKeyValid && std::equal(ctx.modelview, ctx.modelview + 16, m_skyKey.modelview)
        && sameInput(m_skyKey.in, in) && sameFrustum(m_skyKey.frustum, ctx.frustum)
        && ground.active == ctx.ground.active && ground.zenith == ctx.ground.zenith
        && ground.eye == ctx.ground.eye)
        return;
    m_planetarium = true;
    std::copy(ctx.modelview, ctx.modelview + 16, m_skyKey.modelview);
    m_skyKey.in = in;
    m_skyKey.frustum = ctx.frustum;
    m_skyKey.ground = ctx.ground;
    m_skyKeyValid = true;
    m_shownStars.clear();
    // There is no band shortcut here: every change of key redoes every star.
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        StarRecord& s = m_stars[i];
        s.updatePlanetarium(ctx, ctx.modelview, in);
        if (s.drawState != STAR_HIDDEN)
            m_shownStars.push_back(int32_t(i));
    }
}
