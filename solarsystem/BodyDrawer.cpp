/*
 * Draws the planets and satellites with fixed-function GL. drawPlanet moves to the body's
 * eye-relative place, lights it, turns it into its body frame and scales it to its radius.
 * drawPlanetBody then picks the Earth's layers, Mars's relief with its atmosphere, or a plain
 * textured globe, and draws the ring last. drawSatellite draws a point or a lit, textured sphere,
 * depending on the satellite's apparent size. Both register a pick shape at the body's centre once
 * the body frame is left. cover gives the radii the drawn surface lies between, and the ring's
 * per-vertex brightness goes into a member buffer reused on each draw.
 */
#include <solarsystem/BodyDrawer.h>

#include <solarsystem/BodyDrawing.h>

#include <solarsystem/AtmosphereScattering.h>
#include <solarsystem/AtmosphereShellDraw.h>
#include <solarsystem/BodyFormulas.h>
#include <solarsystem/PlaceDrawer.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/PlanetScale.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemLinks.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/TerrainRelief.h>

#include <core/model/DisplayOptions.h>
#include <core/model/FadeFunctions.h>
#include <core/model/SceneModel.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/PickRegistry.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <core/scene/SpaceScene.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextRenderer.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

// Whether a display flag of the planets' class is set; used here for the rotation axes and the
// Earth's clouds.
bool planetsShow(uint8_t bit)
{
    return testDisplayFlag(DISPLAY_CLASS_PLANETS, bit);
}

// Binds the texture name, or leaves texturing off without one.
void bindBodyTexture(int id)
{
    // Only a positive id is bound: 0 and -1 (no texture requested) leave texturing disabled, so
    // the body shows its material colour alone.
    if (id > 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, GLuint(id));
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}

// The state every body drawer changes, saved around it.
constexpr GLbitfield kBodyAttribs = GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT
    | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_POLYGON_BIT | GL_HINT_BIT;

// The sphere's geometry alone: a step above 0 is the sphere's step in degrees, else it follows the
// apparent size.
void drawPlanetSphereShape(float sx, float sy, float sz, int step = 0)
{
    // The scale stays inside this scope, so the caller's model-view is back once the sphere is
    // drawn.
    GlMatrixScope matrix(GL_MODELVIEW);
    glScalef(sx, sy, sz);
    if (step > 0)
        drawSphere(step, false, false);
    else
        drawSphereByApparentSize(false, false);
}

void drawPlanetSphere(float sx, float sy, float sz, int step = 0)
{
    // GL_NORMALIZE is needed because of the non-uniform scale applied to the sphere; these enables
    // stay on for the caller's attribute scope to undo.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    drawPlanetSphereShape(sx, sy, sz, step);
}

void drawRotationAxis(float len)
{
    // Lighting is off so the line takes its flat colour; it is switched back on afterwards, but
    // texturing is left off.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(1.5f);
    glColor3f(0.8f, 0.6f, 0.2f);
    glBegin(GL_LINES);
    // The axis runs along the body's z, 1.3 times len to each side of the centre, e.g. 1.3 units
    // either way for len 1.
    glVertex3f(0.0f, 0.0f, 1.3f * len);
    glVertex3f(0.0f, 0.0f, -1.3f * len);
    glEnd();
    glEnable(GL_LIGHTING);
}

// Planet frame (turned half round about z) with the planet's texture bound, blending off; the
// globe's polar scale 1 / (1 + flattening). The caller saves kBodyAttribs and the model-view.
// The globe's frame from the body frame (the textures' half turn); answers the polar scale.
float turnPlanetGlobe(const Planet& planet)
{
    glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    // Example: a flattening of 0.1 gives a polar scale of 1 / 1.1, about 0.909.
    return float(1.0 / (planet.flattening() + 1.0));
}

float beginPlanetGlobe(const Planet& planet)
{
    // Marks the planet's textures as used at radius 1, because the caller's model-view is already
    // scaled to the planet radius.
    usePlanetTextures(planet, 1.0);
    bindBodyTexture(planet.textureId());
    const float f = turnPlanetGlobe(planet);
    glDisable(GL_BLEND);
    return f;
}

