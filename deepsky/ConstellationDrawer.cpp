// Drawing of the constellation figures, boundaries, names and pictures. In free flight the
// model-view turns offsets from the eye (parsecs) into eye space, and everything lies on spheres
// just around the far sphere of the stars; on the planetarium sky the unit sphere is the sky.

// glMultiDrawArrays is OpenGL 1.4; the header declares it only on request.
#define GL_GLEXT_PROTOTYPES 1

#include <deepsky/ConstellationDrawer.h>

#include <core/model/DeepSkyFlags.h>

#include <core/model/ColorSettings.h>
#include <core/model/SceneModel.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/registries/PickRegistry.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <core/render/SkyLight.h>
#include <deepsky/ConstellationSet.h>
#include <deepsky/DeepSkyGl.h>
#include <deepsky/StarGeometry.h>
#include <foundation/Matrix.h>
#include <foundation/Units.h>
#include <foundation/gl/BillboardDraw.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace {

// Radii of the drawings relative to the sky: figures, boundaries and pictures, names.
constexpr double kLineRadius = 1.001;
constexpr double kBoundaryRadius = 1.0015;
constexpr double kLabelRadius = 0.995;
// No picture is drawn while the far sphere is larger than this (parsecs).
constexpr double kMaxIllustrationSphere = 5e9;

bool planetariumView()
{
    return sceneState().cameraMode == CAMERA_PLANETARIUM;
}

// The far sphere of the stars in free flight (halfScreenPerViewScale): half the far distance in
// parsecs. In the planetarium the sky is the unit sphere.
double skyRadius(const RenderContext& ctx, bool planetarium)
{
    return planetarium ? 1.0 : 0.5 * double(screenConfig().geometry().farZ) / ctx.scale;
}

// The deep-sky state scope plus the line width.
class FigureGlScope : public DeepSkyGlScope {
public:
    FigureGlScope()
        : DeepSkyGlScope(GL_LINE_BIT)
    {
    }
};

void beginLines(const RenderContext& ctx)
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (ctx.pixelSize > 0.0f)
        glLineWidth(1.0f / (ctx.pixelSize * 1000.0f));
}

// True when nothing of a constellation drawn at `radius` (model-view M, sky point in the scene frame)
// can show: its sky ball wholly outside the view, or on the planetarium sky wholly under the ground.
bool constellationHidden(const RenderContext& ctx, const double M[16], const ConstellationRecord& k,
    double radius, bool planetarium)
{
    // The figure strips and names lie a little off the sphere of the ball.
    const double reach = double(k.skyReach) + 0.01;
    if (reach >= 1.0)
        return false;
    const Vector3d axis(k.skyAxis);
    const double eyeUnits = matrixStretch(M).most;
    if (sphereOutsideFrustum(ctx.frustum, transformPoint(M, axis * radius), reach * radius * eyeUnits))
        return true;
    return planetarium
        && ctx.ground.hidesCone(axis, 2.0 * std::asin(reach / 2.0), 0.99 * radius, 1.01 * radius);
}

// The alpha of the boundaries and the names in this view; false when they are not drawn (a view
// wider than the figures reach, or faded out on the planetarium sky).
bool boundsAndNamesAlpha(const RenderContext& ctx, bool planetarium, float& alpha)
{
    if (double(ctx.viewWidth) > ConstellationSet::kMaxViewWidth)
        return false;
    alpha = planetarium ? planetariumFigureAlpha(ctx.viewWidth, ctx.cameraPosition().length()) : 1.0f;
    return alpha > 0.0f;
}

// The lit sky the figures of the planetarium are drawn over (RenderContext::skyLight); null in the
// dark and in space.
const SkyLight* litSky(const RenderContext& ctx, bool planetarium)
{
    return planetarium && ctx.skyLight && ctx.skyLight->lit() ? ctx.skyLight : nullptr;
}

// How much of a constellation's boundary or name shows over a lit sky: as much as of the name of
// its brightest figure star, seen towards the constellation (sky frame).
float constellationFade(
    const SkyLight& sky, const ConstellationSet& set, const ConstellationRecord& k, const Vector3d& eye)
{
    return skyLabelFade(set.brightestFigureMagnitude(k, eye), sky.lossAt(Vector3d(k.skyAxis)));
}

} // namespace

ConstellationDrawer::ConstellationDrawer(const ConstellationSet& set)
    : m_set(set)
{
}

void ConstellationDrawer::draw(const RenderContext& ctx)
{
    const uint8_t bits = sceneState().constellationFlags;
    if (bits & CONSTELLATION_LINES)
        drawLines(ctx);
    // The boundaries and names are drawn in the far pass only.
    if (!ctx.nearPass && (bits & CONSTELLATION_BOUNDS))
        drawBounds(ctx);
    if (bits & CONSTELLATION_ILLUSTS)
        drawIllusts(ctx);
    if (!ctx.nearPass && (bits & CONSTELLATION_LABELS))
        drawLabels(ctx);
}

