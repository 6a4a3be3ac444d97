/*
 * Computes where each distance-scale circle from the header table sits, how strongly it fades and
 * the ring of points it is drawn as. It also registers the circles as scene objects with name
 * labels and draws the square scale of nested 10^i-metre squares. scalePosition and scaleFade
 * reach the scene objects only through the one static ScaleLookup that registerScales installs.
 * drawScales moves the origin to the look position and turns it to face the eye. It then draws
 * each square and its "10^i m" label, faded by the square's size against the target's distance.
 */
#include <core/scene/DistanceScales.h>

#include <core/host/TranslatedText.h>
#include <core/model/CatalogLookups.h>
#include <core/model/ColorSettings.h>
#include <core/model/DisplayOptions.h>
#include <core/model/FadeFunctions.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/registries/NameLabels.h>
#include <core/registries/SceneObjects.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace {

// drawScales uses the loop index both as the label exponent and as the count of tenfold steps from
// the 1-metre side.
constexpr int kSquareCount = 27; // 10^0 .. 10^26 metres

bool validScale(int n)
{
    // circlePoint indexes kDistanceScales without a check of its own, so every public entry tests
    // n here first.
    return n >= 0 && n < DISTANCE_SCALE_COUNT;
}

// A point of circle n at `radians` in its plane.
Vector3d circlePoint(int n, double radians)
{
    const DistanceScale& s = kDistanceScales[n];
    const Vector3d p(s.radius * std::cos(radians), s.radius * std::sin(radians), 0.0);
    // Galactic-plane circles are rotated into scene coordinates by GAL_TO_ECL; ecliptic-plane
    // circles already lie in the scene's z = 0 plane.
    return s.plane == SCALE_PLANE_GALACTIC ? GAL_TO_ECL * p : p;
}

// A stateless adapter that hands scalePosition and scaleFade to the scene objects through the
// DistanceScaleLookup interface.
class ScaleLookup : public DistanceScaleLookup {
public:
    Vector3d position(int n) const override { return scalePosition(n); }
    float fade(const RenderContext& ctx, int n) const override { return scaleFade(ctx.viewWidth, n); }
};

ScaleLookup& scaleLookup()
{
    // A function-local static gives one instance whose address stays valid for the whole run, as
    // installLookup keeps the pointer.
    static ScaleLookup lookup;
    return lookup;
}

void setColor(ColorIndex index, float alpha)
{
    const Vector3f c = colorByIndex(index);
    glColor4f(c.x, c.y, c.z, alpha);
}

// The label "10^i m" at the current origin, facing the eye, `size` label units tall.
void drawSquareLabel(int exponent, double size)
{
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // The eye-facing matrix replaces the read model-view, and its return is the distance to the
    // label origin. Scaling by distance / screenZ keeps the label the same size on screen, so a
    // label twice as far as screenZ is drawn twice as large.
    const double distance = loadEyeFacingMatrix(m);
    const ScreenGeometry& screen = screenConfig().geometry();
    const double s = distance / screen.screenZ * size;
    glScaled(s, s, s);
    drawLabelText("10");
    // The exponent goes 0.6 up at half size. The scale is undone before the translation, which
    // mirrors the order the steps were applied in, so "m" returns to the baseline at full size.
    glTranslated(0.0, 0.6, 0.0);
    glScaled(0.5, 0.5, 0.5);
    char text[16];
    std::snprintf(text, sizeof text, "%d", exponent);
    drawLabelText(text);
    glScaled(2.0, 2.0, 2.0);
    glTranslated(0.0, -0.6, 0.0);
    drawLabelText("m");
}

} // namespace

Vector3d scalePosition(int n)
{
    if (!validScale(n))
        return {};
    // The label angle is stored in degrees; for example, 45 becomes pi / 4 radians.
    return circlePoint(n, double(kDistanceScales[n].labelAngle) * std::numbers::pi / 180.0);
}

