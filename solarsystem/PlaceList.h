#pragma once
// The places store: label groups (how a set of place labels looks), landscapes (panoramas around
// an observer standing on a body) and places (named points at a longitude and latitude on a planet
// or satellite). It is filled by running the places file, a Lua script of Places:addLabelGroup,
// Places:addLandscape and Places:addPlace calls, writes that file back (writeScript) and moves the
// camera to a named place. PlaceDrawer (PlaceDrawer.h) draws it.
//
// Names, keys and texts are CP932 byte strings; longitudes are degrees east, latitudes degrees
// north. Records are held by value: a pointer to one stays valid only until its list changes.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <foundation/Vector3.h>

#include <ToluaObjects.h>

struct LabelGroup {
    std::string name; // the first group is always "Default"
    float markerSize = 0.03f; // relative to the body radius, for the visibility fade
    float textSize = 0.8f;
    float red = 1.0f, green = 1.0f, blue = 1.0f;
    float alpha = 1.0f;
    bool charged = true; // counts in the memory limit of scripts (PlaceOrigin)
};

struct Landscape {
    int32_t bodyKind = 2; // target kind of the body: 2 planet, 3 satellite
    int32_t bodyIndex = -1; // -1: the landscape of every body of that kind
    std::string name;
    std::string key; // "Planet." / "Satellite." + name for every body, else the target, ".", the name
    std::string file; // panorama image (texture folder)
    uint32_t serial = 0; // new at each add of the entry: the drawer reads its image again
    float verticalScale = 1.0f;
    float rotation = 0.0f; // turn about the vertical, degrees
    float verticalOffset = 0.0f;
    bool charged = true; // counts in the memory limit of scripts (PlaceOrigin)
};

struct Place {
    int32_t bodyKind = 2;
    int32_t bodyIndex = 0;
    std::string name; // the key's third part
    std::string key; // the full dotted target name as added
    std::string text; // label text in the layout markup
    float longitude = 0.0f;
    float latitude = 0.0f;
    std::string labelGroup;
    std::string landscape;
    bool charged = true; // counts in the memory limit of scripts (PlaceOrigin)
};

// What the place drawing needs of a body's terrain relief (Earth, Mars): the relief's surface point
// in the body frame (unit radius) and the height in metres at a longitude and latitude.
class PlaceRelief {
public:
    virtual ~PlaceRelief() = default;
    virtual bool isLoaded() const = 0;
    virtual Vector3d surfacePoint(double longitude, double latitude) const = 0;
    virtual double heightAt(double longitude, double latitude) const = 0;
};

// What an add of a place or a landscape did.
enum class PlaceAddResult : uint8_t {
    Added, // added, or an entry of the same key replaced
    NoBody, // the key or target names no planet or satellite of the catalogue
    NoPlaceName, // a place key without its third part (the place's own name)
    OutOfRange, // a place's longitude outside -360..360 or latitude outside -90..90 degrees, or not finite
    NotFinite, // a number of a label group or a landscape is infinite or NaN (the file cannot hold it)
    Full, // a new entry, and the list already holds the most it keeps
};

// Who makes an entry. The places file run at start-up (PlacesFile) is the program's own load: it is
// read whole, beyond the caps (a file saved from a store that holds more comes back whole), and its
// entries count in no memory limit of scripts (charged false: a chunk's room does not depend on the
// file's size). What scripts and the windows add afterwards (Added) is held to the caps and charged;
// an entry of the file that such an add replaces goes without giving anything back, and a change to
// it made through a pointer keeps it uncharged.
enum class PlaceOrigin : uint8_t { Added, PlacesFile };

class PlaceList {
public:
    // The most entries of each kind the lists keep (a places file of a world's cities fits; a
    // script's loop cannot grow the program without bound). Entries of a key already held are
    // replaced whatever the count; an add of the places file is taken beyond it.
    static constexpr std::size_t maxPlaces = 20000;
    static constexpr std::size_t maxLandscapes = 1000;
    static constexpr std::size_t maxLabelGroups = 1000;

    // --- Adding and removing (the Lua container, the place and landscape windows) ---
    // Creates the "Default" group first when there is none; a group of the same name is overwritten.
    // A number that is not finite adds nothing (NotFinite).
    PlaceAddResult addLabelGroup(const std::string& name, float markerSize, float textSize, float red,
        float green, float blue, float alpha, PlaceOrigin origin = PlaceOrigin::Added);
    // target: the bare words "Planet" or "Satellite" (every body of the kind) or a target that
    // resolves; anything else adds nothing (NoBody), as does a number that is not finite (NotFinite).
    // A landscape of the same key is overwritten (its texture is loaded again).
    PlaceAddResult addLandscape(const std::string& target, const std::string& name, const std::string& file,
        float verticalScale, float verticalOffset, float rotation, PlaceOrigin origin = PlaceOrigin::Added);
    // The key must resolve to a target with a sub-name (the place), and the longitude and latitude
    // lie within -360..360 and -90..90 degrees; otherwise nothing is added and the result says why.
    // A place of the same key is overwritten. Creates the "Default" group first when there is none.
    PlaceAddResult addPlace(const std::string& key, const std::string& text, float longitude, float latitude,
        const std::string& labelGroup, const std::string& landscape, PlaceOrigin origin = PlaceOrigin::Added);
    void removeLandscape(const std::string& key);
    void removePlace(const std::string& key);
    // Overwrites place i with a copy; nothing when i is out of range or place is null.
    void replacePlace(int i, const Place* place);

