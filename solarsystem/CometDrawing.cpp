// Drawing of the comets: their points in the small-body cloud, the labelled comets on the
// planetarium sky and the nuclei in the depth-sorted pass.
#include <solarsystem/CometList.h>

#include <core/model/DisplayOptions.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/render/RenderContext.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>
#include <solarsystem/SolarSystemLinks.h>

#include <GL/gl.h>

namespace {

// The display-class index of comets, passed to testDisplayFlag.
constexpr int kClassComets = 4;

SkyBody skyBodyOf(const Comet& c, int index)
{
    SkyBody s;
    // Comet positions are scaled by AU_PC into scene units.
    s.position = c.position * double(AU_PC);
    // One size fills all three radii, so the nucleus is drawn as a sphere.
    s.radiusKm[0] = s.radiusKm[1] = s.radiusKm[2] = c.size;
    s.pickKind = LinkTarget::Comet;
    s.pickKey = index;
    return s;
}

} // namespace

void CometList::drawPointCloud(const RenderContext& ctx)
{
    if (!testDisplayFlag(kClassComets, DISPLAY_VISIBLE))
        return;
    // A negative fade means the point cloud is not drawn at this view width.
    const float fade = pointCloudFade(ctx.viewWidth);
    if (fade < 0.0f)
        return;
    const Vector3d& eye = ctx.eyePosition();
    GlMatrixScope matrix(GL_MODELVIEW);
    // The points are in absolute scene coordinates, so the eye offset is applied once here rather
    // than per point.
    glTranslated(-eye.x, -eye.y, -eye.z);
    drawPoints(ctx, 1.9f, fade);
}

void CometList::drawPoints(const RenderContext& ctx, float pointSize, float fade)
{
    GlAttribScope state(GL_ENABLE_BIT);
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    double modelview[16];
    // The current modelview, including any eye translation, goes into the cloud frame that
    // projects each point.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const ScreenGeometry& screen = screenConfig().geometry();
    const CloudFrame frame
        = CloudFrame::make(ctx, modelview, pointSize, fade, screen.screenW, screen.screenZ);
    SolarSystemLinks& links = solarSystemLinks();
    // The pick size scales with viewport height and is 1 at 600 pixels.
    const float pickSize = float(ctx.viewportHeight) / 600.0f;
    m_cloud.begin(m_comets.size());
    for (int i = 0; i < count(); ++i) {
        const Vector3d p = m_comets[size_t(i)].position * double(AU_PC);
        // Only points the cloud accepts get a pick link, given with their position relative to the
        // eye.
        if (m_cloud.append(frame, p))
            links.addProjectedPoint(LinkTarget::Comet, i, ctx, Vector3f(p - ctx.eyePosition()), pickSize);
    }
    m_cloud.draw();
}

void CometList::drawPlanetarium(const RenderContext& ctx) const
{
    const bool selectedOnly = testDisplayFlag(kClassComets, DISPLAY_SELECTED_ONLY);
    const bool labels = testDisplayFlag(kClassComets, DISPLAY_LABELS);
    const LinkedTarget target = solarSystemLinks().cameraTarget();

    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    for (int i = 0; i < count(); ++i) {
        const Comet& c = m_comets[size_t(i)];
        // Comets without a label index are never drawn here. With selected-only set, comets not
        // marked visible are skipped too.
        if (c.labelIndex < 0 || (selectedOnly && !c.visible))
            continue;
        // The comet that the camera targets is left out of the sky drawing.
        if (target.kind == LinkTarget::Comet && target.index == i)
            continue;
        drawPlanetariumSkyBody(ctx, skyBodyOf(c, i), labels, c.displayName, [this, i] { applyMaterial(i); });
    }
}

void CometList::drawComet(const RenderContext& ctx, int i, double x, double y, double z, double scale) const
{
    // An out-of-range index draws nothing.
    if (i < 0 || i >= count())
        return;
    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    drawRegistrySkyBody(
        ctx, skyBodyOf(m_comets[size_t(i)], i), x, y, z, scale, [this, i] { applyMaterial(i); });
}

void CometList::applyMaterial(int i) const
{
    // A zero size draws nothing, so comets without a size get no sphere.
    if (m_comets[size_t(i)].size == 0.0f)
        return;
    const GLfloat diffuse[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    const GLfloat ambient[4] = { 0.5f, 0.5f, 0.5f, 1.0f };
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    drawSphereByApparentSize(false, false);
}
