/*
 * Draws the minor bodies and the comets in three ways: as a point cloud in the near pass, as lit
 * globes with labels on the planetarium sky, and as one body at a given eye-relative place. Each
 * way checks the display flags of the body's class, builds a SkyBody from the catalogue record and
 * passes a material callback to the shared drawers declared in SmallBodyCloud.h. Asteroids and
 * TNOs share one catalogue and are told apart by isTno, which indexes the per-class flag arrays.
 * The cloud pass also registers each drawn quad for picking.
 */
#include <solarsystem/SmallBodyDrawers.h>

#include <core/model/DisplayOptions.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/render/RenderContext.h>
#include <foundation/ColorScience.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>
#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/SolarSystemLinks.h>

#include <GL/gl.h>

namespace {

constexpr int kClassAsteroids = 2;
constexpr int kClassTnos = 3;
constexpr int kClassComets = 4;

// The cloud of one catalogue in the near pass, relative to the Sun: each body for which
// pick(body, index, kind, key) holds is appended at its position (AU), and registered for picking
// under that kind and key when its quad is drawn.
template <class Body, class Pick>
void drawCloud(const RenderContext& ctx, PointCloudArrays& cloud, const std::vector<Body>& bodies, Pick pick)
{
    // Checked before any GL state changes, so a view too wide or too narrow returns without
    // touching the matrix.
    const float fade = pointCloudFade(ctx.viewWidth);
    if (fade < 0.0f)
        return;
    const Vector3d& eye = ctx.eyePosition();
    // The scopes restore the model-view matrix and the enable bits on return. The translation by
    // minus the eye must come before glGetDoublev, because CloudFrame::make expects the matrix
    // after that translation.
    GlMatrixScope matrix(GL_MODELVIEW);
    glTranslated(-eye.x, -eye.y, -eye.z);
    GlAttribScope state(GL_ENABLE_BIT);
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const ScreenGeometry& screen = screenConfig().geometry();
    const CloudFrame frame = CloudFrame::make(ctx, modelview, 1.9f, fade, screen.screenW, screen.screenZ);
    SolarSystemLinks& links = solarSystemLinks();
    // The pick size scales the viewport height against 600 pixels; e.g. a 900-pixel viewport gives
    // 1.5.
    const float pickSize = float(ctx.viewportHeight) / 600.0f;
    cloud.begin(bodies.size());
    // pick writes kind and key only when it returns true; the same variables are reused for every
    // body.
    int kind = 0, key = 0;
    for (int i = 0; i < int(bodies.size()); ++i) {
        const Body& b = bodies[std::size_t(i)];
        if (!pick(b, i, kind, key))
            continue;
        // Catalogue positions are in AU, and multiplying by AU_PC gives parsecs for append.
        const Vector3d p = b.position * double(AU_PC);
        // Only bodies whose quad was appended become pickable, so bodies dropped by their alpha
        // cannot be picked.
        if (cloud.append(frame, p))
            links.addProjectedPoint(kind, key, ctx, Vector3f(p - ctx.eyePosition()), pickSize);
    }
    cloud.draw();
}

// The state the planetarium drawing of the labelled bodies sets around them.
class PlanetariumBodyState {
public:
    // The attribute scope is built in the initializer list, before the body changes any state, so
    // its destructor restores the enable, lighting, current-colour and polygon state as they were
    // before.
    PlanetariumBodyState()
        : m_state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT)
    {
        glDisable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_NORMALIZE);
    }

private:
    GlAttribScope m_state;
};

// Lights, the depth test and culling for a small body's sphere.
void enableBodyLighting()
{
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
}

// --- Minor bodies ---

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

// --- Comets ---

SkyBody skyBodyOf(const Comet& c, int index)
{
    SkyBody s;
    s.position = c.position * double(AU_PC);
    // A comet has a single size, used for all three semi-axes, so its globe is a sphere.
    s.radiusKm[0] = s.radiusKm[1] = s.radiusKm[2] = c.size;
    s.pickKind = LinkTarget::Comet;
    s.pickKey = index;
    return s;
}

// White material and the nucleus sphere; nothing when the size is 0.
void applyCometMaterial(const Comet& c)
{
    if (c.size == 0.0f)
        return;
    const GLfloat diffuse[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    const GLfloat ambient[4] = { 0.5f, 0.5f, 0.5f, 1.0f };
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    enableBodyLighting();
    drawSphereByApparentSize(false, false);
}

} // namespace

// --- MinorBodyDrawer ---------------------------------------------------------------------------------

void MinorBodyDrawer::draw(const RenderContext& ctx)
{
    const bool shown[2]
        = { testDisplayFlag(kClassAsteroids, DISPLAY_VISIBLE), testDisplayFlag(kClassTnos, DISPLAY_VISIBLE) };
    if (!shown[0] && !shown[1])
        return;
    drawCloud(ctx, m_cloud, m_bodies.bodies(), [&shown](const MinorBody& b, int, int& kind, int& key) {
        // shown is indexed by the bool isTno: 0 for asteroids, 1 for TNOs.
        if (!shown[b.isTno])
            return false;
        kind = b.isTno ? LinkTarget::Tno : LinkTarget::Asteroid;
        key = b.number;
        return true;
    });
}

