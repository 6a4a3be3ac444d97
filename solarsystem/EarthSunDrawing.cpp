// The Earth's layers, the Sun, the Earth's sky dome and the eclipse shadows.
#include <solarsystem/BodyDrawing.h>

#include <solarsystem/AtmosphereScattering.h>
#include <solarsystem/AtmosphereShellDraw.h>
#include <solarsystem/BodyFormulas.h>
#include <solarsystem/BodyLayerBuffers.h>
#include <solarsystem/EclipseShadowDraw.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/PlanetScale.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemLinks.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SunGlint.h>
#include <solarsystem/SunGlintDraw.h>
#include <solarsystem/TerrainRelief.h>
#include <solarsystem/TerrainReliefDrawer.h>

#include <core/model/ColorSettings.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/ScreenModes.h>
#include <core/model/ViewParameters.h>
#include <core/registries/PickRegistry.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <core/render/SkyLight.h>
#include <foundation/ColorScience.h>
#include <foundation/Matrix.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

const Vector3f& sunPointColor()
{
    static const Vector3f colour = linearToSrgb(xyzToLinearSrgb(blackbodyColor(5289.85498046875f)));
    return colour;
}

// The Earth's index in the model's planets; -1 without an Earth.
int earthIndex(const SolarSystemModel& model)
{
    return model.planets.indexOf("Earth");
}

double smallestShadowAngle(const RenderContext& ctx)
{
    double angle = ctx.pixelSize;
    if (sceneState().cameraMode == CAMERA_PLANETARIUM) {
        const float ratio = viewParameters().skyRadiusRatio();
        if (ratio > 0.0f)
            angle /= double(ratio);
    }
    return angle;
}

void drawShadow(const RenderContext& ctx, const SolarSystemModel& model, EclipseShadowBuffers& buffers,
    const Vector3d& centre, double R, const Matrix3d& orientation, double flattening,
    const Vector3d& occulter, double occulterRadius, const Vector3f& umbraLight)
{
    const uint8_t flags = sceneState().shadowFlags;
    drawEclipseShadow(ctx, buffers, centre, R, orientation.row(2), flattening, occulter, occulterRadius,
        Vector3d(), double(model.system.sunRadius()) * double(INV_PC_KM), orientation,
        smallestShadowAngle(ctx), 30, 30, (flags & 1) != 0, (flags & 2) != 0, umbraLight);
}

// The model-view keeps its translation t and scale s and turns to face the eye: z toward the eye
// (along -t), y the view's up made perpendicular to it. The scale is the least stretch, the one
// across the view where a wide planetarium sky is squeezed.
void loadBillboardMatrixAtOrigin()
{
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const double s = matrixStretch(m).least;
    const Vector3d t(m[12], m[13], m[14]);
    const double d = t.length();
    if (!(s > 0.0) || !(d > 0.0))
        return;
    const Vector3d z = t * (-1.0 / d);
    Vector3d up(0.0, 1.0, 0.0);
    if (std::abs(z.dot(up)) > 0.999)
        up = Vector3d(1.0, 0.0, 0.0);
    const Vector3d x = up.cross(z).normalized();
    const Vector3d y = z.cross(x);
    const double b[16] = { x.x * s, x.y * s, x.z * s, 0.0, y.x * s, y.y * s, y.z * s, 0.0, z.x * s, z.y * s,
        z.z * s, 0.0, t.x, t.y, t.z, 1.0 };
    glLoadMatrixd(b);
}

} // namespace

