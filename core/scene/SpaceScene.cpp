/*
 * Draws the Milky Way background sphere and the equatorial and galactic coordinate grids, the
 * grids compiled once into a shared display list. It also draws the ecliptic reference, sets up
 * the fixed scene lights and palettes and draws the network wait screen. Both Milky Way entry
 * points go through drawInSpace. That method captures the view's matrices, viewport, alpha and
 * texture as a key and asks MilkyWayViews whether the view is new, seen again or already copied.
 * It then draws the sphere, draws and stores a framebuffer copy, or writes the stored copy back.
 * The picture is loaded lazily by readyToDraw whenever a reload is pending. Shared state lives in
 * function-local statics: the grid list, the two palettes and the process-wide sphere.
 */
#include <core/scene/SpaceScene.h>

#include <core/host/TranslatedText.h>
#include <core/model/DisplayOptions.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/ViewParameters.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <core/render/TextLine.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlObjects.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextureCache.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// The factor that turns degrees into radians for sin and cos.
constexpr double kDegree = std::numbers::pi / 180.0;

// The galactic frame as a rotation of the current matrix (galactic to scene coordinates).
void multiplyGalacticFrame()
{
    multiplyMatrix3dGL(GAL_TO_ECL);
}

GlDisplayList& gridListName()
{
    // One display list is shared by every CoordinateGrids; id 0 means it is not yet compiled.
    static GlDisplayList list;
    return list;
}

void sphereVertex(double polar, double longitude)
{
    // The polar angle is measured from +z: polar 0 gives (0, 0, 1), and polar 90 at longitude 0
    // gives (1, 0, 0).
    const double s = std::sin(polar * kDegree);
    glVertex3d(
        s * std::cos(longitude * kDegree), s * std::sin(longitude * kDegree), std::cos(polar * kDegree));
}

// Places one grid label: rotations about z then x, out to the sphere, upright, scaled.
void placeGridLabel(double aboutZ, double aboutX, double radius, double size)
{
    // Each call post-multiplies the current matrix, so the label's own frame is first turned about
    // z, then tilted about x, then moved out along its y axis by radius.
    glRotated(aboutZ, 0.0, 0.0, 1.0);
    glRotated(aboutX, 1.0, 0.0, 0.0);
    glTranslated(0.0, radius, 0.0);
    glRotated(90.0, 1.0, 0.0, 0.0);
    glScaled(size, size, size);
}

PanelPalette& palette(bool active)
{
    // Slot 0 holds the active palette and slot 1 the inactive one. Both stay zero until
    // setDefaultColors fills them.
    static PanelPalette palettes[2] {};
    return palettes[active ? 0 : 1];
}

} // namespace

// ---- Milky Way ----

const char* milkyWayPictureName(int type)
{
    switch (type) {
    case 1:
        return "milkyway.jpg";
    case 2:
        return "milkyway2.jpg";
    case 3:
        return "milkyway_IR.jpg";
    default:
        return nullptr;
    }
}

float milkyWayAlpha(double distance)
{
    if (distance <= 2000.0)
        return 1.0f;
    // For example, 2500 parsecs gives 0.5; std::max holds the value at 0 from 3000 on.
    return float(std::max(0.0, 1.0 - (distance - 2000.0) * 0.001));
}

MilkyWaySphere& milkyWaySphere()
{
    static MilkyWaySphere sphere;
    return sphere;
}

MilkyWayStep MilkyWayViews::step(const MilkyWayView& view, int& slot)
{
    // The clock advances on every call, so lastUse values of used slots are distinct. Unused slots
    // keep 0 and are taken first.
    ++m_clock;
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = m_slots[i];
        // The defaulted == compares every matrix entry, the viewport, alpha and texture exactly,
        // so any change at all counts as a new view.
        if (s.used && s.view == view) {
            s.lastUse = m_clock;
            slot = i;
            // A repeated view gets DrawAndKeep until kept() marks its slot, and Restore after
            // that.
            return s.kept ? MilkyWayStep::Restore : MilkyWayStep::DrawAndKeep;
        }
    }
    // The least recently used slot takes the new view.
    slot = 0;
    // Ties keep the lower index. On a fresh object the first new view takes slot 0 and the next
    // takes slot 1.
    for (int i = 1; i < kSlots; ++i)
        if (m_slots[i].lastUse < m_slots[slot].lastUse)
            slot = i;
    // The new slot is used but not kept, so its copy is not restored until the view repeats and
    // the copy is stored.
    m_slots[slot] = { view, true, false, m_clock };
    return MilkyWayStep::Draw;
}

