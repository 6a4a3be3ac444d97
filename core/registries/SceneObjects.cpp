/*
 * Keeps the scene-object list in one function-local Registry and routes each ObjectRef query to
 * the catalogue look-up of its type. Visibility comes from the display flags of the class that
 * displayClassOf finds for a body, while position, fades and drawing come from the per-type
 * look-ups. sortSceneObjects culls each drawn object's bounding sphere against the pass's view
 * volume, keys the survivors by eye depth plus bias and sorts them into the depth array.
 * sortedSceneObject and drawSceneObjects read that array back, the latter drawing from the back to
 * the front. sphereHidingTheFarPass searches the same list for the planet whose inner sphere
 * covers the widest angle.
 */
#include <core/registries/SceneObjects.h>

#include <core/model/CatalogLookups.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/render/RenderContext.h>
#include <foundation/Units.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int kPlanetOfTnoClass = 8; // the ninth planet record follows the TNO display byte
constexpr double kPlanetariumSphere = 1.0023; // parsecs from the eye
constexpr double kFarPlacement = 0.8; // of FarZ
// Culling radii in kilometres, for comets and minor bodies and for types without a radius of their
// own; km turns them into parsecs.
constexpr double kSmallBodyCullKm = 1000.0;
constexpr double kDefaultCullKm = 100.0;
constexpr int kSquareScaleIndex = 20; // the distance scale governed by the squares bit

// One sort record: the list index and its key, the distance in front of the eye plus the object's
// bias.
struct DepthEntry {
    int32_t index;
    float key;
};

// Only the first `sorted` entries of depth belong to the last sort; the rest are left over from
// earlier sorts.
struct Registry {
    std::vector<ObjectRef> list;
    std::vector<DepthEntry> depth; // grown to the list's length, never shrunk
    int sorted = 0;
};

Registry& registry()
{
    static Registry r;
    return r;
}

double km(double kilometres)
{
    // Turns kilometres into parsecs, the unit of positions and culling radii.
    return kilometres * double(INV_PC_KM);
}

// The display class of a body object; -1 for other types.
int displayClassOf(const ObjectRef& ref)
{
    switch (ref.type) {
    case OBJECT_PLANET:
        // Planet index 8 alone follows the TNO flags instead of the planet ones.
        return ref.index == kPlanetOfTnoClass ? DISPLAY_CLASS_TNOS : DISPLAY_CLASS_PLANETS;
    case OBJECT_SATELLITE:
        return DISPLAY_CLASS_SATELLITES;
    case OBJECT_MINOR_BODY:
        // Each minor body's catalogue isTno answer decides between the TNO and the asteroid flags.
        return minorBodyLookup().isTno(ref.index) ? DISPLAY_CLASS_TNOS : DISPLAY_CLASS_ASTEROIDS;
    case OBJECT_COMET:
        return DISPLAY_CLASS_COMETS;
    default:
        return -1;
    }
}

// The object's own visible mark, asked while its class shows selected members only.
bool ownVisibleMark(const ObjectRef& ref)
{
    switch (ref.type) {
    case OBJECT_SATELLITE:
        return satelliteLookup().isVisible(ref.index);
    case OBJECT_MINOR_BODY:
        return minorBodyLookup().isVisible(ref.index);
    case OBJECT_COMET:
        return cometLookup().isVisible(ref.index);
    default:
        return true;
    }
}

// Labels or orbits (`bit`) of a body of a display class.
bool bodyFeatureVisible(const ObjectRef& ref, int displayClass, uint8_t bit)
{
    // Both the class's visible flag and the feature bit must be set; in selected-only mode the
    // member's own mark decides, and a type without one, such as a planet, passes.
    if (!testDisplayFlag(displayClass, DISPLAY_VISIBLE) || !testDisplayFlag(displayClass, bit))
        return false;
    if (testDisplayFlag(displayClass, DISPLAY_SELECTED_ONLY))
        return ownVisibleMark(ref);
    return true;
}

bool scaleVisible(int index)
{
    const uint8_t bits = sceneState().scaleGrids;
    // Bit 1 shows every scale; bit 2 shows scale 20 alone, e.g. bits = 2 shows index 20 but not
    // 19.
    if (index == kSquareScaleIndex && (bits & 2))
        return true;
    return (bits & 1) != 0;
}

} // namespace