void ConstellationDrawer::drawFigure(
    const RenderContext& ctx, const ConstellationRecord& record, double radius, bool planetarium)
{
    m_lineVertices.clear();
    m_lineStrips.clear();
    m_lineMagnitudes.clear();
    const SkyLight* sky = litSky(ctx, planetarium);
    m_set.figureVertices(record, ctx.eyePosition(), radius, planetarium, m_lineVertices, m_lineStrips,
        sky ? &m_lineMagnitudes : nullptr);
    if (m_lineVertices.empty())
        return;
    glVertexPointer(3, GL_FLOAT, 0, m_lineVertices.data());
    if (sky) {
        // Over a lit sky each end of a line shows as much as the name of its star would there
        // (skyLabelFade): the line is seen where its stars are.
        const Vector3f colour = colorByIndex(ColorIndex::ConstellationLine);
        const std::size_t n = m_lineMagnitudes.size();
        m_lineColours.resize(n * 4);
        bool seen = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3d direction(
                m_lineVertices[3 * i], m_lineVertices[3 * i + 1], m_lineVertices[3 * i + 2]);
            const float fade = skyLabelFade(m_lineMagnitudes[i], sky->lossAt(direction.normalized()));
            seen = seen || fade > 0.0f;
            const float c[4] = { colour.x, colour.y, colour.z, fade };
            std::copy(c, c + 4, m_lineColours.begin() + std::ptrdiff_t(4 * i));
        }
        if (!seen)
            return;
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, m_lineColours.data());
    }
    for (const FigureStrip& strip : m_lineStrips)
        if (strip.count > 1)
            glDrawArrays(GL_LINE_STRIP, strip.first, strip.count);
    if (sky)
        glDisableClientState(GL_COLOR_ARRAY);
}

void ConstellationDrawer::drawLines(const RenderContext& ctx)
{
    if (double(ctx.viewWidth) > ConstellationSet::kMaxViewWidth)
        return;
    const bool planetarium = planetariumView();
    const double r = kLineRadius * skyRadius(ctx, planetarium);
    FigureGlScope scope;
    beginLines(ctx);
    const Vector3f colour = colorByIndex(ColorIndex::ConstellationLine);
    glColor3f(colour.x, colour.y, colour.z);
    glEnableClientState(GL_VERTEX_ARRAY);
    double M[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, M);
    for (const ConstellationRecord& k : m_set.constellations()) {
        // In free flight the figures deform with the eye's place: only the sky's are culled.
        if (k.visible && !(planetarium && constellationHidden(ctx, M, k, r, true)))
            drawFigure(ctx, k, r, planetarium);
    }
}

void ConstellationDrawer::drawBounds(const RenderContext& ctx)
{
    if (m_set.boundaryVertexArray().empty())
        return;
    const bool planetarium = planetariumView();
    float alpha = 0.0f;
    if (!boundsAndNamesAlpha(ctx, planetarium, alpha))
        return;
    const double r = planetarium ? 1.0 : kBoundaryRadius * skyRadius(ctx, false);
    FigureGlScope scope;
    beginLines(ctx);
    const Vector3f colour = colorByIndex(ColorIndex::ConstellationBoundary);
    glColor4f(colour.x, colour.y, colour.z, alpha);
    glScaled(r, r, r);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_set.boundaryVertexArray().data());
    // Boundaries are directions from the eye at any place: culled in both views. The loops that
    // show go out in one call.
    double M[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, M);
    m_runFirsts.clear();
    m_runCounts.clear();
    const SkyLight* sky = litSky(ctx, planetarium);
    for (int i = 0; i < m_set.count(); ++i) {
        const ConstellationRecord& k = m_set.constellations()[std::size_t(i)];
        int n = 0;
        if (!k.visible || !m_set.boundaryVertices(i, n) || n < 2
            || constellationHidden(ctx, M, k, 1.0, planetarium))
            continue;
        if (sky) {
            // Over a lit sky each boundary shows as its constellation's brightest star does.
            const float fade = constellationFade(*sky, m_set, k, ctx.eyePosition());
            if (fade > 0.0f) {
                glColor4f(colour.x, colour.y, colour.z, alpha * fade);
                glDrawArrays(GL_LINE_LOOP, m_set.boundaryFirst(i), n);
            }
            continue;
        }
        m_runFirsts.push_back(m_set.boundaryFirst(i));
        m_runCounts.push_back(n);
    }
    if (!m_runCounts.empty())
        glMultiDrawArrays(GL_LINE_LOOP, m_runFirsts.data(), m_runCounts.data(), GLsizei(m_runCounts.size()));
}

