#pragma once
// The scene-object registry: every body drawn in the depth-sorted pass and every name label beside
// one is known here as an ObjectRef (a type and an index into that type's catalogue). The registry
// keeps the one list of them, answers position, visibility, fades and culling radius per type
// (through the catalogue look-ups of CatalogLookups.h), culls against the pass's view volume and
// draws the visible ones from the farthest to the nearest. It also moves the whole scene to a time.
//
// A catalogue registers its objects once at start-up:
//     registerSceneObject(ObjectRef(OBJECT_PLANET, i));
// and draws them when the registry calls its look-up's draw with the eye-relative position.
//
// World positions are scene-frame parsecs; eye space is GL units looking along -z. GUI thread only.

#include <foundation/Frustum.h>
#include <foundation/Vector3.h>

#include <cstdint>
#include <optional>

struct RenderContext;

enum ObjectType : int32_t {
    OBJECT_SUN = 1,
    OBJECT_PLANET = 2,
    OBJECT_SATELLITE = 3,
    OBJECT_MINOR_BODY = 4,
    OBJECT_COMET = 5,
    OBJECT_STAR = 6,
    OBJECT_GALAXY = 7,
    OBJECT_SPACECRAFT = 9,
    OBJECT_OORT_CLOUD = 10,
    OBJECT_MARKER = 11,
    OBJECT_SCALE = 12,
    OBJECT_NAME_LABEL = 13,
};

struct ObjectRef {
    int32_t type = 0;
    int32_t index = 0;
    // Depth bias, parsecs, added to the object's distance when the list is sorted (larger sorts
    // farther); a name label also hands it to its drawer.
    float value = 0.0f;

    ObjectRef() = default;
    ObjectRef(int32_t type_, int32_t index_, float value_ = 0.0f)
        : type(type_)
        , index(index_)
        , value(value_)
    {
    }

    // Position at the current scene time; the origin for the Sun, the Oort cloud and unknown types.
    Vector3d position() const;
    // Whether the depth-sorted pass considers the object at all (display flags of its class).
    bool isDrawn() const;
    // Whether its name label, or its orbit line, may be drawn.
    bool isLabelVisible() const;
    bool isOrbitVisible() const;
    // Opacity 0..1 of its label and of its orbit line in this frame.
    float labelFade(const RenderContext& ctx) const;
    float orbitFade(const RenderContext& ctx) const;
    // Culling radius, parsecs.
    double boundingRadius(const RenderContext& ctx) const;
    // The placement factor of the object for this pass: 1.0023 / distance on the ground (drawn on
    // a sphere around the eye); in space 1 in the near pass and, in the far pass, 0.8 FarZ / its
    // distance in GL units beyond that distance, else 1. 0 when the object is at the eye.
    double placementFactor(const RenderContext& ctx, const Vector3d& eyeRelative) const;
    // Draws the object through its catalogue at g x (position - eye).
    void draw(const RenderContext& ctx) const;
};

// Appends to the list (entries are never removed while the program runs).
void registerSceneObject(const ObjectRef& ref);
int sceneObjectCount();
const ObjectRef& sceneObjectAt(int i);

// The four side planes of a view volume through the eye, in the order left, right, top, bottom:
// unit normals pointing out of the volume.
void frustumPlanes(const Frustum& frustum, Vector3d planes[4]);
// Whether a sphere (centre in world coordinates, radius in eye units) may be visible: not wholly
// nearer than the near plane or behind the eye, not beyond the far plane when testFar, and not
// outside one of the side planes.
bool sphereInFrustum(
    const RenderContext& ctx, const Vector3d& centre, double radius, const Vector3d planes[4], bool testFar);

// Sorts the visible entries of the list for the context's pass by distance in front of the eye plus
// bias, nearest first; returns their number. The far plane is tested in the near pass only.
int sortSceneObjects(const RenderContext& ctx);
// List index of the k-th sorted entry of the last sort.
int sortedSceneObject(int k);
// Sorts, then draws the farthest first and the nearest last. The depth buffer is the pass's.
void drawSceneObjects(const RenderContext& ctx);

// A sphere in eye space, GL units.
struct EyeSphere {
    Vector3d centre;
    double radius = 0.0;
};
// For the far pass (ctx with its model-view captured, nearVolume the near pass's volume): the
// sphere that hides the largest disc of the far pass behind a planet's opaque surface, its
// PlanetLookup::cover inner sphere. Only a planet that the near pass draws whole and unclipped
// counts: its outer sphere wholly between the eye plane and the far volume, and nearer than the
// near volume's near plane at no point on screen; the eye outside it. Empty when none does.
std::optional<EyeSphere> sphereHidingTheFarPass(const RenderContext& ctx, const Frustum& nearVolume);

// The list and the sort emptied (tests).
void clearSceneObjects();