void clipSphereToLitHalf(LitHalf half)
{
    GLfloat light[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, light);
    if (light[3] != 0.0f)
        return;
    for (GLenum l = GL_LIGHT1; l <= GL_LIGHT7; ++l)
        if (glIsEnabled(l))
            return;
    GLfloat emission[4], ambient[4];
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    for (int i = 0; i < 3; ++i)
        if (emission[i] != 0.0f || ambient[i] != 0.0f)
            return;
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const Vector3d c(m[12], m[13], m[14]);
    const double r = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    Vector3d L(light[0], light[1], light[2]);
    const double length = L.length();
    if (!(length > 0.0) || !(r > 0.0))
        return;
    // L points to the half that is kept.
    L = L * ((half == LitHalf::Sunward ? 1.0 : -1.0) / length);
    int step = sphereStepForApparentSize(c.lengthSquared(), r * r, false);
    if (step <= 0)
        step = 3;
    // A cell's diagonal is below 1.5 steps: a cell with a corner on the lit half lies inside.
    const double margin = std::min(90.0, 1.5 * step) * M_PI / 180.0;
    // Eye-space points X kept where L . (X - c) >= -r sin(margin).
    const double plane[4] = { L.x, L.y, L.z, -L.dot(c) + r * std::sin(margin) };
    glMatrixMode(GL_MODELVIEW);
    {
        GlMatrixScope eyeSpace(GL_MODELVIEW);
        glLoadIdentity();
        glClipPlane(GL_CLIP_PLANE0, plane);
    }
    glEnable(GL_CLIP_PLANE0);
}

void drawPlanetShadow(
    const RenderContext& ctx, const SolarSystemModel& model, EclipseShadowBuffers& buffers, int i, int j)
{
    const Planet* planet = model.planets.planetAt(unsigned(i));
    const Satellite* satellite = model.satellites.satelliteAt(unsigned(j));
    if (!planet || !satellite)
        return;
    drawShadow(ctx, model, buffers, planet->position(),
        model.planets.scaledRadiusAt(unsigned(i)) * double(INV_PC_KM), planet->orientation(),
        planet->flattening(), satellite->position(),
        model.satellites.scaledRadiusAt(unsigned(j)) * double(INV_PC_KM), Vector3f());
}

void drawSatelliteShadow(
    const RenderContext& ctx, const SolarSystemModel& model, EclipseShadowBuffers& buffers, int i, int j)
{
    const Satellite* satellite = model.satellites.satelliteAt(unsigned(i));
    const Planet* planet = model.planets.planetAt(unsigned(j));
    if (!planet || !satellite)
        return;
    drawShadow(ctx, model, buffers, satellite->position(),
        model.satellites.scaledRadiusAt(unsigned(i)) * double(INV_PC_KM), satellite->orientation(), 0.0,
        planet->position(), model.planets.scaledRadiusAt(unsigned(j)) * double(INV_PC_KM), kEarthUmbraLight);
}

