#include <solarsystem/PlanetariumPass.h>

#include <solarsystem/BodyDrawer.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/BodyFormulas.h>
#include <solarsystem/BodyLayerBuffers.h>
#include <solarsystem/EclipseShadow.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/PlanetMagnitude.h>
#include <solarsystem/PlanetScale.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/TurningBodies.h>

#include <core/host/TranslatedText.h>
#include <core/model/ColorSettings.h>
#include <core/model/DeepSkyFlags.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ViewParameters.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/LabelFont.h>
#include <core/render/SkyLight.h>
#include <core/scene/SpaceScene.h>
#include <foundation/Frustum.h>
#include <foundation/Matrix.h>
#include <foundation/Units.h>
#include <foundation/gl/BillboardDraw.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kPlanetKind = 2;
constexpr int kSatelliteKind = 3;
// The Moon's disc radius (pixels) from which its point over a lit sky is gone: from a pixel's radius
// its disc shows whole over the sky (discOverLitSky).
constexpr double kMoonPointResolvedPixels = 2.0;

void call(const PlanetariumSteps::Step& step, const RenderContext& ctx)
{
    if (step)
        step(ctx);
}

// The pixels across a disc at `at` (sky frame) of radius `discRadius` (eye units).
double discPixels(const RenderContext& ctx, const Vector3d& at, double discRadius)
{
    const double pixel = transformPoint(ctx.modelview, at).length() * double(ctx.pixelSize); // eye units
    return pixel > 0.0 ? 2.0 * discRadius / pixel : 0.0;
}

// How much of its light a disc at `at` (sky frame) of radius `discRadius` (eye units) shows over a
// lit sky: none while it is less than a pixel across (where a pixel it covers would show all its
// light at once; its point carries it), all of it from a pixel's radius on, in proportion between.
float discOverLitSky(const RenderContext& ctx, const Vector3d& at, double discRadius)
{
    return float(std::clamp(discPixels(ctx, at, discRadius) - 1.0, 0.0, 1.0));
}

// The ground frame's model-view from the sky's (ViewParameters::groundRadius): scaled about the sky's
// centre in eye space, `groundWidening` times as wide across the view as the sky's frame is, the
// centre moved along the view to the ground frame's eye offset.
void groundFrameModelview(const double sky[16], double out[16])
{
    const ViewParameters& params = viewParameters();
    const double depth = double(params.groundRadius()) / double(params.skyRadius());
    const double across = depth * double(params.skyWidening()) / double(params.groundWidening());
    for (int column = 0; column < 3; ++column) {
        out[4 * column] = sky[4 * column] * across;
        out[4 * column + 1] = sky[4 * column + 1] * across;
        out[4 * column + 2] = sky[4 * column + 2] * depth;
        out[4 * column + 3] = sky[4 * column + 3];
    }
    out[12] = sky[12];
    out[13] = sky[13];
    out[14] = sky[14] + double(params.groundOffset()) - double(params.skyOffset());
    out[15] = sky[15];
}

// Draws what lies on the sky as lines between far points and flat facets (the Milky Way's sphere,
// the figures' pictures, lines and boundaries, the ecliptic) or on shells a little off the sky (the
// NGC objects, the small bodies) in the ground frame (groundFrameModelview), with ctx's model-view
// and its eye units per sky unit across the view set to that frame's. Below about 9.5 degrees the
// sky frame's eye nears the front of the sky (at 0.1 degrees it stands 0.0021 sky radii from it),
// while a 10-degree facet sinks 0.0038 inside the sky and a line between stars far apart more:
// they would lie behind the eye, and what stands a little off the sky behind the eye or past the
// far plane. The ground frame's eye stays 0.2 sky radii behind the sky's front. From about 9.5
// degrees up the two frames are one and `draw` gets ctx as it is.
void drawInGroundFrame(const RenderContext& ctx, const std::function<void(const RenderContext&)>& draw)
{
    const ViewParameters& params = viewParameters();
    if (!(params.groundWidening() < 1.0f)) {
        draw(ctx);
        return;
    }
    RenderContext ground = ctx;
    groundFrameModelview(ctx.modelview, ground.modelview);
    ground.skyRadius = params.groundRadius() / params.groundWidening();
    GlMatrixScope matrix(GL_MODELVIEW);
    glLoadMatrixd(ground.modelview);
    draw(ground);
}

bool classShows(int displayClass, uint8_t bit)
{
    return testDisplayFlag(displayClass, bit);
}

// A label beside a body on the sky: colour Selected while selected, else NameObject, alpha 0.8
// times `fade`.
void drawSkyLabel(const RenderContext& ctx, int kind, int index, const std::string& text, float fade = 1.0f)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    PickRegistry& picks = PickRegistry::instance();
    const Vector3f c
        = colorByIndex(picks.isSelected(kind, index) ? ColorIndex::Selected : ColorIndex::NameObject);
    glColor4f(c.x, c.y, c.z, 0.8f * fade);
    float w = 0.0f, h = 0.0f;
    measureLabelText(text, w, h);
    drawLabelText(text);
    picks.addProjectedOrigin(kind, index, ctx, w, h);
}

} // namespace

