#pragma once
// Name labels of the bodies and the 3-D marker labels. Each label is an entry of the name-label
// list (its index is the OBJECT_NAME_LABEL index of SceneObjects.h) that belongs to an object:
// it floats beside the object at 45 degrees up and to the right, facing the eye, fades with the
// object's label fade, follows the display flags, takes the highlight colour when its target is
// selected and registers its screen rectangle for picking. The Sun's label reads "Sun" or "Solar
// System" by the width of the view. Markers are points in space with a label (the asteroid belt).
//
// A catalogue registers a body's label at start-up:
//     const int label = addNameLabel(text, ObjectRef(OBJECT_COMET, i), 4, 1.0f, size, offset);
//     registerSceneObject(ObjectRef(OBJECT_NAME_LABEL, label));
//
// Positions are scene-frame parsecs; offsets parsecs; texts CP932. GUI thread only.

#include <core/registries/SceneObjects.h>
#include <foundation/Vector3.h>

#include <string>
#include <string_view>

struct RenderContext;

struct NameLabel {
    ObjectRef ref; // the object the label belongs to
    int colour = 0; // ColorIndex of the text
    float opacity = 1.0f;
    float textSize = 1.0f; // from the [Color] size keys
    float offset = 0.0f; // distance from the object's centre, parsecs
    std::string text; // may hold ruby groups
};

// Appends an entry; returns its index.
int addNameLabel(
    std::string text, const ObjectRef& ref, int colour, float opacity, float textSize, float offset);
int nameLabelCount();
// Null out of range.
const NameLabel* nameLabelAt(int i);
// The position of the label's object; the origin out of range.
Vector3d nameLabelPosition(int i);
// Empty out of range.
std::string_view nameLabelText(int i);
float nameLabelTextSize(int i);
// Bytes of the text (a double-byte character counts two).
int nameLabelTextLength(int i);

// What drawing entry i in this frame means: whether it is drawn at all (its object's label is
// visible and its fade reaches 0.05), its colour and alpha, the size factor of the planet sizes,
// and the target its pick rectangle stands for.
struct BodyLabelLook {
    bool sun = false; // the Sun's label ("Sun" / "Solar System")
    Vector3f colour;
    float alpha = 0.0f;
    float sizeFactor = 1.0f; // k: the planet size factor of the object (x sky radius on the ground)
    bool pickable = false;
    int pickKind = 0; // TargetKind
    int pickKey = 0;
};
bool bodyLabelLook(const RenderContext& ctx, int i, BodyLabelLook& look);

// Draws entry i for the scene-object registry: `eyeRelative` is the object's position relative to
// the eye as placed by the registry (parsecs), g its placement factor, bias the depth bias of the
// label's ObjectRef, moved along the label's own z.
void drawBodyLabel(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g, float bias);

// The alphas of the Sun's two texts at a view width (parsecs) for the label alpha: "Sun" alone below
// 20, "Solar System" alone above 80, between them both with alphas split on the logarithm of the
// width. A text that is not drawn has alpha -1. Only "Sun" drawn alone is picked; otherwise "Solar
// System" carries the Sun's pick rectangle.
struct SolarSystemLabelAlphas {
    float sun = -1.0f;
    float solarSystem = -1.0f;
};
SolarSystemLabelAlphas solarSystemLabelAlphas(float viewWidth, float alpha);
// Draws the Sun's label in the current (label) frame with the label alpha.
void drawSolarSystemLabels(const RenderContext& ctx, float alpha, const Vector3d& eyeRelative);

// --- Markers ---
// Kinds tied to a display class: shown with the asteroids' or the comets' labels.
inline constexpr int MARKER_ASTEROIDS = 4;
inline constexpr int MARKER_COMETS = 5;
// Appends a marker; returns its index (the OBJECT_MARKER index).
int addMarker(const Vector3d& position, int kind);
int markerCount();
Vector3d markerPosition(int i);
// Kinds 4 and 5: visible and labels bits of their class; other kinds: always.
bool markerVisible(int i);
// Kinds 4 and 5 fade in as the view widens past 2.3 AU; every marker fades when its ring (its
// distance from the Sun) looks small.
float markerFade(const RenderContext& ctx, int i);
// The asteroid belt (2.5 AU on the x axis) and its label "Asteroid Belt", registered as scene
// objects (part of the start-up registration of the Solar System).
void registerAsteroidBeltLabel();

// Both lists emptied (tests).
void clearNameLabels();