// The plain sphere of the globe in its frame: mars.jpg is rolled half a width for the relief, the
// plain sphere is turned alike.
void drawPlainGlobe(
    const Planet& planet, const SolarSystemModel& model, float f, bool shapeOnly, int step = 0)
{
    GlMatrixScope matrix(GL_MODELVIEW);
    // Only Mars's plain sphere is turned by the relief's longitude offset, so it lines up with the
    // relief drawn in the space view.
    if (planet.name() == "Mars")
        glRotatef(model.marsRelief.longitudeOffset, 0.0f, 0.0f, 1.0f);
    // shapeOnly sends the geometry without touching enable state (drawPlanetOutline); otherwise
    // depth, lighting and culling are switched on as well.
    if (shapeOnly)
        drawPlanetSphereShape(1.0f, 1.0f, f, step);
    else
        drawPlanetSphere(1.0f, 1.0f, f, step);
}

} // namespace

// The ring as a radial profile: each vertex as bright as the light falls on its side.
void BodyDrawer::drawRingMesh(const RingMesh& mesh)
{
    // Light 0's position is read back in eye coordinates, so it is compared below with vertices
    // carried into eye space by the current model-view; a zero position falls back to +z.
    GLfloat light[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, light); // eye coordinates
    Vector3d L(light[0], light[1], light[2]);
    L = L.length() > 0.0 ? L * (1.0 / L.length()) : Vector3d(0.0, 0.0, 1.0);
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    constexpr int C = RingMesh::kCircles, V = RingMesh::kVertices;
    std::vector<float>& brightness = m_ringBrightness;
    brightness.resize(std::size_t(C) * V);
    // Each ring vertex lies in its plane z = 0, so only the x, y and translation columns enter. d
    // points from the vertex to the eye, and the brightness is 1 minus the light-to-d angle over
    // pi. It is 1 when the eye sees the ring from the light's side and 0 from straight opposite. A
    // dot product of 0 gives acos pi/2, so 0.5.
    for (int k = 0; k < C * V; ++k) {
        const float* p = &mesh.vertices[std::size_t(k) * 3];
        const Vector3d e(m[0] * p[0] + m[4] * p[1] + m[12], m[1] * p[0] + m[5] * p[1] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[14]);
        const double len = e.length();
        const Vector3d d = len > 0.0 ? e * (-1.0 / len) : Vector3d(0.0, 0.0, 1.0);
        // The clamp keeps rounding beyond plus or minus 1 from making acos return NaN.
        brightness[std::size_t(k)] = float(1.0 - std::acos(std::clamp(L.dot(d), -1.0, 1.0)) / M_PI);
    }
    // Only the enable flags are saved. Texturing is on for the radial profile, lighting is off so
    // the computed vertex colours show as they are, and culling is off so both faces of the flat
    // ring draw.
    GlAttribScope state(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Draws one strip per pair of neighbouring circles k and k+1, so C circles give C-1 strips.
    // For each of the V positions round the ring it sends circle k's vertex, then circle k+1's,
    // each with its circle's profile coordinate and its own brightness.
    for (int k = 0; k + 1 < C; ++k) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < V; ++j) {
            for (int c = k; c <= k + 1; ++c) {
                // Vertex n is circle c's j-th; its position is the three floats starting at n * 3.
                const std::size_t n = std::size_t(c) * V + std::size_t(j);
                const float b = brightness[n];
                glColor3f(b, b, b);
                glTexCoord2f(mesh.texCoords[std::size_t(c)], 0.0f);
                glVertex3fv(&mesh.vertices[n * 3]);
            }
        }
        glEnd();
    }
}

void BodyDrawer::drawRing(const Planet& planet, float f)
{
    // Nothing is drawn without a ring or its mesh.
    if (!planet.hasRing() || !planet.ringMesh())
        return;
    GlMatrixScope matrix(GL_MODELVIEW);
    // The ring takes the globe's turned frame and polar scale f.
    glScalef(1.0f, 1.0f, f);
    bindBodyTexture(planet.ringTextureId());
    drawRingMesh(*planet.ringMesh());
}

