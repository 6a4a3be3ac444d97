/*
 * Keeps the places store: label groups, landscapes and places, each in a vector, plus an index
 * from place key to position and a running count (m_kept) of the bytes held by entries charged to
 * scripts. An add replaces the entry with the same key or name, or appends one; only charged
 * entries count against the maxima, and every change adjusts m_kept through keep. Any path that
 * hands out a mutable place or shifts positions marks the index stale, and indexedPlace rebuilds
 * it and recounts the bytes on next use. Lookups pick the landscape shown and move the camera to a
 * place, and writeScript writes the store back as Lua add calls.
 */
#include <solarsystem/PlaceList.h>

#include <core/host/StartupScripts.h>
#include <core/model/ColorSettings.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/ValueDomains.h>
#include <core/model/Viewpoint.h>
#include <foundation/FormatString.h>
#include <foundation/HeapBlock.h>
#include <foundation/InterpCallback.h>
#include <foundation/Interpolator.h>
#include <foundation/LuaQuote.h>
#include <foundation/SaveFile.h>
#include <solarsystem/SolarSystemLinks.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

// True only when every value is finite; NaN and infinities fail.
bool allFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// What an entry and the characters of its texts (of these capacities) hold: the entry twice (a list
// grows by doubling), and for a place its key once more, in a node of the index of keys.
constexpr std::size_t indexNodeBytes = 64;

// The entry counts twice because its vector grows by doubling. The key counts twice, once in the
// entry and once in its index node, plus the node's fixed size.
std::size_t placeCost(
    std::size_t name, std::size_t key, std::size_t text, std::size_t group, std::size_t landscape)
{
    return 2 * sizeof(Place) + heapTextCost(name) + 2 * heapTextCost(key) + heapTextCost(text)
        + heapTextCost(group) + heapTextCost(landscape) + indexNodeBytes;
}

// Uses string capacities, the actual heap reserve, while placeBytes estimates from sizes before
// the strings exist.
std::size_t bytesOf(const Place& p)
{
    return placeCost(p.name.capacity(), p.key.capacity(), p.text.capacity(), p.labelGroup.capacity(),
        p.landscape.capacity());
}

// Landscapes and groups have no key index, so they get no node and no second key.
std::size_t landscapeCost(std::size_t name, std::size_t key, std::size_t file)
{
    return 2 * sizeof(Landscape) + heapTextCost(name) + heapTextCost(key) + heapTextCost(file);
}

std::size_t labelGroupCost(std::size_t name)
{
    return 2 * sizeof(LabelGroup) + heapTextCost(name);
}

std::size_t bytesOf(const Landscape& l)
{
    return landscapeCost(l.name.capacity(), l.key.capacity(), l.file.capacity());
}

std::size_t bytesOf(const LabelGroup& g)
{
    return labelGroupCost(g.name.capacity());
}

// What an entry is charged in the memory limit of scripts: nothing for one of the places file.
template <typename Entry> std::size_t chargeOf(const Entry& entry)
{
    // Entries added by scripts are charged; entries read from the places file cost 0.
    return entry.charged ? bytesOf(entry) : 0;
}

} // namespace

// Resets to empty with 0 bytes held and the defaults: labels shown at size 3.2, landscape shown.
// The index is fresh because both the list and the index are empty.
void PlaceList::clear()
{
    m_groups.clear();
    m_landscapes.clear();
    m_places.clear();
    m_placeIndex.clear();
    m_placeIndexStale = false;
    m_kept.set(0);
    m_labelsVisible = true;
    m_labelSize = 3.2f;
    m_landscapeVisible = true;
}

// Once any add has run there is always a group, so drawLabels' front fallback is this "Default"
// group. Its marker size is 0.03, its text size 0.8, its colour the location-name colour and its
// alpha 1. It is charged only for origin Added.
void PlaceList::ensureDefaultGroup(PlaceOrigin origin)
{
    if (!m_groups.empty())
        return;
    const Vector3f c = colorByIndex(ColorIndex::LocationName);
    m_groups.push_back({ "Default", 0.03f, 0.8f, c.x, c.y, c.z, 1.0f, origin == PlaceOrigin::Added });
    keep(chargeOf(m_groups.back()), 0);
}

// --- Adding and removing -----------------------------------------------------------------------------