void MilkyWayViews::kept(int slot)
{
    // A slot out of range is ignored.
    if (slot >= 0 && slot < kSlots)
        m_slots[slot].kept = true;
}

void MilkyWayViews::forget()
{
    for (Slot& s : m_slots)
        s = Slot();
}

void MilkyWaySphere::releaseResources()
{
    if (m_texture != 0)
        releaseTexture(m_texture);
    // Clearing the texture and flagging a reload makes the next readyToDraw load again. The views
    // are forgotten because their copies are released below.
    m_texture = 0;
    m_reload = true;
    m_views.forget();
    for (FramebufferCopy& copy : m_copies)
        copy.release();
}

bool MilkyWaySphere::reloadPending() const
{
    // m_chosenType starts at -1, so the first check is pending even after m_reload is cleared.
    return m_reload || m_chosenType != displayOptions().milkyWayType;
}

void MilkyWaySphere::chooseTexture()
{
    m_views.forget();
    // The texture is unbound before it is released.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (m_texture != 0)
        releaseTexture(m_texture);
    m_texture = 0;
    // The flag and type are recorded before the load, so a picture that fails to load is not
    // retried every frame. It is retried only after a type change or markForReload.
    m_reload = false;
    m_chosenType = displayOptions().milkyWayType;
    const char* name = milkyWayPictureName(displayOptions().milkyWayType);
    if (!name)
        return;
    m_texture = loadTexture(name, settings().performance.textureReduction);
    if (m_texture == 0)
        std::fprintf(stderr, "Milky Way: the picture %s is not loaded\n", name);
}

void MilkyWaySphere::draw(const RenderContext& ctx)
{
    if (displayOptions().milkyWayType == 0)
        return;
    // The eye's distance from the scene origin, the Sun, in parsecs.
    const float alpha = milkyWayAlpha(ctx.eyePosition().length());
    if (!(alpha > 0.0f))
        return;
    drawInSpace(alpha, viewParameters().halfScreenPerViewScale(), ctx.hiddenSky);
}

bool MilkyWaySphere::readyToDraw(double radius)
{
    // A NaN, infinite, zero or negative radius draws nothing and does not trigger a texture load.
    if (!std::isfinite(radius) || !(radius > 0.0))
        return false;
    if (reloadPending())
        chooseTexture();
    return m_texture != 0;
}

void MilkyWaySphere::drawInSpace(float alpha, double radius, const EyeCone& hidden)
{
    if (!readyToDraw(radius))
        return;
    // A copy is written whole: only with every colour channel written and no scissor.
    GLboolean mask[4] = { GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE };
    // The mask starts all false, so if the query leaves it untouched the plain-draw fallback below
    // is taken.
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    if (!mask[0] || !mask[1] || !mask[2] || !mask[3] || glIsEnabled(GL_SCISSOR_TEST)) {
        // The fallback draws over the cleared frame without touching the view cache.
        drawSphere(alpha, radius, true);
        return;
    }
    MilkyWayView view;
    {
        // The model-view is captured after the galactic frame and the radius scale are applied, so
        // the key changes with orientation and radius. The scope restores the matrix afterwards.
        GlMatrixScope matrix(GL_MODELVIEW);
        multiplyGalacticFrame();
        glScaled(radius, radius, radius);
        glGetDoublev(GL_MODELVIEW_MATRIX, view.modelview);
    }
    glGetDoublev(GL_PROJECTION_MATRIX, view.projection);
    glGetIntegerv(GL_VIEWPORT, view.viewport);
    view.alpha = alpha;
    // The texture is part of the key, so after a new picture loads no old copy can match.
    view.texture = m_texture;
    int slot = 0;
    const MilkyWayStep step = m_views.step(view, slot);
    FramebufferCopy& copy = m_copies[slot];
    if (step == MilkyWayStep::Restore) {
        // Bands of 16 rows around the hidden sky: few rectangles, few pixels more than needed.
        const std::vector<CoveredSpan> spans = coveredSpans(hidden, view.projection, view.viewport, 16);
        // With no hidden spans, the whole copy is written back; otherwise only the area around the
        // spans is. A failed restore falls through to drawing.
        if (spans.empty() ? copy.restore() : copy.restoreAround(spans))
            return;
    }
    // This is reached for Draw, for DrawAndKeep and for a Restore whose copy could not be written
    // back.
    drawSphere(alpha, radius, true);
    if (step == MilkyWayStep::Draw)
        return;
    const int* v = view.viewport;
    // The whole viewport is copied. If storing fails, every view is forgotten, so no slot claims a
    // copy it does not hold.
    if (copy.store(v[0], v[1], v[2], v[3]))
        m_views.kept(slot);
    else
        m_views.forget();
}