BodyDrawer::BodyDrawer(const SolarSystemModel& model, const PlaceDrawer& places)
    : earthRelief(model.earthRelief)
    , marsRelief(model.marsRelief)
    , m_model(model)
    , m_places(places)
{
}

void BodyDrawer::drawPlanet(const RenderContext& ctx, int i, const Vector3d& obj, double x)
{
    const Planet* planet = m_model.planets.planetAt(unsigned(i));
    // Nothing for an index outside the list, or while the planet's orbit is too small for the view
    // width.
    if (!planet || planetOrbitTooSmall(m_model.planets.semiMajorAxisAt(unsigned(i)), ctx.viewWidth))
        return;
    // The attributes are saved before the light is set and the matrix is pushed, so the scopes
    // restore them in reverse order.
    GlAttribScope state(kBodyAttribs);
    glEnable(GL_LIGHT0);
    setBodyMaterial();
    // The light is set before the translation, and GL carries a light position through the
    // model-view in force when it is set.
    lightBodyAt(ctx, planet->position());
    // Converts the radius from km to parsecs (INV_PC_KM) and multiplies by the registry scale x,
    // matching the units of obj.
    const double r = m_model.planets.scaledRadiusAt(unsigned(i)) * double(INV_PC_KM) * x;
    GlMatrixScope matrix(GL_MODELVIEW);
    glTranslated(obj.x, obj.y, obj.z);
    {
        // The rotation and scale stay inside this scope, so the pick sphere below is registered at
        // the untransformed centre with radius r.
        GlMatrixScope body(GL_MODELVIEW);
        applyPlanetRotation(m_model.planets, i);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
        glScaled(r, r, r);
        drawPlanetBody(ctx, i, planetsShow(DISPLAY_AXES));
    }
    PickRegistry::instance().addProjectedSphere(2, i, ctx, 0.0, 0.0, 0.0, r);
}

BodyCover BodyDrawer::cover(const RenderContext& ctx, int i, double eyeDistanceKm) const
{
    const Planet* planet = m_model.planets.planetAt(unsigned(i));
    // No cover in the planetarium view, or when the planet is not drawn (missing, or orbit too
    // small).
    if (!planet || sceneState().cameraMode == CAMERA_PLANETARIUM
        || planetOrbitTooSmall(m_model.planets.semiMajorAxisAt(unsigned(i)), ctx.viewWidth))
        return {};
    const bool earth = planet->name() == "Earth";
    const TerrainRelief& relief = earth ? m_model.earthRelief : m_model.marsRelief;
    // Only the Earth, and Mars with a loaded relief, give a cover; every other planet returns
    // none.
    if (!earth && (planet->name() != "Mars" || !relief.isLoaded()))
        return {};
    // A disc under 3 degrees hides too little of the view to count.
    const double radius = m_model.planets.scaledRadiusAt(unsigned(i));
    // Example: 100000 km away, sin 3 degrees is about 0.0523, so the radius must exceed about 5234
    // km. The negated comparisons also reject NaN.
    if (!(radius > 0.0) || !(radius > eyeDistanceKm * std::sin(3.0 * M_PI / 180.0)))
        return {};
    // Without its relief, or far off, the surface is a sphere by its apparent size: the corners of
    // its triangles lie at most two steps apart.
    const int step = sphereStepForApparentSize(eyeDistanceKm * eyeDistanceKm, radius * radius, false);
    if (step <= 0)
        return {};
    // The inner radius is cos(2 step) of the sphere and the outer is the unit sphere the vertices
    // lie on; e.g. a 5 degree step gives cos 10 degrees, about 0.985.
    ReliefRadii radii { std::cos(2.0 * step * M_PI / 180.0), 1.0 };
    if (relief.isLoaded()) {
        const ReliefRadii mesh = reliefMeshRadii(relief);
        // With a relief, the band widens to take in the relief mesh's radii, whichever reaches
        // further in or out.
        radii = { std::min(radii.inner, mesh.inner), std::max(radii.outer, mesh.outer) };
    }
    // Scaled back to km by the planet's radius.
    return { radius * radii.inner, radius * radii.outer };
}

