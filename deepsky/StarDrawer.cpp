// The star drawers: the glare sprites with their pick squares, the marking overlay and the
// space-view labels. Sprites and markers are built in eye space from the stars' per-frame values
// and drawn from one vertex array each (corners from the eye-facing frame, as drawStarSprite and
// drawMarkerSquare place them one by one).
#include <deepsky/StarDrawer.h>

#include <core/model/ColorSettings.h>
#include <core/model/DeepSkyFlags.h>
#include <core/model/FadeFunctions.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/registries/PickRegistry.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <core/render/SkyLight.h>
#include <deepsky/GlareTable.h>
#include <deepsky/StarCatalog.h>
#include <deepsky/StarGeometry.h>
#include <deepsky/StarSprites.h>
#include <foundation/ColorScience.h>
#include <foundation/Frustum.h>
#include <foundation/Matrix.h>
#include <foundation/gl/BillboardDraw.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

constexpr double kCos45 = 0.70710678118654757;

// The eye offset as the drawing takes it: rounded to floats.
Vector3d drawnOffset(const StarRecord& s)
{
    return { double(float(s.eyeOffset.x)), double(float(s.eyeOffset.y)), double(float(s.eyeOffset.z)) };
}

bool finite(const EyeFacingFrame& f)
{
    return std::isfinite(f.distance) && std::isfinite(f.right.x) && std::isfinite(f.up.x);
}

void appendPoint(std::vector<float>& out, const Vector3d& p)
{
    out.push_back(float(p.x));
    out.push_back(float(p.y));
    out.push_back(float(p.z));
}

uint8_t outcode(const Frustum& f, const Vector3d& p)
{
    return frustumOutcode(f, p.x, p.y, -p.z);
}

constexpr std::size_t kSpriteQuadFloats = 4 * 5; // four corners of x, y, z, u, v

// How far ahead of the walk over the shown stars their records are fetched.
constexpr std::size_t kStarsFetchedAhead = 16;

// Asks for the cache lines of the fields the sprites' walk reads, which lie from the eye offset to
// the draw state: at most two.
static_assert(offsetof(StarRecord, drawState) - offsetof(StarRecord, eyeOffset) < 64);
void prefetchRecord(const StarRecord& s)
{
    __builtin_prefetch(&s.eyeOffset);
    __builtin_prefetch(&s.drawState);
}

// Whether the last quad of the list lies in the cone: its four corners do.
bool lastQuadIn(const EyeCone& cone, const std::vector<float>& vertices)
{
    if (cone.empty() || vertices.size() < kSpriteQuadFloats)
        return false;
    const float* q = vertices.data() + vertices.size() - kSpriteQuadFloats;
    for (int k = 0; k < 4; ++k, q += 5)
        if (!cone.contains(Vector3d(q[0], q[1], q[2])))
            return false;
    return true;
}

// The state the sprites and marker squares are drawn in, put back at the end of the scope:
// unlit, additive blending, no depth writes, the star texture bound, point size 1, and the
// model-view the identity (they are given in eye space).
class SpriteState {
public:
    explicit SpriteState(uint32_t texture)
        : m_attribs(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT
            | GL_TEXTURE_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_TRANSFORM_BIT)
        , m_arrays(GL_CLIENT_VERTEX_ARRAY_BIT)
    {
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDepthMask(GL_FALSE);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPointSize(1.0f);
        glMatrixMode(GL_MODELVIEW);
        m_eyeSpace.emplace(GL_MODELVIEW);
        glLoadIdentity();
    }

private:
    GlAttribScope m_attribs;
    GlClientAttribScope m_arrays;
    std::optional<GlMatrixScope> m_eyeSpace;
};

// The magnitude whose sprite is the largest a body's point on the planetarium sky gets: that of the
// brightest star (Sirius, V -1.46).
constexpr float kBrightestStarMagnitude = -1.5f;
// The most light a body's point is drawn with, in sprites' light: its sprite's and its glow's.
constexpr float kMostPointLight = 4.0f;
// The glow that holds a body's light beyond its sprite's, `extra` sprites' worth: a soft disc
// (renderGlowPicture) kGlowReach x sqrt(1 + extra) times the sprite's size in the hue of the
// sprite's class, at kGlowStrength x extra / (1 + extra) of it at the centre. Both grow with the
// light, and the glow's light, strength times area, is in proportion to `extra`: about as much as
// that many sprites of the class at the strength set here.
constexpr float kGlowReach = 1.8f;
constexpr float kGlowStrength = 0.45f;

