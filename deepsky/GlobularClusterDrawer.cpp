// Drawing of the globular clusters and of the star model of M13.

// The buffer-object functions are OpenGL 1.5; the header declares them only on request.
#define GL_GLEXT_PROTOTYPES 1

#include <deepsky/GlobularClusterDrawer.h>

#include <core/model/DeepSkyFlags.h>
#include <core/registries/CameraTarget.h>
#include <deepsky/GlobularClusters.h>

#include <core/host/TranslatedText.h>
#include <core/model/ColorSettings.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/registries/PickRegistry.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <deepsky/DeepSkyGl.h>
#include <deepsky/GlareTable.h>
#include <deepsky/OurGalaxyModel.h>
#include <deepsky/StarCatalog.h>
#include <deepsky/StarGeometry.h>
#include <deepsky/StarSprites.h>
#include <foundation/Billboard.h>
#include <foundation/Frustum.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

bool isClusterModelTarget(std::string_view targetName)
{
    // The match is exact and case-sensitive against the camera target's name;
    // ClusterModelDrawer::draw uses it to decide whether the M13 model is drawn.
    return targetName == "Other.M13" || targetName == "GC.NGC 6205";
}

GlobularClusterDrawer::GlobularClusterDrawer(const GlobularClusterSet& clusters)
    : m_clusters(clusters)
{
}

void GlobularClusterDrawer::draw(const RenderContext& ctx)
{
    if (sceneState().galaxyFlags & GALAXY_GLOBULAR_CLUSTERS)
        drawClusters(ctx);
}