PlanetariumPass::PlanetariumPass(const SolarSystemModel& model, BodyDrawer& bodies)
    : m_model(model)
    , m_bodies(bodies)
{
}

bool PlanetariumPass::skyHiddenByDay(const RenderContext& ctx) const
{
    if (!ctx.skyLight)
        return false;
    if (ctx.skyLight->hidesPictures())
        return true;
    // Nor is anything seen where the sky leaves some of it elsewhere but at none of the view's grid
    // points, between which the fading is drawn.
    const std::vector<Vector3d>& view = m_bodies.layerBuffers().skyDome.grid.directions();
    return !view.empty() && std::none_of(view.begin(), view.end(), [&ctx](const Vector3d& d) {
        return ctx.skyLight->lightAt(d) >= kUnseenPictureLight;
    });
}

Vector3d groundObserverOffset(const PlanetList& planets, int planet, double lon, double lat)
{
    const Planet* p = planets.planetAt(unsigned(planet));
    if (!p)
        return {};
    return p->surfaceVector(lon, lat)
        * (double(p->radius()) * double(INV_PC_KM) * planetScale().moonDistance);
}

Vector3d moonObserverPosition(const PlanetList& planets, const RenderContext& ctx)
{
    const TargetRef& target = cameraTarget().target;
    if (target.kind() != kPlanetKind)
        return ctx.eyePosition();
    return ctx.eyePosition()
        + groundObserverOffset(
            planets, target.index(), sceneState().landingLongitude, sceneState().landingLatitude);
}

float PlanetariumPass::eclipseLight(const RenderContext& ctx) const
{
    return float(
        std::max(sunUnhiddenByMoon(m_model, moonObserverPosition(m_model.planets, ctx)), kUmbraLight));
}

double sunUnhiddenByMoon(const SolarSystemModel& model, const Vector3d& observer)
{
    const int moon = model.satellites.indexOf("Moon");
    const Satellite* satellite = moon >= 0 ? model.satellites.satelliteAt(unsigned(moon)) : nullptr;
    Vector3d position;
    if (!satellite || !model.satellites.positionAt(unsigned(moon), position))
        return 1.0;
    const double radius = double(satellite->radius()) * double(INV_PC_KM) * planetScale().moonDistance;
    return 1.0
        - sunCoverageAt(
            observer, position, radius, Vector3d(), double(model.system.sunRadius()) * double(INV_PC_KM));
}

double moonLightPastEarth(const SolarSystemModel& model, const Vector3d& observer)
{
    const int moon = model.satellites.indexOf("Moon");
    const int earth = model.planets.indexOf("Earth");
    const Satellite* satellite = moon >= 0 ? model.satellites.satelliteAt(unsigned(moon)) : nullptr;
    const Planet* planet = earth >= 0 ? model.planets.planetAt(unsigned(earth)) : nullptr;
    Vector3d position;
    if (!satellite || !planet || !model.satellites.positionAt(unsigned(moon), position))
        return 1.0;
    const double scale = double(INV_PC_KM) * planetScale().moonDistance;
    return std::max(sunlitShareOfDisc(observer, position, double(satellite->radius()) * scale,
                        planet->position(), double(planet->radius()) * scale, Vector3d(),
                        double(model.system.sunRadius()) * double(INV_PC_KM)),
        kMoonUmbraLight);
}

Vector3f sunInHorizonFrame(const Matrix3d& orientation, const Vector3d& bodyPosition, double lon, double lat)
{
    const Vector3d s = orientation * (bodyPosition * -1.0);
    const float l = float(-lon * M_PI / 180.0);
    const float t = float((lat - 90.0) * M_PI / 180.0);
    const Matrix3f r1(std::cos(l), -std::sin(l), 0.0f, std::sin(l), std::cos(l), 0.0f, 0.0f, 0.0f, 1.0f);
    const Matrix3f r2(std::cos(t), 0.0f, std::sin(t), 0.0f, 1.0f, 0.0f, -std::sin(t), 0.0f, std::cos(t));
    Vector3f out = (r2 * r1) * Vector3f(float(s.x), float(s.y), float(s.z));
    const float len = out.length();
    return len > 0.0f ? out * (1.0f / len) : out;
}

void loadHorizonFrame(const SolarSystemModel& model)
{
    const TargetRef& target = cameraTarget().target;
    if (target.kind() == kPlanetKind)
        applyPlanetRotation(model.planets, target.index());
    else if (target.kind() == kSatelliteKind)
        applySatelliteRotation(model.satellites, target.index(), 0.0f);
    else
        return;
    glRotatef(sceneState().landingLongitude, 0.0f, 0.0f, 1.0f);
    glRotatef(90.0f - sceneState().landingLatitude, 0.0f, 1.0f, 0.0f);
}

GroundHorizon PlanetariumPass::ground(const double skyModelview[16]) const
{
    const int kind = cameraTarget().target.kind();
    if ((kind != kPlanetKind && kind != kSatelliteKind) || !m_steps.landscape)
        return {};
    // The horizon frame's vertical in the sky frame.
    double h[16];
    {
        GlMatrixScope matrix(GL_MODELVIEW);
        glLoadIdentity();
        loadHorizonFrame(m_model);
        glGetDoublev(GL_MODELVIEW_MATRIX, h);
    }
    // Where the landscape is drawn.
    double landscape[16];
    groundFrameModelview(skyModelview, landscape);
    return GroundHorizon::fromModelview(Vector3d(h[8], h[9], h[10]), landscape);
}