// The glare of a body far brighter than the brightest star (drawSkyGlare): soft discs of the glow
// picture (renderGlowPicture, which fades to nothing at its rim), each of half-size `reach` times
// the sprite the body's point is drawn with and of strength `strength` at its middle, each times a
// power of the point's gain (the size the stars' rule gives the body over that sprite's, as
// drawSkyPoint takes it) taken no higher than `mostGain`. The core and the glow hold more light
// than the point of the body's magnitude, as close round it, and stop growing where the point does
// (kMostPointLight); the halo, faint and wide, grows on with all the body's light. At 720 pixels a
// body seen as the brightest star gets a core of 16 pixels' half-size and a glow of 37, together
// 230 of 255 in the middle, and a halo of 93 at 8; from four times that star's light on, a core of
// 27 and a glow of 43; a quarter Moon (20 times) a halo of 197 at 16, a full one (51 times) 249 at
// 20.
struct GlarePart {
    float reach, reachGrowth;
    float strength, strengthGrowth;
    float mostGain;
};
constexpr GlarePart kGlareParts[] = {
    { 0.86f, 0.36f, 0.32f, 0.0f, kMostPointLight }, // the core
    { 1.99f, 0.11f, 0.55f, 0.0f, kMostPointLight }, // the glow
    { 4.98f, 0.25f, 0.03f, 0.25f, 1e30f }, // the halo
};
// The least strength of a part of the glare drawn: two levels of the screen in its middle.
constexpr float kLeastGlareLight = 2.0f / 255.0f;

// The magnitudes the sky takes off a point of light in the unit direction (sky frame) where it is
// lit (RenderContext::skyLight): 0 elsewhere.
float skyLossAt(const RenderContext& ctx, const Vector3d& direction)
{
    return ctx.skyLight ? ctx.skyLight->lossAt(direction) : 0.0f;
}

// The strength of a body's sprite over its own disc of radius `discPixels`: whole while the disc is
// a point (a pixel across), fading out as it grows to `resolvedPixels` of radius, where the disc
// shows alone.
float spriteOverDisc(double discPixels, double resolvedPixels)
{
    const double span = std::max(resolvedPixels - 0.5, 1e-3);
    return float(std::clamp((resolvedPixels - discPixels) / span, 0.0, 1.0));
}

// The share of a body's light its point carries where its sprite stands `distance` (eye units)
// from the eye: its share times its fade over its disc. The glare carries the rest.
float pointShareDrawn(const RenderContext& ctx, const SkyPoint& point, double distance)
{
    const double pixel = distance * double(ctx.pixelSize); // eye units
    return pixel > 0.0 ? spriteOverDisc(point.discRadius / pixel, point.discResolvedPixels)
            * std::clamp(point.share, 0.0f, 1.0f)
                       : 0.0f;
}

} // namespace

bool starLabelsShown(int screenMode)
{
    return screenMode != SCREEN_IMAGE && screenMode != SCREEN_CHART;
}

StarDrawer::StarDrawer(const StarCatalog& stars, const GlareTable& glare)
    : m_stars(stars)
    , m_glare(glare)
{
}

void StarDrawer::draw(const RenderContext& ctx)
{
    if (sceneState().starFlags & STAR_VISIBLE)
        drawStars(ctx, !ctx.nearPass);
}

int StarDrawer::drawStars(const RenderContext& ctx, bool far)
{
    const int drawn = drawSprites(ctx, far);
    drawMarking(ctx);
    return drawn;
}

int StarDrawer::drawSprites(const RenderContext& ctx, bool far)
{
    double modelview[16];
    double projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const SpriteState sprites(m_stars.textureId());
    // In space, stars of at least 8 per cent brightness: a pick square each, a sprite from size 1
    // on; on the planetarium sky every star with a sprite.
    return drawSpritesOf(
        ctx, far ? STAR_FAR : STAR_NEAR, !m_stars.preparedForPlanetarium(), modelview, projection);
}

