// Drawing of the constellation figures, boundaries, names and pictures. In free flight the
// model-view turns offsets from the eye (parsecs) into eye space, and everything lies on spheres
// just around the far sphere of the stars; on the planetarium sky the unit sphere is the sky.

#include <deepsky/ConstellationSet.h>

#include <core/ColorSettings.h>
#include <core/LabelFont.h>
#include <core/PickRegistry.h>
#include <core/RenderContext.h>
#include <core/SceneState.h>
#include <core/ScreenConfig.h>
#include <deepsky/DeepSkyGl.h>
#include <deepsky/StarGeometry.h>
#include <foundation/Units.h>
#include <foundation/gl/BillboardDraw.h>

#include <GL/gl.h>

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

} // namespace

void ConstellationSet::drawFigure(
    const RenderContext& ctx, const ConstellationRecord& record, double radius, bool planetarium)
{
    m_lineVertices.clear();
    m_lineStrips.clear();
    figureVertices(record, ctx.eyePosition(), radius, planetarium, m_lineVertices, m_lineStrips);
    if (m_lineVertices.empty())
        return;
    glVertexPointer(3, GL_FLOAT, 0, m_lineVertices.data());
    for (const FigureStrip& strip : m_lineStrips)
        if (strip.count > 1)
            glDrawArrays(GL_LINE_STRIP, strip.first, strip.count);
}

void ConstellationSet::drawLines(const RenderContext& ctx)
{
    if (double(ctx.viewWidth) > kMaxViewWidth)
        return;
    const bool planetarium = planetariumView();
    const double r = kLineRadius * skyRadius(ctx, planetarium);
    FigureGlScope scope;
    beginLines(ctx);
    const Vector3f colour = colorByIndex(ColorIndex::ConstellationLine);
    glColor3f(colour.x, colour.y, colour.z);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const ConstellationRecord& k : m_constellations)
        if (k.visible)
            drawFigure(ctx, k, r, planetarium);
}

void ConstellationSet::drawBounds(const RenderContext& ctx)
{
    if (double(ctx.viewWidth) > kMaxViewWidth || m_boundaryVertices.empty())
        return;
    const bool planetarium = planetariumView();
    const float alpha
        = planetarium ? planetariumFigureAlpha(ctx.viewWidth, ctx.cameraPosition().length()) : 1.0f;
    if (!(alpha > 0.0f))
        return;
    const double r = planetarium ? 1.0 : kBoundaryRadius * skyRadius(ctx, false);
    FigureGlScope scope;
    beginLines(ctx);
    const Vector3f colour = colorByIndex(ColorIndex::ConstellationBoundary);
    glColor4f(colour.x, colour.y, colour.z, alpha);
    glScaled(r, r, r);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_boundaryVertices.data());
    for (int i = 0; i < count(); ++i) {
        int n = 0;
        if (m_constellations[std::size_t(i)].visible && boundaryVertices(i, n) && n > 1)
            glDrawArrays(GL_LINE_LOOP, m_boundaryFirst[std::size_t(i)], n);
    }
}

