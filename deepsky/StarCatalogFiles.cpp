// Reading the three star files: the binary star catalogue, the star names and the exoplanet hosts.
#include <deepsky/StarCatalog.h>

#include <core/host/DataNotices.h>

#include <foundation/CatalogReader.h>
#include <foundation/LittleEndianReader.h>
#include <foundation/Units.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

constexpr std::size_t kMaxTextFileSize = std::size_t(16) << 20;
constexpr double kDegreesToRadians = 0.017453292519943295;

// One record of the star file, in file order.
struct HipFields {
    int32_t hip = 0;
    float ra = 0, dec = 0; // degrees, equatorial
    float parallax = 0, parallaxError = 0; // milliarcseconds
    float unused1 = 0, unused2 = 0;
    float v = 0, bv = 0;
    uint8_t unused3 = 0, unused4 = 0;
    uint8_t binary = 0;
    int16_t flamsteed = -1;
    uint8_t bayer = 255;
    int8_t superscript = -1;
    uint8_t constellation = 255;
    uint8_t component = ' ';

    bool read(LittleEndianReader& r)
    {
        return r.readInt32(hip) && r.readFloat(ra) && r.readFloat(dec) && r.readFloat(parallax)
            && r.readFloat(parallaxError) && r.readFloat(unused1) && r.readFloat(unused2) && r.readFloat(v)
            && r.readFloat(bv) && r.readUint8(unused3) && r.readUint8(unused4) && r.readUint8(binary)
            && r.readInt16(flamsteed) && r.readUint8(bayer) && r.readInt8(superscript)
            && r.readUint8(constellation) && r.readUint8(component);
    }

    bool finite() const
    {
        for (float f : { ra, dec, parallax, parallaxError, unused1, unused2, v, bv })
            if (!std::isfinite(f))
                return false;
        return true;
    }

    // Kept when the parallax is positive and at least about 1.74 times its error (compared in single
    // precision, as stored), or for the one star kept whatever its error.
    bool passesParallaxFilter() const
    {
        if (!(parallax > 0.0f))
            return false;
        const float scaled = 0.575f * parallax;
        return !(scaled < std::fabs(parallaxError)) || hip == StarCatalog::kAlwaysKeptHip;
    }
};

StarRecord makeStar(const HipFields& f)
{
    StarRecord s;
    const double d = 1.0 / (0.001 * double(f.parallax)); // parsecs
    const double a = double(f.ra) * kDegreesToRadians;
    const double b = double(f.dec) * kDegreesToRadians;
    const Vector3d equatorial
        = Vector3d(std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)) * d;
    s.position = equatorialToEclipticMatrix * equatorial;
    const double absoluteMagnitude = double(f.v) + 5.0 - 5.0 * std::log10(d);
    s.setLuminosity(float(std::pow(10.0, -0.4 * absoluteMagnitude)));
    s.setColorIndex(f.bv);
    s.hip = f.hip;
    s.binary = f.binary;
    s.setDesignation(f.constellation, f.bayer, f.superscript, f.flamsteed, char(f.component));
    return s;
}

// The lines of a text file without their line ends (LF or CR LF); false when it does not open.
bool readTextLines(const std::string& path, std::vector<std::string>& lines)
{
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes, kMaxTextFileSize))
        return false;
    lines.clear();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return true;
}

// A decimal integer after optional white space, as "%ld" reads it; false when there is none or it
// lies outside the int32 range.
bool readInt32At(const std::string& text, std::size_t from, int32_t& value)
{
    if (from >= text.size())
        return false;
    const char* start = text.c_str() + from;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || v < std::numeric_limits<int32_t>::min()
        || v > std::numeric_limits<int32_t>::max())
        return false;
    value = int32_t(v);
    return true;
}

} // namespace

namespace {

// The stars of the star file that pass the filter; nothing when the file does not open, is too
// large or cannot be read (the loader reports it). Touches no catalogue: any thread may call it.
std::optional<std::vector<StarRecord>> readStarFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes, StarCatalog::kMaxHipFileSize))
        return std::nullopt;
    std::vector<StarRecord> stars;
    stars.reserve(bytes.size() / StarCatalog::kHipRecordSize);
    int nonFinite = 0;
    LittleEndianReader reader(bytes.data(), bytes.size());
    while (reader.remaining() >= std::size_t(StarCatalog::kHipRecordSize)) {
        HipFields f;
        f.read(reader);
        if (!f.finite())
            ++nonFinite;
        else if (f.passesParallaxFilter())
            stars.push_back(makeStar(f));
    }
    const std::size_t shortRecord = reader.remaining();
    if (nonFinite > 0 || shortRecord > 0)
        std::fprintf(stderr,
            "Stars: %s: %d records with a non-finite value skipped, a short last record of %zu bytes "
            "dropped\n",
            path.c_str(), nonFinite, shortRecord);
    stars.shrink_to_fit();
    return stars;
}

} // namespace

