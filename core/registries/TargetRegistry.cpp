/*
 * Keeps one list of targets for each kind from planets to Other, each list with indexes by name
 * and by key, and turns dotted names or catalogue keys into TargetRef values. A TargetRef reads
 * its position, radius, display name and information from its kind's catalogue lookup at the
 * moment it is asked. The catalogues and build() fill the lists through add(), which puts the
 * kind's prefix before the bare name. resolve() and resolveKey() take a text apart with splitName,
 * map its prefix to a kind, search the list, and otherwise fall back to catalogue numbers or
 * designations. The Sun has no list, so count, name, entryAt and targetAt answer for it directly,
 * and Other targets keep their display text in m_otherTexts, which stays as long as the Other
 * list.
 */
#include <core/registries/TargetRegistry.h>

#include <core/host/TranslatedText.h>
#include <core/model/CatalogLookups.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <foundation/TextUtil.h>
#include <foundation/Units.h>

#include <charconv>

namespace {

// Indexed by TargetKind, so the order must follow the enum; the same strings prefix stored names
// and are matched back by kindOfPrefix.
constexpr std::string_view kPrefixes[TARGET_KIND_COUNT] = { "None", "Sun", "Planet", "Satellite",
    "Spacecraft", "Asteroid", "TNO", "Comet", "Star", "Constel", "Galaxy", "GC", "Other" };

// Framing radii of the kinds without a catalogue radius, km.
constexpr double kSpacecraftRadiusKm = 66.66666666666667;
// Used for asteroids, TNOs and comets alike, and only in free flight.
constexpr double kSmallBodyRadiusKm = 2000.0;
// Two star records are framed wider than a star (HIP numbers).
constexpr int32_t kWideStars[2] = { 17702, 20894 };
// apparentRadius returns this as it stands, in place of the star's size.
constexpr double kWideStarRadius = 1.6666666;

// Serves both as the planet list's key for "TNO.Pluto" and as the planet index that gets the
// dwarf-planet information text.
constexpr int kPlutoIndex = 8;
// m_lists[kind - kFirstListKind] is the list of a kind, so planets are slot 0 and Other is slot
// 10.
constexpr int32_t kFirstListKind = TARGET_PLANET;

bool hasList(int kind)
{
    // True for kinds 2..12 only; the Sun, no target and negative or too large values have no list.
    return kind >= kFirstListKind && kind < TARGET_KIND_COUNT;
}

// A decimal number of digits only (no sign, no blanks) that fits an int32.
bool allDigitNumber(std::string_view text, int32_t& value)
{
    if (text.empty())
        return false;
    // The digit check comes first because from_chars alone would also accept a leading minus sign.
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    // A value above the int32 range gives result_out_of_range, so "99999999999" fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The parts of a dotted name: the prefix K, the second part, N (the first two parts) and the
// third part S.
struct NameParts {
    std::string_view prefix;
    std::string_view second;
    std::string_view name;
    std::string_view third;
    // True when the text has at least one dot, even if the second part is empty, as in "Galaxy.".
    bool hasSecond = false;
};

// For example, "Planet.Earth.Tokyo" gives prefix "Planet", second "Earth", name "Planet.Earth" and
// third "Tokyo". "Planet.Earth" keeps the whole text as its name, and a fourth part is dropped, so
// "A.B.C.D" has third "C". The views point into text, which must outlive the result.
NameParts splitName(std::string_view text)
{
    NameParts p;
    const std::size_t d1 = text.find('.');
    p.prefix = text.substr(0, d1);
    p.name = text;
    // Without a dot the whole text is both prefix and name, and second and third stay empty.
    if (d1 == std::string_view::npos)
        return p;
    p.hasSecond = true;
    const std::size_t d2 = text.find('.', d1 + 1);
    p.second = text.substr(d1 + 1, d2 == std::string_view::npos ? std::string_view::npos : d2 - d1 - 1);
    if (d2 == std::string_view::npos)
        return p;
    p.name = text.substr(0, d2);
    const std::size_t d3 = text.find('.', d2 + 1);
    p.third = text.substr(d2 + 1, d3 == std::string_view::npos ? std::string_view::npos : d3 - d2 - 1);
    return p;
}

// Linear search; gives 0 for "None" and -1 for any unknown prefix, and resolveKey rejects both.
int kindOfPrefix(std::string_view prefix)
{
    for (int k = 0; k < TARGET_KIND_COUNT; ++k)
        if (kPrefixes[k] == prefix)
            return k;
    return -1;
}

std::string typeLine(const std::string& displayName, const char* line)
{
    // The display name comes first and the translated line, which starts with a newline, follows
    // it.
    return displayName + translatedText("Information", line);
}

// The display name of the planet named "Pluto"; empty when there is none.
std::string plutoDisplayName()
{
    // Searches by catalogue name, not display name; the first match wins.
    const PlanetLookup& planets = planetLookup();
    for (int i = 0; i < planets.count(); ++i)
        if (planets.name(i) == "Pluto")
            return planets.displayName(i);
    return {};
}

std::string labelTextOr(int label, std::string fallback)
{
    const NameLabelLookup& labels = nameLabelLookup();
    // A negative label, as passed for a minor body the catalogue does not know, gives the
    // fallback.
    return label >= 0 && label < labels.labelCount() ? std::string(labels.labelText(label)) : fallback;
}

} // namespace

std::string_view targetKindPrefix(int kind)
{
    return kind >= 0 && kind < TARGET_KIND_COUNT ? kPrefixes[kind] : std::string_view();
}

// --- TargetRef ---

TargetRef::TargetRef() = default;

TargetRef::TargetRef(int kind, std::string name, int32_t index, float size, const Vector3d& position)
    : m_kind(uint8_t(kind))
    , m_name(std::move(name))
    , m_index(index)
    , m_size(size)
    , m_position(position)
{
}

void TargetRef::setSubName(std::string_view subName)
{
    // m_subName is set for every kind, but only planet and satellite targets get their name
    // rebuilt. For example, Earth with "Tokyo" becomes "Planet.Earth.Tokyo", and an empty sub-name
    // turns that back into "Planet.Earth".
    m_subName = subName;
    if (m_kind != TARGET_PLANET && m_kind != TARGET_SATELLITE)
        return;
    // The body part is taken fresh from the catalogue by m_index, so any earlier place part of
    // m_name is discarded.
    std::string body
        = m_kind == TARGET_PLANET ? planetLookup().name(m_index) : satelliteLookup().name(m_index);
    if (body.empty()) // the catalogue does not know it: keep the body part of the present name
        body = std::string(splitName(m_name).second);
    m_name = std::string(kPrefixes[m_kind]) + "." + body;
    if (!m_subName.empty())
        m_name += "." + m_subName;
}

Vector3d TargetRef::position() const
{
    switch (m_kind) {
    case TARGET_SUN:
        return {};
    case TARGET_PLANET:
        return planetLookup().position(m_index);
    case TARGET_SATELLITE:
        return satelliteLookup().position(m_index);
    case TARGET_SPACECRAFT:
        return spacecraftLookup().position(m_index);
    case TARGET_ASTEROID:
    case TARGET_TNO: {
        const MinorBodyLookup& bodies = minorBodyLookup();
        // m_index holds the minor-planet number, so it is mapped to a catalogue index first; an
        // unknown number gives the origin.
        const int i = bodies.indexOfNumber(m_index);
        return i >= 0 ? bodies.position(i) : Vector3d();
    }
    case TARGET_COMET:
        return cometLookup().position(m_index);
    case TARGET_STAR:
        // m_index is a HIP number; a star the catalogue does not contain gives the origin.
        return starLookup().contains(m_index) ? starLookup().positionByHip(m_index) : Vector3d();
    case TARGET_GALAXY:
        return galaxyLookup().position(m_index);
    case TARGET_GC:
        return globularClusterLookup().position(m_index);
    default:
        // Constellations, Other and no target use the stored fixed position.
        return m_position;
    }
}

double TargetRef::apparentRadius() const
{
    // Free flight means the camera is in CAMERA_HIPPARCOS; every other mode counts as being on the
    // ground.
    return apparentRadius(sceneState().cameraMode == CAMERA_HIPPARCOS);
}

double TargetRef::apparentRadius(bool freeFlight) const
{
    // INV_PC_KM turns kilometres into parsecs; each radius below that is given in km is multiplied
    // by it.
    const double km = double(INV_PC_KM);
    switch (m_kind) {
    case TARGET_SUN: {
        const double r = sunLookup().radiusKm() * km;
        // In free flight the Sun's radius is also scaled by element 1 of the bodies' planet scale.
        return freeFlight ? r * double(sceneServices().bodies->planetScale()[1]) : r;
    }
    case TARGET_PLANET:
        return planetLookup().radiusKm(m_index) * km;
    case TARGET_SATELLITE:
        return satelliteLookup().radiusKm(m_index) * km;
    default:
        break;
    }
    // The Sun, planet and satellite radii above hold in either mode; every other kind frames 0 on
    // the ground.
    if (!freeFlight)
        return 0.0;
    switch (m_kind) {
    case TARGET_SPACECRAFT:
        return kSpacecraftRadiusKm * km;
    case TARGET_ASTEROID:
    case TARGET_TNO:
    case TARGET_COMET:
        return kSmallBodyRadiusKm * km;
    case TARGET_STAR:
        // The two listed HIP numbers get the fixed wide radius; other stars use their stored size,
        // which is 0.3 for named stars from build().
        for (int32_t hip : kWideStars)
            if (m_index == hip)
                return kWideStarRadius;
        return m_size;
    case TARGET_CONSTEL:
    case TARGET_OTHER:
        return m_size;
    case TARGET_GALAXY:
        // Galaxy and cluster radii are the catalogue size times a fixed factor for each kind.
        return galaxyLookup().size(m_index) * 0.6666666666666666;
    case TARGET_GC:
        return globularClusterLookup().size(m_index) * 1.6666666666666667;
    default:
        return 0.0;
    }
}

std::string TargetRef::displayName() const
{
    std::string text;
    switch (m_kind) {
    case TARGET_SUN:
        text = sunLookup().displayName();
        break;
    case TARGET_PLANET:
        text = planetLookup().displayName(m_index);
        break;
    case TARGET_SATELLITE:
        text = satelliteLookup().displayName(m_index);
        break;
    case TARGET_SPACECRAFT:
        text = spacecraftLookup().name(m_index);
        break;
    case TARGET_ASTEROID:
    case TARGET_TNO: {
        // TNO key 0 shows the display name of the planet catalogue's "Pluto" entry instead of a
        // minor-body label.
        if (m_kind == TARGET_TNO && m_index == 0) {
            text = plutoDisplayName();
            break;
        }
        const MinorBodyLookup& bodies = minorBodyLookup();
        const int i = bodies.indexOfNumber(m_index);
        // An asteroid or TNO with no catalogue entry or no valid label shows its number; for
        // example, key 12345 becomes "12345".
        text = labelTextOr(i >= 0 ? bodies.labelIndex(i) : -1, std::to_string(m_index));
        break;
    }
    case TARGET_COMET:
        // A comet whose label index is out of range shows an empty name.
        text = labelTextOr(cometLookup().labelIndex(m_index), {});
        break;
    case TARGET_STAR:
        text = starLookup().nameOfHip(m_index);
        // A star without a catalogue name shows its HIP number, for example "HIP12345".
        if (text.empty())
            text = "HIP" + std::to_string(m_index);
        break;
    case TARGET_CONSTEL:
        text = constellationLookup().displayName(m_index);
        break;
    case TARGET_GALAXY:
        text = galaxyLookup().name(m_index);
        // A galaxy without a name falls back to its catalogue designation.
        if (text.empty())
            text = galaxyLookup().designation(m_index);
        break;
    case TARGET_GC:
        text = globularClusterLookup().name(m_index);
        break;
    case TARGET_OTHER:
        text = TargetRegistry::instance().otherText(m_index);
        break;
    default:
        break;
    }
    // Every kind's text goes through stripRuby, including the empty text of no target.
    return stripRuby(text);
}

std::string TargetRef::information() const
{
    switch (m_kind) {
    case TARGET_SUN:
        return translatedText("Information", "Sun\nType: Fixed star");
    case TARGET_PLANET:
        // Planet key kPlutoIndex gets its own fixed translated text instead of "Type: Planet".
        if (m_index == kPlutoIndex)
            return translatedText("Information", "Pluto\nType: Dwarf Planet\nMinor Planet Number: 134340");
        return typeLine(displayName(), "\nType: Planet");
    case TARGET_SATELLITE:
        return typeLine(displayName(), "\nType: Satellite");
    case TARGET_SPACECRAFT:
        return typeLine(displayName(), "\nType: Spacecraft");
    case TARGET_CONSTEL:
        return typeLine(displayName(), "\nType: Constellation");
    case TARGET_GC:
        return typeLine(displayName(), "\nType: Globular Cluster");
    case TARGET_OTHER:
        return typeLine(displayName(), "\nType: Other");
    case TARGET_ASTEROID:
    case TARGET_TNO: {
        const int i = minorBodyLookup().indexOfNumber(m_index);
        // An asteroid or TNO the catalogue does not know has an empty information text.
        return i >= 0 ? minorBodyLookup().informationText(i) : std::string();
    }
    case TARGET_COMET:
        return cometLookup().informationText(m_index);
    case TARGET_STAR:
        return starLookup().informationText(m_index);
    case TARGET_GALAXY:
        return galaxyLookup().informationText(m_index);
    default:
        return {};
    }
}

// --- TargetRegistry ---

TargetRegistry& TargetRegistry::instance()
{
    // Built on the first call; the constructor is private, so this is the only instance.
    static TargetRegistry registry;
    return registry;
}

const TargetRegistry::KindList* TargetRegistry::list(int kind) const
{
    // nullptr for kinds without a list; the callers treat that as an empty kind.
    return hasList(kind) ? &m_lists[kind - kFirstListKind] : nullptr;
}

void TargetRegistry::append(int kind, TargetRef ref)
{
    // No range check here: every caller passes only kinds for which hasList is true.
    KindList& l = m_lists[kind - kFirstListKind];
    const int position = int(l.entries.size());
    // try_emplace keeps the first entry of a name or key. A later duplicate is still appended to
    // entries but can be reached only by its position. position is taken before push_back, so it
    // is the new entry's index.
    l.byName.try_emplace(ref.name(), position);
    l.byKey.try_emplace(ref.index(), position);
    l.entries.push_back(std::move(ref));
}

int TargetRegistry::findName(int kind, std::string_view name) const
{
    const KindList* l = list(kind);
    if (!l)
        return -1;
    // The transparent Hash and equal_to<> let a string_view be looked up without building a
    // std::string.
    const auto it = l->byName.find(name);
    return it == l->byName.end() ? -1 : it->second;
}

void TargetRegistry::build()
{
    // Names are given without their prefix, because add() puts "Planet." and so on before them;
    // planet and satellite keys are their catalogue indices.
    const PlanetLookup& planets = planetLookup();
    for (int i = 0; i < planets.count(); ++i)
        add(TARGET_PLANET, planets.name(i), i, 1.0f, {});
    const SatelliteLookup& satellites = satelliteLookup();
    for (int j = 0; j < satellites.count(); ++j)
        add(TARGET_SATELLITE, satellites.name(j), j, 1.0f, {});
    const SpacecraftLookup& spacecraft = spacecraftLookup();
    // Spacecraft are registered under their display name, while planets and satellites use their
    // catalogue name.
    for (int j = 0; j < spacecraft.count(); ++j)
        add(TARGET_SPACECRAFT, spacecraft.displayName(j), j, 1.0f, {});
    const StarLookup& stars = starLookup();
    for (int j = 0; j < stars.nameCount(); ++j) {
        std::string name;
        int hip = 0;
        // Entries that nameEntry rejects are skipped; the accepted ones are keyed by their HIP
        // number.
        if (stars.nameEntry(j, name, hip))
            add(TARGET_STAR, name, hip, 0.3f, {});
    }
    // addOther divides the size by 30, so LSS frames with 1.9e10 / 30 ≈ 6.3e8.
    addOther("LSS", translatedText("Labels", "Large Scale Structure of the Universe"), 1.9e10f, {});
}

void TargetRegistry::add(
    int kind, const std::string& name, int32_t index, float size, const Vector3d& position)
{
    if (!hasList(kind))
        return;
    // For example, kind TARGET_STAR with "Sirius" gives "Star.Sirius".
    std::string full = std::string(kPrefixes[kind]) + "." + name;
    switch (kind) {
    case TARGET_PLANET:
    case TARGET_SATELLITE:
    case TARGET_SPACECRAFT:
    case TARGET_ASTEROID:
    case TARGET_TNO:
    case TARGET_COMET:
        // The size and position arguments are dropped for these kinds, which get size 1 and the
        // zero position.
        append(kind, TargetRef(kind, std::move(full), index, 1.0f));
        break;
    case TARGET_OTHER:
        // An Other target's key is its position in the Other list, counted before the append, so
        // the first gets 0 and the index argument is ignored.
        append(kind, TargetRef(kind, std::move(full), int32_t(count(TARGET_OTHER)), size, position));
        // Keeps m_otherTexts as long as the Other list, so otherText(i) lines up with Other key i;
        // the new slot starts empty.
        m_otherTexts.resize(m_lists[TARGET_OTHER - kFirstListKind].entries.size());
        break;
    default: // stars, constellations, galaxies, clusters
        append(kind, TargetRef(kind, std::move(full), index, size, position));
        break;
    }
}

void TargetRegistry::addOther(
    const std::string& name, const std::string& text, float size, const Vector3d& position)
{
    // The 0 passed here is replaced in add() by the next Other position.
    add(TARGET_OTHER, name, 0, size / 30.0f, position);
    // Relies on add() having just grown m_otherTexts, so back() is the slot of the entry just
    // appended.
    m_otherTexts.back() = text;
}

bool TargetRegistry::resolveKey(std::string_view text, int& kind, int32_t& key) const
{
    const NameParts p = splitName(text);
    const int k = kindOfPrefix(p.prefix);
    // k is -1 for an unknown prefix and 0 for "None", and both fail; an empty text has an empty
    // prefix, which matches no kind.
    if (text.empty() || k <= TARGET_NONE)
        return false;
    kind = k;
    if (k == TARGET_SUN) {
        // The Sun has no list and always key 0, whatever follows its prefix.
        key = 0;
        return true;
    }
    // "TNO.Pluto" is redirected to the planet entry with key kPlutoIndex when one exists;
    // otherwise it is looked up as a TNO. p.name drops a place, so "TNO.Pluto.X" is redirected as
    // well.
    if (k == TARGET_TNO && p.name == "TNO.Pluto") {
        const KindList& planets = m_lists[TARGET_PLANET - kFirstListKind];
        const auto it = planets.byKey.find(kPlutoIndex);
        if (it != planets.byKey.end()) {
            kind = TARGET_PLANET;
            key = planets.entries[it->second].index();
            return true;
        }
    }
    // Only the first two parts are looked up, so "Planet.Earth.Tokyo" finds the "Planet.Earth"
    // entry.
    const int found = findName(k, p.name);
    if (found >= 0) {
        key = m_lists[k - kFirstListKind].entries[found].index();
        return true;
    }
    int32_t number = 0;
    switch (k) {
    case TARGET_ASTEROID:
    case TARGET_TNO:
        // For a name not in the list, the second part may be a catalogue number. For example,
        // "Asteroid.433" gives key 433 when the catalogue knows it, while "Asteroid.+433" fails.
        if (allDigitNumber(p.second, number) && minorBodyLookup().indexOfNumber(number) >= 0) {
            key = number;
            return true;
        }
        return false;
    case TARGET_STAR:
        if (allDigitNumber(p.second, number) && starLookup().contains(number)) {
            key = number;
            return true;
        }
        return false;
    case TARGET_GALAXY:
        if (p.hasSecond) {
            // A galaxy's key is the catalogue index of its designation, not a number read from the
            // text.
            const int i = galaxyLookup().findDesignation(p.second);
            if (i >= 0) {
                key = i;
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

TargetRef TargetRegistry::resolve(std::string_view text) const
{
    const NameParts p = splitName(text);
    // An empty text or the "None" prefix gives a no-target of size 1, while failures below return
    // the default TargetRef of size 0.
    if (text.empty() || p.prefix == "None")
        return TargetRef(TARGET_NONE, "None", 0, 1.0f);
    int kind = TARGET_NONE;
    int32_t key = 0;
    if (!resolveKey(text, kind, key))
        return TargetRef();
    TargetRef ref;
    // The third part is the place on the body, such as "Tokyo" in "Planet.Earth.Tokyo".
    std::string_view subName = p.third;
    if (kind == TARGET_SUN) {
        ref = TargetRef(TARGET_SUN, std::string(p.name), 0, 1.0f);
        // For the Sun the second part becomes the sub-name, and the name keeps the text's first
        // two parts; setSubName does not rename the Sun, so "Sun.X" stays "Sun.X".
        subName = p.second;
    } else if (kind == TARGET_PLANET && p.prefix == "TNO") {
        const KindList& planets = m_lists[TARGET_PLANET - kFirstListKind];
        // at() cannot throw here, because resolveKey gives TARGET_PLANET for a TNO prefix only
        // after finding kPlutoIndex in byKey.
        ref = planets.entries[planets.byKey.at(kPlutoIndex)];
    } else if (const int found = findName(kind, p.name); found >= 0) {
        ref = m_lists[kind - kFirstListKind].entries[found];
    } else {
        // A target known only to its catalogue gets a new TargetRef named by the text's first two
        // parts, for example "Star.12345" with key 12345 and size 1.
        ref = TargetRef(kind, std::string(p.name), key, 1.0f);
    }
    if (!subName.empty())
        ref.setSubName(subName);
    return ref;
}

int TargetRegistry::count(int kind) const
{
    // The Sun counts as one entry although it has no list.
    if (kind == TARGET_SUN)
        return 1;
    const KindList* l = list(kind);
    return l ? int(l->entries.size()) : 0;
}

std::string TargetRegistry::name(int kind, int i) const
{
    if (kind == TARGET_SUN)
        return i == 0 ? "Sun" : "";
    const KindList* l = list(kind);
    return l && i >= 0 && i < int(l->entries.size()) ? l->entries[i].name() : std::string();
}

int32_t TargetRegistry::catalogueIndex(int kind, int i) const
{
    if (kind == TARGET_SUN)
        return i == 0 ? 0 : -1;
    const KindList* l = list(kind);
    return l && i >= 0 && i < int(l->entries.size()) ? l->entries[i].index() : -1;
}

std::string TargetRegistry::displayName(int kind, int i) const
{
    const TargetRef ref = entryAt(kind, i);
    // An out-of-range entry comes back as no target and maps to "".
    return ref.isNone() ? std::string() : ref.displayName();
}

TargetRef TargetRegistry::entryAt(int kind, int i) const
{
    // The Sun entry is built on the fly, and 0 is its only valid position.
    if (kind == TARGET_SUN)
        return i == 0 ? TargetRef(TARGET_SUN, "Sun", 0, 1.0f) : TargetRef();
    const KindList* l = list(kind);
    return l && i >= 0 && i < int(l->entries.size()) ? l->entries[i] : TargetRef();
}

TargetRef TargetRegistry::targetAt(int kind, int32_t key) const
{
    switch (kind) {
    case TARGET_SUN:
        return TargetRef(TARGET_SUN, "Sun", 0, 1.0f);
    case TARGET_ASTEROID:
    case TARGET_TNO:
    case TARGET_STAR:
    case TARGET_GALAXY: {
        const KindList& l = m_lists[kind - kFirstListKind];
        // Listed entries come first, so a named star keeps its registered name and size instead of
        // becoming a "Star.<HIP>" target.
        if (const auto it = l.byKey.find(key); it != l.byKey.end())
            return l.entries[it->second];
        const std::string prefix = std::string(kPrefixes[kind]) + ".";
        if (kind == TARGET_STAR)
            return starLookup().contains(key) ? TargetRef(kind, prefix + std::to_string(key), key, 1.0f)
                                              : TargetRef();
        if (kind == TARGET_GALAXY) {
            // A galaxy key is a catalogue index and must lie in 0..count-1.
            if (key < 0 || key >= galaxyLookup().count())
                return TargetRef();
            return TargetRef(kind, prefix + galaxyLookup().designation(key), key, 1.0f);
        }
        // Only asteroids and TNOs reach this point; their key is a minor-planet number, checked
        // against the catalogue.
        if (minorBodyLookup().indexOfNumber(key) < 0)
            return TargetRef();
        return TargetRef(kind, prefix + std::to_string(key), key, 1.0f);
    }
    default:
        // For the other listed kinds the key is taken as a list position; kinds without a list
        // give no target.
        return hasList(kind) ? entryAt(kind, key) : TargetRef();
    }
}

const std::string& TargetRegistry::otherText(int i) const
{
    // The static empty string gives a reference that stays valid when the index is out of range.
    static const std::string none;
    return i >= 0 && i < int(m_otherTexts.size()) ? m_otherTexts[i] : none;
}

void TargetRegistry::clear()
{
    // Each list and its maps are reset, so Other keys start again at 0.
    for (KindList& l : m_lists)
        l = KindList();
    m_otherTexts.clear();
}
