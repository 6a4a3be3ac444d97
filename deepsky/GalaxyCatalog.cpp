/*
 * Loads and serves the nearby galaxies and the survey galaxy and quasar point clouds. Nearby
 * records come from a fixed-width binary file and get scene positions; some become targets, and
 * all are indexed by catalogue letter and number so that a text file can attach names to them.
 * Look-ups by index and designation, and the information text, read from those records. Free
 * functions give the fades, eye depths and depth list the drawers use. Survey files are read,
 * possibly ahead on another thread by prefetchSurveys and later collected by loadSurvey, then
 * binned by colour and regrouped by grid cell; each load takes a new data stamp.
 */
#include <deepsky/GalaxyCatalog.h>

#include <core/host/DataNotices.h>
#include <core/host/TranslatedText.h>
#include <core/registries/TargetRegistry.h>
#include <deepsky/DeepSkyFiles.h>
#include <foundation/CatalogReader.h>
#include <foundation/ColorScience.h>
#include <foundation/LocalizedFiles.h>
#include <foundation/RegularFile.h>
#include <foundation/Units.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Catalogue letters in slot order: 'N' is slot 0, 'U' 1, 'P' 2, 'T' 3 and '*' 4; each slot has its
// own designation map.
constexpr const char* kCatalogueLetters = "NUPT*";

int letterSlot(char letter)
{
    const char* p = std::strchr(kCatalogueLetters, letter);
    // strchr also finds the terminating zero, so a zero letter is refused here; any letter not in
    // the list gives -1.
    return (letter != 0 && p) ? int(p - kCatalogueLetters) : -1;
}

// Cells along each axis of the survey points' grid: fine enough that the cells the view only grazes
// hold few points (a survey seen whole from the Sun sends a fifth fewer points than at 16), coarse
// enough that the visible cells stay a few dozen runs per bin.
constexpr int kSurveyGrid = 32;

