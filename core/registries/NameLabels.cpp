/*
 * Keeps two lists for the whole process, name labels and markers, and makes them readable by other
 * registries through a Lookup installed on every add. Drawing a label runs bodyLabelLook first
 * (visibility, fade, colour, pick target), then drawBodyLabel, which sets GL state, offsets the
 * label frame, draws the text and registers its pick rectangle. The Sun's entry is handed to
 * drawSolarSystemLabels, which shares the alpha between two texts by view width. Indices are
 * vector positions, so entries are only appended, and both lists are emptied together by
 * clearNameLabels.
 */
#include <core/registries/NameLabels.h>

#include <core/host/TranslatedText.h>
#include <core/model/CatalogLookups.h>
#include <core/model/ColorSettings.h>
#include <core/model/DisplayOptions.h>
#include <core/model/FadeFunctions.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/registries/PickRegistry.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <foundation/Units.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextRenderer.h>

#include <cmath>
#include <vector>

#include <GL/gl.h>

namespace {

constexpr float kHiddenFade = 0.05f; // labels fading below this are not drawn
constexpr float kLabelAngle = 45.0f; // degrees up from the label frame's +x
constexpr float kSunOnlyWidth = 20.0f; // parsecs: "Sun" alone below, both up to 80
constexpr float kSystemOnlyWidth = 80.0f;
constexpr float kSecondTextLift = 0.01f; // "Solar System" in front of "Sun" when both show
constexpr double kMarkerFadeWidthAu = 2.3;
constexpr double kMarkerFadeAngle = 0.17453292; // radians
constexpr double kAsteroidBeltAu = 2.5;

struct Marker {
    Vector3d position;
    int kind = 0;
};

struct Lists {
    std::vector<NameLabel> labels;
    std::vector<Marker> markers;
};

// A function-local static, so the lists exist on first use from any caller; clearNameLabels resets
// them by assigning a fresh Lists.
Lists& lists()
{
    static Lists l;
    return l;
}

// The pick target of a label's object; false for objects that are not picked by their label.
bool labelTarget(const ObjectRef& ref, int& kind, int& key)
{
    // The key starts as the object's list index; the cases that pick by another key (Sun 0,
    // minor-body number, star hipOf) overwrite it.
    key = ref.index;
    switch (ref.type) {
    case OBJECT_SUN:
        kind = TARGET_SUN;
        key = 0;
        return true;
    case OBJECT_PLANET:
        kind = TARGET_PLANET;
        return true;
    case OBJECT_SATELLITE:
        kind = TARGET_SATELLITE;
        return true;
    case OBJECT_MINOR_BODY:
        // Minor bodies split into two pick kinds by isTno, both keyed by the catalogue number
        // rather than the list index.
        kind = minorBodyLookup().isTno(ref.index) ? TARGET_TNO : TARGET_ASTEROID;
        key = minorBodyLookup().number(ref.index);
        return true;
    case OBJECT_COMET:
        kind = TARGET_COMET;
        return true;
    case OBJECT_STAR:
        kind = TARGET_STAR;
        key = starLookup().hipOf(ref.index);
        return true;
    case OBJECT_GALAXY:
        kind = TARGET_GALAXY;
        return true;
    case OBJECT_SPACECRAFT:
        kind = TARGET_SPACECRAFT;
        return true;
    case OBJECT_NAME_LABEL:
        kind = TARGET_OTHER;
        return true;
    default: // the Oort cloud, markers and distance scales
        return false;
    }
}

// The planet size factor a label's offset follows.
float sizeFactor(const RenderContext& ctx, const ObjectRef& ref)
{
    // Planets take scale[0] in space and scale[2] on the ground, moons (satellites for which
    // isMoon holds) [0] and [3], the Sun [1] and [3]; every other object keeps 1. On the ground k
    // is multiplied by the sky radius, e.g. k 2 and skyRadius 10 give 20.
    const std::array<float, 4> scale = sceneServices().bodies->planetScale();
    const bool ground = sceneState().cameraMode == CAMERA_PLANETARIUM;
    float k = 1.0f;
    if (ref.type == OBJECT_PLANET)
        k = ground ? scale[2] : scale[0];
    else if (ref.type == OBJECT_SATELLITE && satelliteLookup().isMoon(ref.index))
        k = ground ? scale[3] : scale[0];
    else if (ref.type == OBJECT_SUN)
        k = ground ? scale[3] : scale[1];
    return ground ? k * ctx.skyRadius : k;
}

void setLabelColour(const Vector3f& c, float alpha)
{
    labelFont().setColor(c.x, c.y, c.z, alpha);
}

// Draws a text of the label frame and, when `pick`, registers it for the Sun.
void drawSunText(
    const RenderContext& ctx, const std::string& text, const Vector3f& colour, float alpha, bool pick)
{
    GlMatrixScope matrix(GL_MODELVIEW);
    setLabelColour(colour, alpha);
    drawLabelText(text);
    if (pick) {
        float width = 0.0f;
        float height = 0.0f;
        measureLabelText(text, width, height);
        PickRegistry::instance().addProjectedOrigin(TARGET_SUN, 0, ctx, width, height);
    }
}

// What the scene-object registry and the target registry read of the lists.
class Lookup final : public NameLabelLookup {
public:
    int labelCount() const override { return nameLabelCount(); }
    Vector3d labelPosition(int n) const override { return nameLabelPosition(n); }
    std::string_view labelText(int n) const override { return nameLabelText(n); }
    double labelBoundingRadius(const RenderContext& ctx, int n) const override
    {
        const ScreenGeometry& screen = screenConfig().geometry();
        const double d = (ctx.cameraPosition() - nameLabelPosition(n)).length();
        // Distance x text size / screenZ x screenW / 180 x text bytes; e.g. d 10, size 1, screenZ
        // 100, screenW 360 give 0.2 per byte, so a 5-byte text has radius 1.0.
        return d * double(nameLabelTextSize(n)) / double(screen.screenZ) * double(screen.screenW) / 180.0
            * double(nameLabelTextLength(n));
    }
    void drawLabel(
        const RenderContext& ctx, int n, const Vector3d& eyeRelative, double g, float bias) override
    {
        drawBodyLabel(ctx, n, eyeRelative, g, bias);
    }
    Vector3d markerPosition(int n) const override { return ::markerPosition(n); }
    bool markerVisible(int n) const override { return ::markerVisible(n); }
    float markerFade(const RenderContext& ctx, int n) const override { return ::markerFade(ctx, n); }
};

// The lists answer the look-up from their first entry on (again after a reset of the look-ups).
void installNameLabelLookup()
{
    static Lookup lookup;
    installLookup(&lookup);
}

} // namespace