void drawAltitudeLabels(float radius, float size)
{
    for (int k = -90; k <= 90; k += 15) {
        GlMatrixScope matrix(GL_MODELVIEW);
        glRotatef(89.7f, 0.0f, 0.0f, 1.0f);
        glRotatef(float(k) + 0.3f, 1.0f, 0.0f, 0.0f);
        glTranslatef(0.0f, radius, 0.0f);
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glScalef(size, size, size);
        drawFormattedLabel("Planetarium", "%d deg", k);
    }
}

void PlanetariumPass::drawAltitudeScale(const RenderContext& ctx) const
{
    const int kind = cameraTarget().target.kind();
    if (kind != kPlanetKind && kind != kSatelliteKind)
        return;
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glLineWidth(1.0f / (ctx.pixelSize * 999.99994f));
    glColor4f(0.0f, 0.7f, 0.9f, 0.8f);
    GlMatrixScope matrix(GL_MODELVIEW);
    loadHorizonFrame(m_model);
    drawAltitudeLabels(1.00001f, 0.025f);
    glScalef(1.00001f, 1.00001f, 1.00001f);
    if (m_steps.coordinateSphereList)
        if (const unsigned list = m_steps.coordinateSphereList())
            glCallList(list);
}

void PlanetariumPass::draw(const RenderContext& passContext)
{
    RenderContext ctx = passContext;
    const PlanetariumSteps& steps = m_steps;
    ctx.useFarFrustum();
    GlMatrixScope projection(GL_PROJECTION);
    applyFrustum(ctx.frustum);
    glMatrixMode(GL_MODELVIEW);
    GlMatrixScope matrix(GL_MODELVIEW);
    const ViewParameters& params = viewParameters();
    // A field wider than the frustum shows: the sky squeezed across the view (eye-space x and y),
    // so that the eye can stay inside the landscape and the dome. What is drawn at a fixed size
    // on the screen (sprites, labels) faces the eye from eye-space points and keeps its size.
    const double widening = double(params.skyWidening());
    if (widening > 1.0) {
        double view[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, view);
        glLoadIdentity();
        glScaled(1.0 / widening, 1.0 / widening, 1.0);
        glMultMatrixd(view);
    }
    const Vector3d forward = ctx.eye.forward();
    const Vector3d back = forward * -double(params.skyOffset());
    glTranslated(back.x, back.y, back.z);
    const double sky = params.skyRadius();
    glScaled(sky, sky, sky);
    // Eye units per sky unit across the view, for the labels set beside a body's disc.
    ctx.skyRadius = float(sky / widening);
    glGetDoublev(GL_MODELVIEW_MATRIX, ctx.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, ctx.projection);
    glGetIntegerv(GL_VIEWPORT, ctx.viewport);

    ctx.ground = ground(ctx.modelview);
    sceneServices().stars->prepareFramePlanetarium(ctx);
    // The ground picks the body stood on.
    const TargetRef& target = cameraTarget().target;
    const float W = float(ctx.viewport[2]), H = float(ctx.viewport[3]);
    PickRegistry::instance().add(target.kind(), target.index(), 0.0f,
        std::floor(H / 2.0f) + H * params.viewAltitude() / params.fieldOfView(), W, H);

    // The sky's light first: the pictures under the dome fade with it, and what is drawn over the
    // dome is dimmed by it (core/render/SkyLight.h). Null in the dark.
    ctx.skyLight = skyLight(ctx);
    const bool lit = ctx.skyLight != nullptr;
    // By day only the Sun, the discs, the points of light the sky leaves (drawn after the dome) and
    // what is drawn over the dome show.
    const bool hiddenByDay = skyHiddenByDay(ctx);
    const bool planets = classShows(DISPLAY_CLASS_PLANETS, DISPLAY_VISIBLE);
    const bool inSolarSystem = cameraTarget().targetPosition.length() < 0.1;
    const bool stars = sceneState().starFlags & STAR_VISIBLE;
    const uint8_t figures = sceneState().constellationFlags;
    ConstellationServices* constellations = sceneServices().constellations;
    // In the dark the figures and the discs lie among the pictures. Over a lit sky the night sky
    // (the pictures, the small bodies, the NGC objects, the star marking) is faded by what the
    // sky's light leaves of it, the dome's light is added to it, and the figures (dimmed by the
    // sky's light as their stars are) and the discs (with the dome's light added in front) are
    // drawn after the dome.
    if (!hiddenByDay) {
        drawInGroundFrame(ctx, [&](const RenderContext& frame) {
            call(steps.milkyWay, frame);
            if (constellations && (figures & CONSTELLATION_ILLUSTS))
                constellations->drawIllusts(frame);
        });
        if (!lit)
            drawFigureLines(ctx);
    }
    if (planets && !lit)
        drawSun(ctx, m_model.system, Vector3d(), 1.0);
    if (!lit && inSolarSystem)
        drawDiscs(ctx);
    if (!hiddenByDay && inSolarSystem) {
        drawInGroundFrame(ctx, [&](const RenderContext& frame) {
            if (classShows(DISPLAY_CLASS_COMETS, DISPLAY_VISIBLE))
                call(steps.comets, frame);
            if (classShows(DISPLAY_CLASS_ASTEROIDS, DISPLAY_VISIBLE)
                || classShows(DISPLAY_CLASS_TNOS, DISPLAY_VISIBLE))
                call(steps.minorBodies, frame);
            if (sceneState().ngcVisible && sceneServices().ngc)
                sceneServices().ngc->draw(frame);
        });
        if (!lit && (figures & CONSTELLATION_LABELS) && constellations)
            constellations->drawLabels(ctx);
    }
    if (!hiddenByDay && stars)
        sceneServices().stars->drawMarking(ctx);
    if (lit) {
        if (!hiddenByDay)
            fadeSkyPictures(ctx);
        // The Sun stands in front of the dome.
        if (planets)
            drawSun(ctx, m_model.system, Vector3d(), 1.0);
        drawDome(ctx);
        drawFigureLines(ctx);
        if (inSolarSystem && (figures & CONSTELLATION_LABELS) && constellations)
            constellations->drawLabels(ctx);
        if (inSolarSystem)
            drawDiscs(ctx);
    }
    call(steps.starLabels, ctx);
    if (stars)
        sceneServices().stars->draw(ctx, true);
    if (planets && inSolarSystem)
        drawPlanetPoints(ctx);
    if (inSolarSystem && classShows(DISPLAY_CLASS_SATELLITES, DISPLAY_VISIBLE))
        drawMoonPoint(ctx);
    drawGrids(ctx);
    drawLandscape(ctx);
}