void MilkyWaySphere::drawPlanetarium(const RenderContext&)
{
    // The pass starts with it on the cleared frame: written without blending, from its copy when
    // the sky stood so before.
    if (displayOptions().milkyWayType != 0)
        drawInSpace(1.0f, 1.0);
}

void MilkyWaySphere::drawSphere(float alpha, double radius, bool overCleared)
{
    if (!readyToDraw(radius))
        return;
    GlAttribScope state(
        GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_TEXTURE_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glEnable(GL_BLEND);
    // GL_ONE on the destination makes the blend additive; the overCleared branch below turns
    // blending off.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    if (overCleared) {
        // Added to black, the picture times alpha is what blending gives: a full-screen fill
        // without reading the frame back.
        glDisable(GL_BLEND);
        glColor4f(alpha, alpha, alpha, 1.0f);
    }
    multiplyGalacticFrame();
    glScaled(radius, radius, radius);
    glRotated(180.0, 0.0, 0.0, 1.0);
    glFrontFace(GL_CW);
    if (overCleared) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    ::drawSphere(10, false, false);
}

// ---- Coordinate grids ----

void drawCoordinateGridList()
{
    // Twelve meridians, hours 0 to 22 at 15 degrees per hour, each with 91 vertices from pole to
    // pole.
    for (int hour = 0; hour < 24; hour += 2) {
        glBegin(GL_LINE_STRIP);
        for (int polar = 0; polar <= 180; polar += 2)
            sphereVertex(polar, hour * 15.0);
        glEnd();
    }
    // Twelve parallels at polar angles 0 to 165, each with 181 vertices closing at 360. Polar 0
    // collapses to the pole point.
    for (int polar = 0; polar <= 165; polar += 15) {
        glBegin(GL_LINE_STRIP);
        for (int longitude = 0; longitude <= 360; longitude += 2)
            sphereVertex(polar, longitude);
        glEnd();
    }
}

void drawGridLabels(double radius, double size)
{
    for (int h = 0; h <= 22; h += 2) {
        GlMatrixScope matrix(GL_MODELVIEW);
        // The −90 degree turn maps the label's y axis onto +x, longitude 0. For example, h = 6
        // gives −0.3 degrees, which lands near +y, longitude 90.
        placeGridLabel(15.0 * h - 0.3 - 90.0, 0.3, radius, size);
        drawFormattedLabel("Planetarium", "%d^h", h);
    }
    for (int d = -90; d <= 90; d += 15) {
        GlMatrixScope matrix(GL_MODELVIEW);
        // Every declination label sits near the meridian on +x, and the tilt about x lifts it: d =
        // 90 reaches the +z pole, and d = 0 sits on the equator.
        placeGridLabel(-90.3, d + 0.3, radius, size);
        drawFormattedLabel("Planetarium", "%d deg", d);
    }
}

double gridRadius(const RenderContext&, bool space)
{
    if (!space)
        return 1.00005;
    const double r = viewParameters().halfScreenPerViewScale();
    // A zero result makes drawGrid draw nothing.
    return std::isfinite(r) && r > 0.0 ? r : 0.0;
}

void CoordinateGrids::createResources()
{
    GlDisplayList& list = gridListName();
    // If the list already exists, it is kept.
    if (list.id() != 0)
        return;
    list = GlDisplayList::create();
    glNewList(list.id(), GL_COMPILE);
    drawCoordinateGridList();
    glEndList();
}

