#pragma once
// What the core's scene-object registry, labels, target registry and camera target ask of the
// catalogues of the solar-system bodies and of the deep sky: positions, names, radii, fades,
// per-object visible marks, drawers, information texts and look-ups. One small interface per
// catalogue; each default answers "no such object": a count of 0, empty texts, the scene origin,
// -1 or false for a failed look-up, a radius of 0, fades of 1, nothing drawn.
//
// A catalogue installs its implementation once at start-up, when it has loaded:
//     installLookup(&myPlanets);   // MyPlanets derives from PlanetLookup
// The object must stay alive while installed; installLookup of a null pointer of the interface's
// type restores the default. The core never includes a catalogue's header.
//
// Units: positions are in the scene frame (ecliptic J2000) in parsecs; radii in kilometres unless
// a comment says parsecs; angles in degrees. Names and texts are CP932 byte strings. An index is
// the position in that catalogue (its ObjectRef and TargetRef index) unless a comment says
// otherwise. Every call comes from the GUI thread; callers pass only indices below count(), but an
// implementation must answer an index out of range with its "none" value, never crash.

#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <string>
#include <string_view>

struct RenderContext;

// A point on a body's surface, degrees (longitude east, -180..180; latitude north).
struct LonLat {
    double longitude = 0.0;
    double latitude = 0.0;
};

// What planets and satellites have in common.
class BodyLookup {
public:
    virtual ~BodyLookup() = default;
    virtual int count() const { return 0; }
    // The catalogue name, as in target names ("Earth", "Moon").
    virtual std::string name(int i) const { return {}; }
    // The text shown for the body; may hold ruby groups.
    virtual std::string displayName(int i) const { return {}; }
    // Centre at the current scene time.
    virtual Vector3d position(int i) const { return {}; }
    // Radius in km; for planets the radius scaled by the current planet size factor.
    virtual double radiusKm(int i) const { return 0.0; }
    // Opacity 0..1 of the body's name label and of its orbit line in this frame.
    virtual float labelFade(const RenderContext& ctx, int i) const { return 1.0f; }
    virtual float orbitFade(const RenderContext& ctx, int i) const { return 1.0f; }
    // Draws the body in the depth-sorted pass: `eyeRelative` is its centre relative to the eye
    // (parsecs, already moved in by the placement factor g), and its sizes scale by g.
    virtual void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) { }

    // Surface geometry in the body's current orientation.
    // Unit vector from the centre to (lon, lat), scene frame.
    virtual Vector3d surfaceVector(int i, double longitude, double latitude) const { return {}; }
    // Longitude and latitude of the direction v (scene frame, any length) from the centre.
    virtual LonLat lonLatOf(int i, const Vector3d& v) const { return {}; }
    // The camera frame that looks straight down at (lon, lat) with the view's up along the
    // horizontal direction of `azimuth`.
    virtual Quaterniond horizonOrientation(int i, double longitude, double latitude, double azimuth) const
    {
        return {};
    }
    // The ground-view orientation at (lon, lat) for the view azimuth (as stored) and altitude.
    virtual Quaterniond viewOrientation(
        int i, double longitude, double latitude, double azimuth, double altitude) const
    {
        return {};
    }
    // Azimuth and altitude of the unit direction d seen from (lon, lat); false when i is unknown.
    virtual bool horizontalAngles(
        int i, double longitude, double latitude, const Vector3d& d, double& azimuth, double& altitude) const
    {
        return false;
    }
    // The azimuth (as the view parameters store it) that the ground view takes when the camera
    // lands from space with the orientation q at body i; 0 when i is unknown.
    virtual double azimuthOf(int i, const Quaterniond& q) const { return 0.0; }
};

// Two spheres about a body's centre, km: the drawn body hides everything behind the inner one from
// an eye outside the outer one, and draws nothing opaque beyond the outer one. An inner radius of 0
// means the body's surface is not drawn opaque.
struct BodyCover {
    double innerKm = 0.0;
    double outerKm = 0.0;
};

// The planets (index 8, the ninth record, is the dwarf planet the display flags treat as a
// trans-Neptunian object).
class PlanetLookup : public BodyLookup {
public:
    // How far the terrain under (lon, lat) raises the surface of planet i, parsecs (terrain height x
    // exaggeration x the terrain's height scale); 0 where no terrain is loaded.
    virtual double terrainRise(int i, const LonLat& point) const { return 0.0; }
    // From planet i's centre, where the ground view keeps its eye, to the observer at `point` on its
    // surface, parsecs, scene frame: where the ground view sees the Moon from.
    virtual Vector3d observerOffset(int i, const LonLat& point) const { return {}; }
    // The spheres the planet's surface, as the space view's near pass draws it in this frame, covers
    // and stays within (`eyeDistanceKm` from the eye's position to its centre): no cover for a body
    // drawn with blending or not at all.
    virtual BodyCover cover(const RenderContext& ctx, int i, double eyeDistanceKm) const { return {}; }
};

