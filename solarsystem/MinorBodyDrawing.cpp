// Drawing of the minor-body catalogue: the point cloud, the planetarium sky bodies and the
// registry's ellipsoids.
#include <solarsystem/MinorBodyCatalog.h>

#include <core/model/DisplayOptions.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/render/RenderContext.h>
#include <foundation/ColorScience.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>
#include <solarsystem/SolarSystemLinks.h>

#include <GL/gl.h>

namespace {

// Display-option classes for asteroids and TNOs, as passed to testDisplayFlag.
constexpr int kClassAsteroids = 2;
constexpr int kClassTnos = 3;

// Shapes a record for the shared sky-body drawers: position in scene units, semi-axes in km, and a
// pick target by class and number, which is -1 for unnumbered bodies.
SkyBody skyBodyOf(const MinorBody& b)
{
    SkyBody s;
    s.position = b.position * double(AU_PC);
    for (int k = 0; k < 3; ++k)
        s.radiusKm[k] = b.size[k];
    s.pickKind = b.isTno ? LinkTarget::Tno : LinkTarget::Asteroid;
    s.pickKey = b.number;
    return s;
}

} // namespace

void MinorBodyCatalog::drawPointCloud(const RenderContext& ctx)
{
    const float fade = pointCloudFade(ctx.viewWidth);
    // A negative fade means the cloud is not drawn at this view width.
    if (fade < 0.0f)
        return;
    const Vector3d& eye = ctx.eyePosition();
    GlMatrixScope matrix(GL_MODELVIEW);
    // Records are heliocentric; translating by -eye draws them eye-relative, and the matrix scope
    // undoes this on return.
    glTranslated(-eye.x, -eye.y, -eye.z);
    drawPoints(ctx, 1.9f, fade);
}

void MinorBodyCatalog::drawPoints(const RenderContext& ctx, float pointSize, float fade)
{
    // Indexed by isTno: 0 for asteroids, 1 for TNOs.
    const bool shown[2]
        = { testDisplayFlag(kClassAsteroids, DISPLAY_VISIBLE), testDisplayFlag(kClassTnos, DISPLAY_VISIBLE) };
    if (!shown[0] && !shown[1])
        return;
    GlAttribScope state(GL_ENABLE_BIT);
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    double modelview[16];
    // Read after drawPointCloud's translation, so the cloud frame projects with the eye-relative
    // matrix.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const ScreenGeometry& screen = screenConfig().geometry();
    const CloudFrame frame
        = CloudFrame::make(ctx, modelview, pointSize, fade, screen.screenW, screen.screenZ);
    SolarSystemLinks& links = solarSystemLinks();
    // Pick size grows with the viewport: 600 pixels high gives 1, 1200 gives 2.
    const float pickSize = float(ctx.viewportHeight) / 600.0f;
    m_cloud.begin(m_bodies.size());
    for (const MinorBody& b : m_bodies) {
        if (!shown[b.isTno])
            continue;
        const Vector3d p = b.position * double(AU_PC);
        // Only points the cloud accepts become pick points, keyed by class and number.
        if (m_cloud.append(frame, p))
            links.addProjectedPoint(b.isTno ? LinkTarget::Tno : LinkTarget::Asteroid, b.number, ctx,
                Vector3f(p - ctx.eyePosition()), pickSize);
    }
    m_cloud.draw();
}

void MinorBodyCatalog::drawPlanetarium(const RenderContext& ctx) const
{
    const bool shown[2]
        = { testDisplayFlag(kClassAsteroids, DISPLAY_VISIBLE), testDisplayFlag(kClassTnos, DISPLAY_VISIBLE) };
    if (!shown[0] && !shown[1])
        return;
    const bool selectedOnly[2] = { testDisplayFlag(kClassAsteroids, DISPLAY_SELECTED_ONLY),
        testDisplayFlag(kClassTnos, DISPLAY_SELECTED_ONLY) };
    const bool labels[2]
        = { testDisplayFlag(kClassAsteroids, DISPLAY_LABELS), testDisplayFlag(kClassTnos, DISPLAY_LABELS) };
    const LinkedTarget target = solarSystemLinks().cameraTarget();

    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    const float ambient = settings().lighting.ambient;
    const GLfloat diffuse[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    const GLfloat ambientColour[4] = { ambient, ambient, ambient, 1.0f };
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambientColour);
    for (int i = 0; i < count(); ++i) {
        const MinorBody& b = m_bodies[size_t(i)];
        // Only registered bodies appear; with selected-only set, unmarked bodies are skipped.
        if (b.labelIndex < 0 || !shown[b.isTno] || (selectedOnly[b.isTno] && !b.visible))
            continue;
        // The body that is the camera target, matched by kind and number, is skipped here.
        if (target.kind == (b.isTno ? LinkTarget::Tno : LinkTarget::Asteroid) && target.index == b.number)
            continue;
        drawPlanetariumSkyBody(
            ctx, skyBodyOf(b), labels[b.isTno], b.displayName, [this, i] { applyColour(i); });
    }
}

void MinorBodyCatalog::drawBody(
    const RenderContext& ctx, int i, double x, double y, double z, double scale) const
{
    // Out-of-range indices draw nothing; the attribute scope restores enable, lighting and polygon
    // state afterwards.
    if (i < 0 || i >= count())
        return;
    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    drawRegistrySkyBody(ctx, skyBodyOf(m_bodies[size_t(i)]), x, y, z, scale, [this, i] { applyColour(i); });
}

void MinorBodyCatalog::applyColour(int i, int sphereStep) const
{
    const MinorBody& b = m_bodies[size_t(i)];
    // A body with first semi-axis 0 sets no material and draws nothing.
    if (b.size[0] == 0.0f)
        return;
    // Colour temperature from the B-V index: B-V = 0.65 gives 7300 / 1.38, about 5290 K. The
    // blackbody colour goes through linear sRGB to display sRGB; ambient is half the diffuse.
    const float kelvin = 7300.0f / (b.bv + 0.73f);
    const Vector3f c = linearToSrgb(xyzToLinearSrgb(blackbodyColor(kelvin)));
    const GLfloat diffuse[4] = { c.x, c.y, c.z, 1.0f };
    const GLfloat ambient[4] = { c.x * 0.5f, c.y * 0.5f, c.z * 0.5f, 1.0f };
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    // A positive sphereStep fixes the sphere's step; otherwise it is chosen by apparent size.
    if (sphereStep > 0)
        drawSphere(sphereStep, false, false);
    else
        drawSphereByApparentSize(false, false);
}