void StarDrawer::drawMarking(const RenderContext& ctx)
{
    const float alpha = m_stars.preparedForPlanetarium() ? groundMarkerAlpha(ctx.viewWidth) : 1.0f;
    if (!(alpha >= 0.0f))
        return;
    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const SpriteState sprites(m_stars.textureId());
    drawMarkers(ctx, alpha, modelview);
}

double StarDrawer::drawSkyPoint(const RenderContext& ctx, const SkyPoint& point)
{
    // Over a lit sky, as a star fainter by the sky's loss there (as drawSpritesOf draws the stars).
    const float magnitude = point.magnitude + skyLossAt(ctx, point.direction);
    // A body brighter than the brightest star keeps that star's size and shines the more through
    // its sprite's light, by the ratio of the size the stars' rule gives it to the size drawn.
    const float size = m_stars.planetariumSpriteSizeOf(std::max(magnitude, kBrightestStarMagnitude));
    if (!(size > 1.0f))
        return 0.0;
    const float gain = std::max(m_stars.planetariumSpriteSizeOf(magnitude) / size, 1.0f);
    double modelview[16];
    double projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const ScreenGeometry& screen = screenConfig().geometry();
    const ScreenPoseSetting& pose = screenPoseSetting();
    const Vector3d e = transformPoint(modelview, point.direction);
    const EyeFacingFrame frame = eyeFacingFrame(e, pose);
    if (!finite(frame))
        return 0.0;
    // Nothing where the ground hides the whole sprite: a ball through its corners, in sky units
    // (where a wide sky is squeezed across the view, by its least stretch).
    const double stretch = matrixStretch(modelview).least;
    if (stretch > 0.0
        && ctx.ground.hides(point.direction, spriteHalfSize(frame.distance, size, screen) * 1.5 / stretch))
        return 0.0;
    const float alpha = pointShareDrawn(ctx, point, frame.distance);
    if (!(alpha > 0.0f))
        return 0.0;
    const int cls = m_glare.classOf(colorIndexTemperature(point.colorIndex));
    const Vector3f hue = linearToSrgb(m_glare.classHue(cls));
    // The light beyond one sprite's shows as the glow around it (the blending adds). The fade over
    // the disc takes the whole light down, glow and sprite alike: a point far brighter than the
    // most it is drawn with still goes as its disc resolves.
    const float light = alpha * std::min(gain, kMostPointLight);
    const float extra = light - 1.0f;
    const auto glowStrength = [](float l) { return l > 1.0f ? kGlowStrength * (l - 1.0f) / l : 0.0f; };
    // In the dark the point is the sprite of a star of its colour. Over a lit sky, where it is
    // drawn as a fainter star, it is the strip's disc in white drawn in the colour its core shows
    // in the dark (its glow whitening it there): the sky's light changes how bright the point is
    // drawn, not its colour, which a smaller sprite of the strip would (it shows its rim's).
    const uint32_t white = ctx.skyLight && ctx.skyLight->lit() ? m_stars.pointTextureId() : 0;
    Vector3f colour(1.0f, 1.0f, 1.0f);
    if (white != 0) {
        const float dark = alpha
            * std::clamp(m_stars.planetariumSpriteSizeOf(point.magnitude)
                    / m_stars.planetariumSpriteSizeOf(std::max(point.magnitude, kBrightestStarMagnitude)),
                1.0f, kMostPointLight);
        const float whitened = 1.0f + glowStrength(dark) / std::min(dark, 1.0f);
        colour = Vector3f(std::min(hue.x * whitened, 1.0f), std::min(hue.y * whitened, 1.0f),
            std::min(hue.z * whitened, 1.0f));
    }
    m_pointVertices.clear();
    if (!(white != 0 ? appendSpriteQuad(m_pointVertices, e, size, 0, 1, pose, screen)
                     : appendSpriteQuad(m_pointVertices, e, size, cls, m_glare.classCount(), pose, screen)))
        return 0.0;
    m_glowVertices.clear();
    if (extra > 0.0f && m_stars.glowTextureId() != 0)
        appendSpriteQuad(m_glowVertices, e, size * kGlowReach * std::sqrt(1.0f + extra), 0, 1, pose, screen);
    {
        const SpriteState sprites(white != 0 ? white : m_stars.textureId());
        // Over the body's disc (and its ring, which may reach in front of the sky's sphere).
        glDisable(GL_DEPTH_TEST);
        glColor4f(colour.x, colour.y, colour.z, std::min(light, 1.0f));
        drawSpriteQuads(m_pointVertices);
        if (!m_glowVertices.empty()) {
            glBindTexture(GL_TEXTURE_2D, m_stars.glowTextureId());
            glColor4f(hue.x, hue.y, hue.z, glowStrength(light));
            drawSpriteQuads(m_glowVertices);
        }
    }
    double x = 0.0;
    double y = 0.0;
    if (projectEyePoint(e, projection, ctx.viewport, x, y))
        PickRegistry::instance().addSquare(point.kind, point.index, float(x),
            float(double(ctx.viewportHeight) - y), pickHalfSize(ctx.viewportHeight, size, screen.screenW));
    return spriteHalfSize(frame.distance, size, screen) * double(alpha);
}