class SatelliteLookup : public BodyLookup {
public:
    // The satellite's own visible mark (used while its class shows selected members only).
    virtual bool isVisible(int i) const { return false; }
    // The satellite named "Moon", whose sizes follow the planet size factor. Asked for every
    // satellite in every frame: the default compares the name; a catalogue whose names do not fit
    // a short string answers from a stored index instead.
    virtual bool isMoon(int i) const { return name(i) == "Moon"; }
};

// The Sun (one object, index 0).
class SunLookup {
public:
    virtual ~SunLookup() = default;
    virtual std::string displayName() const { return {}; }
    virtual double radiusKm() const { return 0.0; }
    // The radius of the Sun with its glare, km (the culling radius).
    virtual double glareRadiusKm() const { return 0.0; }
    virtual float labelFade(const RenderContext& ctx) const { return 1.0f; }
    virtual void draw(const RenderContext& ctx, const Vector3d& eyeRelative, double g) { }
};

// Asteroids and trans-Neptunian objects. Their targets are keyed by the minor-planet number.
class MinorBodyLookup {
public:
    virtual ~MinorBodyLookup() = default;
    virtual int count() const { return 0; }
    virtual Vector3d position(int i) const { return {}; }
    // The minor-planet number of body i; -1 out of range.
    virtual int number(int i) const { return -1; }
    // The body with that number; -1 when none.
    virtual int indexOfNumber(int number) const { return -1; }
    virtual bool isTno(int i) const { return false; }
    virtual bool isVisible(int i) const { return false; }
    // Its entry in the name-label list (NameLabels.h); -1 when it has no label.
    virtual int labelIndex(int i) const { return -1; }
    virtual float labelFade(const RenderContext& ctx, int i) const { return 1.0f; }
    virtual float orbitFade(const RenderContext& ctx, int i) const { return 1.0f; }
    virtual void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) { }
    // The information panel's text of body i (several lines).
    virtual std::string informationText(int i) const { return {}; }
};

class CometLookup {
public:
    virtual ~CometLookup() = default;
    virtual int count() const { return 0; }
    virtual Vector3d position(int i) const { return {}; }
    virtual bool isVisible(int i) const { return false; }
    virtual int labelIndex(int i) const { return -1; }
    virtual float labelFade(const RenderContext& ctx, int i) const { return 1.0f; }
    virtual float orbitFade(const RenderContext& ctx, int i) const { return 1.0f; }
    virtual void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) { }
    virtual std::string informationText(int i) const { return {}; }
};

class SpacecraftLookup {
public:
    virtual ~SpacecraftLookup() = default;
    virtual int count() const { return 0; }
    virtual std::string name(int i) const { return {}; }
    virtual std::string displayName(int i) const { return {}; }
    virtual Vector3d position(int i) const { return {}; }
};

// The Oort cloud (one object, index 0, centred on the Sun).
class OortCloudLookup {
public:
    virtual ~OortCloudLookup() = default;
    virtual float labelFade(const RenderContext& ctx) const { return 1.0f; }
    // Culling radius, parsecs.
    virtual double boundingRadius(const RenderContext& ctx) const { return 0.0; }
    virtual void draw(const RenderContext& ctx, const Vector3d& eyeRelative) { }
};

// The star catalogue: records by index, stars by HIP number, and the list of named stars.
class StarLookup {
public:
    virtual ~StarLookup() = default;
    virtual int count() const { return 0; }
    virtual Vector3d position(int record) const { return {}; }
    // HIP number of a record; -1 out of range.
    virtual int hipOf(int record) const { return -1; }
    virtual bool contains(int hip) const { return false; }
    virtual Vector3d positionByHip(int hip) const { return {}; }
    // The star's name; empty when it has none or is not catalogued.
    virtual std::string nameOfHip(int hip) const { return {}; }
    // Entry j of the named-star list: its name and HIP number; false out of range.
    virtual int nameCount() const { return 0; }
    virtual bool nameEntry(int j, std::string& name, int& hip) const { return false; }
    virtual std::string informationText(int hip) const { return {}; }
};