void StarCatalog::prefetch(const std::string& path)
{
    if (m_prefetched.valid() && m_prefetchPath == path)
        return;
    m_prefetchPath = path;
    m_prefetched = std::async(std::launch::async, [path] { return readStarFile(path); });
}

bool StarCatalog::load(const std::string& path)
{
    std::optional<std::vector<StarRecord>> read;
    if (m_prefetched.valid()) {
        // A read of another file is waited for and dropped.
        read = m_prefetched.get();
        if (m_prefetchPath != path)
            read = readStarFile(path);
    } else {
        read = readStarFile(path);
    }
    noteDataFile(path, read ? read->size() : 0, "the sky has no stars");
    if (!read)
        return false;
    std::vector<StarRecord> stars = std::move(*read);
    m_stars = std::move(stars);
    m_spaceKeyValid = false;
    m_skyKeyValid = false;
    m_bandStars.clear();
    m_shownStars.clear();
    // The new stars have no labels until the next rebuild.
    m_labels.clear();
    m_labelListStale = true;
    // The index by HIP number, sorted; the first star of a number keeps it.
    m_hipIndex.clear();
    m_hipIndex.reserve(m_stars.size());
    for (std::size_t i = 0; i < m_stars.size(); ++i)
        m_hipIndex.emplace_back(m_stars[i].hip, int32_t(i));
    std::stable_sort(
        m_hipIndex.begin(), m_hipIndex.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_hipIndex.erase(std::unique(m_hipIndex.begin(), m_hipIndex.end(),
                         [](const auto& a, const auto& b) { return a.first == b.first; }),
        m_hipIndex.end());
    linkNames();
    linkHosts();
    return true;
}

bool StarCatalog::loadNames(const std::string& path)
{
    std::vector<std::string> lines;
    if (!readTextLines(path, lines)) {
        noteDataFile(path, 0, "the stars have no names");
        return false;
    }
    std::vector<StarNameRecord> names;
    int unreadable = 0;
    std::string hipText;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '%')
            continue;
        if (!extractColumn(line, 0, 5, hipText))
            continue;
        StarNameRecord n;
        if (!readInt32At(hipText, 0, n.hip)) {
            ++unreadable;
            continue;
        }
        n.mark = line.size() > 6 ? line[6] : ' ';
        if (!extractColumn(line, 7, 26, n.name))
            continue;
        if (!extractColumn(line, 28, 62, n.displayName))
            n.displayName = n.name;
        names.push_back(std::move(n));
    }
    if (unreadable > 0)
        std::fprintf(stderr, "Stars: %s: %d lines without a HIP number skipped\n", path.c_str(), unreadable);
    noteDataFile(path, names.size(), "the stars have no names");
    m_names = std::move(names);
    linkNames();
    return true;
}

bool StarCatalog::loadExoplanetHosts(const std::string& path)
{
    std::vector<std::string> lines;
    constexpr const char* lack = "no star is marked as an exoplanet host";
    if (!readTextLines(path, lines)) {
        noteDataFile(path, 0, lack);
        return false;
    }
    m_exoplanetHosts.clear();
    for (const std::string& line : lines) {
        int32_t hip = 0;
        if (line.size() > 15 && readInt32At(line, 15, hip))
            m_exoplanetHosts.insert(hip);
    }
    noteDataFile(path, m_exoplanetHosts.size(), lack);
    linkHosts();
    return true;
}

void StarCatalog::linkNames()
{
    for (StarRecord& s : m_stars)
        s.nameIndex = -1;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const int star = indexByHip(m_names[i].hip);
        if (star >= 0)
            m_stars[std::size_t(star)].nameIndex = int32_t(i); // a later name replaces an earlier one
    }
}

void StarCatalog::linkHosts()
{
    m_hostStars.clear();
    for (std::size_t i = 0; i < m_stars.size(); ++i)
        if (isExoplanetHost(m_stars[i].hip))
            m_hostStars.push_back(int32_t(i));
}