void StarDrawer::drawSkyGlare(const RenderContext& ctx, const SkyPoint& point, const Vector3f& colour)
{
    const uint32_t glow = m_stars.glowTextureId();
    // Over a lit sky, as a body fainter by the sky's loss there; its sprite's size and its gain
    // beyond it as drawSkyPoint takes them.
    const float seen = point.magnitude + skyLossAt(ctx, point.direction);
    const float size = m_stars.planetariumSpriteSizeOf(std::max(seen, kBrightestStarMagnitude));
    if (glow == 0 || !(size > 1.0f))
        return;
    const float gain = std::max(m_stars.planetariumSpriteSizeOf(seen) / size, 1.0f);
    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const ScreenGeometry& screen = screenConfig().geometry();
    const ScreenPoseSetting& pose = screenPoseSetting();
    const Vector3d e = transformPoint(modelview, point.direction);
    const EyeFacingFrame frame = eyeFacingFrame(e, pose);
    const double unit = spriteHalfSize(frame.distance, 1.0f, screen);
    if (!std::isfinite(gain) || !finite(frame) || !(unit > 0.0))
        return;
    // The light its point does not carry.
    const float share = 1.0f - pointShareDrawn(ctx, point, frame.distance);
    // The body's disc in sprite sizes: each part reaches as far beyond the disc's rim as from its
    // middle, its strength falling with the cube of its share of the widened radius, so that a
    // magnified disc gets only a faint veil and the sky round it a faint rim.
    const float disc = float(std::max(point.discRadius, 0.0) / unit);
    const SpriteState sprites(glow);
    glDisable(GL_DEPTH_TEST);
    for (const GlarePart& part : kGlareParts) {
        const float grown = std::min(gain, part.mostGain);
        const float reach = size * part.reach * std::pow(grown, part.reachGrowth);
        const float widened = reach + disc;
        const float spread = reach / widened;
        const float strength = std::min(part.strength * std::pow(grown, part.strengthGrowth), 1.0f) * share
            * spread * spread * spread;
        // A part that would add less than two levels of the screen in its middle is not drawn: it
        // would show only as flat patches a level brighter with edges, and over a disc magnified
        // to cover the view it would fill the view for that.
        m_glowVertices.clear();
        if (!(strength >= kLeastGlareLight)
            || !appendSpriteQuad(m_glowVertices, e, widened, 0, 1, pose, screen))
            continue;
        glColor4f(colour.x, colour.y, colour.z, strength);
        drawSpriteQuads(m_glowVertices);
    }
}

