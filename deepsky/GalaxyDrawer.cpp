// Drawing of the galaxy catalogue: the nearby galaxies (pictures, small quads, labels, picking, the
// Galaxy model in its depth order and the Virgo Cluster's halos) and the survey points.

// The buffer-object functions are OpenGL 1.5; the header declares them only on request.
#define GL_GLEXT_PROTOTYPES 1

#include <deepsky/GalaxyDrawer.h>

#include <deepsky/GalaxyCatalog.h>

#include <core/model/ColorSettings.h>
#include <core/model/DeepSkyFlags.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/registries/PickRegistry.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <deepsky/DeepSkyGl.h>
#include <deepsky/HaloDrawer.h>
#include <deepsky/OurGalaxyDrawer.h>
#include <deepsky/StarGeometry.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextureCache.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// True only in the CAMERA_HIPPARCOS camera mode; the nearby galaxies, the Galaxy model drawn
// through them and the survey points are all skipped in any other mode.
bool inSpace()
{
    return sceneState().cameraMode == CAMERA_HIPPARCOS;
}

} // namespace

GalaxyDrawer::GalaxyDrawer(const GalaxyCatalog& catalog, OurGalaxyDrawer& ourGalaxy, HaloDrawer& halos)
    : m_catalog(catalog)
    , m_ourGalaxy(ourGalaxy)
    , m_halos(halos)
{
}

// Frees only the two survey buffer objects; the class texture and display lists are left as they
// are.
void GalaxyDrawer::releaseResources()
{
    m_galaxyPoints.release();
    m_quasarPoints.release();
}

void GalaxyDrawer::loadClassTexture()
{
    m_classTexture = loadTexture("galaxy_class.png", settings().performance.textureReduction);
}

void GalaxyDrawer::buildClassLists()
{
    // The ids of the kGalaxyClassCount lists are generated once and then recompiled in place on
    // each call; a picture is list m_classLists + type.
    if (m_classLists == 0)
        m_classLists = glGenLists(kGalaxyClassCount);
    compileStripCellQuads(m_classLists, kGalaxyClassCount);
}

void GalaxyDrawer::draw(const RenderContext& ctx)
{
    // The nearby galaxies take precedence: drawNearby draws the Galaxy model itself in its depth
    // order, so the model alone is drawn here only when the nearby galaxies are off. The survey
    // points are independent of both.
    const uint8_t flags = sceneState().galaxyFlags;
    if (flags & GALAXY_NEARBY_GALAXIES)
        drawNearby(ctx);
    else if (flags & GALAXY_OUR_GALAXY)
        m_ourGalaxy.draw(ctx);
    if (flags & GALAXY_DISTANT_GALAXIES)
        drawSurvey(ctx, 1.7f, false);
}