Vector3d ObjectRef::position() const
{
    switch (type) {
    case OBJECT_PLANET:
        return planetLookup().position(index);
    case OBJECT_SATELLITE:
        return satelliteLookup().position(index);
    case OBJECT_MINOR_BODY:
        return minorBodyLookup().position(index);
    case OBJECT_COMET:
        return cometLookup().position(index);
    case OBJECT_STAR:
        return starLookup().position(index);
    case OBJECT_GALAXY:
        return galaxyLookup().position(index);
    case OBJECT_SPACECRAFT:
        return spacecraftLookup().position(index);
    case OBJECT_MARKER:
        return nameLabelLookup().markerPosition(index);
    case OBJECT_SCALE:
        return distanceScaleLookup().position(index);
    case OBJECT_NAME_LABEL:
        return nameLabelLookup().labelPosition(index);
    default: // the Sun, the Oort cloud and unknown types
        return {};
    }
}

bool ObjectRef::isDrawn() const
{
    const int c = displayClassOf(*this);
    // A body answers by its class's visible flag alone; the other types fall through to the
    // switch.
    if (c >= 0)
        return testDisplayFlag(c, DISPLAY_VISIBLE);
    switch (type) {
    case OBJECT_OORT_CLOUD:
        return sceneState().oortCloudVisible;
    case OBJECT_SCALE:
        return false; // the scales have a pass of their own
    default:
        return true;
    }
}

bool ObjectRef::isLabelVisible() const
{
    const int c = displayClassOf(*this);
    if (c >= 0)
        return bodyFeatureVisible(*this, c, DISPLAY_LABELS);
    switch (type) {
    case OBJECT_SUN:
        // The Sun's label follows the planet class's label flag; the Oort cloud's also needs the
        // cloud to be shown.
        return testDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_LABELS);
    case OBJECT_OORT_CLOUD:
        return sceneState().oortCloudVisible && testDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_LABELS);
    case OBJECT_MARKER:
        return nameLabelLookup().markerVisible(index);
    case OBJECT_SCALE:
        return scaleVisible(index);
    default:
        return true;
    }
}

bool ObjectRef::isOrbitVisible() const
{
    const int c = displayClassOf(*this);
    if (c >= 0)
        return bodyFeatureVisible(*this, c, DISPLAY_ORBITS);
    if (type == OBJECT_SCALE)
        return scaleVisible(index);
    return true;
}

float ObjectRef::labelFade(const RenderContext& ctx) const
{
    switch (type) {
    case OBJECT_SUN:
        return sunLookup().labelFade(ctx);
    case OBJECT_PLANET:
        return planetLookup().labelFade(ctx, index);
    case OBJECT_SATELLITE:
        return satelliteLookup().labelFade(ctx, index);
    case OBJECT_MINOR_BODY:
        return minorBodyLookup().labelFade(ctx, index);
    case OBJECT_COMET:
        return cometLookup().labelFade(ctx, index);
    case OBJECT_OORT_CLOUD:
        return oortCloudLookup().labelFade(ctx);
    case OBJECT_MARKER:
        return nameLabelLookup().markerFade(ctx, index);
    case OBJECT_SCALE:
        return distanceScaleLookup().fade(ctx, index);
    default:
        return 1.0f;
    }
}

float ObjectRef::orbitFade(const RenderContext& ctx) const
{
    switch (type) {
    case OBJECT_PLANET:
        return planetLookup().orbitFade(ctx, index);
    case OBJECT_SATELLITE:
        return satelliteLookup().orbitFade(ctx, index);
    case OBJECT_MINOR_BODY:
        return minorBodyLookup().orbitFade(ctx, index);
    case OBJECT_COMET:
        return cometLookup().orbitFade(ctx, index);
    case OBJECT_SCALE:
        return distanceScaleLookup().fade(ctx, index);
    default:
        return 1.0f;
    }
}

double ObjectRef::boundingRadius(const RenderContext& ctx) const
{
    // Element 1 enlarges the Sun's glare radius and element 0 a moon's radius; planets use twice
    // their own radius.
    const std::array<float, 4> planetScale = sceneServices().bodies->planetScale();
    switch (type) {
    case OBJECT_SUN:
        return km(sunLookup().glareRadiusKm()) * double(planetScale[1]);
    case OBJECT_PLANET:
        return km(planetLookup().radiusKm(index)) * 2.0;
    case OBJECT_SATELLITE: {
        const double r = km(satelliteLookup().radiusKm(index));
        return satelliteLookup().isMoon(index) ? r * double(planetScale[0]) : r;
    }
    case OBJECT_MINOR_BODY:
    case OBJECT_COMET:
        return km(kSmallBodyCullKm);
    case OBJECT_OORT_CLOUD:
        return oortCloudLookup().boundingRadius(ctx);
    case OBJECT_NAME_LABEL:
        return nameLabelLookup().labelBoundingRadius(ctx, index);
    default:
        return km(kDefaultCullKm);
    }
}