int addNameLabel(
    std::string text, const ObjectRef& ref, int colour, float opacity, float textSize, float offset)
{
    installNameLabelLookup();
    std::vector<NameLabel>& labels = lists().labels;
    // The returned index becomes the OBJECT_NAME_LABEL index, so entries must not be reordered or
    // removed.
    labels.push_back({ ref, colour, opacity, textSize, offset, std::move(text) });
    return int(labels.size()) - 1;
}

int nameLabelCount()
{
    return int(lists().labels.size());
}

const NameLabel* nameLabelAt(int i)
{
    const std::vector<NameLabel>& labels = lists().labels;
    // Negative or past-the-end indices give null; the accessors below turn that into origin, empty
    // text or zero.
    return i >= 0 && i < int(labels.size()) ? &labels[std::size_t(i)] : nullptr;
}

Vector3d nameLabelPosition(int i)
{
    const NameLabel* e = nameLabelAt(i);
    return e ? e->ref.position() : Vector3d();
}

std::string_view nameLabelText(int i)
{
    const NameLabel* e = nameLabelAt(i);
    return e ? std::string_view(e->text) : std::string_view();
}

float nameLabelTextSize(int i)
{
    const NameLabel* e = nameLabelAt(i);
    return e ? e->textSize : 0.0f;
}