void GalaxyDrawer::drawNearby(const RenderContext& ctx)
{
    OurGalaxyDrawer& model = m_ourGalaxy;
    const std::vector<GalaxyRecord>& galaxies = m_catalog.galaxies();
    if (!inSpace())
        return;
    const bool our = sceneState().galaxyFlags & GALAXY_OUR_GALAXY;
    const Vector3d e = ctx.eyePosition();
    const double eyeDistance = e.length();
    // Below 0.01 the nearby galaxies are invisible, but the model is still drawn when its flag is
    // set.
    const float g = nearbyGlobalFade(eyeDistance);
    if (g < 0.01f) {
        if (our)
            model.draw(ctx);
        return;
    }
    // Beyond 2e11 parsecs nothing is drawn, not even the model.
    if (eyeDistance > 2e11)
        return;

    const ScreenGeometry& geometry = screenConfig().geometry();
    const double W = ctx.scale; // GL units per parsec
    // The fade range in parsecs: a quarter of the far distance converted from GL units, e.g. farZ
    // 1000 and W 0.01 give R = 0.25 * 1000 / 0.01 = 25000.
    const float R = float(0.5 * 0.5 * double(geometry.farZ) / W);
    double M[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, M);
    collectNearbyGalaxies(galaxies, e, M, R, m_drawOrder);
    const float centreDepth = galacticCentreDepth(e, M);
    bool ourPending = our;
    // With no galaxy within R, only the model is left to draw.
    if (m_drawOrder.empty()) {
        if (ourPending)
            model.draw(ctx);
        return;
    }
    // Ascending eye depth; the loops below walk it backwards, farthest first, so that blending
    // with depth writes off composites back to front.
    std::sort(m_drawOrder.begin(), m_drawOrder.end(),
        [](const std::pair<int32_t, float>& l, const std::pair<int32_t, float>& r) {
            return l.second < r.second;
        });

    DeepSkyGlScope scope;
    // Re-applied after the model is drawn because the model may leave other state; the class
    // texture is bound but enabled only around each picture.
    const auto galaxyState = [&] {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glBindTexture(GL_TEXTURE_2D, m_classTexture);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    };
    galaxyState();

    const float screenW = geometry.screenW, screenZ = geometry.screenZ;
    // Gives the small quads a fixed on-screen size: their half-edge is q times the eye-space
    // distance. It grows with the view width and shrinks with the pixel size and viewport height.
    const float q = float(double(screenW) * 6.944444444444445e-7 / (double(ctx.pixelSize) * 1000.0 * screenZ)
        * double(ctx.viewWidth) * 600.0 / std::max(ctx.viewportHeight, 1));
    const bool highlight = sceneState().virgoClusterMark;
    const Vector3f ef(e);
    const float halfR = R * 0.5f;
    PickRegistry& picks = PickRegistry::instance();

    // The small grey quads between two pictures go out in one array, in the same order.
    m_quadVertices.clear();
    m_quadColours.clear();
    // Called before anything else is drawn so that the batched quads keep their place in the
    // back-to-front order.
    const auto flushQuads = [this] {
        if (m_quadVertices.empty())
            return;
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, m_quadVertices.data());
        glColorPointer(4, GL_FLOAT, 0, m_quadColours.data());
        glDrawArrays(GL_QUADS, 0, GLsizei(m_quadVertices.size() / 3));
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        m_quadVertices.clear();
        m_quadColours.clear();
    };

    // Sprites, farthest first.
    for (auto it = m_drawOrder.rbegin(); it != m_drawOrder.rend(); ++it) {
        const int index = it->first;
        const GalaxyRecord& gal = galaxies[size_t(index)];
        // The model is drawn once, at the first galaxy nearer than the galactic centre, so farther
        // galaxies lie behind it and nearer ones over it; depth testing is off from then on.
        if (ourPending && it->second < centreDepth) {
            flushQuads();
            model.draw(ctx);
            galaxyState();
            glDisable(GL_DEPTH_TEST);
            ourPending = false;
        }
        // Half-edge of the picture in GL units: the galaxy's radius in parsecs times the scale,
        // enlarged by a quarter.
        const float size = float(W) * gal.radius * 1.25f;
        const Vector3f o = gal.position - ef;
        const float d = o.length();
        // Full global fade within R/2, then the linear fall to 0 at R: with g = 1, R = 25000 and d
        // = 20000, f = 0.4.
        const float f = d > halfR ? nearbyDistanceFade(g, d, R) : g;
        if (f < 0.01f)
            continue;
        // The eye-relative offset rotated into eye space by M's upper 3x3 only; M's translation is
        // left out.
        const Vector3d v(M[0] * o.x + M[4] * o.y + M[8] * o.z, M[1] * o.x + M[5] * o.y + M[9] * o.z,
            M[2] * o.x + M[6] * o.y + M[10] * o.z);
        const double vLength = v.length();
        // Size measure choosing between a picture (k >= 0.5) and a small quad; it grows with the
        // radius and falls with the eye's distance from the Sun and from the galaxy.
        const double k = double(gal.radius) * screenZ * 2000.0 / (eyeDistance * vLength);
        const bool green = highlight && gal.group == kVirgoGroup;
        // NGC 4486 gets the Virgo Cluster halos instead of a picture; it registers no pick here.
        // The halos are drawn additively, and the depth mask and blend are put back afterwards.
        if (k >= 0.5 && gal.catalogue == 'N' && gal.number == 4486) {
            flushQuads();
            GlMatrixScope matrix(GL_MODELVIEW);
            glTranslatef(o.x, o.y, o.z);
            glEnable(GL_TEXTURE_2D);
            glBlendFunc(GL_ONE, GL_ONE);
            m_halos.drawAt(ctx, Vector3d(o), m_catalog.virgoClusterIndex());
            glDisable(GL_TEXTURE_2D);
            glDepthMask(GL_FALSE);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else if (k >= 0.5) {
            // A picture wholly outside the view is not drawn (its quad spans +-size).
            if (sphereOutsideFrustum(ctx.frustum, v, double(size) * 1.4142136))
                continue;
            flushQuads();
            GlMatrixScope matrix(GL_MODELVIEW);
            glTranslatef(o.x, o.y, o.z);
            if (green)
                glColor4f(0.2f, 1.0f, 0.4f, f);
            else
                glColor4f(f, f, f, f);
            // The model-view with its translation replaced by the galaxy's eye-space position,
            // handed to loadEyeFacingMatrix.
            double facing[16];
            std::memcpy(facing, M, sizeof facing);
            facing[12] = v.x;
            facing[13] = v.y;
            facing[14] = v.z;
            loadEyeFacingMatrix(facing);
            glScalef(size, size, 1.0f);
            // A type outside 0..7, or lists not yet built, draws no picture, but the galaxy is
            // still picked below; the picture is blended additively.
            if (gal.type >= 0 && gal.type < kGalaxyClassCount && m_classLists != 0) {
                if (m_classTexture != 0)
                    glEnable(GL_TEXTURE_2D);
                glBlendFunc(GL_ONE, GL_ONE);
                glCallList(m_classLists + unsigned(gal.type));
                glDisable(GL_TEXTURE_2D);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
            picks.addProjectedSphere(TARGET_GALAXY, index, ctx, o.x, o.y, o.z, gal.radius);
        } else {
            // Half-edge proportional to the eye distance, hence a constant apparent size.
            const float s = float(vLength) * q;
            // A quad wholly outside the view is not drawn.
            if (sphereOutsideFrustum(ctx.frustum, v, double(s) * W * 1.4142136))
                continue;
            // The first two rows of M's rotation are the eye's x and y axes in scene coordinates,
            // so the quad faces the viewer.
            const Vector3f right = Vector3f(float(M[0]), float(M[4]), float(M[8])).normalized() * s;
            const Vector3f up = Vector3f(float(M[1]), float(M[5]), float(M[9])).normalized() * s;
            const Vector3f corners[4] = { o - right - up, o + right - up, o + right + up, o - right + up };
            // Green for a Virgo group galaxy while the cluster is highlighted, else light grey;
            // alpha is the fade.
            const float colour[4] = { green ? 0.2f : 0.9f, green ? 1.0f : 0.9f, green ? 0.4f : 0.9f, f };
            for (const Vector3f& c : corners) {
                m_quadVertices.insert(m_quadVertices.end(), { c.x, c.y, c.z });
                m_quadColours.insert(m_quadColours.end(), colour, colour + 4);
            }
            picks.addProjectedPoint(
                TARGET_GALAXY, index, ctx, o.x, o.y, o.z, float(ctx.viewportHeight / 600.0));
        }
    }
    // Draws the quads left after the last picture.
    flushQuads();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);

    // Labels, farthest first, their glyphs drawn together when the batch ends (in one array rather
    // than a draw call and its state per label).
    if (testDisplayFlag(0, DISPLAY_LABELS))
        drawNearbyLabels(ctx, M, R, g);
    // Restores the point size and depth writes for later drawers. A model still pending here lies
    // nearer than every galaxy, so it is drawn last.
    glPointSize(1.0f);
    glDepthMask(GL_TRUE);
    if (ourPending)
        model.draw(ctx);
}