std::size_t PlaceList::placeBytes(const std::string& key, const std::string& text,
    const std::string& labelGroup, const std::string& landscape)
{
    // An estimate made before adding. The place name is counted with the key's size, since it
    // comes out of the key.
    return placeCost(key.size(), key.size(), text.size(), labelGroup.size(), landscape.size());
}

std::size_t PlaceList::landscapeBytes(
    const std::string& target, const std::string& name, const std::string& file)
{
    // The key is target + "." + name; for example, "Mars" and "Crater" give 4 + 1 + 6 = 11.
    return landscapeCost(name.size(), target.size() + 1 + name.size(), file.size());
}

std::size_t PlaceList::labelGroupBytes(const std::string& name)
{
    return labelGroupCost(name.size());
}

// Subtraction saturates at 0: held 100 with removed 150 gives 0, not a wrapped value.
void PlaceList::keep(std::size_t added, std::size_t removed)
{
    const std::size_t held = m_kept.bytes() + added;
    m_kept.set(held > removed ? held - removed : 0);
}

// Recounts exactly from capacities, replacing the running sum built from estimates.
void PlaceList::countKept()
{
    std::size_t bytes = 0;
    for (const LabelGroup& g : m_groups)
        bytes += chargeOf(g);
    for (const Landscape& l : m_landscapes)
        bytes += chargeOf(l);
    for (const Place& p : m_places)
        bytes += chargeOf(p);
    m_kept.set(bytes);
}

PlaceAddResult PlaceList::addLabelGroup(const std::string& name, float markerSize, float textSize, float red,
    float green, float blue, float alpha, PlaceOrigin origin)
{
    // Rejects before any change, so a NaN argument adds neither this group nor the default group.
    if (!allFinite({ markerSize, textSize, red, green, blue, alpha }))
        return PlaceAddResult::NotFinite;
    // A first named group lands at index 1. If it is itself named "Default", it replaces the group
    // just made.
    ensureDefaultGroup(origin);
    const LabelGroup group { name, markerSize, textSize, red, green, blue, alpha,
        origin == PlaceOrigin::Added };
    // A replacement does not count against the limit; its charge swaps old for new.
    if (LabelGroup* existing = findLabelGroup(name)) {
        keep(chargeOf(group), chargeOf(*existing));
        *existing = group;
    } else if (origin == PlaceOrigin::Added && m_groups.size() >= maxLabelGroups) {
        return PlaceAddResult::Full;
    } else {
        keep(chargeOf(group), 0);
        m_groups.push_back(group);
    }
    return PlaceAddResult::Added;
}

PlaceAddResult PlaceList::addLandscape(const std::string& target, const std::string& name,
    const std::string& file, float verticalScale, float verticalOffset, float rotation, PlaceOrigin origin)
{
    if (!allFinite({ verticalScale, verticalOffset, rotation }))
        return PlaceAddResult::NotFinite;
    Landscape l;
    // The bare word stands for every body of that kind, with bodyIndex -1. landscapeUsed reaches
    // such an entry only by its key.
    if (target == "Planet" || target == "Satellite") {
        l.bodyKind = target == "Planet" ? LinkTarget::Planet : LinkTarget::Satellite;
        l.bodyIndex = -1;
        l.key = target + "." + name;
    } else {
        // Otherwise the target must resolve to a body; the key keeps the target text as given.
        const LinkedTarget r = solarSystemLinks().resolveTarget(target);
        if (r.kind == LinkTarget::None)
            return PlaceAddResult::NoBody;
        l.bodyKind = r.kind;
        l.bodyIndex = r.index;
        l.key = target + "." + name;
    }
    l.name = name;
    l.file = file;
    l.verticalScale = verticalScale;
    l.verticalOffset = verticalOffset;
    l.rotation = rotation;
    // The serial is new on every add, even a replacement, so the same key added again carries a
    // different serial.
    l.serial = ++m_landscapeSerial;
    l.charged = origin == PlaceOrigin::Added;
    if (Landscape* existing = findLandscape(l.key)) {
        keep(chargeOf(l), chargeOf(*existing));
        *existing = l;
    } else if (origin == PlaceOrigin::Added && m_landscapes.size() >= maxLandscapes) {
        return PlaceAddResult::Full;
    } else {
        keep(chargeOf(l), 0);
        m_landscapes.push_back(l);
    }
    return PlaceAddResult::Added;
}

void PlaceList::setLabelSize(float size)
{
    // A size outside the domain leaves the current size unchanged.
    if (const std::optional<float> value = checkedFloat(domains::placeLabelSize, size))
        m_labelSize = *value;
}