void PlanetariumPass::drawFigureLines(const RenderContext& ctx)
{
    ConstellationServices* constellations = sceneServices().constellations;
    if (!constellations)
        return;
    const uint8_t figures = sceneState().constellationFlags;
    drawInGroundFrame(ctx, [&](const RenderContext& frame) {
        if (figures & CONSTELLATION_BOUNDS)
            constellations->drawBounds(frame);
        if (figures & CONSTELLATION_LINES)
            constellations->drawLines(frame);
    });
}

void PlanetariumPass::drawDiscs(const RenderContext& ctx)
{
    if (classShows(DISPLAY_CLASS_PLANETS, DISPLAY_VISIBLE))
        drawPlanets(ctx);
    if (classShows(DISPLAY_CLASS_SATELLITES, DISPLAY_VISIBLE))
        drawMoon(ctx);
}

void PlanetariumPass::fadeSkyPictures(const RenderContext& ctx)
{
    if (!ctx.skyLight)
        return;
    // What is drawn so far, times the share of a point's light the sky leaves where it stands (the
    // dome's light is added next).
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    const SkyLight& sky = *ctx.skyLight;
    m_bodies.layerBuffers().skyDome.grid.draw([&sky](const Vector3d& d) {
        const float light = sky.lightAt(d);
        return SkyColour { light, light, light, 1.0f };
    });
}