// Walks the draw order left by drawNearby, so it must follow that method's collection and sort in
// the same frame.
void GalaxyDrawer::drawNearbyLabels(const RenderContext& ctx, const double M[16], float R, float g)
{
    const std::vector<GalaxyRecord>& galaxies = m_catalog.galaxies();
    const ScreenGeometry& geometry = screenConfig().geometry();
    const float screenW = geometry.screenW, screenZ = geometry.screenZ;
    const Vector3d e = ctx.eyePosition();
    const Vector3f ef(e);
    const Vector3d T = ctx.targetPosition();
    const double D2 = (T - e).lengthSquared();
    const double W = ctx.scale;
    const float halfR = R * 0.5f;
    PickRegistry& picks = PickRegistry::instance();
    const bool selectedOnly = sceneState().starFlags & STAR_SELECTED_LABELS;
    const float textSize = settings().color.objectName * ctx.fieldOfViewFactor();
    LabelBatch batch;
    for (auto it = m_drawOrder.rbegin(); it != m_drawOrder.rend(); ++it) {
        const int index = it->first;
        const GalaxyRecord& gal = galaxies[size_t(index)];
        // Unnamed galaxies get no label; in selected-labels mode only the marked ones get one.
        if (gal.nameIndex < 0 || (!gal.marked && selectedOnly))
            continue;
        const float size = float(W) * gal.radius * 1.25f;
        const Vector3f o = gal.position - ef;
        const float d = o.length();
        float f = d > halfR ? nearbyDistanceFade(g, d, R) : g;
        if (f < 0.01f)
            continue;
        // Labels dim near the target: t = r2 / D2 * 100 - 0.3, so r2 / D2 = 0.008 halves f, and
        // 0.003 or less makes f zero or negative, which the next test skips. Within 1 parsec of
        // the target there is no dimming.
        const double r2 = (Vector3d(gal.position) - T).lengthSquared();
        if (r2 > 1.0) {
            const double t = r2 / D2 * 100.0 - 0.3;
            if (t < 1.0)
                f *= float(t);
        }
        if (f <= 0.01f)
            continue;
        double labelMatrix[16];
        std::memcpy(labelMatrix, M, sizeof labelMatrix);
        // The translation column becomes M applied to the galaxy's eye-relative offset, i.e. the
        // label's eye-space position.
        for (int r = 0; r < 3; ++r)
            labelMatrix[12 + r] = M[r] * o.x + M[4 + r] * o.y + M[8 + r] * o.z + M[12 + r];
        const std::string& text = m_catalog.names()[size_t(gal.nameIndex)].displayName;
        float width = 0, height = 0;
        measureLabelText(text, width, height);
        // A label wholly outside the view is not drawn: it starts beside the galaxy and reaches
        // its text's extent at the text scale.
        const Vector3d t(labelMatrix[12], labelMatrix[13], labelMatrix[14]);
        // The sphere holds half the picture plus the text extent, which grows with distance and
        // text size.
        if (sphereOutsideFrustum(ctx.frustum, t,
                double(size) * 0.5
                    + t.length() / double(screenZ) * double(textSize) * double(screenW) / 180.0
                        * double(width + height)))
            continue;
        const Vector3f colour = colorByIndex(
            picks.isSelected(TARGET_GALAXY, index) ? ColorIndex::Selected : ColorIndex::NameObject);
        GlMatrixScope matrix(GL_MODELVIEW);
        glTranslatef(o.x, o.y, o.z);
        glColor4f(colour.x, colour.y, colour.z, f);
        float labelScale = 0.0f, labelOffset = 0.0f;
        // Sets the label off beside the picture by half its size.
        applyLabelOffsetWithMatrix(
            size * 0.5f, 0.0f, textSize, 1.0f, false, labelScale, labelOffset, labelMatrix);
        drawLabelText(text);
        picks.addProjectedOrigin(TARGET_GALAXY, index, ctx, width, height);
    }
}