    // --- Lookups (null when none) ---
    Place* findPlace(const std::string& key);
    const Place* findPlace(const std::string& key) const;
    Landscape* findLandscape(const std::string& key);
    const Landscape* findLandscape(const std::string& key) const;
    LabelGroup* findLabelGroup(const std::string& name);
    const LabelGroup* findLabelGroup(const std::string& name) const;
    // The landscape a place naming `name` on that body shows: the body's own landscape of that name,
    // else the body's "Default", else the "Default" of every body of the kind ("Planet.Default" or
    // "Satellite.Default").
    const Landscape* landscapeUsed(int bodyKind, int bodyIndex, const std::string& name) const;
    // The landscape drawn now: the camera target's place's landscape on its body, else the body's
    // "Default", else "Planet.Default" or "Satellite.Default". Null when none.
    const Landscape* chooseLandscape() const;
    Place* placeAt(int i);
    Landscape* landscapeAt(int i);
    LabelGroup* labelGroupAt(int i);
    int placeCount() const { return int(m_places.size()); }
    int landscapeCount() const { return int(m_landscapes.size()); }
    int labelGroupCount() const { return int(m_groups.size()); }
    const std::vector<Place>& places() const { return m_places; }
    const std::vector<LabelGroup>& labelGroups() const { return m_groups; }
    // True when no place other than `except` (may be null) has the key; likewise for landscapes.
    bool isPlaceNameFree(const std::string& key, const Place* except) const;
    bool isLandscapeNameFree(const std::string& key, const Landscape* except) const;
    // The first place on the camera target's body whose longitude and latitude both lie within
    // 0.01 degree of the given ones; null when none.
    Place* placeAtPosition(float longitude, float latitude);

    // Moves the camera to the place: on the ground the standing point moves there; in space the
    // camera turns to the body's horizon at the place (facing south) over `duration` seconds, or
    // at once. False when there is no such place.
    bool moveToPlace(const std::string& key, double duration);

    // Writes the store as a Lua script that rebuilds it: the label groups, the landscapes with an
    // image file, then the places planet by planet, each planet followed by its satellites, and
    // last the places on satellites of no planet. Strings are quoted for Lua, numbers written to
    // read back the same. Written atomically: false when it fails, and the old file is kept.
    // False, writing nothing, while the store lacks part of the places file it was filled from
    // (its run stopped at an error: placesFileRun, core/host/StartupScripts.h): what it would
    // write would lose the rest of the file.
    bool writeScript(const std::string& path) const;

    void setLabelsVisible(bool on) { m_labelsVisible = on; }
    bool labelsVisible() const { return m_labelsVisible; }
    // 0 .. 32 (core/model/ValueDomains.h); others are refused.
    void setLabelSize(float size);
    float labelSize() const { return m_labelSize; }
    void setLandscapeVisible(bool on) { m_landscapeVisible = on; }
    bool landscapeVisible() const { return m_landscapeVisible; }

    // Empties the store and puts the flags and the label size back (tests).
    void clear();

    // What the store holds of the heap for an entry and its texts. What the charged entries hold
    // (those scripts and the windows add) counts in the memory limit of scripts
    // (toluaguard::KeptCharge), and a script's add asks for the room of the entry first (a place, a
    // landscape, a label group made from these texts).
    static std::size_t placeBytes(const std::string& key, const std::string& text,
        const std::string& labelGroup, const std::string& landscape);
    static std::size_t landscapeBytes(
        const std::string& target, const std::string& name, const std::string& file);
    static std::size_t labelGroupBytes(const std::string& name);
    std::size_t keptBytes() const { return m_kept.bytes(); }

private:
    // The "Default" group, made by the first add, is of that add's origin.
    void ensureDefaultGroup(PlaceOrigin origin);
    // The place of that key through the index of keys (rebuilt when stale), for the adds: a places
    // file of many thousand lines is read in time linear in its length.
    Place* indexedPlace(const std::string& key);

    std::vector<LabelGroup> m_groups;
    std::vector<Landscape> m_landscapes;
    std::vector<Place> m_places;
    bool m_labelsVisible = true;
    float m_labelSize = 3.2f;
    bool m_landscapeVisible = true;
    uint32_t m_landscapeSerial = 0; // the last Landscape::serial given
    // Position of each place by key. Stale once a place may have moved or changed its key: after a
    // remove, a replace, a clear, or a place handed out to be changed (findPlace, placeAt,
    // placeAtPosition).
    std::unordered_map<std::string, std::size_t> m_placeIndex;
    bool m_placeIndexStale = false;
    // The charge of what the charged entries hold: added to and taken from as they come and go, and
    // counted again whole as the index is rebuilt (an entry handed out may have been changed).
    toluaguard::KeptCharge m_kept;
    void keep(std::size_t added, std::size_t removed);
    void countKept();
};