double ObjectRef::placementFactor(const RenderContext& ctx, const Vector3d& eyeRelative) const
{
    const double distance = eyeRelative.length();
    // Guards a zero or NaN distance; 0 tells draw to skip the object.
    if (!(distance > 0.0))
        return 0.0;
    if (sceneState().cameraMode == CAMERA_PLANETARIUM)
        return kPlanetariumSphere / distance;
    if (ctx.nearPass)
        return 1.0;
    // Far pass: an object beyond 0.8 FarZ in GL units is pulled in to that distance, e.g. FarZ
    // 1000 and a GL distance of 4000 give 800 / 4000 = 0.2, keeping it before the far plane.
    const double gl = distance * ctx.scale;
    const double far = kFarPlacement * double(screenConfig().geometry().farZ);
    return gl > far ? far / gl : 1.0;
}

void ObjectRef::draw(const RenderContext& ctx) const
{
    const Vector3d d = position() - ctx.eyePosition();
    const double g = placementFactor(ctx, d);
    if (!(g > 0.0) || !std::isfinite(g))
        return; // at the eye: no direction to draw it in
    // The catalogues get this scaled offset and, except for the Oort cloud, g itself.
    const Vector3d placed = d * g;
    switch (type) {
    case OBJECT_SUN:
        sunLookup().draw(ctx, placed, g);
        break;
    case OBJECT_PLANET:
        planetLookup().draw(ctx, index, placed, g);
        break;
    case OBJECT_SATELLITE:
        satelliteLookup().draw(ctx, index, placed, g);
        break;
    case OBJECT_MINOR_BODY:
        minorBodyLookup().draw(ctx, index, placed, g);
        break;
    case OBJECT_COMET:
        cometLookup().draw(ctx, index, placed, g);
        break;
    case OBJECT_OORT_CLOUD:
        oortCloudLookup().draw(ctx, placed);
        break;
    case OBJECT_NAME_LABEL:
        nameLabelLookup().drawLabel(ctx, index, placed, g, value);
        break;
    default:
        break;
    }
}

void registerSceneObject(const ObjectRef& ref)
{
    // Duplicates are not checked, so a reference registered twice is sorted and drawn twice.
    registry().list.push_back(ref);
}

int sceneObjectCount()
{
    return int(registry().list.size());
}

const ObjectRef& sceneObjectAt(int i)
{
    // at() throws std::out_of_range for an index outside the list.
    return registry().list.at(std::size_t(i));
}

void frustumPlanes(const Frustum& f, Vector3d planes[4])
{
    // Each side plane passes through the eye; e.g. the left normal (-near, 0, -left) is orthogonal
    // to the edge direction (left, 0, -near), since -near x left + left x near = 0.
    planes[0] = Vector3d(-f.near, 0.0, -f.left).normalized();
    planes[1] = Vector3d(f.near, 0.0, f.right).normalized();
    planes[2] = Vector3d(0.0, f.near, f.top).normalized();
    planes[3] = Vector3d(0.0, -f.near, -f.bottom).normalized();
}

bool sphereInFrustum(
    const RenderContext& ctx, const Vector3d& centre, double radius, const Vector3d planes[4], bool testFar)
{
    const Vector3d e = ctx.toEyeSpace(centre);
    // Eye space looks along -z: when even the sphere's farthest-forward depth e.z - radius is
    // nearer than -near, it lies wholly before the near plane or behind the eye.
    if (e.z - radius > -double(ctx.frustum.near))
        return false;
    if (testFar && e.z + radius < -double(ctx.frustum.far))
        return false;
    for (int i = 0; i < 4; ++i)
        if (e.dot(planes[i]) > radius)
            return false;
    return true;
}

