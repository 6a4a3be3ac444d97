/*
 * Reads the constellation records from a little-endian binary file, attaches localised display
 * names from a text file, and answers lookups and visibility changes. At load, placeConstellation
 * turns each figure's entries into star-catalogue indices and sets the figure's distance range and
 * mean position. loadFile then registers each record as a target, packs every boundary into one
 * shared vertex array indexed by m_boundaryFirst, and fits a sky cap per constellation.
 * figureVertices and brightestFigureMagnitude read those indices against the eye each frame. load
 * must run before the names can match any record.
 */
#include <deepsky/ConstellationSet.h>

#include <core/host/DataNotices.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/SkyLight.h>
#include <deepsky/DeepSkyFiles.h>
#include <deepsky/StarCatalog.h>
#include <foundation/LocalizedFiles.h>
#include <foundation/LuaQuote.h>
#include <foundation/RegularFile.h>
#include <foundation/TextUtil.h>
#include <foundation/Units.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <strings.h>

namespace {

constexpr double kDegreesToRadiansFloat = 0.017453292; // the factor of the label direction

// A length-prefixed string: its first `keep` bytes go to `out` (terminated); the rest is read and
// dropped. Null `out` drops all of it. False when it runs past the end.
bool readShortString(LittleEndianReader& reader, char* out, std::size_t keep, uint8_t& length)
{
    // A length byte is at most 255, so it always fits the 256-byte buffer; `out` must have room
    // for keep + 1 bytes.
    if (!reader.readUint8(length))
        return false;
    char bytes[256];
    if (!reader.readBytes(bytes, length))
        return false;
    if (out) {
        const std::size_t n = std::min<std::size_t>(length, keep);
        std::memcpy(out, bytes, n);
        out[n] = 0;
    }
    return true;
}

// Accepts only ASCII letters; an empty string passes, so the length check in the caller is what
// refuses empty abbreviations.
bool isLetters(const char* text)
{
    for (const char* c = text; *c; ++c)
        if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z')))
            return false;
    return true;
}

bool readFiniteFloat(LittleEndianReader& reader, float& value, const char*& malformed)
{
    if (!reader.readFloat(value)) {
        malformed = "a record runs past the end of the file";
        return false;
    }
    if (!std::isfinite(value)) {
        malformed = "a value is not finite";
        return false;
    }
    return true;
}

// Blanks, tabs, CR and LF removed at both ends.
std::string trimLine(std::string_view text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

// Layout: abbreviation, short name, one dropped string, name (29 bytes kept), two dropped strings,
// label RA and Dec in degrees, figure lines, then boundary points. False with malformed null means
// the data ended before a new record; false with malformed set means the file is bad. The record
// is reset first so nothing carries over from the previous one.
bool readConstellationRecord(LittleEndianReader& reader, ConstellationRecord& record, const char*& malformed)
{
    malformed = nullptr;
    record = ConstellationRecord();
    if (reader.remaining() == 0)
        return false;
    malformed = "a record runs past the end of the file";
    uint8_t length = 0;
    if (!readShortString(reader, record.abbreviation, 4, length))
        return false;
    // The real length byte is checked, not the kept bytes, so a 5-letter abbreviation is refused.
    if (length < 1 || length > 4 || !isLetters(record.abbreviation)) {
        malformed = "an abbreviation is not 1 to 4 letters";
        return false;
    }
    if (!readShortString(reader, record.shortName, 4, length) || !readShortString(reader, nullptr, 0, length)
        || !readShortString(reader, record.name, 29, length) || !readShortString(reader, nullptr, 0, length)
        || !readShortString(reader, nullptr, 0, length))
        return false;
    if (!readFiniteFloat(reader, record.labelRa, malformed)
        || !readFiniteFloat(reader, record.labelDec, malformed))
        return false;
    // Gives the unit vector (cos d·cos a, cos d·sin a, sin d); RA 90 and Dec 0 give (0, 1, 0).
    const double a = double(record.labelRa) * kDegreesToRadiansFloat;
    const double d = double(record.labelDec) * kDegreesToRadiansFloat;
    record.labelDirection
        = Vector3f(float(std::cos(d) * std::cos(a)), float(std::cos(d) * std::sin(a)), float(std::sin(d)));

    malformed = "a record runs past the end of the file";
    uint8_t lines = 0;
    if (!reader.readUint8(lines))
        return false;
    record.figure.resize(lines);
    for (auto& line : record.figure) {
        uint8_t entries = 0;
        // The byte count is checked before resizing, so the entry reads below cannot run out.
        if (!reader.readUint8(entries) || reader.remaining() < std::size_t(entries) * 4)
            return false;
        line.resize(entries);
        for (int32_t& hip : line)
            reader.readInt32(hip);
    }
    int16_t points = 0;
    if (!reader.readInt16(points))
        return false;
    if (points < 0) {
        malformed = "a boundary count is negative";
        return false;
    }
    if (reader.remaining() < std::size_t(points) * 8)
        return false;
    record.boundary.resize(std::size_t(points));
    for (auto& p : record.boundary) {
        float hours = 0.0f;
        if (!readFiniteFloat(reader, hours, malformed) || !readFiniteFloat(reader, p.dec, malformed))
            return false;
        // RA in hours times 15 gives degrees; 6 h becomes 90.
        p.ra = hours * 15.0f;
    }
    malformed = nullptr;
    return true;
}

// Fully opaque up to a view width of AU400_PC, then fading linearly; halfway to AU1000_PC gives
// 0.5. Beyond AU1000_PC the result goes negative, and callers draw only while it is positive. A
// camera beyond AU1000_PC from the sun, or a NaN distance, gives zero through the negated
// comparison.
float planetariumFigureAlpha(double viewWidth, double cameraDistanceFromSun)
{
    if (!(cameraDistanceFromSun <= double(AU1000_PC)))
        return 0.0f;
    if (viewWidth > double(AU400_PC))
        return float(1.0 - (viewWidth - double(AU400_PC)) / (double(AU1000_PC) - double(AU400_PC)));
    return 1.0f;
}

ConstellationSet::ConstellationSet(const StarCatalog& stars, ClusterPositionQuery cluster)
    : m_stars(stars)
    , m_cluster(std::move(cluster))
{
}

void ConstellationSet::clear()
{
    m_constellations.clear();
    m_illustrations.clear();
    m_labelSize = 2.6f;
    m_boundaryVertices.clear();
    m_boundaryFirst.clear();
    m_illustrationVertices.clear();
}

// Only the binary file decides the result; a missing names file is reported but still returns
// true.
bool ConstellationSet::load(const FolderPath& dataFolder)
{
    if (!loadFile(dataFolder.makePath("constellation_HIP.dat")))
        return false;
    loadNames();
    return true;
}

// The cluster marker stays as it is, and unmatched HIP numbers stay negative so figureVertices
// skips them. Stars at 10 and 30 pc give a mean position 20 pc out along the label direction. When
// no catalogued star updates the range, nearest stays above farthest, which the check below uses.
void ConstellationSet::placeConstellation(ConstellationRecord& record) const
{
    record.figureStars.clear();
    for (const auto& line : record.figure) {
        std::vector<int32_t>& stars = record.figureStars.emplace_back();
        for (int32_t hip : line) {
            const int index = hip == kFigureClusterEntry ? kFigureClusterEntry : m_stars.indexByHip(hip);
            stars.push_back(index);
            if (index < 0)
                continue;
            const double distance = m_stars.starAt(index).position.length();
            record.nearestStar = std::min(record.nearestStar, distance);
            record.farthestStar = std::max(record.farthestStar, distance);
        }
    }
    if (record.nearestStar > record.farthestStar) {
        // No figure star is catalogued: a place among the stars rather than at the start values.
        record.nearestStar = kUnplacedNearest;
        record.farthestStar = kUnplacedFarthest;
    }
    const Vector3d direction = equatorialToEclipticMatrix * Vector3d(record.labelDirection);
    record.meanPosition = Vector3f(direction * ((record.nearestStar + record.farthestStar) / 2.0));
}

// All records are read before any state changes. One malformed record rejects the whole file and
// leaves the current constellations untouched. On success each record is registered as a target,
// with size equal to farthest minus nearest distance, at its mean position.
bool ConstellationSet::loadFile(const std::string& path)
{
    constexpr const char* lack = "the sky has no constellations";
    std::vector<unsigned char> bytes;
    if (!readDeepSkyFile(path, bytes)) {
        noteDataFile(path, 0, lack);
        return false;
    }
    LittleEndianReader reader(bytes.data(), bytes.size());
    std::vector<ConstellationRecord> records;
    ConstellationRecord record;
    const char* malformed = nullptr;
    while (readConstellationRecord(reader, record, malformed)) {
        placeConstellation(record);
        records.push_back(std::move(record));
    }
    if (malformed) {
        reportDataNotice(path, std::string("is malformed (") + malformed + ")", lack);
        return false;
    }
    noteDataFile(path, records.size(), lack);

    m_constellations = std::move(records);
    m_boundaryVertices.clear();
    m_boundaryFirst.clear();
    std::vector<Vector3d> directions;
    for (int i = 0; i < count(); ++i) {
        ConstellationRecord& k = m_constellations[std::size_t(i)];
        TargetRegistry::instance().add(TARGET_CONSTEL, k.abbreviation, i,
            float(k.farthestStar - k.nearestStar), Vector3d(k.meanPosition));
        // This gets one start per constellation plus a final end, so constellation i has
        // first[i+1]−first[i] points; boundaryVertices relies on that size.
        m_boundaryFirst.push_back(int(m_boundaryVertices.size() / 3));
        directions.clear();
        // The cap covers the label direction, every boundary point and every figure star at a
        // non-zero distance.
        directions.push_back(equatorialToEclipticMatrix * Vector3d(k.labelDirection));
        for (const ConstellationBoundaryPoint& p : k.boundary) {
            const Vector3d v = equatorialToEclipticMatrix * SkyDirection { p.ra, p.dec }.unitVector();
            m_boundaryVertices.insert(m_boundaryVertices.end(), { float(v.x), float(v.y), float(v.z) });
            directions.push_back(v);
        }
        for (const auto& line : k.figureStars)
            for (int32_t index : line)
                if (index >= 0 && m_stars.starAt(index).position.length() > 0.0)
                    directions.push_back(m_stars.starAt(index).position.normalized());
        skyBall(directions, k.skyAxis, k.skyReach);
    }
    m_boundaryFirst.push_back(int(m_boundaryVertices.size() / 3));
    return true;
}

// Always true; the outcome shows only through the data notes.
bool ConstellationSet::loadNames()
{
    loadNames(localizedFileName("./data/constellation_names.dat"));
    return true;
}

// The first three characters of a line are the abbreviation, padded with blanks if shorter, and
// the name starts at column five, trimmed; "Ori Orion" names Ori "Orion". Lines of four characters
// or fewer, or with blank names, are skipped. A later line overwrites an earlier name, and named
// counts every assignment.
bool ConstellationSet::loadNames(const std::string& path)
{
    constexpr const char* lack = "the constellations have no names";
    std::istringstream in;
    if (!readRegularFile(path, maxTextFileBytes, in)) {
        noteDataFile(path, 0, lack);
        return false;
    }
    std::size_t named = 0;
    for (std::string line; std::getline(in, line);) {
        std::string name = line.size() > 4 ? trimLine(std::string_view(line).substr(4)) : std::string();
        if (name.empty())
            continue;
        char abbreviation[4] = { ' ', ' ', ' ', 0 };
        std::memcpy(abbreviation, line.data(), std::min<std::size_t>(line.size(), 3));
        for (ConstellationRecord& k : m_constellations) {
            if (std::strcmp(k.abbreviation, abbreviation) == 0) {
                k.displayName = name;
                ++named;
            }
        }
    }
    // Without constellations the names have nothing to name: only their own absence is said.
    if (!m_constellations.empty())
        noteDataFile(path, named, lack);
    return true;
}

// Each figure line adds one strip starting at the current vertex count, so several records can
// share the arrays. Unmatched stars and an unavailable cluster are dropped, so a strip can have no
// points. In free flight every vertex is pushed out to radius. In the planetarium only points
// beyond radius are pulled in, and a drawn star's eyeOffset is used. magnitudes gets exactly one
// entry per vertex.
void ConstellationSet::figureVertices(const ConstellationRecord& record, const Vector3d& eye, double radius,
    bool planetarium, std::vector<float>& vertices, std::vector<FigureStrip>& strips,
    std::vector<float>* magnitudes) const
{
    for (const auto& line : record.figureStars) {
        FigureStrip strip { int(vertices.size() / 3), 0 };
        for (int32_t index : line) {
            Vector3d v;
            float magnitude = kFigureClusterMagnitude;
            if (index == kFigureClusterEntry) {
                Vector3d cluster;
                if (!m_cluster || !m_cluster(cluster))
                    continue;
                v = cluster - eye;
            } else if (index >= 0) {
                const StarRecord& star = m_stars.starAt(index);
                v = planetarium && star.drawState != 0 ? star.eyeOffset : star.position - eye;
                if (magnitudes)
                    magnitude = apparentMagnitudeAt(star.luminosity, (star.position - eye).length());
            } else {
                continue;
            }
            if (magnitudes)
                magnitudes->push_back(magnitude);
            const double length = v.length();
            if (length > 0.0 && (!planetarium || length > radius))
                v = v * (radius / length);
            vertices.insert(vertices.end(), { float(v.x), float(v.y), float(v.z) });
            ++strip.count;
        }
        strips.push_back(strip);
    }
}

// Returns the smallest apparent magnitude seen from eye. Cluster entries count as
// kFigureClusterMagnitude, and with no matched entry the result is kFigureMagnitudeUnknown.
float ConstellationSet::brightestFigureMagnitude(const ConstellationRecord& record, const Vector3d& eye) const
{
    float brightest = kFigureMagnitudeUnknown;
    for (const auto& line : record.figureStars)
        for (int32_t index : line) {
            if (index == kFigureClusterEntry)
                brightest = std::min(brightest, kFigureClusterMagnitude);
            else if (index >= 0) {
                const StarRecord& star = m_stars.starAt(index);
                brightest = std::min(
                    brightest, apparentMagnitudeAt(star.luminosity, (star.position - eye).length()));
            }
        }
    return brightest;
}

// Returns the first of n three-float vertices; returns null with n 0 for an index out of range or
// a table not yet built.
const float* ConstellationSet::boundaryVertices(int index, int& n) const
{
    if (index < 0 || index >= count() || m_boundaryFirst.size() != m_constellations.size() + 1) {
        n = 0;
        return nullptr;
    }
    const int first = m_boundaryFirst[std::size_t(index)];
    n = m_boundaryFirst[std::size_t(index) + 1] - first;
    return m_boundaryVertices.data() + std::size_t(first) * 3;
}

void ConstellationSet::showList(std::string_view text)
{
    setVisible(text, 1);
}

void ConstellationSet::hideList(std::string_view text)
{
    setVisible(text, 0);
}

// "All" matches every record, and any other piece must equal an abbreviation exactly, including
// case; unknown pieces change nothing.
void ConstellationSet::setVisible(std::string_view text, uint8_t visible)
{
    for (const std::string_view piece : ListPieces(text))
        for (ConstellationRecord& k : m_constellations)
            if (piece == "All" || piece == k.abbreviation)
                k.visible = visible;
}

// An unknown abbreviation gives 0, the same as hidden.
uint8_t ConstellationSet::isVisible(std::string_view abbreviation) const
{
    for (const ConstellationRecord& k : m_constellations)
        if (abbreviation == k.abbreviation)
            return k.visible;
    return 0;
}

bool ConstellationSet::anyVisible() const
{
    return std::any_of(m_constellations.begin(), m_constellations.end(),
        [](const ConstellationRecord& k) { return k.visible != 0; });
}

// Writes the shorter script: with 3 of 88 shown it hides all, then shows the three. A tie shows
// all, then hides the rest.
std::string ConstellationSet::visibilityScript() const
{
    const int total = count();
    const int shown = int(std::count_if(m_constellations.begin(), m_constellations.end(),
        [](const ConstellationRecord& k) { return k.visible != 0; }));
    // The exceptions are the shown ones after hiding all, or the hidden ones after showing all.
    const bool hideAll = shown < total - shown;
    std::string script = hideAll ? "Constels:hide(\"All\");\n" : "Constels:show(\"All\");\n";
    std::string list;
    for (const ConstellationRecord& k : m_constellations) {
        if ((k.visible != 0) != hideAll)
            continue;
        if (!list.empty())
            list += ' ';
        list += k.abbreviation;
    }
    if (!list.empty())
        script += (hideAll ? "Constels:show(" : "Constels:hide(") + luaQuote(list) + ");\n";
    return script;
}

const ConstellationRecord* ConstellationSet::constellationAt(int index) const
{
    return index >= 0 && index < count() ? &m_constellations[std::size_t(index)] : nullptr;
}

std::string ConstellationSet::abbrevAt(int index) const
{
    const ConstellationRecord* k = constellationAt(index);
    return k ? k->abbreviation : "";
}

std::string ConstellationSet::displayNameAt(int index) const
{
    const ConstellationRecord* k = constellationAt(index);
    return k ? k->displayName : "";
}

// Matches the whole abbreviation without regard to case; returns -1 when nothing matches.
int ConstellationSet::findAbbreviation(std::string_view text) const
{
    for (int i = 0; i < count(); ++i) {
        const char* a = m_constellations[std::size_t(i)].abbreviation;
        if (std::strlen(a) == text.size() && strncasecmp(a, text.data(), text.size()) == 0)
            return i;
    }
    return -1;
}

const ConstellationIllustration* ConstellationSet::illustrationAt(int index) const
{
    return index >= 0 && index < illustrationCount() ? &m_illustrations[std::size_t(index)] : nullptr;
}
