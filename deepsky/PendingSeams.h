#pragma once
// Seams to services that other parts of the program provide but that are not in this tree yet:
// the target, pick and label services of the core, the Renderer container's point smoothing, the
// star glare table and sprites, the view-volume test, the translated label texts and a few small
// helpers. Every deep-sky call of such a service goes through one function here (namespace
// `pending`), so that each can be replaced by the real call in one place once that service exists.
//
// The default CoreLink registers and picks nothing, selects nothing and has point smoothing off;
// its label and sprite drawing are minimal stand-ins. Tests install a recording link.
// GUI thread only, except the pure helpers marked as such.

#include <core/RenderContext.h>
#include <foundation/Frustum.h>
#include <foundation/LittleEndianReader.h>
#include <foundation/Vector3.h>

#include <string>

namespace pending {

// Target kinds of the target registry.
inline constexpr int TARGET_CONSTELLATION = 9;
inline constexpr int TARGET_GALAXY = 10;
inline constexpr int TARGET_GC = 11;
inline constexpr int TARGET_OTHER = 12;

// The core's target, pick and label services and the renderer's point smoothing.
class CoreLink {
public:
    virtual ~CoreLink() = default;

    // TargetRegistry::add: a target of `kind` named "<Kind>.<name>" with catalogue index, apparent
    // size (parsecs) and scene position (parsecs).
    virtual void addTarget(int kind, const std::string& name, int index, float size, const Vector3d& position)
    {
    }
    // TargetRegistry::addOther: key such as "Other.M31", CP932 label, size, scene position.
    virtual void addOtherTarget(
        const std::string& key, const std::string& label, float size, const Vector3d& position)
    {
    }
    // Index of an Other target in the registry's Other list, -1 when not registered.
    virtual int otherTargetIndex(const std::string& key) const { return -1; }

    // PickRegistry: a hit square around a point given relative to the eye (scene frame, parsecs)
    // whose half-size is the projected world radius (sphere) or r x ScreenW / 180 pixels (point).
    virtual void pickSphere(
        int kind, int index, const RenderContext& ctx, const Vector3d& fromEye, double radius)
    {
    }
    virtual void pickPoint(int kind, int index, const RenderContext& ctx, const Vector3d& fromEye, double r)
    {
    }
    // The rectangle of a label text that ends at the current model-view origin.
    virtual void pickLabel(int kind, int index, const RenderContext& ctx, float width, float height) { }
    // The fallback rectangle of a target name (window pixels, y from the top).
    virtual void pickByName(const std::string& name, float x, float y, float width, float height) { }
    virtual bool isSelected(int kind, int index) const { return false; }

    // vln::Renderer's point smoothing.
    virtual bool pointSmoothing() const { return false; }

    // Label font: draws a CP932 label at the model-view origin; measures one.
    virtual void drawLabelText(const std::string& text);
    virtual void measureLabelText(const std::string& text, float& width, float& height);
    // Eye-facing label frame at the current model-view origin (or at the point of `modelview`):
    // offset x factor (x eye distance / ScreenZ when scaleByDistance) in the direction of `angle`
    // degrees, scaled for a text size of `textSize`.
    virtual void applyLabelOffset(
        float offset, float angle, float textSize, float factor, bool scaleByDistance);
    virtual void applyLabelOffsetWithMatrix(float offset, float angle, float textSize, float factor,
        bool scaleByDistance, const double modelview[16]);

    // One glare sprite of colour class `colourClass` and size `size` at `position` (eye-relative,
    // in the units of `modelview`, the model-view matrix of the frame).
    virtual void drawStarSprite(const RenderContext& ctx, const Vector3f& position, float size,
        int colourClass, const double modelview[16]);
};

// The installed link (the default one until setCoreLink is given another).
CoreLink& coreLink();
// Installs `link` (not owned); null restores the default.
void setCoreLink(CoreLink* link);

// Appearance of a star of the glare table: colour class and sprite size for a temperature, the
// largest linear sRGB channel of its blackbody and a brightness (a StarColor filled with the
// temperature and channel, then GlareTable::appearance). Pure.
struct StarLook {
    int colourClass = 0;
    float spriteSize = 1.0f;
};
StarLook starAppearance(float temperature, float maxChannel, float brightness);

// Bits of an eye-space point (x, y, depth in front of the eye) against a view volume:
// 1 left, 2 right, 4 below, 8 above, 16 nearer than near, 32 farther than far. Pure.
int frustumOutcode(const Frustum& volume, float x, float y, float depth);

// Source text translated in a translation context, as CP932 bytes.
std::string translate(const char* context, const char* text);

// The colour divided by its largest component when forced or when that exceeds 1. Pure.
Vector3f normalizeColorMax(const Vector3f& colour, bool force);

// A little-endian float (4 bytes); false at the end of the data. Pure.
bool readFloat(LittleEndianReader& reader, float& value);

// Loads the eye-facing matrix for the point that is the translation of `modelview` and returns
// the point's eye distance.
double loadEyeFacingMatrix(const double modelview[16]);

} // namespace pending