// The next line without its line end (LF or CRLF), however long; false at the end of the file.
bool readWholeLine(std::FILE* file, std::string& line)
{
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(char(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // True once any character was read, so a blank line comes back as an empty string and a last
    // line without a line end is still returned.
    return any;
}

} // namespace

void GalaxyCatalog::clear()
{
    *this = GalaxyCatalog();
    // The stamp is taken after the reassignment, so it differs from any a drawer saved and buffers
    // of the old data count as stale.
    m_surveyVersion = nextDataStamp();
}

void GalaxyCatalog::releaseSurveyPositions()
{
    // Swapping with an empty vector frees the capacity, which clear() would keep; only the
    // coordinates go, while the ranges and cells stay.
    std::vector<float>().swap(m_galaxyPoints.xyz);
    std::vector<float>().swap(m_quasarPoints.xyz);
}

// ---- Nearby galaxies ----

Vector3f equatorialToScene(float ra, float dec, float distance)
{
    // Right ascension and declination in degrees become radians; the equatorial Cartesian point is
    // then turned into the ecliptic scene frame.
    const double a = double(ra) * 0.017453292519943295;
    const double d = double(dec) * 0.017453292519943295;
    const double r = distance;
    const Vector3f eq(
        float(r * std::cos(d) * std::cos(a)), float(r * std::cos(d) * std::sin(a)), float(r * std::sin(d)));
    return Vector3f(equatorialToEclipticMatrix * Vector3d(eq));
}

// A record is 27 bytes: five floats, three bytes and one 32-bit integer. Returns 2 at the end of
// the data (fewer bytes left), 1 for a record with a non-finite float, and 0 for a good one.
int readNbgRecord(LittleEndianReader& reader, GalaxyRecord& g)
{
    if (reader.remaining() < 27)
        return 2;
    float f[5];
    bool finite = true;
    // The byte count was checked above, so these reads cannot run short; a non-finite record is
    // still read whole so the next one starts in place.
    readFloats(reader, f, 5, finite);
    unsigned char b[3] = {};
    reader.readBytes(b, 3);
    int32_t number = 0;
    reader.readInt32(number);
    g.ra = f[0];
    g.dec = f[1];
    g.distance = f[2];
    g.diameter = f[3];
    g.extra = f[4];
    g.type = int8_t(b[0]);
    g.group = b[1];
    g.catalogue = char(b[2]);
    g.number = number;
    // The radius grows with both the angular diameter and the distance; it is the size given to
    // the target registry and to the look-up.
    g.radius = g.diameter * g.distance * 0.00014544410838021173f;
    g.position = equatorialToScene(g.ra, g.dec, g.distance);
    return finite ? 0 : 1;
}

bool GalaxyCatalog::loadNearby()
{
    return loadNearbyFiles("./data/NBG.dat", localizedFileName("./data/nearby_galaxy_names.dat"));
}

bool GalaxyCatalog::loadNearbyFiles(const std::string& recordsPath, const std::string& namesPath)
{
    // Names are attached only once the records exist; a missing names file still leaves the load
    // successful.
    if (!readNearbyRecords(recordsPath))
        return false;
    readNearbyNames(namesPath);
    return true;
}

bool GalaxyCatalog::readNearbyRecords(const std::string& path)
{
    constexpr const char* lack = "the sky has no nearby galaxies";
    std::vector<unsigned char> bytes;
    if (!readDeepSkyFile(path, bytes)) {
        noteDataFile(path, 0, lack);
        return false;
    }
    LittleEndianReader reader(bytes.data(), bytes.size());
    DroppedRecords dropped;
    GalaxyRecord g;
    int status;
    // Status 2 ends the loop; the bytes still left then, fewer than 27, are the short tail.
    while ((status = readNbgRecord(reader, g)) != 2) {
        if (status == 1) {
            ++dropped.nonFinite;
            continue;
        }
        // count() taken before the push is the index the new record gets.
        const int index = count();
        g.nameIndex = -1;
        g.marked = 0;
        // Every type-7 record passes here, but only the first adds the M31 target. The record of
        // NGC 4486 adds M87 once and becomes m_virgoIndex.
        if (g.type == 7) {
            if (!m_m31Registered)
                TargetRegistry::instance().addOther(
                    "M31", translatedText("Labels", "Andromeda Galaxy"), 981020.5f, Vector3d(g.position));
            m_m31Registered = true;
        } else if (g.catalogue == 'N' && g.number == 4486 && !m_m87Registered) {
            TargetRegistry::instance().addOther(
                "M87", translatedText("Labels", "Virgo Cluster"), 458727.375f, Vector3d(g.position));
            m_m87Registered = true;
            m_virgoIndex = index;
        }
        const int slot = letterSlot(g.catalogue);
        // emplace keeps an existing entry, so when two records share a letter and number, names
        // attach to the first of them.
        if (slot >= 0)
            m_designations[slot].emplace(g.number, index);
        m_galaxies.push_back(g);
    }
    dropped.shortTail = int(reader.remaining());
    reportDroppedRecords(path, dropped);
    noteDataFile(path, m_galaxies.size(), lack);
    return true;
}

bool GalaxyCatalog::readNearbyNames(const std::string& path)
{
    // Without galaxies the names have nothing to name: only the galaxies' absence is said.
    const char* lack = m_galaxies.empty() ? nullptr : "the nearby galaxies have no names";
    std::FILE* file = fopenRegularFile(path);
    if (!file) {
        if (lack)
            noteDataFile(path, 0, lack);
        return false;
    }
    std::string line, field, name, display;
    while (readWholeLine(file, line)) {
        // Empty lines and lines starting with '%' are skipped.
        if (line.empty() || line[0] == '%')
            continue;
        // The letter is the line's first character and the number a field near the start; a line
        // whose letter, number or galaxy is unknown is skipped.
        if (!extractColumn(line, 1, 7, field))
            continue;
        const int slot = letterSlot(line[0]);
        if (slot < 0)
            continue;
        long number = 0;
        if (std::sscanf(field.c_str(), "%ld", &number) != 1)
            continue;
        const auto found = m_designations[slot].find(int32_t(number));
        if (found == m_designations[slot].end())
            continue;
        if (!extractColumn(line, 10, 29, name))
            continue;
        // Without a display column, the short name is shown.
        if (!extractColumn(line, 30, 90, display))
            display = name;
        GalaxyRecord& g = m_galaxies[size_t(found->second)];
        // Each matched line appends a name and registers a target; a second line for the same
        // galaxy appends again and repoints nameIndex to the later name.
        g.nameIndex = int32_t(m_names.size());
        // A non-blank tenth character marks the galaxy.
        g.marked = line.size() > 9 && line[9] != ' ' && line[9] != '\t';
        m_names.push_back({ name, display });
        TargetRegistry::instance().add(TARGET_GALAXY, name, found->second, g.radius, Vector3d(g.position));
    }
    std::fclose(file);
    if (lack)
        noteDataFile(path, m_names.size(), lack);
    return true;
}

const GalaxyRecord* GalaxyCatalog::galaxyAt(int i) const
{
    return (i >= 0 && i < count()) ? &m_galaxies[size_t(i)] : nullptr;
}

std::string GalaxyCatalog::designationAt(int i) const
{
    const GalaxyRecord* g = galaxyAt(i);
    if (!g)
        return {};
    char text[24];
    // Catalogue 'N' and number 4486 give "N4486".
    std::snprintf(text, sizeof text, "%c%i", g->catalogue, int(g->number));
    return text;
}

int GalaxyCatalog::findDesignation(const char* text) const
{
    // The first character is the letter and atoi parses the rest, so "N4486" finds catalogue 'N',
    // number 4486. The scan is linear and returns the first match; text shorter than two
    // characters gives -1.
    if (!text || std::strlen(text) < 2)
        return -1;
    const int number = std::atoi(text + 1);
    for (size_t i = 0; i < m_galaxies.size(); ++i)
        if (m_galaxies[i].catalogue == text[0] && m_galaxies[i].number == number)
            return int(i);
    return -1;
}

GalaxyName GalaxyCatalog::nameAt(int i) const
{
    // An index out of range gives a default GalaxyName.
    return (i >= 0 && i < nameCount()) ? m_names[size_t(i)] : GalaxyName();
}

std::string GalaxyCatalog::informationText(int i) const
{
    const GalaxyRecord* g = galaxyAt(i);
    if (!g)
        return {};
    // The display name when the galaxy has one, else the translated word for a galaxy; a catalogue
    // line and a type line follow, but only for the letters and types handled below.
    std::string text
        = g->nameIndex >= 0 ? nameAt(g->nameIndex).displayName : translatedText("Information", "Galaxy");
    const char* prefix = nullptr;
    switch (g->catalogue) {
    case 'N':
        prefix = "\nNGC";
        break;
    case 'P':
        prefix = "\nPGC";
        break;
    case 'T':
        prefix = "\nTully";
        break;
    case 'U':
        prefix = "\nUGC";
        break;
    default:
        break;
    }
    if (prefix)
        text += prefix + std::to_string(g->number);
    switch (g->type) {
    case 1:
        text += translatedText("Information", "\nType: Elliptical Galaxy");
        break;
    case 2:
        text += translatedText("Information", "\nType: S0 Galaxy");
        break;
    case 4:
        text += translatedText("Information", "\nType: Irregular Galaxy");
        break;
    case 3:
    case 5:
    case 6:
    case 7:
        text += translatedText("Information", "\nType: Spiral Galaxy");
        break;
    default:
        break;
    }
    return text;
}

// ---- Nearby fades and draw order ----

float nearbyGlobalFade(double e)
{
    // Full strength from 30000 to 1e9. Beyond 1e9 it falls as 1e9/e, so 2e9 gives 0.5; below 30000
    // it drops by 0.00005 per unit, so 20000 gives 0.5 and 10000 gives 0.
    if (e > 1e9)
        return float(1e9 / e);
    if (e < 30000.0)
        return float(1.0 - (30000.0 - e) * 0.00005);
    return 1.0f;
}

float nearbyDistanceFade(float g, float d, float range)
{
    // Beyond half the range the fade falls linearly to 0 at the range: range 100 and d 75 give 1 -
    // 25/50 = 0.5. Nearer than that, g is returned unchanged.
    const float half = range * 0.5f;
    if (d > half)
        return 1.0f - (d - half) / (range - half);
    return g;
}

float eyeDepth(const double M[16], const Vector3f& o)
{
    // M is an OpenGL column-major matrix whose elements 2, 6, 10 and 14 form the z row; negating
    // the eye-space z gives points in front of the eye a positive depth.
    return float(-(M[2] * o.x + M[6] * o.y + M[10] * o.z + M[14]));
}

void collectNearbyGalaxies(const std::vector<GalaxyRecord>& galaxies, const Vector3d& eye, const double M[16],
    float range, std::vector<std::pair<int32_t, float>>& order)
{
    order.clear();
    // Squared lengths are compared to avoid a square root. The list comes out in catalogue order,
    // with each galaxy's depth, for the caller to sort.
    const Vector3f e(eye);
    const float r2 = range * range;
    for (size_t i = 0; i < galaxies.size(); ++i) {
        const Vector3f o = galaxies[i].position - e;
        if (o.lengthSquared() <= r2)
            order.emplace_back(int32_t(i), eyeDepth(M, o));
    }
}

float galacticCentreDepth(const Vector3d& eye, const double M[16])
{
    // A point 8000 units along the galactic x axis, turned into the scene frame, gives a depth
    // comparable with the galaxies' eyeDepth values.
    const Vector3d c = galacticToSceneMatrix * Vector3d(8000.0, 0.0, 0.0);
    return eyeDepth(M, Vector3f(c - eye));
}

// ---- Survey galaxies and quasars ----

namespace {

// The bin 0..count-1 of a position along the bins (truncated), clamped before it becomes an
// integer: a colour far outside the bins (or not a number) takes the nearest end bin.
int binAt(float position, int count)
{
    if (!(position > 0.0f))
        return 0;
    if (position >= float(count - 1))
        return count - 1;
    // Truncation: position 3.9 falls in bin 3.
    return int(position);
}

} // namespace

int surveyGalaxyBin(float colour)
{
    // Colour 0.5 gives 0.85 × 11.764706 = 10.0, which is bin 10 when there are more than ten bins;
    // colour -0.35 or less gives bin 0.
    return binAt((colour + 0.35f) * 11.764706f, kGalaxyBinCount);
}

int surveyQuasarBin(float colour)
{
    // Colour 0.1 or less gives bin 0; colour 0.5 gives 0.4 × 12.121212 ≈ 4.85, which is bin 4.
    return binAt((colour - 0.1f) * 12.121212f, kQuasarBinCount);
}

Vector3f surveyGalaxyBinColour(int j)
{
    // The colour index falls from 2.0 at bin 0 to -0.2 at the last bin. Its temperature gives a
    // blackbody colour, which is dimmed to 0.9 in linear light and then sRGB-encoded.
    const float bv = (1.0f - float(j) / float(kGalaxyBinCount - 1)) * 2.2f - 0.2f;
    const float t = colorIndexTemperature(bv);
    return linearToSrgb(xyzToLinearSrgb(blackbodyColor(t)) * 0.9f);
}

int GalaxyCatalog::setDistantGalaxyThinning(int n)
{
    // The value is clamped to 0..10 and the clamped value is returned, so 12 stores 10.
    m_thinning = std::clamp(n, 0, 10);
    return m_thinning;
}

float surveyAlpha(double V, float pixelSize, float scale, int thinning, bool quasars)
{
    const double start = quasars ? 3e8 : 5e7;
    const double end = quasars ? 1.9e10 : 5e8;
    if (V < start)
        return -1.0f;
    // The size factor is scale over pixel size × 1000, capped at 1. Between start and end it is
    // scaled by the log fraction of the way, so a galaxy near 1.58e8 keeps about half.
    const double c = double(scale) / (double(pixelSize) * 1000.0);
    double a = std::min(c, 1.0);
    if (V < end)
        a *= (std::log(V) - std::log(start)) / (std::log(end) - std::log(start));
    if (quasars) {
        // Past the far bound the alpha falls with the square of V over it: a galaxy at 6e9 (bound
        // 3e9) keeps a quarter.
        if (V > 1.9e10) {
            const double k = 5.2631576e-11 * V;
            a /= k * k;
        }
    } else if (V > 3e9) {
        const double k = 3.3333333e-10 * V;
        a /= k * k;
    }
    const int n = std::clamp(thinning, 0, 10);
    // The value is floored at 0.02 after the 0.7 factor, doubled per thinning step and capped at
    // 1: with a = 1 and thinning 1, 1.4 becomes 1.
    return float(std::min(std::max(0.7 * a, 0.02) * double(1 << n), 1.0));
}

SurveyData readSurveyFile(const std::string& path, int binCount, bool quasars)
{
    SurveyData data;
    // The bins are made even when the file cannot be read; loaded then stays false and the points
    // stay empty.
    data.bins.assign(size_t(binCount), {});
    std::vector<unsigned char> bytes;
    if (!readDeepSkyFile(path, bytes))
        return data;
    data.loaded = true;
    LittleEndianReader reader(bytes.data(), bytes.size());
    DroppedRecords dropped;
    for (auto& bin : data.bins)
        bin.reserve(bytes.size() / 16 / size_t(binCount));
    // A record is four floats; fewer than 16 bytes left are the short tail.
    while (reader.remaining() >= 16) {
        float f[4];
        bool finite = true;
        readFloats(reader, f, 4, finite);
        if (!finite) {
            ++dropped.nonFinite;
            continue;
        }
        SurveyRecord r;
        r.ra = f[0];
        r.dec = f[1];
        r.distance = f[2];
        r.colour = f[3];
        const Vector3f p = equatorialToScene(r.ra, r.dec, r.distance);
        // A distance near the float limit can leave the scene frame's range in the rotation.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            ++dropped.nonFinite;
            continue;
        }
        r.x = p.x;
        r.y = p.y;
        r.z = p.z;
        // reach is the largest absolute distance among the records kept.
        data.reach = std::max(data.reach, std::fabs(r.distance));
        data.bins[size_t(quasars ? surveyQuasarBin(r.colour) : surveyGalaxyBin(r.colour))].push_back(r);
    }
    dropped.shortTail = int(reader.remaining());
    reportDroppedRecords(path, dropped);
    for (auto& bin : data.bins)
        bin.shrink_to_fit();
    data.points = groupSurveyPoints(data.bins, kSurveyGrid);
    return data;
}

