#pragma once
// What the minor bodies, comets, spacecraft, the Oort cloud and the places store need of the rest
// of the program: the scene-object, name-label, target and pick registries, the orbit lines, the
// label font and the label placement, the scene lights, the camera target, the planet and
// satellite lists and the navigation commands.
//
// Each need is one virtual function. The defaults register nothing and answer "none" (the label
// text defaults draw with the core's label font); the program installs makeCoreSolarSystemLinks() of
// CoreSolarSystemLinks.h, which forwards to the real owners, with setSolarSystemLinks. Tests
// install fakes the same way.
// Everything runs on the GUI thread.

#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RenderContext;
namespace juvInterp {
class CBFuncBaseQuat;
}

// Object type codes of the scene-object registry that these catalogues register.
namespace LinkObject {
inline constexpr int MinorBody = 4;
inline constexpr int Comet = 5;
inline constexpr int Spacecraft = 9;
inline constexpr int OortCloud = 10;
inline constexpr int NameLabel = 13;
} // namespace LinkObject

// Target kinds (the first part of a dotted target name).
namespace LinkTarget {
inline constexpr int None = 0;
inline constexpr int Sun = 1;
inline constexpr int Planet = 2;
inline constexpr int Satellite = 3;
inline constexpr int Spacecraft = 4;
inline constexpr int Asteroid = 5;
inline constexpr int Tno = 6;
inline constexpr int Comet = 7;
} // namespace LinkTarget

// An entry of the scene-object registry: type code, index in that type's catalogue and the depth
// bias (scene units) the sort adds to the object's distance.
struct LinkedObject {
    int type = 0;
    int index = 0;
    float value = 0.0f;
    bool operator==(const LinkedObject&) const = default;
};

// A target as the target registry resolves it: kind, catalogue key (an index, or the minor-planet
// number of an asteroid or TNO), the full dotted name and the sub-name (the third dotted part: a
// place on a planet or satellite). Kind LinkTarget::None means "no target".
struct LinkedTarget {
    int kind = LinkTarget::None;
    int index = 0;
    std::string name;
    std::string subName;
};

class SolarSystemLinks {
public:
    virtual ~SolarSystemLinks() = default;

    // --- Registries (start-up and catalogue loading) ---
    // A name label for the object; returns the label's index. The default hands out 0, 1, 2, ...
    virtual int addNameLabel(const std::string& text, const LinkedObject& object, int colorIndex,
        float opacity, float textSize, float offset);
    // Appends the object to the depth-sorted scene-object list.
    virtual void registerSceneObject(const LinkedObject& object) { }
    // Adds a target of the kind under the name (without the kind prefix) with its catalogue key.
    virtual void addTarget(int kind, const std::string& name, int key, float size) { }
    // The target a dotted name stands for.
    virtual LinkedTarget resolveTarget(const std::string& name) const { return {}; }
    // Registers an orbit line of the object with no points yet; returns its index (-1: none).
    virtual int addOrbitLine(const LinkedObject& object, int colorIndex, float width) { return -1; }

    // --- Picking (while drawing) ---
    // A square of half-size halfSize (pixel units of the label scale) around the projected point;
    // p is relative to the eye in the units of the current model-view.
    virtual void addProjectedPoint(
        int kind, int key, const RenderContext& ctx, const Vector3f& p, float halfSize)
    {
    }
    // A square around the projected sphere of the radius (same units as p).
    virtual void addProjectedSphere(
        int kind, int key, const RenderContext& ctx, const Vector3f& p, float radius)
    {
    }
    // The rectangle of a label just drawn: from the current origin back by width and up by height
    // (label units).
    virtual void addProjectedOrigin(int kind, int key, const RenderContext& ctx, float width, float height) {
    }
    virtual bool isSelected(int kind, int key) const { return false; }

    // --- Labels ---
    // Turns the current model-view to face the eye, moves the origin out by radius x radiusScale
    // (times the eye distance over ScreenZ when scaleByDistance) at angleDegrees and scales by the
    // eye distance over ScreenZ x ScreenW x size / 180. The outputs may be null.
    virtual void applyLabelOffset(float radius, float angleDegrees, float size, float radiusScale,
        bool scaleByDistance, float* labelScale, float* offset)
    {
    }
    // Label text in the label font at the current origin (the origin ends after the text).
    virtual void drawLabelText(std::string_view text);
    virtual void drawCenteredLabelText(std::string_view text);
    virtual void measureLabelText(std::string_view text, float& width, float& height);

    // --- Lights ---
    // Light 0 from slightly right of the viewer (the head light).
    virtual void setupLights(const RenderContext& ctx) { }
    // Light 0 a directional light from the Sun onto a body at p (scene units, heliocentric).
    virtual void sunLightAt(const Vector3d& p) { }

    // --- Camera target ---
    // The current camera target (its kind, key, full name and sub-name).
    virtual LinkedTarget cameraTarget() const { return {}; }

    // --- Planets and satellites ---
    virtual int planetCount() const { return 0; }
    virtual std::string planetName(int index) const { return {}; }
    virtual int satelliteCount() const { return 0; }
    virtual std::string satelliteName(int index) const { return {}; }
    // The satellites of planet `index`, in the planet's order.
    virtual std::vector<int> satellitesOf(int index) const { return {}; }
    // The position of the planet with this name (scene units, heliocentric ecliptic J2000) at the
    // last time update; false when there is no such planet.
    virtual bool planetPosition(const std::string& name, Vector3d& position) const { return false; }
    // The horizon frame of a planet (kind 2) or satellite (kind 3) at longitude and latitude,
    // turned to the azimuth (degrees).
    virtual Quaterniond horizonOrientation(
        int kind, int index, double longitude, double latitude, double azimuth) const
    {
        return {};
    }

    // --- Navigation ---
    // Moves the standing point on the ground.
    virtual void setLandingLonLat(double longitude, double latitude) { }
    // A new callback that sets the camera orientation from an interpolator's four components
    // (x, y, z, w); null when there is none.
    virtual juvInterp::CBFuncBaseQuat* newCameraOrientationCallback() { return nullptr; }
    // Sets the camera orientation at once.
    virtual void setCameraOrientation(const Quaterniond& orientation) { }
};

// The installed links (the defaults until start-up installs others).
SolarSystemLinks& solarSystemLinks();
// Installs the links; null puts the defaults back. The object must outlive its use.
void setSolarSystemLinks(SolarSystemLinks* links);