void GlobularClusterDrawer::drawClusters(const RenderContext& ctx)
{
    const std::vector<Vector3f>& ball = m_clusters.ball();
    const Vector3d e = ctx.eyePosition();
    const double eyeDistance = e.length();
    // Within 4000 of the scene origin nothing is drawn. Beyond that, clusterEyeFade ramps the fade
    // fe up to 1 at 50000.
    if (eyeDistance < 4000.0)
        return;
    const float fe = clusterEyeFade(eyeDistance);
    const Vector3d T = ctx.targetPosition();
    const double D2 = (T - e).lengthSquared();
    double M[16];
    // The modelview matrix is read once, before any per-cluster translate, and is used to project
    // each cluster's offset from the eye.
    glGetDoublev(GL_MODELVIEW_MATRIX, M);

    DeepSkyGlScope scope;
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Worked example: a pixelSize of 0.0005 gives a point size of 2.
    glPointSize(1.0f / (ctx.pixelSize * 1000.0f));
    glEnableClientState(GL_VERTEX_ARRAY);
    // The ball from a buffer object, filled again when the ball is.
    if (m_ballStamp != m_clusters.ballStamp() || (!m_ballBuffer && !ball.empty())) {
        m_ballBuffer.reset();
        if (!ball.empty())
            fillBuffer(m_ballBuffer, GL_ARRAY_BUFFER, ball.data(), ball.size() * sizeof(Vector3f));
        m_ballStamp = m_clusters.ballStamp();
    }
    if (m_ballBuffer) {
        // The vertex pointer records the bound buffer when glVertexPointer is called, so unbinding
        // right afterwards keeps the ball's points in the buffer; without a buffer, the pointer
        // falls back to client memory.
        glBindBuffer(GL_ARRAY_BUFFER, m_ballBuffer.id());
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    } else if (!ball.empty()) {
        glVertexPointer(3, GL_FLOAT, 0, ball.data());
    }

    const float pixel2 = ctx.pixelSize * ctx.pixelSize;
    const bool labels = testDisplayFlag(0, DISPLAY_LABELS) && fe > 0.0f;
    // When this flag is set, only clusters with a nonzero special value get labels.
    const bool selectedOnly = sceneState().starFlags & 4;
    const float textSize = settings().color.objectName * ctx.fieldOfViewFactor();
    PickRegistry& picks = PickRegistry::instance();
    const Vector3f ef(e);
    const int count = m_clusters.count();
    // Dust depths persist across frames while the eye stays put; moving the eye, or a change in
    // the cluster count, resets them all to -1.
    if (!(m_dustEye == e) || m_dustDepth.size() != size_t(count)) {
        m_dustDepth.assign(size_t(count), -1.0f); // -1: not computed yet for this eye
        m_dustEye = e;
    }
    for (int i = 0; i < count; ++i) {
        const GlobularClusterRecord& k = *m_clusters.clusterAt(i);
        // Worked example: with the eye at 10000, clusters at distances from 30 to 20000 are drawn.
        if (!clusterInWindow(k.distance, eyeDistance))
            continue;
        const Vector3f o = k.position - ef;
        if (!projectToScreen(ctx.frustum, o, M))
            continue;
        float& tau = m_dustDepth[size_t(i)];
        // The depth is computed lazily, only for clusters that pass the window and projection
        // tests, and once per eye position.
        if (tau < 0.0f)
            tau = dustOpticalDepthBetween(e, Vector3d(k.position), 3.0f);
        Vector3f c;
        // Clusters too deep in dust for clusterDustColour are skipped entirely.
        if (!clusterDustColour(k.colour, tau, c))
            continue;
        // Additive blending is set again for each cluster because a label switches the mode to
        // alpha blending.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        // The scope restores the modelview matrix at the end of each pass, including the early
        // continue for faint points.
        GlMatrixScope matrix(GL_MODELVIEW);
        glTranslatef(o.x, o.y, o.z);
        // w compares the squared apparent size against the squared pixel size. Worked example:
        // size 1 at distance 1000 gives w = 1e-4; with a pixelSize of 0.02 (pixel2 = 4e-4), the
        // cluster is drawn as a point with b = 0.25 fe.
        const float w = (10.0f * k.size) * (10.0f * k.size) / o.lengthSquared();
        if (w < pixel2) {
            const float b = fe * w / pixel2;
            if (b < 0.02f)
                continue;
            glColor3f(c.x * b, c.y * b, c.z * b);
            glBegin(GL_POINTS);
            glVertex3f(0, 0, 0);
            glEnd();
            picks.addProjectedPoint(TARGET_GC, i, ctx, o.x, o.y, o.z, float(ctx.viewportHeight / 600.0));
        } else {
            const float b = 0.8f * fe;
            glColor3f(c.x * b, c.y * b, c.z * b);
            {
                GlMatrixScope scaled(GL_MODELVIEW);
                // The shared ball is scaled by twice the cluster size; its vertex pointer was set
                // before the loop.
                glScalef(2.0f * k.size, 2.0f * k.size, 2.0f * k.size);
                glDrawArrays(GL_POINTS, 0, GLsizei(ball.size()));
            }
            // The pick sphere has radius 2 × size, matching the scale of the drawn ball.
            picks.addProjectedSphere(TARGET_GC, i, ctx, o.x, o.y, o.z, 2.0 * k.size);
        }
        if (labels && (k.special != 0 || !selectedOnly)) {
            float lf = fe;
            const double r2 = (Vector3d(k.position) - T).lengthSquared();
            // Labels of clusters close to the target fade out. Worked example: r2/D2 = 0.01 gives
            // t = 0.7, so lf = 0.7 fe. The r2 > 1 test keeps the target's own label at full fade.
            const double t = r2 / D2 * 100.0 - 0.3;
            if (r2 > 1.0 && t < 1.0)
                lf = float(t) * fe;
            const Vector3f colour = colorByIndex(
                picks.isSelected(TARGET_GC, i) ? ColorIndex::Selected : ColorIndex::NameObject);
            glColor4f(colour.x, colour.y, colour.z, lf);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            applyLabelOffset(1.0f, 0.0f, textSize, 1.0f, false);
            // The loader sets special to 1 for NGC 6205 and 2 for NGC 5139; those two clusters get
            // translated names.
            const std::string text = k.special == 1 ? translatedText("Labels", "M13")
                : k.special == 2                    ? translatedText("Labels", "Omega Cen")
                                                    : std::string(k.name);
            drawLabelText(text);
            float width = 0, height = 0;
            // The measured text size feeds picking, so the label itself can be clicked.
            measureLabelText(text, width, height);
            picks.addProjectedOrigin(TARGET_GC, i, ctx, width, height);
        }
    }
}

ClusterModelDrawer::ClusterModelDrawer(const ClusterModel& model, const GlobularClusterSet& clusters,
    const StarCatalog& stars, const GlareTable& glare)
    : m_model(model)
    , m_clusters(clusters)
    , m_stars(stars)
    , m_glare(glare)
{
}

void ClusterModelDrawer::uploadBins()
{
    // After releaseResources the buffer is empty, so the upload runs again even when the stamp
    // matches.
    if (m_binStamp == m_model.stamp() && m_binBuffer)
        return;
    m_binStamp = m_model.stamp();
    m_binBuffer.reset();
    std::vector<float> all;
    for (int n = 0; n < kClusterColourBins; ++n) {
        // Bin starts are counted in floats; drawModel multiplies them by sizeof(float) to get byte
        // offsets.
        m_binFirsts[size_t(n)] = all.size();
        const std::vector<float>& xyz = m_model.binPositions(n);
        all.insert(all.end(), xyz.begin(), xyz.end());
    }
    // When every bin is empty no buffer exists, and drawModel falls back to client arrays, which
    // it skips because they are empty.
    if (!all.empty())
        fillBuffer(m_binBuffer, GL_ARRAY_BUFFER, all.data(), all.size() * sizeof(float));
}