void CoordinateGrids::releaseResources()
{
    // Releases the list id; the next createResources compiles it again.
    gridListName().reset();
}

uint32_t CoordinateGrids::gridList() const
{
    return gridListName().id();
}

void CoordinateGrids::draw(const RenderContext& ctx)
{
    if (displayOptions().equatorialGrid)
        drawEquatorialGrid(ctx);
    if (displayOptions().galacticGrid)
        drawGalacticGrid(ctx);
}

void CoordinateGrids::drawEquatorialGrid(const RenderContext& ctx)
{
    drawGrid(ctx, kEquatorialGridColor, false);
}

void CoordinateGrids::drawGalacticGrid(const RenderContext& ctx)
{
    drawGrid(ctx, kGalacticGridColor, true);
}

void CoordinateGrids::drawGrid(const RenderContext& ctx, const float colour[4], bool galactic)
{
    // In CAMERA_HIPPARCOS mode the grid takes the space radius; every other mode takes the ground
    // radius.
    const double r = gridRadius(ctx, screenModes().cameraMode == CAMERA_HIPPARCOS);
    if (!(r > 0.0) || !(ctx.pixelSize > 0.0f))
        return;
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(2.0f / (ctx.pixelSize * 1000.0f));
    glColor4fv(colour);
    if (galactic)
        multiplyGalacticFrame();
    else
        glRotated(kEquatorialGridTilt, 1.0, 0.0, 0.0);
    // The labels are placed at the full radius before the scale is applied, since scaling first
    // would scale their size and placement again.
    drawGridLabels(r, 0.025 * r);
    glScaled(r, r, r);
    // If the list was never compiled, the same geometry is drawn in immediate mode.
    if (gridList() != 0)
        glCallList(gridList());
    else
        drawCoordinateGridList();
}

// ---- Ecliptic reference ----

float eclipticAlpha(double e)
{
    // The negated test also maps NaN to 0. For example, e = 0.3 gives 0.5.
    if (!(e >= 0.1))
        return 0.0f;
    return e < 0.5 ? float((e - 0.1) * 2.5) : 1.0f;
}

void EclipticReference::draw(const RenderContext& ctx)
{
    if (!displayOptions().eclipticGrid)
        return;
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // Outside Hipparcos mode this draws a unit circle of 72 points at 5-degree steps in the z = 0
    // plane, with depth testing on.
    if (screenModes().cameraMode != CAMERA_HIPPARCOS) {
        glColor3f(1.0f, 1.0f, 0.0f);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 72; ++k)
            glVertex3d(std::cos(k * 5.0 * kDegree), std::sin(k * 5.0 * kDegree), 0.0);
        glEnd();
        return;
    }
    // For example, a view width of 250 AU gives e = 0.4, and so an alpha of 0.75; at 100 AU or
    // narrower, e ≥ 1 and the alpha is 1.
    const double e = double(AU_PC) / ctx.viewWidth * 100.0;
    const float a = eclipticAlpha(e);
    if (!(a > 0.0f) || !(ctx.pixelSize > 0.0f))
        return;
    // The base width is 2 pixels; the +x axis below is drawn twice as wide.
    const float w = 2.0f / (ctx.pixelSize * 1000.0f);
    const double reach = 100.0 * double(AU_PC);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GlMatrixScope matrix(GL_MODELVIEW);
    const Vector3d& eye = ctx.eyePosition();
    // Translating by minus the eye position puts the origin, the Sun, where it lies relative to
    // the eye.
    glTranslated(-eye.x, -eye.y, -eye.z);
    glColor4f(0.8f, 0.8f, 0.0f, a);
    glLineWidth(2.0f * w);
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(reach, 0.0, 0.0);
    glEnd();
    glLineWidth(w);
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(-reach, 0.0, 0.0);
    glVertex3d(0.0, -reach, 0.0);
    glVertex3d(0.0, reach, 0.0);
    glEnd();
    // The fill keeps only a tenth of the axes' opacity.
    glColor4f(1.0f, 1.0f, 0.0f, 0.1f * a);
    glBegin(GL_QUADS);
    glVertex3d(reach, reach, 0.0);
    glVertex3d(-reach, reach, 0.0);
    glVertex3d(-reach, -reach, 0.0);
    glVertex3d(reach, -reach, 0.0);
    glEnd();
}