void drawEarth(const RenderContext& ctx, const SolarSystemModel& model, BodyLayerBuffers& layers,
    const PlaceDrawer& places, TerrainReliefDrawer& reliefDrawer, bool pointer, bool wireframe)
{
    const int earth = earthIndex(model);
    const Planet* planet = model.planets.planetAt(unsigned(earth));
    if (!planet)
        return;
    const double R = model.planets.scaledRadiusAt(unsigned(earth)); // km
    const double k = planetScale().planetSpace;
    const double H = 8000.0 * k;
    const double N0 = 2.69e25 / k;
    const Vector3d centre = planet->position();
    const Vector3d eye = ctx.eyePosition();
    const BodyTextures& textures = bodyTextures();

    GlAttribScope state(GL_ALL_ATTRIB_BITS);
    glLineWidth(1.0f);
    glColor3f(0.0f, 1.0f, 0.0f);

    // Surface.
    const TerrainRelief& relief = model.earthRelief;
    if (relief.isLoaded()) {
        reliefDrawer.draw(
            ctx.frustum, wireframe, sceneState().coarserTerrain, unsigned(std::max(planet->textureId(), 0)));
    } else {
        glEnable(GL_LIGHTING);
        glEnable(GL_NORMALIZE);
        if (planet->textureId() > 0) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, GLuint(planet->textureId()));
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        drawSphereByApparentSize(false, false);
    }

    // City lights on the night side.
    {
        const GLfloat black[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
        GlAttribScope lights(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_TRANSFORM_BIT);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
        glEnable(GL_NORMALIZE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        const Vector3d toEye = eye - centre;
        const double d = toEye.length();
        const double c0 = centre.length();
        const Vector3d u = d > 0.0 ? toEye * (1.0 / d) : Vector3d();
        const Vector3d v = c0 > 0.0 ? centre * (1.0 / c0) : Vector3d();
        const float c = cityLightsBrightness(
            testDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_CITY_LIGHTS), u, v, d * PC_M, R);
        if (c > 0.0f && textures.lights > 0) {
            // Not depth-tested: the relief stands above this sea-level sphere over land and would hide
            // it there. The far half lies behind the globe: its faces are culled instead, and the layer
            // is clipped to the night half.
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            const GLfloat diffuse[4] = { c, c, c, 1.0f };
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
            glBindTexture(GL_TEXTURE_2D, GLuint(textures.lights));
            clipSphereToLitHalf(LitHalf::Away);
            // Close up most of its texture is magnified: those cells are sampled without mipmaps.
            // Where its texture is black (most of the oceans) the cells are left out.
            drawTexturedSphereByApparentSize(true, textures.lightsMask.get());
        }
    }

    // Sun glint on the oceans.
    {
        GlAttribScope glint(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Rgb g = sunGlintColor(eye, centre, Vector3d(), 1000.0 * R, 10.0, H, N0, 1.0, 30);
        Vector3f colour { float(g[0]), float(g[1]), float(g[2]) };
        colour = colour * settings().earth.specular;
        const float m = std::max({ colour.x, colour.y, colour.z });
        colour = m > 1.0f ? linearToSrgb(colour * (1.0f / m)) * m : linearToSrgb(colour);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        if (textures.specular > 0) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, GLuint(textures.specular));
        }
        // Where the ocean mask is black (the land) no triangle is drawn.
        drawSunGlint(ctx, model.planets, layers.glint, earth, colour.x, colour.y, colour.z, true,
            textures.specularMask.get());
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Atmosphere shell.
    const uint8_t mode = sceneState().atmosphereMode;
    if (mode != ATMOS_NONE)
        drawAtmosphereShell(layers.shells, 1000.0 * R, H, 6.0, N0, settings().earth.atmosphereIntensity,
            mode == ATMOS_MULTIPLE);

    // Clouds.
    if (testDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_CLOUDS) && textures.cloud > 0) {
        GlAttribScope clouds(
            GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_TEXTURE_BIT);
        glBindTexture(GL_TEXTURE_2D, GLuint(textures.cloud));
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBlendFunc(GL_ONE, GL_ONE);
        glDepthMask(GL_FALSE);
        glPolygonOffset(-10.0f, -10.0f);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_NORMALIZE);
        glEnable(GL_LIGHTING);
        GlMatrixScope matrix(GL_MODELVIEW);
        const float s = cloudLayerScale(sceneState().topoAmplificationStep);
        glScalef(s, s, s);
        glEnable(GL_CULL_FACE);
        // The ambient is black here (set for the city lights): the night side's clouds are black.
        GlAttribScope clip(GL_TRANSFORM_BIT);
        clipSphereToLitHalf(LitHalf::Sunward);
        // Cells of clear sky that is black all over are left out.
        drawTexturedSphereByApparentSize(false, textures.cloudMask.get());
    }

    // The Moon's shadow.
    if ((sceneState().shadowFlags & 3) != 0) {
        const int moon = model.satellites.indexOf("Moon");
        if (moon >= 0)
            drawPlanetShadow(ctx, model, layers.shadow, earth, moon);
    }
    drawBodyPlaces(
        ctx, places, LinkTarget::Planet, earth, &relief, placeNamesShown(DISPLAY_CLASS_PLANETS), pointer);
}

float sunLabelFade(const RenderContext& ctx)
{
    return sunFadeForWidth(ctx.viewWidth);
}