void ConstellationSet::drawLabels(const RenderContext& ctx)
{
    if (double(ctx.viewWidth) > kMaxViewWidth)
        return;
    const bool planetarium = planetariumView();
    const float alpha
        = planetarium ? planetariumFigureAlpha(ctx.viewWidth, ctx.cameraPosition().length()) : 1.0f;
    if (!(alpha > 0.0f))
        return;
    const double r = planetarium ? 1.0 : kLabelRadius * skyRadius(ctx, false);
    double M[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, M);
    const Vector3d eyeOffset(M[12], M[13], M[14]);
    const ScreenGeometry& screen = screenConfig().geometry();
    const double size
        = double(m_labelSize) * double(ctx.fieldOfViewFactor()) * double(screen.screenW) / 180.0;
    const Vector3f normal = colorByIndex(ColorIndex::ConstellationName);
    const Vector3f selected = colorByIndex(ColorIndex::Selected);
    const PickRegistry& picks = PickRegistry::instance();

    DeepSkyGlScope scope;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    LabelBatch batch; // the glyphs go out in one draw at the end
    for (int i = 0; i < count(); ++i) {
        const ConstellationRecord& k = m_constellations[std::size_t(i)];
        if (!k.visible || k.displayName.empty())
            continue;
        // The label point on the sphere, then an eye-facing frame there sized by its distance.
        const Vector3d p = equatorialToEclipticMatrix * Vector3d(k.labelDirection) * r;
        double m[16];
        std::copy(M, M + 16, m);
        for (int row = 0; row < 3; ++row)
            m[12 + row] = M[row] * p.x + M[4 + row] * p.y + M[8 + row] * p.z + M[12 + row];
        float width = 0.0f, height = 0.0f;
        measureLabelText(k.displayName, width, height);
        // A label wholly outside the view is not drawn.
        const Vector3d t(m[12], m[13], m[14]);
        if (sphereOutsideFrustum(
                ctx.frustum, t, t.length() / double(screen.screenZ) * size * (width + height)))
            continue;
        const double q = loadBillboardMatrix(eyeOffset, m) / double(screen.screenZ) * size;
        glScaled(q, q, q);
        glTranslatef(-width / 2.0f, -height / 2.0f, 0.0f);
        const Vector3f& c = picks.isSelected(TARGET_CONSTEL, i) ? selected : normal;
        glColor4f(c.x, c.y, c.z, alpha);
        drawLabelText(k.displayName);
        PickRegistry::instance().addProjectedOrigin(TARGET_CONSTEL, i, ctx, width, height);
    }
}

void ConstellationSet::drawIllusts(const RenderContext& ctx)
{
    if (!m_staleLists.empty()) {
        for (uint32_t list : m_staleLists)
            glDeleteLists(list, 1);
        m_staleLists.clear();
    }
    const bool planetarium = planetariumView();
    if (m_illustrations.empty() || double(ctx.viewWidth) > kMaxViewWidth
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
    const double eyeUnits = std::sqrt(M[0] * M[0] + M[1] * M[1] + M[2] * M[2]); // per model-view unit
    const double c = std::cos(23.4 * kDegreesToRadians), s = std::sin(23.4 * kDegreesToRadians);
    for (ConstellationIllustration& k : m_illustrations) {
        const ConstellationRecord* record = constellationAt(k.constellation);
        if (!record || !record->visible)
            continue;
        // A picture wholly outside the view is not drawn: the centre turned as below, and the
        // largest reach of its points.
        const Vector3d centre(k.centre.x, c * k.centre.y + s * k.centre.z, -s * k.centre.y + c * k.centre.z);
        const double reach = 2.0 * R * double(k.scale) * double(k.extent) * eyeUnits;
        if (sphereOutsideFrustum(ctx.frustum, transformPoint(M, centre * R), reach))
            continue;
        glPushMatrix();
        // The picture is placed in the equatorial frame, which is turned into the scene frame.
        glRotatef(-23.4f, 1.0f, 0.0f, 0.0f);
        glTranslated(R * k.centre.x, R * k.centre.y, R * k.centre.z);
        glMultMatrixf(k.rotation.toMatrix4().data());
        const double s = 2.0 * R * double(k.scale);
        glScaled(s, s, s);
        glRotatef(k.angle, 0.0f, 0.0f, 1.0f);
        if (k.displayList != 0) {
            glCallList(k.displayList);
        } else {
            k.displayList = glGenLists(1);
            glNewList(k.displayList, GL_COMPILE_AND_EXECUTE);
            for (const auto& line : k.polylines) {
                if (line.empty())
                    continue;
                glBegin(GL_LINE_STRIP);
                for (const Vector3f& v : line)
                    glVertex3f(v.x, v.y, v.z);
                glEnd();
            }
            glEndList();
        }
        glPopMatrix();
    }
}