Vector3f SurveyPoints::cellCentre(uint32_t c) const
{
    const uint32_t g = uint32_t(grid);
    // c = (k × grid + j) × grid + i, as in groupSurveyPoints: grid 32 and c 1057 give i = 1, j = 1
    // and k = 1, so the centre is origin + 1.5 cells on each axis.
    const float i = float(c % g) + 0.5f, j = float(c / g % g) + 0.5f, k = float(c / g / g) + 0.5f;
    return origin + Vector3f(i, j, k) * cellSize;
}

SurveyPoints groupSurveyPoints(const std::vector<std::vector<SurveyRecord>>& bins, int grid)
{
    SurveyPoints points;
    // A grid below 1 counts as 1.
    points.grid = std::max(grid, 1);
    Vector3f low(INFINITY, INFINITY, INFINITY), high(-INFINITY, -INFINITY, -INFINITY);
    for (const auto& bin : bins)
        for (const SurveyRecord& r : bin) {
            low = Vector3f(std::min(low.x, r.x), std::min(low.y, r.y), std::min(low.z, r.z));
            high = Vector3f(std::max(high.x, r.x), std::max(high.y, r.y), std::max(high.z, r.z));
            ++points.count;
        }
    // Bin b's runs are ranges[binRanges[b]] up to ranges[binRanges[b+1]], so binRanges has one
    // entry more than there are bins; with no points every entry is 0.
    points.binRanges.assign(bins.size() + 1, 0);
    points.binCounts.assign(bins.size(), 0);
    if (points.count == 0)
        return points;
    // A cube over the bounds, a little larger so that the highest points fall inside. The extent
    // of points spread over the whole float range exceeds it: the cells are found in double and
    // clamped to the grid before they become indices.
    const double extent
        = std::max({ double(high.x) - low.x, double(high.y) - low.y, double(high.z) - low.z, 1.0 });
    // The 1.0001 widening keeps the highest coordinate just inside the last cell. The extent is at
    // least 1, so coincident points still get a positive cell size.
    const double cellSize = extent * 1.0001 / double(points.grid);
    points.cellSize = float(std::min(cellSize, double(std::numeric_limits<float>::max())));
    points.origin = low;
    const uint32_t g = uint32_t(points.grid);
    const auto cellOf = [&](const SurveyRecord& r) {
        const auto axis = [&](float v, float o) {
            const double cell = (double(v) - o) / cellSize;
            // Negative cells go to 0 and large ones to grid - 1.
            return cell > 0.0 ? uint32_t(std::min(cell, double(g - 1))) : 0u;
        };
        return (axis(r.z, low.z) * g + axis(r.y, low.y)) * g + axis(r.x, low.x);
    };
    // Each bin's points in cell order, those of one cell in file order: a sort of (cell, index)
    // keys, so that a short file costs its points only, never a pass over the whole grid.
    std::vector<uint64_t> keys;
    points.xyz.resize(size_t(points.count) * 3);
    uint32_t first = 0;
    for (size_t b = 0; b < bins.size(); ++b) {
        const auto& bin = bins[b];
        keys.resize(bin.size());
        for (size_t n = 0; n < bin.size(); ++n)
            keys[n] = uint64_t(cellOf(bin[n])) << 32 | n;
        std::sort(keys.begin(), keys.end());
        for (size_t k = 0; k < keys.size(); ++k) {
            const uint32_t cell = uint32_t(keys[k] >> 32);
            if (k == 0 || cell != uint32_t(keys[k - 1] >> 32)) {
                // A new run starts at each change of cell; its first point is the overall index
                // first + k, and its count grows below.
                points.ranges.push_back({ cell, first + uint32_t(k), 0 });
                points.cells.push_back(cell);
            }
            ++points.ranges.back().count;
            const SurveyRecord& r = bin[size_t(keys[k] & 0xffffffffu)];
            // Points are written bin after bin, so each bin's points fill one consecutive block
            // starting at first.
            float* p = &points.xyz[(first + k) * 3];
            p[0] = r.x;
            p[1] = r.y;
            p[2] = r.z;
        }
        first += uint32_t(bin.size());
        points.binCounts[b] = uint32_t(bin.size());
        points.binRanges[b + 1] = uint32_t(points.ranges.size());
    }
    // cells lists each occupied cell once across all bins, in sorted order.
    std::sort(points.cells.begin(), points.cells.end());
    points.cells.erase(std::unique(points.cells.begin(), points.cells.end()), points.cells.end());
    return points;
}