PlaceAddResult PlaceList::addPlace(const std::string& key, const std::string& text, float longitude,
    float latitude, const std::string& labelGroup, const std::string& landscape, PlaceOrigin origin)
{
    // Runs before validation, so even a rejected place leaves the default group behind.
    ensureDefaultGroup(origin);
    const LinkedTarget r = solarSystemLinks().resolveTarget(key);
    if (r.kind == LinkTarget::None)
        return PlaceAddResult::NoBody;
    // The key must name a place on a body, not a bare body.
    if (r.subName.empty())
        return PlaceAddResult::NoPlaceName;
    // NaN fails both comparisons.
    if (!(std::abs(longitude) <= 360.0f) || !(std::abs(latitude) <= 90.0f))
        return PlaceAddResult::OutOfRange;
    const Place p { r.kind, r.index, r.subName, key, text, longitude, latitude, labelGroup, landscape,
        origin == PlaceOrigin::Added };
    // indexedPlace rebuilds a stale index first, so the index is current for the emplace below.
    if (Place* existing = indexedPlace(key)) {
        keep(chargeOf(p), chargeOf(*existing));
        *existing = p;
    } else if (origin == PlaceOrigin::Added && m_places.size() >= maxPlaces) {
        return PlaceAddResult::Full;
    } else {
        keep(chargeOf(p), 0);
        // The size taken before push_back is the new element's position.
        m_placeIndex.emplace(key, m_places.size());
        m_places.push_back(p);
    }
    return PlaceAddResult::Added;
}

Place* PlaceList::indexedPlace(const std::string& key)
{
    // Rebuilds the index, then recounts the bytes, which picks up keys or texts changed through
    // handed-out pointers.
    if (m_placeIndexStale) {
        m_placeIndex.clear();
        // The first place of a key is the one found, as findPlace finds it.
        for (std::size_t i = m_places.size(); i-- > 0;)
            m_placeIndex[m_places[i].key] = i;
        m_placeIndexStale = false;
        countKept();
    }
    const auto it = m_placeIndex.find(key);
    // The pointer points into m_places and holds only until that vector changes.
    return it == m_placeIndex.end() ? nullptr : &m_places[it->second];
}

void PlaceList::removeLandscape(const std::string& key)
{
    // Removes only the first landscape with the key and gives back its charge.
    const auto it = std::find_if(
        m_landscapes.begin(), m_landscapes.end(), [&](const Landscape& l) { return l.key == key; });
    if (it != m_landscapes.end()) {
        keep(0, chargeOf(*it));
        m_landscapes.erase(it);
    }
}

void PlaceList::removePlace(const std::string& key)
{
    const auto it
        = std::find_if(m_places.begin(), m_places.end(), [&](const Place& p) { return p.key == key; });
    if (it != m_places.end()) {
        keep(0, chargeOf(*it));
        // Erasing shifts later positions, so the index is marked stale instead of patched.
        m_places.erase(it);
        m_placeIndexStale = true;
    }
}

void PlaceList::replacePlace(int i, const Place* place)
{
    // A null place or an index out of range is ignored. Any replacement marks the index stale,
    // since the new key may differ.
    if (place && i >= 0 && i < placeCount()) {
        keep(chargeOf(*place), chargeOf(m_places[size_t(i)]));
        m_places[size_t(i)] = *place;
        m_placeIndexStale = true;
    }
}

// --- Lookups ---------------------------------------------------------------------------------------

namespace {

// The element of the list with that key (or name), null when none.
template <typename T, typename Key> T* findIn(std::vector<T>& list, const std::string& wanted, Key key)
{
    // Linear search; the first match wins.
    for (T& item : list)
        if (key(item) == wanted)
            return &item;
    return nullptr;
}

} // namespace

Place* PlaceList::findPlace(const std::string& key)
{
    Place* place = indexedPlace(key);
    // The next indexed lookup then rebuilds the index and recounts the bytes.
    if (place)
        m_placeIndexStale = true; // the caller may change its key
    return place;
}

const Place* PlaceList::findPlace(const std::string& key) const
{
    // Linear scan that leaves the index untouched; the first match agrees with the index's
    // lower-index rule.
    for (const Place& p : m_places)
        if (p.key == key)
            return &p;
    return nullptr;
}