int StarDrawer::drawSpritesOf(const RenderContext& ctx, uint8_t state, bool brightnessThreshold,
    const double mv[16], const double projection[16])
{
    // Over a lit planetarium sky each star is drawn as a star fainter by the sky's loss where it
    // stands; one whose light the least loss leaves no brighter than a sprite's limit (1) is not
    // looked up.
    const SkyLight* sky
        = !brightnessThreshold && ctx.skyLight && ctx.skyLight->lit() ? ctx.skyLight : nullptr;
    const float faintestLit = sky ? dimmedByLoss(1.0f, -sky->leastLoss()) : 0.0f;
    const float powIndex = m_stars.imagePowIndex();
    const GlareTable& table = m_glare;
    const std::vector<StarRecord>& stars = m_stars.stars();
    const ScreenGeometry& screen = screenConfig().geometry();
    const ScreenPoseSetting& pose = screenPoseSetting();
    PickRegistry& picks = PickRegistry::instance();
    m_spriteVertices.clear();
    int drawn = 0;
    const std::vector<int32_t>& shown = m_stars.shownStars();
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // The shown stars lie scattered through the catalogue: their records are fetched ahead,
        // as the walk by index defeats the processor's own prefetching.
        if (k + kStarsFetchedAhead < shown.size())
            prefetchRecord(stars[std::size_t(shown[k + kStarsFetchedAhead])]);
        const StarRecord& s = stars[std::size_t(shown[k])];
        if (s.drawState != state)
            continue;
        if (brightnessThreshold ? toPercent(s.apparentBrightness) <= 7 : !(s.spriteSize > 1.0f))
            continue;
        float size = s.spriteSize;
        if (sky) {
            if (!(s.apparentBrightness > faintestLit))
                continue;
            size = planetariumSpriteSize(
                dimmedByLoss(s.apparentBrightness, sky->lossAt(s.eyeOffset)), powIndex);
            if (!(size > 1.0f))
                continue;
        }
        const Vector3d e = transformPoint(mv, drawnOffset(s));
        // A sprite wholly in the sky a planet of the near pass hides is drawn over: left out.
        if (size > 1.0f
            && appendSpriteQuad(
                m_spriteVertices, e, size, table.classOf(s.temperature), table.classCount(), pose, screen)
            && lastQuadIn(ctx.hiddenSky, m_spriteVertices))
            m_spriteVertices.resize(m_spriteVertices.size() - kSpriteQuadFloats);
        double x = 0.0;
        double y = 0.0;
        if (projectEyePoint(e, projection, ctx.viewport, x, y))
            picks.addSquare(TARGET_STAR, s.hip, float(x), float(double(ctx.viewportHeight) - y),
                pickHalfSize(ctx.viewportHeight, size, screen.screenW));
        ++drawn;
    }
    if (!m_spriteVertices.empty()) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        drawSpriteQuads(m_spriteVertices);
    }
    return drawn;
}

void StarDrawer::drawMarkers(const RenderContext& ctx, float alpha, const double mv[16])
{
    const std::vector<StarRecord>& stars = m_stars.stars();
    const bool planetarium = m_stars.preparedForPlanetarium();
    const uint8_t marking = sceneState().starMarking;
    if (marking != STAR_MARKING_BINARY && marking != STAR_MARKING_EXOPLANETS)
        return;
    const ScreenGeometry& screen = screenConfig().geometry();
    const ScreenPoseSetting& pose = screenPoseSetting();
    m_markerVertices.clear();
    // Every marked star: its square's four sides, unless the whole square lies beyond one side of
    // the view volume (where the pass would clip it away).
    auto add = [&](const StarRecord& s, float size) {
        if (planetarium && s.spriteSize < 0.01f)
            return;
        const Vector3d e = transformPoint(mv, drawnOffset(s));
        const double h = markerHalfSize((e + pose.eyeOffsetNegated).length(), size, screen);
        if (sphereOutsideFrustum(ctx.frustum, e, h * 1.4142136))
            return;
        const EyeFacingFrame f = eyeFacingFrame(e, pose);
        if (!finite(f))
            return;
        const Vector3d r = f.right * h;
        const Vector3d u = f.up * h;
        const Vector3d c[4] = { e - r - u, e + r - u, e + r + u, e - r + u };
        if (outcode(ctx.frustum, c[0]) & outcode(ctx.frustum, c[1]) & outcode(ctx.frustum, c[2])
            & outcode(ctx.frustum, c[3]))
            return;
        for (int i = 0; i < 4; ++i) {
            appendPoint(m_markerVertices, c[i]);
            appendPoint(m_markerVertices, c[(i + 1) % 4]);
        }
    };
    if (marking == STAR_MARKING_BINARY) {
        for (const StarRecord& s : stars)
            if (s.binaryMark())
                add(s, s.spriteSize);
    } else {
        for (int32_t i : m_stars.hostStars())
            add(stars[std::size_t(i)], std::max(stars[std::size_t(i)].spriteSize, 1.0f));
    }
    if (m_markerVertices.empty())
        return;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    if (marking == STAR_MARKING_BINARY) {
        glColor4f(0.0f, 1.0f, 0.0f, alpha);
        glLineWidth(binaryMarkerLineWidth(ctx.pixelSize));
    } else {
        glColor4f(1.0f, 0.9f, 0.0f, alpha);
        glLineWidth(exoplanetMarkerLineWidth(ctx.pixelSize));
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_markerVertices.data());
    glDrawArrays(GL_LINES, 0, GLsizei(m_markerVertices.size() / 3));
}