int nameLabelTextLength(int i)
{
    // Counts bytes of the stored text, 0 out of range.
    return int(nameLabelText(i).size());
}

bool bodyLabelLook(const RenderContext& ctx, int i, BodyLabelLook& look)
{
    const NameLabel* e = nameLabelAt(i);
    if (!e || !e->ref.isLabelVisible())
        return false;
    const float fade = e->ref.labelFade(ctx);
    // Written as a negated >= so a NaN fade is also rejected.
    if (!(fade >= kHiddenFade))
        return false;
    look.sun = e->ref.type == OBJECT_SUN;
    look.alpha = fade * e->opacity;
    look.sizeFactor = sizeFactor(ctx, e->ref);
    look.pickable = labelTarget(e->ref, look.pickKind, look.pickKey);
    // Selection is only checked for pickable objects, so labels of other objects never take the
    // highlight colour.
    const bool selected = look.pickable && PickRegistry::instance().isSelected(look.pickKind, look.pickKey);
    // The Sun's label ignores the entry's own colour index and uses the special-object colour
    // unless selected.
    if (look.sun)
        look.colour = colorByIndex(selected ? ColorIndex::Selected : ColorIndex::NameSpecialObject);
    else
        look.colour = selected ? colorByIndex(ColorIndex::Selected) : colorByIndex(e->colour);
    return true;
}

void drawBodyLabel(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g, float bias)
{
    BodyLabelLook look;
    if (!bodyLabelLook(ctx, i, look))
        return;
    // bodyLabelLook returned true, so i is in range and nameLabelAt is non-null here.
    const NameLabel& e = *nameLabelAt(i);

    // Both scopes restore the modelview matrix and the enable/colour-buffer state on return, so
    // the translation and blending below do not reach later drawing.
    GlMatrixScope matrix(GL_MODELVIEW);
    GlAttribScope state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glTranslated(eyeRelative.x, eyeRelative.y, eyeRelative.z);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The offset grows with the size factor and the placement factor g; e.g. offset 0.5, k 2, g 1
    // place the text 1.0 from the object, at 45 degrees.
    applyLabelOffset(float(double(e.offset) * double(look.sizeFactor) * g), kLabelAngle,
        ctx.textScale * e.textSize, float(ctx.scale), false);
    // The depth bias is applied after the offset, along the label frame's own z.
    glTranslatef(0.0f, 0.0f, bias);

    TextRenderer& font = labelFont();
    // The font colour is pushed here and popped below, so the colour set for this label does not
    // remain on the shared font.
    font.pushColor();
    if (look.sun) {
        drawSolarSystemLabels(ctx, look.alpha, eyeRelative);
    } else {
        setLabelColour(look.colour, look.alpha);
        drawLabelText(e.text);
        if (look.pickable) {
            float width = 0.0f;
            float height = 0.0f;
            measureLabelText(e.text, width, height);
            PickRegistry::instance().addProjectedOrigin(look.pickKind, look.pickKey, ctx, width, height);
        }
    }
    font.popColor();
}

SolarSystemLabelAlphas solarSystemLabelAlphas(float viewWidth, float alpha)
{
    if (viewWidth < kSunOnlyWidth)
        return { alpha, -1.0f };
    if (viewWidth > kSystemOnlyWidth)
        return { -1.0f, alpha };
    // Interpolates on log width: at 40, t = ln 2 / ln 4 = 0.5, so each text gets half the alpha.
    // At exactly 20 or 80 both texts are drawn, one with alpha 0.
    const float t = (std::log(viewWidth) - std::log(kSunOnlyWidth))
        / (std::log(kSystemOnlyWidth) - std::log(kSunOnlyWidth));
    return { (1.0f - t) * alpha, t * alpha };
}