Landscape* PlaceList::findLandscape(const std::string& key)
{
    return findIn(m_landscapes, key, [](const Landscape& l) -> const std::string& { return l.key; });
}

const Landscape* PlaceList::findLandscape(const std::string& key) const
{
    // The const_cast only shares the lookup; findLandscape changes nothing.
    return const_cast<PlaceList*>(this)->findLandscape(key);
}

const Landscape* PlaceList::landscapeUsed(int bodyKind, int bodyIndex, const std::string& name) const
{
    // Matches by kind, index and name, not by key, so entries for every body (bodyIndex -1) never
    // match here.
    auto ofBody = [&](const std::string& wanted) -> const Landscape* {
        for (const Landscape& l : m_landscapes)
            if (l.bodyKind == bodyKind && l.bodyIndex == bodyIndex && l.name == wanted)
                return &l;
        return nullptr;
    };
    if (const Landscape* l = ofBody(name))
        return l;
    if (const Landscape* l = ofBody("Default"))
        return l;
    // Finally tries the every-body entry by key, returning null when there is none. Example: a
    // Mars place with landscape "Crater" tries Mars's "Crater", then Mars's "Default", then
    // "Planet.Default".
    return findLandscape(bodyKind == LinkTarget::Planet ? "Planet.Default" : "Satellite.Default");
}

const Landscape* PlaceList::chooseLandscape() const
{
    const LinkedTarget target = solarSystemLinks().cameraTarget();
    if (target.kind != LinkTarget::Planet && target.kind != LinkTarget::Satellite)
        return nullptr;
    // Uses the const findPlace, so choosing a landscape does not mark the index stale.
    const Place* place = target.subName.empty() ? nullptr : findPlace(target.name);
    return landscapeUsed(target.kind, target.index, place ? place->landscape : "Default");
}

LabelGroup* PlaceList::findLabelGroup(const std::string& name)
{
    return findIn(m_groups, name, [](const LabelGroup& g) -> const std::string& { return g.name; });
}

const LabelGroup* PlaceList::findLabelGroup(const std::string& name) const
{
    return const_cast<PlaceList*>(this)->findLabelGroup(name);
}

Place* PlaceList::placeAt(int i)
{
    if (i < 0 || i >= placeCount())
        return nullptr;
    // The caller may change the key through the pointer, so the index is marked stale.
    m_placeIndexStale = true; // the caller may change its key
    return &m_places[size_t(i)];
}

Landscape* PlaceList::landscapeAt(int i)
{
    return i >= 0 && i < landscapeCount() ? &m_landscapes[size_t(i)] : nullptr;
}

LabelGroup* PlaceList::labelGroupAt(int i)
{
    return i >= 0 && i < labelGroupCount() ? &m_groups[size_t(i)] : nullptr;
}

// except lets the entry being renamed keep its own key.
bool PlaceList::isPlaceNameFree(const std::string& key, const Place* except) const
{
    return std::none_of(
        m_places.begin(), m_places.end(), [&](const Place& p) { return &p != except && p.key == key; });
}

bool PlaceList::isLandscapeNameFree(const std::string& key, const Landscape* except) const
{
    return std::none_of(m_landscapes.begin(), m_landscapes.end(),
        [&](const Landscape& l) { return &l != except && l.key == key; });
}

Place* PlaceList::placeAtPosition(float longitude, float latitude)
{
    const LinkedTarget body = solarSystemLinks().cameraTarget();
    // Returns the first place on the camera target's body within 0.01 degree on both coordinates.
    for (Place& p : m_places)
        if (p.bodyKind == body.kind && p.bodyIndex == body.index && std::abs(p.longitude - longitude) < 0.01f
            && std::abs(p.latitude - latitude) < 0.01f) {
            m_placeIndexStale = true; // the caller may change its key
            return &p;
        }
    return nullptr;
}

// --- Camera ----------------------------------------------------------------------------------------