// ---- Survey galaxies and quasars ----

void GalaxyDrawer::uploadSurveys(GalaxyCatalog& catalog)
{
    // Only the drawer's own catalogue is uploaded, and only when its surveys' stamp differs from
    // what the buffers hold.
    if (&catalog != &m_catalog || m_uploadedVersion == catalog.surveyVersion())
        return;
    m_galaxyPoints.upload(catalog.galaxyPoints());
    m_quasarPoints.upload(catalog.quasarPoints());
    // The catalogue's positions are freed only when each survey is uploaded or had none; after a
    // failed upload they stay and are drawn from client memory.
    if ((m_galaxyPoints.uploaded() || catalog.galaxyPoints().xyz.empty())
        && (m_quasarPoints.uploaded() || catalog.quasarPoints().xyz.empty())) {
        m_uploadedVersion = catalog.surveyVersion();
        catalog.releaseSurveyPositions();
    }
}

void SurveyPointsDrawer::upload(const SurveyPoints& points)
{
    // The old buffer goes first, so an empty survey leaves no buffer.
    m_buffer.reset();
    if (!points.xyz.empty())
        fillBuffer(m_buffer, GL_ARRAY_BUFFER, points.xyz.data(), points.xyz.size() * sizeof(float));
}

void GalaxyDrawer::drawSurvey(const RenderContext& ctx, float scale, bool quasars)
{
    const double V = ctx.viewWidth;
    // Below a view width of 1000 no survey point is drawn.
    if (!inSpace() || V < 1000.0)
        return;
    const float alpha = surveyAlpha(V, ctx.pixelSize, scale, m_catalog.distantGalaxyThinning(), quasars);
    if (alpha < 0.0f)
        return;
    // The buffers hold the catalogue's surveys, or the catalogue still has its positions.
    const bool current = m_uploadedVersion == m_catalog.surveyVersion();
    SurveyPointsDrawer& drawer = quasars ? m_quasarPoints : m_galaxyPoints;
    // A buffer of an older stamp is dropped so that the catalogue's current positions are drawn
    // instead.
    if (!current)
        drawer.release();
    // Quasars get one colour for all 20 bins; the galaxies get their 10 bin colours.
    if (quasars) {
        const Vector3f qso = colorByIndex(ColorIndex::QSO);
        drawer.draw(ctx, m_catalog.quasarPoints(), m_catalog.quasarReach(), scale, alpha, &qso, 1);
    } else {
        drawer.draw(ctx, m_catalog.galaxyPoints(), m_catalog.galaxyReach(), scale, alpha,
            m_catalog.binColours().data(), m_catalog.binColours().size());
    }
}