void BodyDrawer::drawPlanetBody(const RenderContext& ctx, int i, bool axes)
{
    const Planet* planet = m_model.planets.planetAt(unsigned(i));
    if (!planet)
        return;
    // Only the space view draws the Earth's layers and Mars's relief; on the ground view both
    // planets fall through to the plain globe.
    const bool space = sceneState().cameraMode != CAMERA_PLANETARIUM;
    // Before the attributes: the place names' text can make the colour their pop restores get lost.
    GlColorScope colour;
    GlAttribScope state(kBodyAttribs);
    const float f = beginPlanetGlobe(*planet);
    if (axes)
        drawRotationAxis(f);
    // drawRotationAxis turned texturing off, so it is switched back on for a textured planet.
    if (planet->textureId() > 0)
        glEnable(GL_TEXTURE_2D);
    if (space && planet->name() == "Earth") {
        drawEarth(
            ctx, m_model, m_layers, m_places, earthRelief, placePointerShown(LinkTarget::Planet, i), false);
    } else if (space && planet->name() == "Mars") {
        // The relief is drawn lit, not as the wire grid: no line colour or width is set (the green
        // set here was left behind after the drawer).
        marsRelief.draw(
            ctx.frustum, false, sceneState().coarserTerrain, unsigned(std::max(planet->textureId(), 0)));
        drawBodyPlaces(ctx, m_places, LinkTarget::Planet, i, &m_model.marsRelief,
            placeNamesShown(DISPLAY_CLASS_PLANETS), placePointerShown(LinkTarget::Planet, i));
        if (sceneState().atmosphereMode != ATMOS_NONE) {
            // Converts the planet radius from km to the metres the shell takes. 11000, 8 and the
            // density go in as the shell's H, c and N0, with single scattering only.
            const double R = m_model.planets.scaledRadiusAt(unsigned(i)) * 1000.0;
            drawAtmosphereShell(m_layers.shells, R, 11000.0, 8.0, 3.9999999112785233e23,
                settings().earth.atmosphereIntensity, false);
        }
    } else {
        drawPlainGlobe(*planet, m_model, f, false);
        // Jupiter's four large moons cast shadows when either of the two lowest shadow-flag bits
        // is set; a moon missing from the satellite list is skipped.
        if (planet->name() == "Jupiter" && (sceneState().shadowFlags & 3) != 0) {
            for (const char* name : { "Io", "Europa", "Ganymede", "Callisto" }) {
                const int j = m_model.satellites.indexOf(name);
                if (j >= 0)
                    drawPlanetShadow(ctx, m_model, m_layers.shadow, i, j);
            }
        }
        drawBodyPlaces(ctx, m_places, LinkTarget::Planet, i, nullptr, placeNamesShown(DISPLAY_CLASS_PLANETS),
            placePointerShown(LinkTarget::Planet, i));
    }
    // The ring is drawn last in every branch, in the same turned frame and polar scale f.
    drawRing(*planet, f);
}

void BodyDrawer::drawPlanetOutline(int i) const
{
    const Planet* planet = m_model.planets.planetAt(unsigned(i));
    if (!planet)
        return;
    // The scope undoes turnPlanetGlobe's half turn, giving drawPlanetBody's frame and polar scale
    // without touching GL state.
    GlMatrixScope matrix(GL_MODELVIEW);
    drawPlainGlobe(*planet, m_model, turnPlanetGlobe(*planet), true);
}