// The nearby galaxies.
class GalaxyLookup {
public:
    virtual ~GalaxyLookup() = default;
    virtual int count() const { return 0; }
    virtual Vector3d position(int i) const { return {}; }
    // The record's size, parsecs.
    virtual double size(int i) const { return 0.0; }
    // The galaxy's shown name; empty when it has none.
    virtual std::string name(int i) const { return {}; }
    // Catalogue letter and number ("%c%i"), empty out of range.
    virtual std::string designation(int i) const { return {}; }
    // The galaxy with that designation; -1 when none.
    virtual int findDesignation(std::string_view designation) const { return -1; }
    virtual std::string informationText(int i) const { return {}; }
};

class GlobularClusterLookup {
public:
    virtual ~GlobularClusterLookup() = default;
    virtual std::string name(int i) const { return {}; }
    virtual Vector3d position(int i) const { return {}; }
    // Parsecs; 0 out of range.
    virtual double size(int i) const { return 0.0; }
};

class ConstellationLookup {
public:
    virtual ~ConstellationLookup() = default;
    virtual std::string displayName(int i) const { return {}; }
};

// The places store: places named by a body target with a sub-name ("Planet.Earth.Tokyo").
class PlaceLookup {
public:
    virtual ~PlaceLookup() = default;
    // The place's longitude and latitude; false when the store does not know it.
    virtual bool findPlace(const std::string& targetName, LonLat& where) const { return false; }
    // Moves the ground view to the place; a duration that is not positive turns at once.
    virtual void moveToPlace(const std::string& targetName, double duration) { }
    // The name (the third part of its target name) of the first place on the camera target's body
    // whose longitude and latitude both lie within 0.01 degree of these; empty when none.
    virtual std::string placeNameAt(double longitude, double latitude) const { return {}; }
};

// The distance scales (n is the scale's number).
class DistanceScaleLookup {
public:
    virtual ~DistanceScaleLookup() = default;
    virtual Vector3d position(int n) const { return {}; }
    // Fade of the scale's label and circle in this frame.
    virtual float fade(const RenderContext& ctx, int n) const { return 1.0f; }
};

// The name labels and the markers (core/registries/NameLabels.h), which install it when they take their first
// entry: the scene-object registry places and draws them, the target registry reads the texts.
// n is the label's (OBJECT_NAME_LABEL) or the marker's (OBJECT_MARKER) index.
class NameLabelLookup {
public:
    virtual ~NameLabelLookup() = default;
    virtual int labelCount() const { return 0; }
    // The position of the label's object.
    virtual Vector3d labelPosition(int n) const { return {}; }
    virtual std::string_view labelText(int n) const { return {}; }
    // Culling radius, parsecs: the extent of the text seen from the camera.
    virtual double labelBoundingRadius(const RenderContext& ctx, int n) const { return 0.0; }
    // Draws label n at `eyeRelative` (the registry's placement, factor g) with its depth bias.
    virtual void drawLabel(const RenderContext& ctx, int n, const Vector3d& eyeRelative, double g, float bias)
    {
    }
    virtual Vector3d markerPosition(int n) const { return {}; }
    virtual bool markerVisible(int n) const { return true; }
    virtual float markerFade(const RenderContext& ctx, int n) const { return 1.0f; }
};

// The installed implementations (the defaults when none is installed).
PlanetLookup& planetLookup();
SatelliteLookup& satelliteLookup();
SunLookup& sunLookup();
MinorBodyLookup& minorBodyLookup();
CometLookup& cometLookup();
SpacecraftLookup& spacecraftLookup();
OortCloudLookup& oortCloudLookup();
StarLookup& starLookup();
GalaxyLookup& galaxyLookup();
GlobularClusterLookup& globularClusterLookup();
ConstellationLookup& constellationLookup();
PlaceLookup& placeLookup();
DistanceScaleLookup& distanceScaleLookup();
NameLabelLookup& nameLabelLookup();

// Installs one catalogue's implementation; null restores the default.
void installLookup(PlanetLookup* lookup);
void installLookup(SatelliteLookup* lookup);
void installLookup(SunLookup* lookup);
void installLookup(MinorBodyLookup* lookup);
void installLookup(CometLookup* lookup);
void installLookup(SpacecraftLookup* lookup);
void installLookup(OortCloudLookup* lookup);
void installLookup(StarLookup* lookup);
void installLookup(GalaxyLookup* lookup);
void installLookup(GlobularClusterLookup* lookup);
void installLookup(ConstellationLookup* lookup);
void installLookup(PlaceLookup* lookup);
void installLookup(DistanceScaleLookup* lookup);
void installLookup(NameLabelLookup* lookup);
// Every default back (tests).
void resetLookups();