void SurveyPointsDrawer::draw(const RenderContext& ctx, const SurveyPoints& points, double reach, float scale,
    float alpha, const Vector3f* colours, size_t colourCount)
{
    if (points.count == 0)
        return;
    // Every point lies within `reach` of the Sun: a pass whose near plane is beyond that sphere
    // (the far pass at the largest scales) draws nothing of them.
    const Vector3d e = ctx.eyePosition();
    // Cull the whole pass: example values are not needed; if the Sun-centred sphere holding every
    // point lies wholly nearer than the near plane, nothing shows.
    if ((e.length() + reach) * ctx.scale < ctx.frustum.near)
        return;
    const GlBuffer& buffer = m_buffer;
    // Nothing to draw once the positions are freed and no buffer exists in this context.
    if (!buffer && points.xyz.empty())
        return;
    // The cells whose sphere reaches into the view volume.
    double M[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, M);
    // Length of M's first column: the factor from scene units to eye units, which converts the
    // cell radius into eye space.
    const double unit = std::sqrt(M[0] * M[0] + M[1] * M[1] + M[2] * M[2]);
    const double radius = double(points.cellRadius()) * unit;
    // Zeroed over the whole grid, so cells without points stay invisible; occupied cells are then
    // tested one by one.
    m_cellVisible.assign(size_t(points.grid) * size_t(points.grid) * size_t(points.grid), 0);
    bool any = false;
    for (const uint32_t c : points.cells) {
        const Vector3d o = Vector3d(points.cellCentre(c)) - e;
        const Vector3d v(M[0] * o.x + M[4] * o.y + M[8] * o.z, M[1] * o.x + M[5] * o.y + M[9] * o.z,
            M[2] * o.x + M[6] * o.y + M[10] * o.z);
        const bool visible = !sphereOutsideFrustum(ctx.frustum, v, radius);
        m_cellVisible[c] = visible;
        any |= visible;
    }
    if (!any)
        return;

    DeepSkyGlScope scope;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    if (sceneServices().frame->pointSmoothing())
        glPointSize(std::max(scale / (ctx.pixelSize * 1000.0f), 1.0f));
    // The positions are Sun-relative; the shift by -e makes them eye-relative, matching the cell
    // test above.
    glTranslated(-e.x, -e.y, -e.z);
    glEnableClientState(GL_VERTEX_ARRAY);
    // With a buffer bound, the null pointer is an offset of 0 into it; otherwise the catalogue's
    // array is read directly.
    if (buffer) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
    } else {
        glVertexPointer(3, GL_FLOAT, 0, points.xyz.data());
    }
    for (size_t j = 0; j + 1 < points.binRanges.size(); ++j) {
        if (points.binCounts[j] == 0)
            continue;
        // One colour serves every bin; otherwise bin j takes colour j, clamped to the last colour.
        const Vector3f& c = colours[colourCount == 1 ? 0 : std::min(j, colourCount - 1)];
        glColor4f(c.x, c.y, c.z, alpha);
        // Runs of visible cells in one call (a bin's cells lie one after the other).
        m_runFirsts.clear();
        m_runCounts.clear();
        for (uint32_t r = points.binRanges[j]; r < points.binRanges[j + 1]; ++r) {
            const SurveyCellRange& range = points.ranges[r];
            if (!m_cellVisible[range.cell])
                continue;
            // Ranges that follow one another in the positions merge into one run: {0, 5} and {5,
            // 3} become {0, 8}. An invisible cell between them breaks the run.
            if (!m_runCounts.empty() && GLuint(m_runFirsts.back() + m_runCounts.back()) == range.first) {
                m_runCounts.back() += GLsizei(range.count);
                continue;
            }
            m_runFirsts.push_back(GLint(range.first));
            m_runCounts.push_back(GLsizei(range.count));
        }
        if (!m_runCounts.empty())
            glMultiDrawArrays(GL_POINTS, m_runFirsts.data(), m_runCounts.data(), GLsizei(m_runCounts.size()));
    }
    // Unbinds so that later client-array draws do not read from this buffer.
    if (buffer)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
}

QuasarDrawer::QuasarDrawer(GalaxyDrawer& galaxies)
    : m_galaxies(galaxies)
{
}

void QuasarDrawer::draw(const RenderContext& ctx)
{
    // Same point scale as the survey galaxies; the drawing and buffers are the galaxy drawer's.
    if (sceneState().galaxyFlags & GALAXY_QUASARS)
        m_galaxies.drawSurvey(ctx, 1.7f, true);
}