// ---- Lights ----

void initSceneLights()
{
    const GLfloat black[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    const GLfloat white[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    const GLfloat half[4] = { 0.5f, 0.5f, 0.5f, 1.0f };
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, half);
    glShadeModel(GL_SMOOTH);

    const GLfloat alongZ[4] = { 0.0f, 0.0f, 1.0f, 0.0f };
    // Lights 1 and 2 are fully set up while disabled, so code that enables them needs no further
    // setup.
    glDisable(GL_LIGHT1);
    glLightfv(GL_LIGHT1, GL_AMBIENT, half);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, half);
    // w = 0 makes light 1 directional along +z; light 2's w = 1 below makes it a point light at
    // the origin.
    glLightfv(GL_LIGHT1, GL_POSITION, alongZ);

    const GLfloat ambient2[4] = { 0.55f, 0.55f, 0.55f, 1.0f };
    const GLfloat diffuse2[4] = { 0.99f, 0.99f, 0.99f, 1.0f };
    const GLfloat origin[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    glDisable(GL_LIGHT2);
    glLightfv(GL_LIGHT2, GL_AMBIENT, ambient2);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, diffuse2);
    glLightfv(GL_LIGHT2, GL_POSITION, origin);
}

Vector3d sceneLightDirection(const RenderContext& ctx)
{
    // For example, right (1, 0, 0) and forward (0, 0, −1) give (0.6, 0, 1), normalised to about
    // (0.514, 0, 0.857). A zero-length result falls back to +z.
    const Vector3d d = ctx.camera.right() * 0.6 - ctx.camera.forward();
    const double length = d.length();
    return length > 0.0 ? d / length : Vector3d(0.0, 0.0, 1.0);
}

void setupLights(const RenderContext& ctx)
{
    const Vector3d d = sceneLightDirection(ctx);
    const GLfloat position[4] = { GLfloat(d.x), GLfloat(d.y), GLfloat(d.z), 0.0f };
    // The position is transformed by the model-view current at this call, so the call must come
    // after the view matrix is set.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

// ---- Panel palettes ----

const PanelPalette& panelPalette(bool active)
{
    return palette(active);
}

void setDefaultColors()
{
    static constexpr float active[5][4] = { { 0.647f, 0.623f, 0.647f, 1.0f }, { 0.87f, 0.87f, 0.827f, 1.0f },
        { 0.8f, 0.8f, 0.6f, 1.0f }, { 0.274f, 0.305f, 0.392f, 0.7f }, { 0.36f, 0.4f, 0.52f, 1.0f } };
    for (int i = 0; i < 5; ++i) {
        for (int c = 0; c < 4; ++c) {
            palette(true).colors[i][c] = active[i][c];
            // For example, 0.647 becomes 0.2588 in the inactive palette; alpha (c = 3) is copied
            // unchanged.
            palette(false).colors[i][c] = c < 3 ? active[i][c] * 0.4f : active[i][c];
        }
    }
}

// ---- Network wait screen ----

void drawNetworkWaitScreen()
{
    const ScreenGeometry& screen = screenConfig().geometry();
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glLoadIdentity();
    // The identity matrix and the screenZ translation put the text on the screen plane, whatever
    // model-view was active before.
    glTranslatef(0.0f, 0.0f, -screen.screenZ);
    // The text scale grows with the screen width: 12 units per 180 of screenW.
    const float s = screen.screenW / 180.0f * 12.0f;
    glScalef(s, s, s);
    const char eye = screenConfig().eyeChannel();
    // The text is offset and coloured only for stereo eye channels 'L' and 'R'.
    if (eye == 'L') {
        glTranslatef(0.0f, 1.0f, 0.0f);
        glColor3f(1.0f, 0.0f, 0.0f);
    } else if (eye == 'R') {
        glTranslatef(0.0f, -1.0f, 0.0f);
        glColor3f(0.0f, 1.0f, 0.0f);
    }
    drawTextLine(translatedText("Information", "Waiting for connection..."), TEXT_LINE_CENTERED, false);
}