void ClusterModelDrawer::draw(const RenderContext& ctx)
{
    if (isClusterModelTarget(cameraTarget().targetName()))
        drawModel(ctx);
}

void ClusterModelDrawer::drawModel(const RenderContext& ctx)
{
    const GlobularClusterSet& set = m_clusters;
    const StarCatalog& stars = m_stars;
    const GlareTable& table = m_glare;
    // Outside a view width of 4 to 30000, or when the fade reaches 0, look.draw stays unset and
    // nothing is drawn.
    const ClusterModelLook look = clusterModelLook(ctx.viewWidth, ctx.pixelSize);
    if (!look.draw)
        return;
    DeepSkyGlScope scope;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPointSize(look.pointSize);
    const Vector3f o(set.m13Position() - ctx.eyePosition());
    double M[16];
    // M is read before the translate below; the sprite pass therefore adds o to each star itself
    // rather than relying on GL.
    glGetDoublev(GL_MODELVIEW_MATRIX, M);
    const auto& colours = galaxyColorTable();
    GlMatrixScope matrix(GL_MODELVIEW);
    // After this translate, the faint stars' model coordinates are placed relative to M13's offset
    // from the eye.
    glTranslatef(o.x, o.y, o.z);
    glEnableClientState(GL_VERTEX_ARRAY);
    uploadBins();
    if (m_binBuffer)
        glBindBuffer(GL_ARRAY_BUFFER, m_binBuffer.id());
    for (int n = 0; n < kClusterColourBins; ++n) {
        const std::vector<float>& xyz = m_model.binPositions(n);
        const int stars = int(xyz.size() / 3);
        if (stars == 0)
            continue;
        const Vector3f& c = colours[size_t(n)];
        glColor4f(c.x, c.y, c.z, look.alpha);
        // Stars 0, k, 2k, ... through the array stride.
        const int drawn = (stars - 1) / look.stride + 1;
        const GLsizei stride = drawn > 1 ? GLsizei(look.stride * 12) : 0;
        if (m_binBuffer)
            glVertexPointer(
                3, GL_FLOAT, stride, reinterpret_cast<const void*>(m_binFirsts[size_t(n)] * sizeof(float)));
        else
            glVertexPointer(3, GL_FLOAT, stride, xyz.data());
        glDrawArrays(GL_POINTS, 0, drawn);
    }
    if (m_binBuffer)
        glBindBuffer(GL_ARRAY_BUFFER, 0);

    // The bright stars as sprites of the star texture (once the stars' graphics exist).
    if (stars.textureId() != 0 && stars.spriteListBase() != 0) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, stars.textureId());
        // The texture is modulated by the same alpha as the faint stars, so both fade together.
        glColor3f(look.alpha, look.alpha, look.alpha);
        const float nearZ = screenConfig().geometry().nearZ;
        const ScreenGeometry& screen = screenConfig().geometry();
        const ScreenPoseSetting& pose = screenPoseSetting();
        // Sprites in eye space, from one array.
        m_spriteVertices.clear();
        // The same stride thins the bright stars as it thins the faint bins.
        for (size_t s = 0; s < m_model.bright().size(); s += size_t(look.stride)) {
            const ClusterStar& star = m_model.bright()[s];
            const Vector3f p = o + star.position;
            const double x = M[0] * p.x + M[4] * p.y + M[8] * p.z + M[12];
            const double y = M[1] * p.x + M[5] * p.y + M[9] * p.z + M[13];
            // z is negated so that it is positive in front of the eye; the near-plane and
            // side-outcode tests use this convention.
            const double z = -(M[2] * p.x + M[6] * p.y + M[10] * p.z + M[14]);
            // Stars with a sprite size of 1 or less count as points and get no quad.
            if (z >= nearZ && (frustumOutcode(ctx.frustum, x, y, z) & OUTCODE_SIDES) == 0
                && star.spriteSize > 1.0f)
                appendSpriteQuad(m_spriteVertices, Vector3d(x, y, -z), star.spriteSize, star.colourClass,
                    table.classCount(), pose, screen);
        }
        GlMatrixScope eyeMatrix(GL_MODELVIEW);
        // The quads are already in eye space, so the modelview is set to identity inside a scope
        // that restores it afterwards.
        glLoadIdentity();
        drawSpriteQuads(m_spriteVertices);
    }
    // The pick radius is the model's scale, which ClusterModel::load takes from M13's catalogue
    // size.
    PickRegistry::instance().addProjectedSphere(
        TARGET_GC, set.m13Index(), ctx, o.x, o.y, o.z, m_model.scale());
}
