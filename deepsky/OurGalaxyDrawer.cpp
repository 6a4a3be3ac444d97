// Drawing of the Galaxy model: the ray triangles (dust transmittance, then emission), the dimmed
// star lists, the pick rectangle and the "Our Galaxy" label.

// The buffer-object functions are OpenGL 1.5; the header declares them only on request.
#define GL_GLEXT_PROTOTYPES 1

#include <deepsky/OurGalaxyDrawer.h>

#include <core/host/TranslatedText.h>
#include <core/model/ColorSettings.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <deepsky/DeepSkyGl.h>
#include <foundation/SystemInfo.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// The triangle and ray point arrays are handed to GL as raw index and vertex arrays, so their
// types must have no padding.
static_assert(sizeof(Triangle) == 3 * sizeof(GLuint), "triangles are drawn as an index array");
static_assert(sizeof(DelaunayPoint) == 2 * sizeof(GLfloat), "ray points are drawn as a vertex array");

namespace {

// The brightness weight of each of the four star lists, multiplying that list's colour.
constexpr float kWeights[kGalaxyStarLists] = { 0.4f, 0.4f, 0.3f, 0.3f };

// Compares the eye, the model-view bytes and the frustum bytes exactly: any change, however small,
// makes a cache rebuild.
bool sameView(const Vector3d& e1, const double* m1, const Frustum& f1, const Vector3d& e2, const double* m2,
    const Frustum& f2)
{
    return e1 == e2 && std::memcmp(m1, m2, 16 * sizeof(double)) == 0 && std::memcmp(&f1, &f2, sizeof f1) == 0;
}

// Window coordinates of an eye-relative point (gluProject's formulas); false behind the eye.
bool projectWindow(const RenderContext& ctx, const Vector3d& p, double& wx, double& wy)
{
    // Applies the column-major model-view, then the projection. A clip w that is not positive, NaN
    // included, means the point is at or behind the eye. A clip x/w of 0 lands at the viewport's
    // horizontal centre.
    const double* m = ctx.modelview;
    const double* P = ctx.projection;
    double eye[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
    double clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = P[r] * eye[0] + P[4 + r] * eye[1] + P[8 + r] * eye[2] + P[12 + r] * eye[3];
    if (!(clip[3] > 0.0))
        return false;
    wx = ctx.viewport[0] + ctx.viewport[2] * (clip[0] / clip[3] + 1.0) * 0.5;
    wy = ctx.viewport[1] + ctx.viewport[3] * (clip[1] / clip[3] + 1.0) * 0.5;
    return true;
}

} // namespace

// Multiplies the current GL matrix by the galactic-to-scene rotation, so later vertices are given
// in galactic coordinates.
void applyGalacticFrame()
{
    multiplyMatrix3dGL(galacticToSceneMatrix);
}

OurGalaxyDrawer::OurGalaxyDrawer(const OurGalaxyModel& model)
    : m_model(model)
{
}

// Releases the CPU copies along with their capacity and empties both caches, so the next draw
// recomputes rays and stars from scratch.
void OurGalaxyDrawer::freeBuffers()
{
    m_rays.freeBuffers();
    for (auto* v : { &m_starVertices, &m_starColours }) {
        v->clear();
        v->shrink_to_fit();
    }
    for (auto* t : { &m_dustTriangles, &m_glowTriangles }) {
        t->clear();
        t->shrink_to_fit();
    }
    m_rayCache = FrameCache();
    m_starCache = StarCache();
}

void OurGalaxyDrawer::uploadRays(int rays)
{
    if (rays <= 0)
        return;
    // Points (u, v), transmittances (r, g, b) and colours (r, g, b, a) of the n rays one after the
    // other; the dust triangles, then the glow triangles.
    const std::size_t n = std::size_t(rays);
    // The layout fixes the byte offsets that draw uses: points at 0, transmittances at 2n floats
    // and colours at 5n floats. The glow indices follow the dust ones.
    m_upload.clear();
    const auto append = [this](const float* values, std::size_t count) {
        m_upload.insert(m_upload.end(), values, values + count);
    };
    append(&m_rays.rayPoints()[0].x, n * 2);
    append(m_rays.rayTransmittances().data(), n * 3);
    append(m_rays.rayColours().data(), n * 4);
    // When the ray buffer cannot be filled, the triangle buffer is left as it was.
    if (!fillBuffer(m_rayBuffer, GL_ARRAY_BUFFER, m_upload.data(), m_upload.size() * sizeof(float), true))
        return;
    m_triangleUpload.assign(m_dustTriangles.begin(), m_dustTriangles.end());
    m_triangleUpload.insert(m_triangleUpload.end(), m_glowTriangles.begin(), m_glowTriangles.end());
    if (m_triangleUpload.empty())
        m_triangleUpload.push_back({ 0, 0, 0 }); // a buffer of no size may not be made
    fillBuffer(m_triangleBuffer, GL_ELEMENT_ARRAY_BUFFER, m_triangleUpload.data(),
        m_triangleUpload.size() * sizeof(Triangle), true);
}

// Drops the GL buffers and the ray cache, so the next draw marches and uploads again.
void OurGalaxyDrawer::releaseResources()
{
    m_rayBuffer.reset();
    m_triangleBuffer.reset();
    m_rayCache = FrameCache();
}

void OurGalaxyDrawer::draw(const RenderContext& ctx)
{
    if (m_rays.needsBuild()) {
        Settings::Performance& perf = settings().performance;
        freeBuffers();
        m_rays.build(perf.galaxyRayNum, perf.galaxyRayStepLength, perf.galaxyStarNum);
        // The settings get back the ray count that the build actually made.
        perf.galaxyRayNum = m_rays.rayNum();
    }
    // A new model version makes both caches stale.
    if (m_modelVersion != m_model.version()) {
        m_modelVersion = m_model.version();
        m_rayCache = FrameCache();
        m_starCache = StarCache();
    }
    const ScreenGeometry& geometry = screenConfig().geometry();
    const Vector3d e = ctx.eyePosition();
    // c is the galactic centre, 8000 pc along galactic x, and its distance from the eye picks the
    // level of detail.
    const Vector3d c = galacticToSceneMatrix * Vector3d(8000.0, 0.0, 0.0);
    const double dc = (e - c).length();
    const GalaxyDetail detail = galaxyDetail(dc, m_rays.rayNum());
    DeepSkyGlScope scope;
    // Far away, the Galaxy is one point of 3/(pixelSize·1000) pixels that fades beyond a view
    // width of 1e9: at 2e9 its alpha is 0.5. No pick rectangle is registered in this case.
    if (detail.point) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glPointSize(3.0f / (ctx.pixelSize * 1000.0f));
        const double V = ctx.viewWidth;
        glColor4f(1.0f, 1.0f, 1.0f, V > 1e9 ? float(1e9 / V) : 1.0f);
        const Vector3d p = c - e;
        glBegin(GL_POINTS);
        glVertex3d(p.x, p.y, p.z);
        glEnd();
        return;
    }
    const GalaxyStarDensity density = galaxyStarDensity(dc, ctx.pixelSize, m_rays.starNum());
    const double eyeDistance = e.length();
    const float F = galaxyEyeFade(eyeDistance);
    // Near the Sun, or when fully faded, nothing is drawn and the pick rectangle is skipped as
    // well.
    if (eyeDistance < 1000.0 || F < 0.02f)
        return;
    double Md[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, Md);
    const float screenZ = geometry.screenZ;

    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);

    // The ray triangles lie on the screen plane: only the pass whose depth range holds it draws them.
    if (ctx.frustum.near <= screenZ && screenZ <= ctx.frustum.far) {
        FrameCache& cache = m_rayCache;
        // Any change of view, ray count, grid choice or fade remakes the ray points, marches them,
        // reselects the triangles and uploads again. Otherwise last frame's buffers are drawn.
        if (!(cache.valid && sameView(cache.eye, cache.modelview, cache.volume, e, Md, ctx.frustum)
                && cache.n == detail.rays && cache.grid == !detail.reduced && cache.fade == F)) {
            cache.rays = m_rays.makeRayPoints(e, Md, ctx.frustum, screenZ, detail.rays, !detail.reduced);
            if (cache.rays > 0) {
                // The eye as the model-view sees it (its translation taken off), in the model frame.
                const double s2 = Md[0] * Md[0] + Md[1] * Md[1] + Md[2] * Md[2];
                Vector3d back;
                for (int k = 0; k < 3; ++k)
                    (&back.x)[k]
                        = -(Md[k * 4] * Md[12] + Md[k * 4 + 1] * Md[13] + Md[k * 4 + 2] * Md[14]) / s2;
                GalaxyMarchArgs args;
                args.eye = Vector3f(sceneToModel(e + back));
                for (int k = 0; k < 16; ++k)
                    args.modelview[k] = float(Md[k]);
                args.fade = F;
                m_rays.marchRaysParallel(m_model, cache.rays, args, processorCount());
            }
            // The triangles are split into dust and glow lists after the march has set their
            // transmittances and colours.
            selectShowingTriangles(m_rays.triangles(), m_rays.rayTransmittances(), m_rays.rayColours(),
                m_dustTriangles, m_glowTriangles);
            uploadRays(cache.rays);
            cache.valid = true;
            cache.eye = e;
            std::memcpy(cache.modelview, Md, sizeof Md);
            cache.volume = ctx.frustum;
            cache.n = detail.rays;
            cache.grid = !detail.reduced;
            cache.fade = F;
        }
        // With no rays, the stars and the pick rectangle are skipped too.
        if (cache.rays == 0)
            return;
        // The ray points are 2D positions on the screen plane, drawn at depth screenZ in eye
        // space.
        GlMatrixScope matrix(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -screenZ);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        // From the buffer objects of the rays when they could be made, else from memory.
        const bool buffered = m_rayBuffer && m_triangleBuffer;
        // With buffers bound, the pointer argument is a byte offset into the buffer; otherwise it
        // is the client array itself.
        const auto at = [buffered](const void* memory, std::size_t offset) {
            return buffered ? reinterpret_cast<const void*>(offset) : memory;
        };
        const std::size_t n = std::size_t(cache.rays);
        // The largest index any triangle may use, passed as the range hint for
        // glDrawRangeElements.
        const GLuint last = GLuint(cache.rays - 1);
        if (buffered) {
            glBindBuffer(GL_ARRAY_BUFFER, m_rayBuffer.id());
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_triangleBuffer.id());
        }
        glVertexPointer(2, GL_FLOAT, 0, at(m_rays.rayPoints().data(), 0));
        // Only the triangles that dim or glow: the others would leave every pixel as it is.
        if (!m_dustTriangles.empty()) {
            // Destination times source colour: each dust triangle multiplies what lies behind it
            // by its transmittances.
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            glColorPointer(3, GL_FLOAT, 0, at(m_rays.rayTransmittances().data(), n * 2 * sizeof(float)));
            glDrawRangeElements(GL_TRIANGLES, 0, last, GLsizei(m_dustTriangles.size() * 3), GL_UNSIGNED_INT,
                at(m_dustTriangles.data(), 0));
        }
        if (!m_glowTriangles.empty()) {
            // The glow is added on top, weighted by its alpha.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glColorPointer(4, GL_FLOAT, 0, at(m_rays.rayColours().data(), n * 5 * sizeof(float)));
            // In the element buffer, the glow indices start after the dust ones, at the byte size
            // of the dust list.
            glDrawRangeElements(GL_TRIANGLES, 0, last, GLsizei(m_glowTriangles.size() * 3), GL_UNSIGNED_INT,
                at(m_glowTriangles.data(), m_dustTriangles.size() * sizeof(Triangle)));
        }
        if (buffered) {
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        }
        glDisableClientState(GL_COLOR_ARRAY);
    }

    // Stars dimmed by the dust between the eye and each of them.
    const float starAlpha = F * density.alpha;
    if (starAlpha > 0.01f && density.count > 10 && !m_model.starList(0).empty()) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        // The density size applies only when point smoothing is on; without it, points are 1
        // pixel.
        glPointSize(sceneServices().frame->pointSmoothing() ? density.size : 1.0f);
        GlMatrixScope matrix(GL_MODELVIEW);
        // Star positions are relative to the Sun, so the eye offset is moved into the matrix. Ms
        // is read after the translation, and it is the matrix the culling uses.
        glTranslated(-e.x, -e.y, -e.z);
        double Ms[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, Ms);
        StarCache& cache = m_starCache;
        // The star vertices and dimmed colours are rebuilt only when the view, the alpha or the
        // count changes.
        if (!(cache.valid && sameView(cache.eye, cache.modelview, cache.volume, e, Ms, ctx.frustum)
                && cache.fade == starAlpha && cache.count == density.count)) {
            m_starVertices.clear();
            m_starColours.clear();
            const double size0 = double(m_model.starList(0).size());
            for (int k = 0; k < kGalaxyStarLists; ++k) {
                const std::vector<Vector3f>& list = m_model.starList(k);
                const Vector3f colour = m_model.starListColour(k) * (starAlpha * kWeights[k]);
                // Each list gets a share of density.count in proportion to its size against list
                // 0, capped at its own size. For example, lists of 10000 and 5000 stars with a
                // count of 2000 get 2000 and 1000.
                const int m = std::min(int(double(list.size()) / size0 * density.count), int(list.size()));
                for (int i = 0; i < m; ++i) {
                    const Vector3f& s = list[size_t(i)];
                    if (!projectToScreen(ctx.frustum, s, Ms))
                        continue;
                    // Takes the optical depth from the eye to the star, with 3 passed as a limit;
                    // stars behind a depth above 2.9 are skipped.
                    const float tau = dustOpticalDepthBetween(e, Vector3d(s), 3.0f);
                    if (tau > 2.9f)
                        continue;
                    // The attenuation table has one RGB row per 0.01 of depth, clamped to the last
                    // row: tau 1.234 reads row 123, floats 369 to 371.
                    const float* A = &m_model.attenuationTable()[size_t(
                        3 * std::min(int(100.0f * tau), kAttenuationEntries - 1))];
                    m_starVertices.insert(m_starVertices.end(), { s.x, s.y, s.z });
                    m_starColours.insert(
                        m_starColours.end(), { colour.x * A[0], colour.y * A[1], colour.z * A[2] });
                }
            }
            cache.valid = true;
            cache.eye = e;
            std::memcpy(cache.modelview, Ms, sizeof Ms);
            cache.volume = ctx.frustum;
            cache.fade = starAlpha;
            cache.count = density.count;
        }
        if (!m_starVertices.empty()) {
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_COLOR_ARRAY);
            glVertexPointer(3, GL_FLOAT, 0, m_starVertices.data());
            glColorPointer(3, GL_FLOAT, 0, m_starColours.data());
            glDrawArrays(GL_POINTS, 0, GLsizei(m_starVertices.size() / 3));
            glDisableClientState(GL_COLOR_ARRAY);
        }
    }

    // The pick rectangle of the galactic box.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    // The box spans galactic x 0..16000, y ±8000 and z ±350. Its eight corners are projected, and
    // if any corner lies behind the eye no pick is added.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3d g(
            corner & 1 ? 16000.0 : 0.0, corner & 2 ? 8000.0 : -8000.0, corner & 4 ? 350.0 : -350.0);
        double wx, wy;
        if (!projectWindow(ctx, galacticToSceneMatrix * g - e, wx, wy))
            return;
        minX = std::min(minX, wx);
        maxX = std::max(maxX, wx);
        minY = std::min(minY, wy);
        maxY = std::max(maxY, wy);
    }
    // Window y grows upward, so viewportHeight − maxY gives the top edge counted from above.
    PickRegistry::instance().addByName("Other.OurGalaxy", float(minX), float(ctx.viewportHeight - maxY),
        float(maxX - minX), float(maxY - minY));
}