StarLabelDrawer::StarLabelDrawer(const StarCatalog& stars)
    : m_stars(stars)
{
}

void StarLabelDrawer::draw(const RenderContext& ctx)
{
    if (starLabelsShown(sceneState().screenMode))
        drawLabels(ctx);
}

void StarLabelDrawer::drawLabels(const RenderContext& ctx)
{
    if (!(m_stars.labelStarBits()
            & (STAR_LABELS | STAR_BAYER_LABELS | STAR_FLAMSTEED_LABELS | STAR_HIP_LABELS)))
        return;
    const Vector3f normal = colorByIndex(ColorIndex::NameObject);
    const Vector3f selected = colorByIndex(ColorIndex::Selected);
    const ScreenGeometry& screen = screenConfig().geometry();
    PickRegistry& picks = PickRegistry::instance();
    const double textScale = double(settings().color.objectName) * double(ctx.fieldOfViewFactor())
        * double(screen.screenW) / 180.0;
    const double w = double(ctx.viewWidth);
    const Vector3d eye = ctx.eyePosition();
    double mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    const std::vector<StarCatalog::LabelEntry>& entries = m_stars.labelEntries();
    const std::vector<StarRecord>& stars = m_stars.stars();
    GlAttribScope attribs(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    {
        // The labels' glyphs go out in one draw at the end of the scope.
        LabelBatch batch;
        for (const StarCatalog::LabelEntry& e : entries) {
            const StarRecord& s = stars[std::size_t(e.index)];
            // Fades by the distance from the eye and, near the Sun, from the Sun, in view widths.
            const Vector3d d = s.position - eye;
            float a = edgeFade(0.03f, 1.2f, float(d.length() / w), 1.0f);
            if (!(a > 0.0f))
                continue;
            const float rSun = float(s.position.length() / w);
            if (rSun < 0.06f) {
                a *= edgeFade(0.04f, 0.7f, rSun, 1.0f) * 1.1111111f;
                if (!(a > 0.0f))
                    continue;
            }
            const Vector3d t = transformPoint(mv, d);
            // A label wholly outside the view is not drawn: it starts beside the sprite and reaches
            // its text's extent (the designation at 0.8 of the name's size) at the text scale.
            const double textReach
                = double(e.nameWidth + e.nameHeight) + 0.8 * double(e.designationWidth + e.designationHeight);
            const double reach
                = t.length() / double(screen.screenZ) * (double(s.spriteSize) * 0.28 + textScale * textReach);
            if (sphereOutsideFrustum(ctx.frustum, t, reach))
                continue;
            double m[16];
            std::copy(mv, mv + 16, m);
            m[12] = t.x;
            m[13] = t.y;
            m[14] = t.z;
            GlMatrixScope label(GL_MODELVIEW);
            const Vector3f& colour = picks.isSelected(TARGET_STAR, s.hip) ? selected : normal;
            glColor4f(colour.x, colour.y, colour.z, a);
            const double q = loadBillboardMatrix(Vector3d(0, 0, 0), m) / double(screen.screenZ);
            // Up and to the right of the sprite.
            const double f = double(s.spriteSize) * 0.2 * 1.4 * q;
            glTranslated(f * kCos45, f * kCos45, 0.0);
            const double k = q * textScale;
            glScaled(k, k, k);
            const char* name = m_stars.labelsOf(e).nameLabel;
            if (name[0]) {
                drawLabelText(name);
                picks.addProjectedOrigin(TARGET_STAR, s.hip, ctx, e.nameWidth, e.nameHeight);
            }
            if (!e.designation.empty()) {
                glScalef(0.8f, 0.8f, 0.8f);
                drawLabelText(e.designation);
                picks.addProjectedOrigin(TARGET_STAR, s.hip, ctx, e.designationWidth, e.designationHeight);
            }
        }
    }
}