void MinorBodyDrawer::drawPlanetarium(const RenderContext& ctx) const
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

    PlanetariumBodyState state;
    // Only the ambient and diffuse defaults are set here; each body's own colour comes from
    // applyMinorBodyColour through the callback.
    const float ambient = settings().lighting.ambient;
    const GLfloat diffuse[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    const GLfloat ambientColour[4] = { ambient, ambient, ambient, 1.0f };
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambientColour);
    for (int i = 0; i < m_bodies.count(); ++i) {
        const MinorBody& b = m_bodies.bodyAt(i);
        // Skips bodies without a label slot and bodies of a hidden class. In selected-only mode it
        // also skips bodies whose visible flag is off.
        if (b.labelIndex < 0 || !shown[b.isTno] || (selectedOnly[b.isTno] && !b.visible))
            continue;
        // The body the camera targets is left out of the sky drawing.
        if (target.kind == (b.isTno ? LinkTarget::Tno : LinkTarget::Asteroid) && target.index == b.number)
            continue;
        drawPlanetariumSkyBody(ctx, skyBodyOf(b), labels[b.isTno], b.displayName,
            [this, i] { applyMinorBodyColour(m_bodies, i); });
    }
}

void MinorBodyDrawer::drawBody(
    const RenderContext& ctx, int i, double x, double y, double z, double scale) const
{
    // An out-of-range index returns before the attribute scope, so it draws nothing and changes no
    // GL state.
    if (i < 0 || i >= m_bodies.count())
        return;
    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    drawRegistrySkyBody(
        ctx, skyBodyOf(m_bodies.bodyAt(i)), x, y, z, scale, [this, i] { applyMinorBodyColour(m_bodies, i); });
}

void applyMinorBodyColour(const MinorBodyCatalog& bodies, int i, int sphereStep)
{
    const MinorBody& b = bodies.bodyAt(i);
    if (b.size[0] == 0.0f)
        return;
    // The colour comes from the B-V index: first a temperature, then a blackbody colour in XYZ,
    // then linear sRGB and finally encoded sRGB. The ambient colour is half the diffuse colour.
    const float kelvin = colorIndexTemperature(b.bv);
    const Vector3f c = linearToSrgb(xyzToLinearSrgb(blackbodyColor(kelvin)));
    const GLfloat diffuse[4] = { c.x, c.y, c.z, 1.0f };
    const GLfloat ambient[4] = { c.x * 0.5f, c.y * 0.5f, c.z * 0.5f, 1.0f };
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    enableBodyLighting();
    // A positive sphereStep draws the sphere at that fixed step; otherwise the apparent-size
    // variant is used.
    if (sphereStep > 0)
        drawSphere(sphereStep, false, false);
    else
        drawSphereByApparentSize(false, false);
}

// --- CometDrawer -------------------------------------------------------------------------------------

void CometDrawer::draw(const RenderContext& ctx)
{
    if (!testDisplayFlag(kClassComets, DISPLAY_VISIBLE))
        return;
    drawCloud(ctx, m_cloud, m_comets.bodies(), [](const Comet&, int i, int& kind, int& key) {
        // Every comet is drawn and picked under its index in the list.
        kind = LinkTarget::Comet;
        key = i;
        return true;
    });
}

void CometDrawer::drawPlanetarium(const RenderContext& ctx) const
{
    const bool selectedOnly = testDisplayFlag(kClassComets, DISPLAY_SELECTED_ONLY);
    const bool labels = testDisplayFlag(kClassComets, DISPLAY_LABELS);
    const LinkedTarget target = solarSystemLinks().cameraTarget();

    // Unlike the minor-body pass, no ambient setting is applied here, because applyCometMaterial
    // sets its own material for each comet.
    PlanetariumBodyState state;
    for (int i = 0; i < m_comets.count(); ++i) {
        const Comet& c = m_comets.cometAt(i);
        if (c.labelIndex < 0 || (selectedOnly && !c.visible))
            continue;
        if (target.kind == LinkTarget::Comet && target.index == i)
            continue;
        drawPlanetariumSkyBody(ctx, skyBodyOf(c, i), labels, c.displayName, [&c] { applyCometMaterial(c); });
    }
}

void CometDrawer::drawComet(const RenderContext& ctx, int i, double x, double y, double z, double scale) const
{
    if (i < 0 || i >= m_comets.count())
        return;
    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    const Comet& c = m_comets.cometAt(i);
    // c is captured by reference and used only inside drawRegistrySkyBody, while the catalogue
    // record is still alive.
    drawRegistrySkyBody(ctx, skyBodyOf(c, i), x, y, z, scale, [&c] { applyCometMaterial(c); });
}