void drawSunSphere(float size, const Vector3f& colour)
{
    const GLfloat material[4] = { colour.x, colour.y, colour.z, 1.0f };
    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glColor3f(1.0f, 1.0f, 1.0f);
    if (bodyTextures().sun > 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, GLuint(bodyTextures().sun));
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    glDisable(GL_BLEND);
    {
        GlMatrixScope billboard(GL_MODELVIEW);
        loadBillboardMatrixAtOrigin();
        const GLfloat towardEye[4] = { 0.0f, 0.0f, 1.0f, 0.0f };
        glLightfv(GL_LIGHT1, GL_POSITION, towardEye);
    }
    GlMatrixScope matrix(GL_MODELVIEW);
    glScalef(size, size, size);
    useBodyTexture(bodyTextures().sun, 1.0);
    drawSphereByApparentSize(false, false);
}

void drawGlareFan(float size, const Vector3f& colour, float alpha)
{
    GlAttribScope state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glScalef(size, size, size);
    loadBillboardMatrixAtOrigin();
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(colour.x, colour.y, colour.z, alpha);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glColor4f(colour.x, colour.y, colour.z, 0.0f);
    for (int a = 0; a <= 360; a += 20) {
        const float r = float(a) * float(M_PI / 180.0);
        glVertex3f(std::cos(r), std::sin(r), 0.0f);
    }
    glEnd();
}

void drawSunGlare(float size, float alpha)
{
    drawGlareFan(size, settings().sun.glareColor, 0.7f * alpha);
}

void drawSun(const RenderContext& ctx, const SolarSystem& system, const Vector3d& obj, double x)
{
    const double sunRadius = double(system.sunRadius());
    PickRegistry& picks = PickRegistry::instance();
    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_POINT_BIT
        | GL_HINT_BIT | GL_TEXTURE_BIT);
    if (sceneState().cameraMode != CAMERA_PLANETARIUM) {
        const float d = sunFadeForWidth(ctx.viewWidth);
        if (d <= 0.0f)
            return;
        const double f = sunRadius * double(INV_PC_KM) * planetScale().sunSpace * x;
        const double distance = obj.length();
        GlMatrixScope matrix(GL_MODELVIEW);
        glTranslated(obj.x, obj.y, obj.z);
        if (sunIsPoint(f, distance)) {
            glEnable(GL_BLEND);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_LIGHTING);
            if (sceneState().largePointsOption)
                glPointSize(5.0f / (ctx.pixelSize * 1000.0f));
            glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
            glEnable(GL_POINT_SMOOTH);
            const Vector3f& c = sunPointColor();
            glColor4f(c.x, c.y, c.z, d);
            glBegin(GL_POINTS);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glEnd();
            picks.addProjectedPoint(1, 0, ctx, 0.0, 0.0, 0.0,
                float(ctx.viewportHeight) / (ctx.pixelSize * 1000.0f) * 0.008333333333333333f);
        } else {
            drawSunSphere(float(f), Vector3f(1.0f, 1.0f, 1.0f));
            picks.addProjectedSphere(1, 0, ctx, 0.0, 0.0, 0.0, f);
        }
        const double g = distance > 0.0 ? 400.0 / distance : 0.0;
        if (g > 0.02)
            drawSunGlare(float(sunGlareSize(system.glareSize(), f, distance)), float(std::min(g, 1.0)));
    } else {
        const Vector3d v = ctx.eyePosition() * -1.0;
        const double D = v.length();
        const std::optional<ModelviewInverse> back = modelviewInverse(ctx.modelview);
        if (D > 0.0 && back) {
            // On its shell where the eye's line of sight to its place among the stars (the unit
            // sphere) meets it, and as many times smaller than its angle in sky units as it is
            // nearer than that place: the eye, off the sky's centre, sees it there and as large as
            // the sky shows its angle, at every field.
            const Vector3d eye = back->point(ctx.modelview, Vector3d());
            const Vector3d sight = v / D - eye;
            const double far = sight.length();
            const Vector3d ray = sight / far;
            const double shell = viewParameters().skyShellRadius(kSunShell);
            const double b = eye.dot(ray);
            const double near = -b + std::sqrt(std::max(0.0, b * b + shell * shell - eye.lengthSquared()));
            const Vector3d at = eye + ray * near;
            const float p = float(sunDiscAngle(system, D) * near / far);
            GlMatrixScope matrix(GL_MODELVIEW);
            glTranslated(at.x, at.y, at.z);
            // Magnified at a narrow field, it is still a far sphere's disc.
            drawSphereFromAfar(double(p), -at, [p] { drawSunSphere(p, Vector3f(1.0f, 1.0f, 1.0f)); });
            picks.addProjectedSphere(1, 0, ctx, 0.0, 0.0, 0.0, p);
            drawSunGlare(float(sunRadius * double(p) * double(INV_PC_KM)), 1.0f);
            if (testDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_LABELS)) {
                applyLabelOffset(ctx.skyRadius * p, 45.0f, settings().color.specialObjectName * ctx.textScale,
                    1.0f, false);
                glDisable(GL_LIGHTING);
                glDisable(GL_TEXTURE_2D);
                glEnable(GL_BLEND);
                const Vector3f c = colorByIndex(picks.isSelected(1, 0) ? 5 : 1);
                glColor3f(c.x, c.y, c.z);
                const std::string& name = system.sunDisplayName();
                float w = 0.0f, h = 0.0f;
                measureLabelText(name, w, h);
                drawLabelText(name);
                picks.addProjectedOrigin(1, 0, ctx, w, h);
            }
        }
    }
}