bool PlaceList::moveToPlace(const std::string& key, double duration)
{
    // The non-const findPlace marks the index stale.
    const Place* p = findPlace(key);
    if (!p)
        return false;
    SolarSystemLinks& links = solarSystemLinks();
    // In planetarium mode only the landing coordinates are set; there is no turn.
    if (sceneState().cameraMode == CAMERA_PLANETARIUM) {
        links.setLandingLonLat(p->longitude, p->latitude);
        return true;
    }
    const LinkedTarget body = links.cameraTarget();
    // The horizon orientation at the place, with 180 as the last argument.
    const Quaterniond q = links.horizonOrientation(body.kind, body.index, p->longitude, p->latitude, 180.0);
    const Quaterniond c = viewpoint().orientation();
    juvInterp::CBFuncBaseQuat* callback
        = duration > 0.0 && !c.equals(q) ? links.newCameraOrientationCallback() : nullptr;
    if (callback) {
        auto* turn = new juvInterp::SmoothQuat(q.x, q.y, q.z, q.w, duration);
        // Turns from the current orientation c to q over duration.
        turn->start(callback, c.x, c.y, c.z, c.w);
    } else {
        links.setCameraOrientation(q);
    }
    // The camera target is updated after either path.
    sceneServices().camera->updateTarget();
    return true;
}

// --- The places file -------------------------------------------------------------------------------

namespace {

// A number as the places file holds it. Negative zero is written as 0: Lua 5.1 keeps one constant
// for 0 and -0 in a chunk, so whichever of them the file holds first would stand for both.
std::string numberText(float value)
{
    // -0.0f compares equal to 0.0f, so it is written as +0.
    return floatText(value == 0.0f ? 0.0f : value);
}

} // namespace

bool PlaceList::writeScript(const std::string& path) const
{
    // Writes nothing and returns false unless placesFileRun().whole() holds.
    if (!placesFileRun().whole())
        return false;
    const SolarSystemLinks& links = solarSystemLinks();
    std::string script;
    // Order of output: groups, a blank line, landscapes, then places body by body.
    for (const LabelGroup& g : m_groups)
        script += "Places:addLabelGroup(" + luaQuote(g.name) + ", " + numberText(g.markerSize) + ", "
            + numberText(g.textSize) + ", " + numberText(g.red) + ", " + numberText(g.green) + ", "
            + numberText(g.blue) + ", " + numberText(g.alpha) + ");\n";
    script += "\n";
    for (const Landscape& l : m_landscapes) {
        // Landscapes without a file are not written.
        if (l.file.empty())
            continue;
        // A landscape of every body is written with the bare word, which is what reads it back.
        const std::string kind = l.bodyKind == LinkTarget::Planet ? "Planet" : "Satellite";
        std::string target = kind;
        // A specific body gets its name appended after a dot.
        if (l.bodyIndex >= 0)
            target += "."
                + (l.bodyKind == LinkTarget::Planet ? links.planetName(l.bodyIndex)
                                                    : links.satelliteName(l.bodyIndex));
        script += "Places:addLandscape(" + luaQuote(target) + ", " + luaQuote(l.name) + ", "
            + luaQuote(l.file) + ", " + numberText(l.verticalScale) + ", " + numberText(l.verticalOffset)
            + ", " + numberText(l.rotation) + ");\n";
    }

    // Places body by body; a blank line before each body's group when the group before wrote one
    // (before the first planet always).
    bool wroteLine = true;
    // Example: when Mars writes places and its first moon writes none, a blank line precedes the
    // moon but not the next body.
    auto writeBody = [&](int kind, int index) {
        if (wroteLine)
            script += "\n";
        wroteLine = false;
        for (const Place& p : m_places)
            if (p.bodyKind == kind && p.bodyIndex == index) {
                script += "Places:addPlace(" + luaQuote(p.key) + ", " + luaQuote(p.text) + ", "
                    + numberText(p.longitude) + ", " + numberText(p.latitude) + ", " + luaQuote(p.labelGroup)
                    + ", " + luaQuote(p.landscape) + ");\n";
                wroteLine = true;
            }
    };
    // One flag per satellite, clamped to 0 entries for a negative count.
    std::vector<bool> written(size_t(std::max(0, links.satelliteCount())), false);
    for (int planet = 0; planet < links.planetCount(); ++planet) {
        writeBody(LinkTarget::Planet, planet);
        for (int satellite : links.satellitesOf(planet)) {
            writeBody(LinkTarget::Satellite, satellite);
            // Satellite indices outside the range are not marked.
            if (satellite >= 0 && size_t(satellite) < written.size())
                written[size_t(satellite)] = true;
        }
    }
    // Satellites of no planet are not lost.
    for (size_t satellite = 0; satellite < written.size(); ++satellite)
        if (!written[satellite])
            writeBody(LinkTarget::Satellite, int(satellite));

    // Returns the result of saveFile.
    return saveFile(path, script);
}