bool GalaxyCatalog::loadSurvey(const FolderPath& folder, const char* file, SurveyPoints& points, float& reach,
    int binCount, bool quasars, SurveyRead& pending)
{
    const std::string path = folder.makePath(file);
    SurveyData data;
    // Only a read started by prefetchSurveys makes the future valid; get() waits for it and leaves
    // it invalid, so a later load reads the file again.
    if (pending.data.valid()) {
        // A read of another folder is waited for and dropped.
        SurveyData read = pending.data.get();
        if (pending.path == path)
            data = std::move(read);
        else
            data = readSurveyFile(path, binCount, quasars);
    } else {
        data = readSurveyFile(path, binCount, quasars);
    }
    noteDataFile(
        path, data.points.count, quasars ? "the sky has no quasars" : "the sky has no distant galaxies");
    // Only the grouped positions are kept; a drawer's buffer of earlier ones is stale.
    points = std::move(data.points);
    // A new stamp is taken for every load, whether or not the file was read.
    m_surveyVersion = nextDataStamp();
    reach = data.reach;
    return data.loaded;
}

void GalaxyCatalog::prefetchSurveys(const FolderPath& folder)
{
    const auto start = [](SurveyRead& read, std::string path, int binCount, bool quasars) {
        // A pending read of the same path is kept. Assigning a new std::async future releases a
        // pending one for another path, and that release waits for the old read to finish.
        if (read.data.valid() && read.path == path)
            return;
        read.path = path;
        read.data = std::async(std::launch::async, [path = std::move(path), binCount, quasars] {
            // Kept at the GUI thread's priority: the start-up waits for this read after the first
            // frame, so a lowered read would hold the frame back on a loaded machine.
            return readSurveyFile(path, binCount, quasars);
        });
    };
    // These are the file names loadSdssGalaxies and loadSdssQuasars build, so a later load from
    // the same folder matches the prefetched path.
    start(m_galaxyRead, folder.makePath("SDSS_GAL.dat"), kGalaxyBinCount, false);
    start(m_quasarRead, folder.makePath("SDSS_QSO.dat"), kQuasarBinCount, true);
}

bool GalaxyCatalog::loadSdssGalaxies(const FolderPath& folder)
{
    // The bin colours are computed before the load and do not depend on the file.
    for (int j = 0; j < kGalaxyBinCount; ++j)
        m_binColours[size_t(j)] = surveyGalaxyBinColour(j);
    return loadSurvey(
        folder, "SDSS_GAL.dat", m_galaxyPoints, m_galaxyReach, kGalaxyBinCount, false, m_galaxyRead);
}

bool GalaxyCatalog::loadSdssQuasars(const FolderPath& folder)
{
    return loadSurvey(
        folder, "SDSS_QSO.dat", m_quasarPoints, m_quasarReach, kQuasarBinCount, true, m_quasarRead);
}