void PlanetariumPass::addSkyInFront(
    const RenderContext& ctx, const Vector3d& direction, float weight, const std::function<void()>& outline)
{
    if (!ctx.skyLight)
        return;
    const SkyColour sky = ctx.skyLight->colourAt(direction);
    GlAttribScope state(
        GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    if (weight < 1.0f) {
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        glColor3f(weight, weight, weight);
        outline();
    }
    glBlendFunc(GL_ONE, GL_ONE);
    glColor3f(sky.red * sky.alpha, sky.green * sky.alpha, sky.blue * sky.alpha);
    outline();
}

bool PlanetariumPass::planetSight(const RenderContext& ctx, int i, PlanetSight& sight) const
{
    const TargetRef& target = cameraTarget().target;
    const PlanetList& planets = m_model.planets;
    sight.planet = planets.planetAt(unsigned(i));
    planets.positionAt(unsigned(i), sight.position);
    if (!sight.planet || (target.kind() == kPlanetKind && target.index() == i))
        return false;
    const Vector3d v = sight.position - ctx.eyePosition();
    const double D = v.length();
    if (!(D > 0.0))
        return false;
    // The discs stand a little behind the stars (in sky radii), but no farther behind them than the
    // nearest point of the sky is ahead of the eye: a narrow field's sky sphere is many times the
    // far distance across, and a disc 0.0023 of its radius behind it would lie past the far plane.
    const double discSphere = viewParameters().skyShellRadius(1.0023);
    sight.direction = v * (1.0 / D);
    sight.at = sight.direction * discSphere;
    sight.radius = planets.scaledRadiusAt(unsigned(i)) * double(INV_PC_KM) / D;
    sight.discRadius = double(ctx.skyRadius) * sight.radius;
    // Below the horizon: neither the disc, nor a point whose glare the ground hides, nor the name
    // of a planet with neither, is drawn or picked.
    sight.discShown = !ctx.ground.hides(sight.at, sight.radius);
    return true;
}

void PlanetariumPass::drawPlanets(const RenderContext& ctx)
{
    GlAttribScope state(
        GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glDisable(GL_BLEND);
    glColor3f(1.0f, 1.0f, 1.0f);
    setBodyMaterial();
    const PlanetList& planets = m_model.planets;
    for (int i = 0; i < planets.count(); ++i) {
        PlanetSight sight;
        const bool seen = planetSight(ctx, i, sight);
        lightBodyAt(ctx, sight.position);
        if (!seen || !sight.discShown)
            continue;
        // Over a lit sky a disc shows with the sky's light in front of it once it is a pixel
        // across (its point carries the light of a smaller one); drawn as in the dark where it
        // stands on the Sun's disc, which covers it.
        float weight = 1.0f;
        const bool skyInFront = ctx.skyLight && !onTheSun(ctx, sight);
        if (skyInFront) {
            weight = discOverLitSky(ctx, sight.at, sight.discRadius);
            if (!(weight > 0.0f))
                continue;
        }
        {
            GlMatrixScope body(GL_MODELVIEW);
            glTranslated(sight.at.x, sight.at.y, sight.at.z);
            drawSphereFromAfar(sight.radius, -sight.at, [&] {
                const auto turned = [&](const std::function<void()>& draw) {
                    GlMatrixScope matrix(GL_MODELVIEW);
                    glScaled(sight.radius, sight.radius, sight.radius);
                    applyPlanetRotation(planets, i);
                    draw();
                };
                turned([&] { m_bodies.drawPlanetBody(ctx, i, false); });
                if (skyInFront)
                    addSkyInFront(ctx, sight.direction, weight,
                        [&] { turned([&] { m_bodies.drawPlanetOutline(i); }); });
            });
        }
        PickRegistry::instance().addProjectedSphere(
            kPlanetKind, i, ctx, sight.at.x, sight.at.y, sight.at.z, sight.radius);
    }
}

bool PlanetariumPass::onTheSun(const RenderContext& ctx, const PlanetSight& sight) const
{
    const Vector3d toSun = ctx.eyePosition() * -1.0;
    const double D = toSun.length();
    if (!(D > 0.0))
        return false;
    // The Sun's disc as drawSun draws it, and the planet's, as angles on the sky.
    const double sun = sunDiscAngle(m_model.system, D);
    const double planet = sight.radius / sight.at.length();
    const double apart = std::acos(std::clamp(toSun.dot(sight.direction) / D, -1.0, 1.0));
    return apart < sun + planet;
}

void PlanetariumPass::drawPlanetPoints(const RenderContext& ctx)
{
    const Vector3d eye = ctx.eyePosition();
    const bool labels = classShows(DISPLAY_CLASS_PLANETS, DISPLAY_LABELS);
    GlAttribScope state(
        GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    const PlanetList& planets = m_model.planets;
    for (int i = 0; i < planets.count(); ++i) {
        PlanetSight sight;
        if (!planetSight(ctx, i, sight))
            continue;
        // Over a disc smaller than a star of its magnitude would be drawn, that star's point, in
        // the colour of a star of the planet's colour index; both dimmed by the sky's light there.
        double point = 0.0;
        const std::optional<double> magnitude = planetMagnitude(
            sight.planet->name(), planetSighting(sight.position, eye, sight.planet->orientation().row(2)));
        const std::optional<double> colorIndex = planetColorIndex(sight.planet->name());
        const float loss = ctx.skyLight ? ctx.skyLight->lossAt(sight.direction) : 0.0f;
        if (magnitude && colorIndex) {
            SkyPoint sprite;
            sprite.direction = sight.direction;
            sprite.magnitude = float(*magnitude);
            sprite.colorIndex = float(*colorIndex);
            sprite.discRadius = sight.discRadius;
            sprite.kind = kPlanetKind;
            sprite.index = i;
            point = sceneServices().stars->drawSkyPoint(ctx, sprite);
        }
        if (!labels || !(sight.discShown || point > 0.0))
            continue;
        // The name fades with the point (that of a planet of no known magnitude, with the sky's
        // limit on a point as bright as the brightest star).
        const float fade = skyLabelFade(magnitude ? float(*magnitude) : -1.5f, loss);
        if (!(fade > 0.0f))
            continue;
        GlMatrixScope label(GL_MODELVIEW);
        glTranslated(sight.at.x, sight.at.y, sight.at.z);
        applyLabelOffset(float(std::max(sight.discRadius * 1.2, point)), 45.0f,
            settings().color.objectName * ctx.textScale, 1.0f, false);
        drawSkyLabel(ctx, kPlanetKind, i, planets.displayNameAt(unsigned(i)), fade);
    }
}

bool PlanetariumPass::moonSight(const RenderContext& ctx, MoonSight& sight) const
{
    sight.index = m_model.satellites.indexOf("Moon");
    if (sight.index < 0)
        return false;
    const TargetRef& target = cameraTarget().target;
    if (target.kind() == kSatelliteKind && target.index() == sight.index)
        return false;
    m_model.satellites.positionAt(unsigned(sight.index), sight.position);
    const Vector3d v = sight.position - moonObserverPosition(m_model.planets, ctx);
    const double distance = v.length();
    if (!(distance > 0.0))
        return false;
    const PlanetScale scale = planetScale();
    sight.radius
        = float(double(INV_PC_KM) * 1738.092 / distance * scale.moonDistance * scale.sunMoonPlanetarium);
    sight.mode = planetariumMoonMode(sight.radius / 1.002f, ctx.pixelSize);
    sight.direction = v / distance;
    sight.at = sight.direction * viewParameters().skyShellRadius(1.002);
    sight.illuminated = moonIlluminatedFraction(sight.position, ctx.eyePosition());
    const double phaseAngle = std::acos(std::clamp(2.0 * double(sight.illuminated) - 1.0, -1.0, 1.0));
    sight.shadowLight = moonLightPastEarth(m_model, moonObserverPosition(m_model.planets, ctx));
    sight.magnitude = moonMagnitude(phaseAngle * 180.0 / M_PI) - 2.5 * std::log10(sight.shadowLight);
    // Over a lit sky, which drowns a small disc, the share of its light the Moon's point carries
    // while its disc is a point: as the sky dims it toward a bright star's light, all of it from
    // there on (the glare carries the rest). In the dark the disc and its glare show the Moon.
    sight.pointShare = ctx.skyLight
        ? 1.0f - skyGlareShare(float(sight.magnitude) + ctx.skyLight->lossAt(sight.direction))
        : 0.0f;
    return sight.mode != 0;
}

SkyPoint PlanetariumPass::moonPoint(const RenderContext& ctx, const MoonSight& sight) const
{
    // In the colour of a star of the Moon's colour index, B-V 0.92 (Allen's Astrophysical
    // Quantities, 4th edition).
    SkyPoint point;
    point.direction = sight.direction;
    point.magnitude = float(sight.magnitude);
    point.share = sight.pointShare;
    point.colorIndex = 0.92f;
    point.discRadius = double(ctx.skyRadius) * double(sight.radius);
    point.discResolvedPixels = kMoonPointResolvedPixels;
    point.kind = kSatelliteKind;
    point.index = sight.index;
    return point;
}

void PlanetariumPass::drawMoon(const RenderContext& ctx)
{
    MoonSight sight;
    if (!moonSight(ctx, sight))
        return;
    const float h = sight.radius;
    // Over a lit sky the globe shows as a planet's disc does.
    const float weight = ctx.skyLight ? discOverLitSky(ctx, sight.at, double(ctx.skyRadius) * h) : 1.0f;
    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_POINT_BIT
        | GL_TEXTURE_BIT);
    lightBodyAt(ctx, sight.position);
    GlMatrixScope matrix(GL_MODELVIEW);
    glTranslated(sight.at.x, sight.at.y, sight.at.z);
    if (sight.mode == 1) {
        glDisable(GL_BLEND);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glPointSize(1.0f);
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_POINTS);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();
    } else if (weight > 0.0f) {
        const float gain = moonTextureGain(discPixels(ctx, sight.at, double(ctx.skyRadius) * h),
            double(std::min(ctx.viewportWidth, ctx.viewportHeight)));
        // Magnified at a narrow field, the globe is still a far sphere's disc.
        drawSphereFromAfar(double(h), -sight.at, [&] {
            {
                GlMatrixScope globe(GL_MODELVIEW);
                applySatelliteRotation(m_model.satellites, sight.index, 180.0f);
                // The Moon stands behind the Sun's sphere on the sky (1.002 against 0.92) yet
                // covers it in an eclipse: its front faces are drawn over whatever lies there.
                {
                    GlAttribScope front(GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_ENABLE_BIT);
                    glEnable(GL_CULL_FACE);
                    glCullFace(GL_BACK);
                    glDepthFunc(GL_ALWAYS);
                    drawMoonGlobe(m_model, h, sight.illuminated, gain);
                }
                if ((sceneState().shadowFlags & 3) != 0) {
                    // The shadow is drawn on the unit sphere of the globe.
                    const int earth = m_model.planets.indexOf("Earth");
                    if (earth >= 0) {
                        glScalef(h, h, h);
                        drawSatelliteShadow(ctx, m_model, m_bodies.layerBuffers().shadow, sight.index, earth);
                    }
                }
            }
            // Over a lit sky the sky's light lies in front of the Moon (over the Sun, too, in an
            // eclipse).
            addSkyInFront(ctx, sight.direction, weight, [&] {
                GlMatrixScope globe(GL_MODELVIEW);
                applySatelliteRotation(m_model.satellites, sight.index, 180.0f);
                drawMoonSphere(h);
            });
        });
    }
    // Its glare over it, the eye's: as far round its disc on the screen as its light makes it at
    // every field, fading as the magnified disc outgrows it, with all the light its point does not
    // carry (over a lit sky dimmed by the sky as its light is). White, but for the share of the
    // Moon's light that is the umbra's in a lunar eclipse (the whole disc in the umbra keeps
    // kMoonUmbraLight of it), which takes the umbra's copper. None while the ground hides the Moon.
    StarServices* stars = sceneServices().stars;
    if (stars && !ctx.ground.hides(sight.at, double(h))) {
        const float umbra = float(std::clamp(kMoonUmbraLight / sight.shadowLight, 0.0, 1.0));
        const Vector3f copper = kEarthUmbraLight * (1.0f / kEarthUmbraLight.x);
        GlMatrixScope sky(GL_MODELVIEW);
        glLoadMatrixd(ctx.modelview);
        stars->drawSkyGlare(
            ctx, moonPoint(ctx, sight), Vector3f(1.0f, 1.0f, 1.0f) * (1.0f - umbra) + copper * umbra);
    }
    if (classShows(DISPLAY_CLASS_SATELLITES, DISPLAY_LABELS)) {
        applyLabelOffset(ctx.skyRadius * h * 1.41f, 45.0f, settings().color.specialObjectName * ctx.textScale,
            1.0f, false);
        drawSkyLabel(ctx, kSatelliteKind, sight.index, translatedText("Labels", "Moon"));
    }
}

void PlanetariumPass::drawMoonPoint(const RenderContext& ctx)
{
    // Over a lit sky, which drowns a small disc, its point carries its share of the Moon's light
    // until the disc resolves (its glare the rest).
    StarServices* stars = sceneServices().stars;
    MoonSight sight;
    if (!stars || !moonSight(ctx, sight) || sight.mode != 2 || !(sight.pointShare > 0.0f))
        return;
    stars->drawSkyPoint(ctx, moonPoint(ctx, sight));
}

void drawPlanetariumStarLabels(const RenderContext& ctx)
{
    constexpr uint8_t kLabelBits = STAR_LABELS | STAR_BAYER_LABELS | STAR_FLAMSTEED_LABELS | STAR_HIP_LABELS;
    StarServices* stars = sceneServices().stars;
    if (!stars || !(sceneState().starFlags & kLabelBits))
        return;
    const ScreenGeometry& screen = screenConfig().geometry();
    PickRegistry& picks = PickRegistry::instance();
    const Vector3f selected = colorByIndex(ColorIndex::Selected);
    const Vector3d eye = ctx.eyePosition();
    const double textScale = 3.3 * double(ctx.textScale) * double(screen.screenW) / 180.0;
    // Label boxes in pixels per unit of measured text.
    const float k = float(ctx.viewportHeight) * screen.screenW * ctx.textScale * 9.722222222222223e-05f;
    constexpr double kCos45 = 0.70711356;
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    double M[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, M);
    // Eye units per sky unit (the least, where a wide sky is squeezed across the view): labels the
    // ground hides are not drawn.
    const double skyScale = matrixStretch(M).least;
    // Just in front of the stars.
    const double labelShell = viewParameters().skyShellRadius(0.995);
    {
        // The labels' glyphs go out in one draw at the end of the scope.
        LabelBatch batch;
        const int count = stars->labelledStarCount();
        for (int j = 0; j < count; ++j) {
            const StarLabelView star = stars->labelledStarAt(j);
            const bool named = star.nameLabel && star.nameLabel[0] != '\0';
            const bool designated = star.designationText && star.designationText[0] != '\0';
            if (!named && !designated)
                continue;
            const Vector3d d = star.position - eye;
            const double length = d.length();
            if (!(length > 0.0))
                continue;
            const Vector3d u = d / length;
            // Over a lit sky a name fades with its star (SkyLight.h).
            float fade = 1.0f;
            if (ctx.skyLight) {
                fade = skyLabelFade(apparentMagnitudeAt(star.luminosity, length), ctx.skyLight->lossAt(u));
                if (!(fade > 0.0f))
                    continue;
            }
            // The label's frame: the model-view moved to the star's point just inside the sky.
            const Vector3d p = u * labelShell;
            double m[16];
            std::copy(M, M + 16, m);
            for (int row = 0; row < 3; ++row)
                m[12 + row] = M[row] * p.x + M[4 + row] * p.y + M[8 + row] * p.z + M[12 + row];
            const double s = 0.2 * double(star.spriteSize);
            // A label wholly outside the view is not drawn: it starts beside the star and reaches
            // its texts' extent at the text scale.
            const Vector3d t(m[12], m[13], m[14]);
            const double textReach = double(star.nameWidth + star.nameHeight)
                + double(star.designationWidth + star.designationHeight);
            const double reach = t.length() / double(screen.screenZ) * (s + textScale * textReach);
            if (sphereOutsideFrustum(ctx.frustum, t, reach) || ctx.ground.hides(p, reach / skyScale))
                continue;
            GlMatrixScope matrix(GL_MODELVIEW);
            const double g = loadBillboardMatrix(Vector3d(), m) / double(screen.screenZ);
            glTranslated(kCos45 * s * g, kCos45 * s * g, 0.0);
            const double scale = g * textScale;
            glScaled(scale, scale, scale);
            const float margin = float(ctx.viewportHeight) * float(s * kCos45) * 0.005f;
            if (picks.isSelected(TARGET_STAR, star.hip))
                glColor4f(selected.x, selected.y, selected.z, fade);
            else
                glColor4f(0.9f, 0.9f, 1.0f, 0.8f * fade);
            if (named) {
                drawLabelText(star.nameLabel);
                picks.addProjectedWithContext(TARGET_STAR, star.hip, ctx, u.x, u.y, u.z, star.nameWidth * k,
                    star.nameHeight * k, margin);
            }
            if (designated) {
                glColor4f(0.7f, 0.7f, 0.6f, fade);
                drawLabelText(star.designationText);
                picks.addProjectedWithContext(TARGET_STAR, star.hip, ctx, u.x, u.y, u.z,
                    star.designationWidth * k, star.designationHeight * k, margin);
            }
        }
    }
}

float landscapeLight(float sunAltitudeSine, float sunShare)
{
    const float altitude = std::asin(std::clamp(sunAltitudeSine, -1.0f, 1.0f)) * float(180.0 / M_PI);
    const float t = std::clamp((altitude + 12.0f) / 22.0f, 0.0f, 1.0f);
    const float share = std::isnan(sunShare) ? 1.0f : std::clamp(sunShare, 0.0f, 1.0f);
    return kNightLandscapeLight + (1.0f - kNightLandscapeLight) * t * t * (3.0f - 2.0f * t) * share;
}

void PlanetariumPass::drawGrids(const RenderContext& ctx)
{
    const PlanetariumSteps& steps = m_steps;
    if (sceneState().equatorialGrid)
        call(steps.equatorialGrid, ctx);
    // The ecliptic is a loop of 5-degree lines; the other grids' 2-degree lines sink less than the
    // eye's gap to the sky at the least field.
    if (sceneState().eclipticGrid)
        drawInGroundFrame(ctx, [&](const RenderContext& frame) { call(steps.eclipticGrid, frame); });
    if (sceneState().galacticGrid)
        call(steps.galacticGrid, ctx);
    if (sceneState().horizontalGrid)
        drawAltitudeScale(ctx);
}

void PlanetariumPass::drawSky(const RenderContext& passContext)
{
    RenderContext ctx = passContext;
    glGetDoublev(GL_MODELVIEW_MATRIX, ctx.modelview);
    ctx.skyLight = skyLight(ctx);
    drawDome(ctx);
    // The dome writes no depth, so that the grids behind it show through by day.
    drawGrids(ctx);
    drawLandscape(ctx);
}

const SkyLight* PlanetariumPass::skyLight(const RenderContext& ctx)
{
    m_skyLight.clear();
    const TargetRef& target = cameraTarget().target;
    const TurningBody* body = turningBodyOf(m_model, target.kind(), int(target.index()));
    if (!body || target.kind() != kPlanetKind || body->name() != "Earth" || sceneState().atmosphereMode == 0)
        return nullptr;
    const Vector3f sun = sunInHorizonFrame(
        body->orientation(), body->position(), sceneState().landingLongitude, sceneState().landingLatitude);
    SkyDomeCache& cache = m_bodies.layerBuffers().skyDome;
    // In a solar eclipse the sky is lit by the part of the Sun the Moon leaves, as seen from here.
    const float sunLight = eclipseLight(ctx);
    const SkyDomeColours* dome
        = skyDomeColours(m_model, cache, sun, sceneState().atmosphereMode == 2, sunLight);
    // The dome's sphere is met by the view's rays at every field.
    if (!dome || !cache.grid.aim(ctx, viewParameters().skyShellRadius(kDomeShell)))
        return nullptr;
    // The horizon frame's axes in the sky frame.
    double h[16];
    {
        GlMatrixScope matrix(GL_MODELVIEW);
        glLoadIdentity();
        loadHorizonFrame(m_model);
        glGetDoublev(GL_MODELVIEW_MATRIX, h);
    }
    const auto axis = [&h](int column) {
        const Vector3d a(h[4 * column], h[4 * column + 1], h[4 * column + 2]);
        const double length = a.length();
        return length > 0.0 ? a / length : a;
    };
    m_skyLight.set(dome->magnitudeLoss, dome->colours, kSkyDomeGrid, kSkyDomeGrid, axis(0), axis(1), axis(2));
    return m_skyLight.lit() ? &m_skyLight : nullptr;
}

void PlanetariumPass::drawDome(const RenderContext& ctx)
{
    if (ctx.skyLight)
        drawSkyDome(m_bodies.layerBuffers().skyDome.grid, *ctx.skyLight);
}

void PlanetariumPass::drawLandscape(const RenderContext& ctx)
{
    const TargetRef& target = cameraTarget().target;
    const TurningBody* body = turningBodyOf(m_model, target.kind(), int(target.index()));
    if (!body)
        return;
    const Vector3f sun = sunInHorizonFrame(
        body->orientation(), body->position(), sceneState().landingLongitude, sceneState().landingLatitude);
    GlMatrixScope matrix(GL_MODELVIEW);
    double landscape[16];
    groundFrameModelview(ctx.modelview, landscape);
    glLoadMatrixd(landscape);
    loadHorizonFrame(m_model);
    glScalef(0.9025f, 0.9025f, 0.9025f);
    // Lit as the sky is: by the part of the Sun the Moon leaves in view.
    if (const auto& landscape = m_steps.landscape)
        landscape(ctx, landscapeLight(sun.z, eclipseLight(ctx)));
}