float scaleFade(float viewWidth, int n)
{
    if (!validScale(n))
        return 0.0f;
    const float r = float(kDistanceScales[n].radius);
    // The product is zero whenever either factor is, so both the near-side and the far-side fade
    // must pass for the circle to show.
    return fadeByRatio(viewWidth, r) * fadeByInverseRatio(viewWidth, 70.0f * r);
}

void buildScaleCircle(int n, int count, std::vector<Vector3d>& points)
{
    // The vector is cleared before the checks, so invalid input leaves it empty rather than
    // holding the previous circle.
    points.clear();
    if (!validScale(n) || count <= 0)
        return;
    points.reserve(size_t(count));
    for (int k = 0; k < count; ++k)
        points.push_back(circlePoint(n, 2.0 * std::numbers::pi * k / count));
}

void registerScales()
{
    // The lookup is installed before any OBJECT_SCALE is registered.
    installLookup(&scaleLookup());
    // The text size is read once here, so a later settings change does not resize labels that are
    // already registered.
    const float textSize = settings().color.scaleText;
    for (int n = 0; n < DISTANCE_SCALE_COUNT; ++n) {
        const ObjectRef scale(OBJECT_SCALE, n, 0.0f);
        registerSceneObject(scale);
        const int label = addNameLabel(translatedText("Scales", kDistanceScales[n].name), scale,
            int(ColorIndex::ScaleText), 1.0f, textSize, 0.0f);
        // addNameLabel's returned index becomes a scene object of its own, next to the scale it
        // labels.
        registerSceneObject(ObjectRef(OBJECT_NAME_LABEL, label, 0.0f));
    }
}

void drawScales(const RenderContext& ctx)
{
    // d is the look position relative to the eye; translating by d below puts the origin at the
    // camera target.
    const Vector3d d = ctx.lookPosition - ctx.eyePosition();
    const double distance = d.length();
    // The negated comparisons also reject NaN. A zero pixel size would divide the line width below
    // by zero.
    if (!(distance > 0.0) || !std::isfinite(distance) || !(ctx.pixelSize > 0.0f))
        return;
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    // The setting divided by pixelSize × 1000 is the line width; for example, a width of 2 with a
    // pixel size of 0.001 gives 2.
    glLineWidth(settings().color.scaleWidth / (ctx.pixelSize * 1000.0f));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glTranslated(d.x, d.y, d.z);
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    loadEyeFacingMatrix(m);
    glScaled(ctx.scale, ctx.scale, ctx.scale);

    const bool labels = testDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_LABELS);
    const ScreenGeometry& screen = screenConfig().geometry();
    const double labelSize = settings().color.scaleText * ctx.textScale * screen.screenW / 180.0;
    double side = 1.0 / PC_M; // 1 metre in scene units
    for (int i = 0; i < kSquareCount; ++i, side *= 10.0) {
        // The fade depends only on the ratio of the square's side to the target distance. The
        // negated test below also skips a NaN alpha.
        const float alpha = edgeFade(0.01f, 5.0f, float(side / distance), 2.0f);
        if (!(alpha > 0.0f))
            continue;
        const double h = side * 0.5;
        setColor(ColorIndex::ScaleSquare, alpha);
        glBegin(GL_LINE_LOOP);
        glVertex3d(h, h, 0.0);
        glVertex3d(-h, h, 0.0);
        glVertex3d(-h, -h, 0.0);
        glVertex3d(h, -h, 0.0);
        glEnd();
        if (labels) {
            // The nested scope confines the label's translation and scaling, so the next square is
            // again centred on the look position.
            GlMatrixScope corner(GL_MODELVIEW);
            glTranslated(h, h, 0.0);
            setColor(ColorIndex::ScaleSquareText, alpha);
            drawSquareLabel(i, labelSize);
        }
    }
}

void SquareScaleDrawer::draw(const RenderContext& ctx)
{
    // Only the bit with value 2 of scaleGrids is tested here.
    if (displayOptions().scaleGrids & 2)
        drawScales(ctx);
}