void BodyDrawer::drawPlanetGlobe(int i, int sphereStep)
{
    const Planet* planet = m_model.planets.planetAt(unsigned(i));
    if (!planet)
        return;
    GlAttribScope state(kBodyAttribs);
    const float f = beginPlanetGlobe(*planet);
    drawPlainGlobe(*planet, m_model, f, false, sphereStep);
    if (planetsShow(DISPLAY_CLOUDS) && planet->name() == "Earth") {
        // The Earth's clouds: the cloud texture on a sphere of radius c from chartCloudScale,
        // drawn with the same sphere step.
        bindBodyTexture(bodyTextures().cloud);
        glEnable(GL_BLEND);
        // Blends by source colour, so black cloud texels add nothing and keep the globe, while
        // white ones replace it.
        glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
        const float c = chartCloudScale(
            sceneState().topoAmplificationStep, m_model.planets.scaledRadiusAt(unsigned(i)));
        drawPlanetSphere(c, c, c, sphereStep);
        // Returns to alpha blending before the ring is drawn.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    drawRing(*planet, f);
}

void BodyDrawer::drawSatellite(const RenderContext& ctx, int i, const Vector3d& obj, double x)
{
    const Satellite* satellite = m_model.satellites.satelliteAt(unsigned(i));
    if (!satellite)
        return;
    // With the satellites' selected-only flag, only satellites marked visible are drawn.
    if (testDisplayFlag(DISPLAY_CLASS_SATELLITES, DISPLAY_SELECTED_ONLY) && !satellite->isVisible())
        return;
    // Radius in scene units times the registry scale, as in drawPlanet.
    const float e = float(m_model.satellites.scaledRadiusAt(unsigned(i)) * double(INV_PC_KM) * x);
    const double distance = obj.length();
    // s is 0.3 times the disc's diameter over its distance; at zero distance it is set very large
    // instead of dividing by zero.
    const float s = distance > 0.0 ? float(0.3 * 2.0 * double(e) / distance) : 1e30f;
    const float p = ctx.pixelSize;
    const float k = satelliteBrightness(s, p);
    // A brightness of 0 or less draws nothing, not even the pick entry.
    if (k <= 0.0f)
        return;
    const bool large = sceneState().largePointsOption;
    GlColorScope colour; // before the attributes, as in drawPlanetBody
    GlAttribScope state(kBodyAttribs);
    glEnable(GL_LIGHT0);
    setBodyMaterial();
    glColor3f(k, k, k);
    GlMatrixScope matrix(GL_MODELVIEW);
    glTranslated(obj.x, obj.y, obj.z);
    // The point case: a 1 or 2 pixel point, chosen by the large-points option, in flat grey k,
    // unlit and untextured.
    if (satelliteIsPoint(s, p)) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glPointSize(large ? 2.0f : 1.0f);
        glBegin(GL_POINTS);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();
        PickRegistry::instance().addProjectedPoint(
            3, i, ctx, 0.0, 0.0, 0.0, float(ctx.viewportHeight) * 2.0f * 0.0016666666666666668f);
    } else {
        // Light 0 is directional (w = 0), so the translation already applied does not change its
        // direction.
        lightBodyAt(ctx, satellite->position());
        {
            GlMatrixScope body(GL_MODELVIEW);
            // Body frame, then a half turn about z, matching the planets' turned globe frame.
            applySatelliteRotation(m_model.satellites, i, 180.0f);
            useBodyTexture(satellite->textureId(), e);
            bindBodyTexture(satellite->textureId());
            glEnable(GL_LIGHTING);
            if (testDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_AXES))
                drawRotationAxis(e);
            drawPlanetSphere(e, e, e);
            // For the Moon, the Earth's shadow is drawn in the body frame scaled by e; it is
            // skipped when there is no Earth in the list.
            if (satellite->isMoon() && (sceneState().shadowFlags & 3) != 0) {
                const int earth = m_model.planets.indexOf("Earth");
                if (earth >= 0) {
                    GlMatrixScope shadow(GL_MODELVIEW);
                    glScalef(e, e, e);
                    drawSatelliteShadow(ctx, m_model, m_layers.shadow, i, earth);
                }
            }
            // The place names expect the body frame scaled by the radius.
            GlMatrixScope places(GL_MODELVIEW);
            glScalef(e, e, e);
            drawBodyPlaces(ctx, m_places, LinkTarget::Satellite, i, nullptr,
                placeNamesShown(DISPLAY_CLASS_SATELLITES), placePointerShown(LinkTarget::Satellite, i));
        }
        // Registered after the body frame is left, at the centre with radius e.
        PickRegistry::instance().addProjectedSphere(3, i, ctx, 0.0, 0.0, 0.0, e);
    }
}