void OurGalaxyLabelDrawer::draw(const RenderContext& ctx)
{
    const double V = ctx.viewWidth;
    if (V < 4000.0)
        return;
    // The fade rises linearly from 0 at V = 4000 to about 1 at 50000. Past 1e8 it falls, reaching
    // 0 at 1e9: at V = 5.5e8 it is 0.5.
    float f = V > 50000.0 ? 1.0f : float((V - 4000.0) * 0.00002173913);
    if (V > 1e8)
        f *= float(1.0 - (V - 1e8) * 1.1111111e-9);
    if (f < 0.01f)
        return;
    DeepSkyGlScope scope;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // D is 40000 light years in parsecs.
    const double D = 40000.0 * double(lightYearInParsecs);
    const Vector3d p = ECL_TO_GAL * ctx.targetPosition();
    const double c = std::cos(-25.0 * kDegreesToRadians), s = std::sin(-25.0 * kDegreesToRadians);
    // A and B are the target's galactic x and y turned by +25°. After the -25° rotation,
    // subtracting them shifts the label by minus the target's galactic position.
    const double A = p.x * c + p.y * s, B = p.y * c - p.x * s;
    const Vector3d e = ctx.eyePosition();
    glTranslated(-e.x, -e.y, -e.z);
    applyGalacticFrame();
    glRotated(-25.0, 0.0, 0.0, 1.0);
    glTranslated(0.5390625 * D - A, 0.109375 * D - B, -p.z);
    // The label and its pick are drawn only when the label display flag is set; the pick also
    // needs the key to be registered.
    if (testDisplayFlag(0, DISPLAY_LABELS)) {
        PickRegistry& picks = PickRegistry::instance();
        int kind = TARGET_NONE;
        int32_t index = -1;
        const bool registered = TargetRegistry::instance().resolveKey("Other.OurGalaxy", kind, index);
        const std::string text = translatedText("Labels", "Our Galaxy");
        GlMatrixScope matrix(GL_MODELVIEW);
        glTranslated(0.0, D, 0.0);
        applyLabelOffset(0.0f, 0.0f, settings().color.specialObjectName * ctx.fieldOfViewFactor(),
            float(ctx.zoom()), true);
        glTranslatef(0.2f, 0.0f, 0.0f);
        glTranslatef(0.1f, 0.1f, 0.0f);
        const Vector3f colour = colorByIndex(registered && picks.isSelected(TARGET_OTHER, index)
                ? ColorIndex::Selected
                : ColorIndex::NameSpecialObject);
        glColor4f(colour.x, colour.y, colour.z, f);
        drawLabelText(text);
        // The measured size becomes the pick area at the label's origin, under the current matrix.
        float width = 0, height = 0;
        measureLabelText(text, width, height);
        if (registered)
            picks.addProjectedOrigin(TARGET_OTHER, index, ctx, width, height);
    }
}
