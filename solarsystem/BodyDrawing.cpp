// The shared pieces of the bodies' drawing: material, light, rotations, fades and the places on a
// body.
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

// The angle sizeFadeFactor takes for both the planet and the satellite labels.
constexpr float kLabelAngle = 0.17453292f;

} // namespace

void setBodyMaterial()
{
    const float a = settings().lighting.ambient;
    const GLfloat diffuse[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    const GLfloat ambient[4] = { a, a, a, 1.0f };
    // Applied to both faces; only diffuse and ambient are set, each with alpha 1.
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
}

bool placeNamesShown(int displayClass)
{
    // Never on the chart screen, whatever the labels flag says.
    return testDisplayFlag(displayClass, DISPLAY_LABELS) && sceneState().screenMode != SCREEN_CHART;
}

bool placePointerShown(int kind, int index)
{
    const TargetRef& target = cameraTarget().target;
    // Only the body the camera currently targets, matched by both kind and index, gets the marker.
    return sceneState().placePointerVisible && target.kind() == kind && target.index() == index
        && sceneState().screenMode != SCREEN_CHART;
}

void drawBodyPlaces(const RenderContext& ctx, const PlaceDrawer& places, int kind, int index,
    const TerrainRelief* relief, bool names, bool pointer)
{
    // When neither is asked for, nothing is done, not even the screen geometry lookup.
    if (!names && !pointer)
        return;
    const ScreenGeometry& screen = screenConfig().geometry();
    // The labels are drawn before any state is saved; the pointer part below saves its own.
    if (names)
        places.drawLabels(kind, index, relief, screen.screenW, screen.screenZ, labelFont(), ctx.textScale);
    if (!pointer)
        return;
    // The colour scope comes first, then the enable, current and line attributes, so the green and
    // line width set here end with the marker.
    GlColorScope colour;
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glLineWidth(1.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    const LonLat under = viewpointLonLat();
    const float longitude = float(under.longitude), latitude = float(under.latitude);
    // With a relief the marker is placed on it; on a plain sphere it is drawn in the half-turned
    // frame instead.
    if (relief) {
        places.drawLandingMarkerOnRelief(
            relief, screen.screenW, screen.screenZ, labelFont(), longitude, latitude, ctx.textScale);
    } else {
        // The body frame is turned half round about z; the marker's azimuth is the longitude itself.
        GlMatrixScope matrix(GL_MODELVIEW);
        glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
        places.drawLandingMarker(
            screen.screenW, screen.screenZ, labelFont(), longitude, latitude, ctx.textScale);
    }
}

void lightBodyAt(const RenderContext& ctx, const Vector3d& p)
{
    if (sceneState().headLight)
        setupLights(ctx);
    else
        sunLightAt(p);
}

void sunLightAt(const Vector3d& p)
{
    const double len = p.length();
    // w = 0 makes light 0 directional, shining from the Sun at the origin toward p, so the
    // direction to the light is -p/|p|. For example, p = (2, 0, 0) gives (-1, 0, 0), and a body at
    // the origin falls back to +z. GL carries the direction through the model-view in force at
    // this call.
    const Vector3d d = len > 0.0 ? p * (-1.0 / len) : Vector3d(0.0, 0.0, 1.0);
    const GLfloat position[4] = { GLfloat(d.x), GLfloat(d.y), GLfloat(d.z), 0.0f };
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

void applyPlanetRotation(const PlanetList& planets, int i)
{
    if (const Planet* p = planets.planetAt(unsigned(i)))
        multiplyMatrix3dGL(p->orientationTransposed());
}

void applySatelliteRotation(const SatelliteList& satellites, int i, float angle)
{
    if (const Satellite* s = satellites.satelliteAt(unsigned(i))) {
        // The rotation comes first, then the turn about the body's own z axis.
        multiplyMatrix3dGL(s->orientationTransposed());
        glRotatef(angle, 0.0f, 0.0f, 1.0f);
    }
}

float planetLabelFade(const PlanetList& planets, const RenderContext& ctx, int i)
{
    Vector3d p;
    // With no position for the index, the label is fully faded.
    if (!planets.positionAt(unsigned(i), p))
        return 0.0f;
    // The size passed is the planet's distance from the Sun, the length of its heliocentric
    // position.
    return sizeFadeFactor(p - ctx.eyePosition(), p.length(), kLabelAngle);
}

float planetOrbitFade(const PlanetList& planets, const RenderContext& ctx, int i)
{
    // The label fade times a fade of the view width against 0.035 AU.
    return planetLabelFade(planets, ctx, i) * fadeByRatio(ctx.viewWidth, AU_PC * 0.035f);
}

float satelliteLabelFade(const SatelliteList& satellites, const RenderContext& ctx, int i)
{
    Vector3d s, parent;
    if (!satellites.positionAt(unsigned(i), s))
        return 0.0f;
    satellites.planets().positionAt(unsigned(satellites.parentAt(unsigned(i))), parent);
    // The size passed is the satellite's distance from its parent planet.
    return sizeFadeFactor(s - ctx.eyePosition(), (s - parent).length(), kLabelAngle);
}

float satelliteOrbitFade(const SatelliteList& satellites, const RenderContext& ctx, int i)
{
    const int parent = satellites.parentAt(unsigned(i));
    // Eight of the parent's radii in parsecs: the length the view width is compared with.
    const float r = float(satellites.planets().scaledRadiusAt(unsigned(parent))) * INV_PC_KM * 8.0f;
    return fadeByRatio(ctx.viewWidth, r) * satelliteLabelFade(satellites, ctx, i);
}
