#pragma once
// Targets: everything the user can select, fly to or ask about, named in text by a kind prefix,
// the object's name and an optional place on a body, joined by dots ("Planet.Earth",
// "TNO.Pluto", "Planet.Earth.Tokyo"). The one TargetRegistry keeps a list of targets per kind,
// filled at start-up by the catalogues and by build(), and turns names into TargetRefs for the
// camera, the labels, picking, the places store, the target browser and the scripting layer.
//
// Positions are scene-frame parsecs; apparent radii parsecs; texts CP932. What a target needs of
// its catalogue comes through CatalogLookups.h. GUI thread only.

#include <foundation/Vector3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum TargetKind : uint8_t {
    TARGET_NONE = 0,
    TARGET_SUN = 1,
    TARGET_PLANET = 2,
    TARGET_SATELLITE = 3,
    TARGET_SPACECRAFT = 4,
    TARGET_ASTEROID = 5,
    TARGET_TNO = 6,
    TARGET_COMET = 7,
    TARGET_STAR = 8,
    TARGET_CONSTEL = 9,
    TARGET_GALAXY = 10,
    TARGET_GC = 11,
    TARGET_OTHER = 12,
};
inline constexpr int TARGET_KIND_COUNT = 13;

// "None", "Sun", "Planet", ... "Other"; empty outside 0..12.
std::string_view targetKindPrefix(int kind);

// A selectable target: a value.
class TargetRef {
public:
    // No target: kind TARGET_NONE, name "None", index 0, size 0, position zero.
    TargetRef();
    // Empty sub-name.
    TargetRef(int kind, std::string name, int32_t index, float size, const Vector3d& position = {});

    int kind() const { return m_kind; }
    bool isNone() const { return m_kind == TARGET_NONE; }
    // The full dotted name.
    const std::string& name() const { return m_name; }
    // The catalogue key: the list index of planets, satellites, spacecraft, comets,
    // constellations, galaxies and clusters; the minor-planet number of asteroids and TNOs; the
    // HIP number of stars; the position in the Other list.
    int32_t index() const { return m_index; }
    // Apparent size used for framing (1 unless given).
    float size() const { return m_size; }
    // The fixed position of the kinds whose catalogue has none (constellations, Other).
    const Vector3d& fixedPosition() const { return m_position; }
    // A place on a planet or satellite.
    const std::string& subName() const { return m_subName; }
    // Sets the sub-name; a planet or satellite target's name becomes "Planet." or "Satellite." +
    // the body's name, + "." + the sub-name when it is not empty.
    void setSubName(std::string_view subName);
    // Same kind and catalogue key.
    bool sameObject(const TargetRef& other) const
    {
        return m_kind == other.m_kind && m_index == other.m_index;
    }

    // Position at the current scene time, by kind (the origin for the Sun and for what the
    // catalogue does not know; the fixed position for constellations, Other and no target).
    Vector3d position() const;
    // The radius the camera frames, parsecs, for the current camera mode: in space the body radius
    // (the Sun's times its size factor), fixed radii for small bodies and spacecraft, the size for
    // stars, constellations and Other; on the ground the Sun, planet and satellite radii, else 0.
    double apparentRadius() const;
    double apparentRadius(bool freeFlight) const;
    // The name to show, ruby readings removed.
    std::string displayName() const;
    // The information panel's text (empty for no target).
    std::string information() const;

private:
    uint8_t m_kind = TARGET_NONE;
    std::string m_name = "None";
    int32_t m_index = 0;
    float m_size = 0.0f;
    Vector3d m_position;
    std::string m_subName;
};

class TargetRegistry {
public:
    static TargetRegistry& instance();

    // Adds the planets, satellites, spacecraft, named stars (size 0.3) and "Other.LSS", in this
    // order, after what the catalogues added while loading.
    void build();
    // Appends a target of kind 2..12 (others are ignored). `name` is the object's name without its
    // kind: the registry puts the kind's prefix and a dot before it ("M31" of kind TARGET_GALAXY is
    // "Galaxy.M31"). Planets, satellites, spacecraft, minor bodies and comets are stored with size
    // 1 and position zero; an Other target gets the next Other index.
    void add(int kind, const std::string& name, int32_t index, float size, const Vector3d& position);
    // Appends an Other target ("Other." + name) with a thirtieth of the size and its display text.
    void addOther(const std::string& name, const std::string& text, float size, const Vector3d& position);

    // The target a dotted name stands for; kind TARGET_NONE for an empty text, "None", an unknown
    // prefix or no match. Names compare exactly. Asteroid, TNO and star names may give an
    // all-digit number the catalogue knows, galaxy names a catalogue designation.
    TargetRef resolve(std::string_view text) const;
    // The same without building the TargetRef: kind and catalogue key; false when nothing matches.
    bool resolveKey(std::string_view text, int& kind, int32_t& key) const;

    // Number of targets of a kind: 1 for the Sun, the list's length for kinds 2..12, else 0.
    int count(int kind) const;
    // Entry i of a kind ("Sun" for the Sun, i = 0): its name, catalogue key and display name;
    // "", -1 and "" out of range.
    std::string name(int kind, int i) const;
    int32_t catalogueIndex(int kind, int i) const;
    std::string displayName(int kind, int i) const;
    // A copy of entry i of a kind (the Sun for the Sun, i = 0); no target out of range.
    TargetRef entryAt(int kind, int i) const;
    // The target with catalogue key `key`: for asteroids, TNOs, stars and galaxies the entry with
    // that key, or a new target when the catalogue knows it; for the Sun the Sun; for the other
    // kinds entry `key` of the list. No target when there is none.
    TargetRef targetAt(int kind, int32_t key) const;
    // The display text of Other target i; empty out of range.
    const std::string& otherText(int i) const;

    // Empties every list.
    void clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    struct KindList {
        std::vector<TargetRef> entries;
        std::unordered_map<std::string, int, Hash, std::equal_to<>> byName; // first entry of a name
        std::unordered_map<int32_t, int> byKey; // first entry of a catalogue key
    };

    TargetRegistry() = default;
    const KindList* list(int kind) const;
    void append(int kind, TargetRef ref);
    // The list entry named `name`; -1 when none.
    int findName(int kind, std::string_view name) const;

    KindList m_lists[TARGET_KIND_COUNT - TARGET_PLANET];
    std::vector<std::string> m_otherTexts;
};