double sunDiscAngle(const SolarSystem& system, double distance)
{
    return double(system.sunRadius()) * double(INV_PC_KM) / distance * planetScale().sunMoonPlanetarium;
}

float moonSunlightGain(float illuminated)
{
    // The most sunlit point the eye sees gets 1.25 times the Sun's full light: every point at a
    // phase angle up to 90 degrees (from half Moon to full), the limb's sin(phase angle) of it
    // beyond. So the middle of the lit face is evenly bright and only its outer part darkens
    // towards the terminator and the limb, nearer to what the Moon shows than a plain Lambert
    // sphere, which darkens all the way from the sunlit point.
    const float k = std::clamp(illuminated, 0.0f, 1.0f);
    const float brightest = k >= 0.5f ? 1.0f : 2.0f * std::sqrt(k * (1.0f - k));
    return 1.25f / std::max(brightest, 0.2f);
}

namespace {

// The colour GL's lighting gives a vertex of the sphere drawn under the current modelview, from
// the current material's emission, ambient and diffuse light under light 0 (a directional light)
// and the model's ambient, clamped to white as GL clamps it, then times `scale`.
SphereVertexColour litVertexColour(float scale)
{
    GLfloat modelAmbient[4], lightAmbient[4], lightDiffuse[4], position[4], emission[4], ambient[4],
        diffuse[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glGetLightfv(GL_LIGHT0, GL_POSITION, position); // eye space
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Normals go to eye space by the inverse transpose of the modelview's 3 x 3: its cofactors over
    // its determinant.
    const double a[3][3] = { { m[0], m[4], m[8] }, { m[1], m[5], m[9] }, { m[2], m[6], m[10] } };
    std::array<double, 9> normalMatrix {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            normalMatrix[std::size_t(3 * r + c)] = a[(r + 1) % 3][(c + 1) % 3] * a[(r + 2) % 3][(c + 2) % 3]
                - a[(r + 1) % 3][(c + 2) % 3] * a[(r + 2) % 3][(c + 1) % 3];
    const double determinant
        = a[0][0] * normalMatrix[0] + a[0][1] * normalMatrix[1] + a[0][2] * normalMatrix[2];
    if (determinant < 0.0)
        for (double& v : normalMatrix)
            v = -v;
    const Vector3d light = Vector3d(position[0], position[1], position[2]).normalized();
    std::array<float, 3> base {}, slope {};
    for (int i = 0; i < 3; ++i) {
        base[std::size_t(i)] = emission[i] + (modelAmbient[i] + lightAmbient[i]) * ambient[i];
        slope[std::size_t(i)] = lightDiffuse[i] * diffuse[i];
    }
    return [normalMatrix, light, base, slope, scale](float x, float y, float z) {
        const Vector3d n(normalMatrix[0] * x + normalMatrix[1] * y + normalMatrix[2] * z,
            normalMatrix[3] * x + normalMatrix[4] * y + normalMatrix[5] * z,
            normalMatrix[6] * x + normalMatrix[7] * y + normalMatrix[8] * z);
        const double length = n.length();
        const float facing = length > 0.0 ? float(std::max(0.0, n.dot(light) / length)) : 0.0f;
        glColor3f(scale * std::min(1.0f, base[0] + slope[0] * facing),
            scale * std::min(1.0f, base[1] + slope[1] * facing),
            scale * std::min(1.0f, base[2] + slope[2] * facing));
    };
}

} // namespace

float moonTextureGain(double discPixels, double viewPixels)
{
    const double across = viewPixels > 0.0 ? discPixels / viewPixels : 0.0;
    if (!(across > 0.25))
        return kMoonTextureGain;
    if (!(across < 0.5))
        return kMoonFillingGain;
    const double share = std::log2(across / 0.25);
    return float(double(kMoonTextureGain) * std::pow(double(kMoonFillingGain / kMoonTextureGain), share));
}

void drawMoonGlobe(const SolarSystemModel& model, float h, float illuminated, float textureGain)
{
    const int moon = model.satellites.indexOf("Moon");
    const int texture = moon >= 0 ? model.satellites.textureIdAt(unsigned(moon)) : -1;
    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    // Lit by the Sun the Moon's picture shows `gain` times as bright as the lighting alone gives
    // (the ambient is divided by it to keep the night side as it was). A crescent's sunlit limb is
    // as bright as the full Moon's face.
    const float gain = std::clamp(textureGain, 1.0f, kMoonTextureGain);
    const float a = settings().lighting.ambient / gain;
    const float d = moonSunlightGain(illuminated);
    const GLfloat diffuse[4] = { d, d, d, 1.0f };
    const GLfloat ambient[4] = { a, a, a, 1.0f };
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glDisable(GL_BLEND);
    glColor3f(1.0f, 1.0f, 1.0f);
    // Without a Moon texture the globe is untextured (not whatever was bound last).
    if (texture > 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, GLuint(texture));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, kMoonTextureGain);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    useBodyTexture(texture, double(h));
    if (texture <= 0 || gain == kMoonTextureGain) {
        drawMoonSphere(h);
        return;
    }
    // The combiner doubles the light of the picture times the lighting, which GL has clamped to
    // white (what keeps the middle of the lit face evenly bright), and its scale can only be 1, 2
    // or 4: a smaller gain scales the lighting itself after its clamp, worked out here for each
    // vertex as GL works it out.
    const SphereVertexColour colour = litVertexColour(gain / kMoonTextureGain);
    glDisable(GL_LIGHTING);
    drawMoonSphere(h, &colour);
}

void drawMoonSphere(float h, const SphereVertexColour* colour)
{
    GlMatrixScope matrix(GL_MODELVIEW);
    glScalef(h, h, h);
    drawSphereByApparentSize(false, false, colour);
}

float moonIlluminatedFraction(const Vector3d& moon, const Vector3d& eye)
{
    const Vector3d toSun = moon * -1.0;
    const Vector3d toEye = eye - moon;
    const double d = toSun.length() * toEye.length();
    if (!(d > 0.0))
        return 0.0f;
    const double c = std::clamp(toSun.dot(toEye) / d, -1.0, 1.0);
    return float(0.5 * (1.0 + c));
}

const SkyDomeColours* skyDomeColours(
    const SolarSystemModel& model, SkyDomeCache& cache, const Vector3f& sun, bool multiple, float sunLight)
{
    const int earth = earthIndex(model);
    if (earth < 0)
        return nullptr;
    const float R = float(model.planets.scaledRadiusAt(unsigned(earth)) * 1000.0);
    const float k = float(planetScale().planetSpace);
    const float H = 8000.0f * k;
    const float Rtop = R + 20.0f * H;
    const float N0 = 2.69e25f / k;
    const float intensity = settings().earth.atmosphereIntensityPlanetarium;
    const TerrainRelief& relief = model.earthRelief;
    const float Ro = relief.isLoaded()
        ? R + float(terrainHeight(relief, sceneState().landingLongitude, sceneState().landingLatitude))
        : R;
    if (skyDomeAtNight(sun.z, Ro, Rtop) || !(sunLight > 0.0f))
        return nullptr;

    constexpr int N = kSkyDomeGrid;
    SkyDomeColours& dome = cache.dome;
    const SkyDomeCache::Key key { R, Rtop, N0, H, intensity, Ro, sun, sunLight, multiple,
        atmosphereTableGeneration() };
    if (cache.computed == key)
        return &dome;
    cache.computed = key;
    dome.colours.resize(std::size_t(N * N));
    dome.magnitudeLoss.resize(std::size_t(N * N));
    const float observer[3] = { 0.0f, 0.0f, Ro };
    const float sunDir[3] = { sun.x, sun.y, sun.z };
    for (int j = 0; j < N; ++j) {
        const float zenith = float(j) / 30.0f * float(M_PI / 2.0);
        const float cz = std::max(std::cos(zenith), 0.0001f);
        const float sz = std::sin(zenith);
        for (int i = 0; i < N; ++i) {
            const float az = float(i) / 30.0f * float(2.0 * M_PI);
            Vector3f d(sz * std::cos(az), sz * std::sin(az), cz);
            if (d.z <= 1e-5f)
                d.z = 1e-5f;
            d = d * (1.0f / d.length());
            const float dir[3] = { d.x, d.y, d.z };
            const Rgb single = singleScatteredRadianceF(R, Rtop, N0, H, intensity, observer, dir, sunDir, 22);
            Vector3f c { float(single[0]), float(single[1]), float(single[2]) };
            if (multiple) {
                const Rgb more = multipleScatteredRadiance(
                    Vector3d(0.0, 0.0, double(Ro)), Vector3d(d.x, d.y, d.z), Vector3d(sun.x, sun.y, sun.z));
                c = c + Vector3f(float(more[0]), float(more[1]), float(more[2])) * intensity;
            }
            c = c * sunLight;
            const std::size_t k = std::size_t(j * N + i);
            const float luminance = 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
            dome.magnitudeLoss[k] = skyMagnitudeLoss(kSkyDomeCandelas * luminance);
            // Drawn as the eye sees it: brighter the darker it is, and bluer where the rods see it.
            const float night = scotopicShare(kSkyDomeCandelas * luminance);
            const Vector3f seen = c * (1.0f - night) + kScotopicTint * (luminance * night);
            // What it adds to the night sky behind it, which is faded by its light.
            const Vector3f added
                = skyDomeAddedLight(seen * skyDomeExposure(luminance), dome.magnitudeLoss[k]);
            dome.colours[k] = SkyColour { added.x, added.y, added.z, 1.0f };
        }
    }
    return &dome;
}

void drawSkyDome(const SkyScreenGrid& grid, const SkyLight& sky)
{
    // The dome is a background: it writes no depth, so that the grids drawn after it show. Its
    // light is added to what lies behind it (the night sky, faded by the sky's light first), so
    // that a dark twilight dome hides nothing that outshines it.
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    grid.draw([&sky](const Vector3d& d) { return sky.colourAt(d); });
}