int sortSceneObjects(const RenderContext& ctx)
{
    Registry& r = registry();
    // Grows so that every list entry has a depth slot if all of them are visible.
    if (r.depth.size() < r.list.size())
        r.depth.resize(r.list.size());
    Vector3d planes[4];
    frustumPlanes(ctx.frustum, planes);
    const bool testFar = ctx.nearPass != 0;
    int n = 0;
    for (std::size_t j = 0; j < r.list.size(); ++j) {
        const ObjectRef& ref = r.list[j];
        if (!ref.isDrawn())
            continue;
        const Vector3d p = ref.position();
        // Radius in parsecs times ctx.scale gives the eye units that sphereInFrustum compares.
        const double radius = ref.boundingRadius(ctx) * ctx.scale;
        if (!sphereInFrustum(ctx, p, radius, planes, testFar))
            continue;
        // The key is the bias plus -z, e.g. z = -5 with value 2 gives 7; larger keys sort later.
        r.depth[std::size_t(n++)] = { int32_t(j), float(double(ref.value) - ctx.toEyeSpace(p).z) };
    }
    std::sort(r.depth.begin(), r.depth.begin() + n,
        [](const DepthEntry& a, const DepthEntry& b) { return a.key < b.key; });
    r.sorted = n;
    return n;
}

int sortedSceneObject(int k)
{
    const Registry& r = registry();
    // -1 for k outside the last sort, including after clearSceneObjects.
    return k >= 0 && k < r.sorted ? r.depth[std::size_t(k)].index : -1;
}

void drawSceneObjects(const RenderContext& ctx)
{
    const int n = sortSceneObjects(ctx);
    const Registry& r = registry();
    // Walks from the largest key down, so nearer objects are drawn over farther ones.
    for (int k = n - 1; k >= 0; --k)
        r.list[std::size_t(r.depth[std::size_t(k)].index)].draw(ctx);
}

std::optional<EyeSphere> sphereHidingTheFarPass(const RenderContext& ctx, const Frustum& nearVolume)
{
    // On the ground no sphere is offered.
    if (sceneState().cameraMode == CAMERA_PLANETARIUM)
        return std::nullopt;
    const double* m = ctx.modelview;
    // The length of the model-view's first column, taken as its scale and applied to the cover
    // radii, which are converted from kilometres to parsecs.
    const double scale = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    // The cosine of the widest angle between the near volume's axis and a direction in it.
    const double n = nearVolume.near;
    const double w = std::max(std::fabs(nearVolume.left), std::fabs(nearVolume.right));
    const double h = std::max(std::fabs(nearVolume.top), std::fabs(nearVolume.bottom));
    // E.g. near 1 with half-extents 1 and 1 gives 1 / sqrt(3), about 0.577.
    const double widest = n / std::sqrt(n * n + w * w + h * h);
    std::optional<EyeSphere> best;
    double bestSine = 0.0;
    for (const ObjectRef& ref : registry().list) {
        if (ref.type != OBJECT_PLANET || !ref.isDrawn())
            continue;
        const Vector3d position = ref.position();
        const Vector3d d = position - ctx.eyePosition();
        const BodyCover cover = planetLookup().cover(ctx, ref.index, d.length() * double(PC_KM));
        // Skips planets with no positive inner sphere or with an outer sphere smaller than the
        // inner one.
        if (!(cover.innerKm > 0.0) || !(cover.outerKm >= cover.innerKm))
            continue;
        // Where the model-view puts it (as the look-up draws it).
        const Vector3d c(m[0] * d.x + m[4] * d.y + m[8] * d.z + m[12],
            m[1] * d.x + m[5] * d.y + m[9] * d.z + m[13], m[2] * d.x + m[6] * d.y + m[10] * d.z + m[14]);
        const double distance = c.length();
        const double inner = km(cover.innerKm) * scale;
        const double outer = km(cover.outerKm) * scale;
        // The eye must lie outside the outer sphere.
        if (!std::isfinite(distance) || !(distance - outer > 0.0))
            continue;
        // Not in the far pass (the registry's own test), not cut by the near pass's far plane, and
        // nowhere on screen nearer than its near plane.
        const double bound = std::max(ref.boundingRadius(ctx) * ctx.scale, outer);
        if (!(ctx.toEyeSpace(position).z - bound > -double(ctx.frustum.near))
            || !(c.z - outer > -double(ctx.frustum.near)))
            continue;
        // E.g. with n = 1 and widest = 0.577, distance - outer must exceed about 1.73.
        if (!((distance - outer) * widest > n))
            continue;
        // The sine of the inner sphere's angular radius; the largest hides the widest disc.
        const double sine = inner / distance;
        if (sine > bestSine) {
            bestSine = sine;
            best = EyeSphere { c, inner };
        }
    }
    return best;
}

void clearSceneObjects()
{
    // Replaces the whole registry, emptying the list and the depth array and setting sorted to 0.
    registry() = Registry();
}