void ConstellationDrawer::drawLabels(const RenderContext& ctx)
{
    const bool planetarium = planetariumView();
    float alpha = 0.0f;
    if (!boundsAndNamesAlpha(ctx, planetarium, alpha))
        return;
    const double r = planetarium ? 1.0 : kLabelRadius * skyRadius(ctx, false);
    double M[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, M);
    const Vector3d eyeOffset(M[12], M[13], M[14]);
    const double skyScale = matrixStretch(M).least; // eye units per unit, the least
    const ScreenGeometry& screen = screenConfig().geometry();
    const double size
        = double(m_set.labelSize()) * double(ctx.fieldOfViewFactor()) * double(screen.screenW) / 180.0;
    const Vector3f normal = colorByIndex(ColorIndex::ConstellationName);
    const Vector3f selected = colorByIndex(ColorIndex::Selected);
    const PickRegistry& picks = PickRegistry::instance();

    DeepSkyGlScope scope;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const SkyLight* sky = litSky(ctx, planetarium);
    LabelBatch batch; // the glyphs go out in one draw at the end
    for (int i = 0; i < m_set.count(); ++i) {
        const ConstellationRecord& k = m_set.constellations()[std::size_t(i)];
        if (!k.visible || k.displayName.empty())
            continue;
        // Over a lit sky a name shows as its constellation's brightest star does.
        const float fade = sky ? constellationFade(*sky, m_set, k, ctx.eyePosition()) : 1.0f;
        if (!(fade > 0.0f))
            continue;
        // The label point on the sphere, then an eye-facing frame there sized by its distance.
        const Vector3d p = equatorialToEclipticMatrix * Vector3d(k.labelDirection) * r;
        double m[16];
        std::copy(M, M + 16, m);
        for (int row = 0; row < 3; ++row)
            m[12 + row] = M[row] * p.x + M[4 + row] * p.y + M[8 + row] * p.z + M[12 + row];
        float width = 0.0f, height = 0.0f;
        measureLabelText(k.displayName, width, height);
        // A label wholly outside the view, or under the ground, is not drawn.
        const Vector3d t(m[12], m[13], m[14]);
        const double reach = t.length() / double(screen.screenZ) * size * (width + height);
        if (sphereOutsideFrustum(ctx.frustum, t, reach)
            || (planetarium && ctx.ground.hides(p, reach / skyScale)))
            continue;
        const double q = loadBillboardMatrix(eyeOffset, m) / double(screen.screenZ) * size;
        glScaled(q, q, q);
        glTranslatef(-width / 2.0f, -height / 2.0f, 0.0f);
        const Vector3f& c = picks.isSelected(TARGET_CONSTEL, i) ? selected : normal;
        glColor4f(c.x, c.y, c.z, alpha * fade);
        drawLabelText(k.displayName);
        PickRegistry::instance().addProjectedOrigin(TARGET_CONSTEL, i, ctx, width, height);
    }
}

void ConstellationDrawer::drawIllusts(const RenderContext& ctx)
{
    const bool planetarium = planetariumView();
    if (m_set.illustrationVertexArray().empty() || double(ctx.viewWidth) > ConstellationSet::kMaxViewWidth
        || skyRadius(ctx, false) > kMaxIllustrationSphere)
        return;
    const double R = planetarium ? 1.0 : kBoundaryRadius * skyRadius(ctx, false);
    FigureGlScope scope;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.0f);
    glColor4f(0.1f, 0.4f, 0.6f, 1.0f);
    double M[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, M);
    const double eyeUnits = matrixStretch(M).most; // per model-view unit, the most
    const double c = std::cos(23.4 * kDegreesToRadians), s = std::sin(23.4 * kDegreesToRadians);
    // Every picture's segments lie in one array at radius 1; runs of pictures that show go out in
    // one call.
    glScaled(R, R, R);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_set.illustrationVertexArray().data());
    m_runFirsts.clear();
    m_runCounts.clear();
    int runFirst = 0, runCount = 0;
    const auto flush = [&] {
        if (runCount > 0) {
            m_runFirsts.push_back(runFirst);
            m_runCounts.push_back(runCount);
        }
        runCount = 0;
    };
    for (const ConstellationIllustration& k : m_set.illustrations()) {
        const ConstellationRecord* record = m_set.constellationAt(k.constellation);
        if (!record || !record->visible || k.vertexCount == 0) {
            flush();
            continue;
        }
        // A picture wholly outside the view, or under the ground, is not drawn: its centre turned
        // into the scene frame, and the largest reach of its points.
        const Vector3d centre(k.centre.x, c * k.centre.y + s * k.centre.z, -s * k.centre.y + c * k.centre.z);
        const double spread = 2.0 * double(k.scale) * double(k.extent);
        if (sphereOutsideFrustum(ctx.frustum, transformPoint(M, centre * R), R * spread * eyeUnits)
            || (planetarium
                && ctx.ground.hidesCone(centre, std::atan(spread), 1.0, std::sqrt(1.0 + spread * spread)))) {
            flush();
            continue;
        }
        if (runCount > 0 && runFirst + runCount != k.firstVertex)
            flush();
        if (runCount == 0)
            runFirst = k.firstVertex;
        runCount += k.vertexCount;
    }
    flush();
    if (!m_runCounts.empty())
        glMultiDrawArrays(GL_LINES, m_runFirsts.data(), m_runCounts.data(), GLsizei(m_runCounts.size()));
}