void drawSolarSystemLabels(const RenderContext& ctx, float alpha, const Vector3d& eyeRelative)
{
    // Translated on the first call and kept for the rest of the process.
    static const std::string sun = translatedText("Labels", "Sun");
    static const std::string solarSystem = translatedText("Labels", "Solar System");
    const bool selected = PickRegistry::instance().isSelected(TARGET_SUN, 0);
    const Vector3f colour = colorByIndex(selected ? ColorIndex::Selected : ColorIndex::NameSpecialObject);
    const SolarSystemLabelAlphas a = solarSystemLabelAlphas(ctx.viewWidth, alpha);
    TextRenderer& font = labelFont();
    font.pushColor();
    if (a.sun >= 0.0f)
        drawSunText(ctx, sun, colour, a.sun, a.solarSystem < 0.0f);
    if (a.solarSystem >= 0.0f) {
        GlMatrixScope matrix(GL_MODELVIEW);
        // The lift applies only when both texts are drawn, so they do not share a depth.
        if (a.sun >= 0.0f)
            glTranslatef(0.0f, 0.0f, kSecondTextLift);
        drawSunText(ctx, solarSystem, colour, a.solarSystem, true);
    }
    font.popColor();
}

// --- Markers ---

int addMarker(const Vector3d& position, int kind)
{
    installNameLabelLookup();
    std::vector<Marker>& markers = lists().markers;
    markers.push_back({ position, kind });
    return int(markers.size()) - 1;
}

int markerCount()
{
    return int(lists().markers.size());
}

Vector3d markerPosition(int i)
{
    const std::vector<Marker>& markers = lists().markers;
    return i >= 0 && i < int(markers.size()) ? markers[std::size_t(i)].position : Vector3d();
}

// Kind 0 out of range, which counts as an always-visible marker.
static int markerKind(int i)
{
    const std::vector<Marker>& markers = lists().markers;
    return i >= 0 && i < int(markers.size()) ? markers[std::size_t(i)].kind : 0;
}

bool markerVisible(int i)
{
    const int kind = markerKind(i);
    // Only the asteroid and comet kinds map to a display class; -1 marks every other kind as
    // always visible.
    const int displayClass = kind == MARKER_ASTEROIDS ? DISPLAY_CLASS_ASTEROIDS
        : kind == MARKER_COMETS                       ? DISPLAY_CLASS_COMETS
                                                      : -1;
    if (displayClass < 0)
        return true;
    return testDisplayFlag(displayClass, DISPLAY_VISIBLE) && testDisplayFlag(displayClass, DISPLAY_LABELS);
}

float markerFade(const RenderContext& ctx, int i)
{
    const int kind = markerKind(i);
    // The two display-class kinds fade by the view width against 2.3 AU in parsecs; the result is
    // then scaled by how large the marker's distance from the origin looks from the eye.
    const float a = kind == MARKER_ASTEROIDS || kind == MARKER_COMETS
        ? fadeByRatio(ctx.viewWidth, float(kMarkerFadeWidthAu * double(AU_PC)))
        : 1.0f;
    const Vector3d p = markerPosition(i);
    return a * sizeFadeFactor(p - ctx.eyePosition(), p.length(), kMarkerFadeAngle);
}

void registerAsteroidBeltLabel()
{
    // The marker is added first because both ObjectRefs below carry its index, and the label is
    // tied to the marker rather than to a body.
    const int marker = addMarker(Vector3d(kAsteroidBeltAu * double(AU_PC), 0.0, 0.0), MARKER_ASTEROIDS);
    registerSceneObject(ObjectRef(OBJECT_MARKER, marker));
    const int label
        = addNameLabel(translatedText("Labels", "Asteroid Belt"), ObjectRef(OBJECT_MARKER, marker),
            int(ColorIndex::NameObject), 1.0f, settings().color.objectName, 0.0f);
    registerSceneObject(ObjectRef(OBJECT_NAME_LABEL, label));
}

void clearNameLabels()
{
    // Indices held elsewhere then fall out of range and read as defaults; the installed Lookup
    // stays in place.
    lists() = Lists();
}
