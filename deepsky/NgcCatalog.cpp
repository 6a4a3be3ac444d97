/*
 * Reads the binary NGC/IC records into two maps keyed by number, attaches common names from a
 * fixed-column text file, and after either load rebuilds the list of named NGC objects drawn on
 * the sky, with a new stamp. The two loads may come in either order: each rebuild takes the names
 * already attached, while load replaces the maps and so drops names read before it. Both report
 * their counts through noteDataFile.
 */
#include <deepsky/NgcCatalog.h>

#include <core/host/DataNotices.h>
#include <deepsky/DeepSkyFiles.h>
#include <foundation/FormatString.h>
#include <foundation/LittleEndianReader.h>
#include <foundation/RegularFile.h>
#include <foundation/Units.h>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr std::size_t kNameColumns = 35; // columns 0-34
constexpr std::size_t kCatalogueColumn = 36;
constexpr std::size_t kNumberColumn = 37;

} // namespace

bool parseNgcNameLine(std::string_view line, bool& ic, int16_t& number, std::string& name)
{
    // A number needs at least one character at column 37.
    if (line.size() <= kNumberColumn)
        return false; // only blanks from column 37 on
    const std::string digits(line.substr(kNumberColumn));
    short value = 0;
    // Leading blanks are skipped and at most four characters are taken, so "  224" gives 224 and
    // "12345" gives 1234.
    if (std::sscanf(digits.c_str(), "%4hd", &value) != 1)
        return false;
    number = value;
    ic = line[kCatalogueColumn] == 'I';
    name = std::string(line.substr(0, kNameColumns));
    const std::size_t last = name.find_last_not_of(' ');
    // An all-blank name becomes empty, which buildNamedList treats as unnamed.
    name.resize(last == std::string::npos ? 0 : last + 1);
    return true;
}

bool NgcCatalog::load(const std::string& path)
{
    constexpr const char* lack = "the sky has no NGC/IC objects";
    std::vector<unsigned char> bytes;
    if (!readDeepSkyFile(path, bytes)) {
        noteDataFile(path, 0, lack);
        return false;
    }
    // The maps are cleared only once the file has been read, so a failed load keeps the old
    // catalogue.
    m_ngc.clear();
    m_ic.clear();
    LittleEndianReader reader(bytes.data(), bytes.size());
    DroppedRecords dropped;
    // Each pass consumes 21 bytes (2 + 1 + 8 + 1 + 8 + 1), even for a record skipped as
    // non-finite, so the next record stays aligned.
    while (reader.remaining() >= kRecordSize) {
        NgcEntry e;
        float f[4];
        bool finite = true;
        reader.readInt16(e.number);
        reader.readUint8(e.catalogue);
        readFloats(reader, f, 2, finite);
        reader.readUint8(e.extra1);
        readFloats(reader, f + 2, 2, finite);
        reader.readUint8(e.extra4);
        if (!finite) {
            ++dropped.nonFinite;
            continue;
        }
        e.ra = f[0];
        e.dec = f[1];
        e.extra2 = f[2];
        e.extra3 = f[3];
        (e.catalogue != 0 ? m_ngc : m_ic).emplace(e.number, e);
    }
    // Fewer than 21 leftover bytes are counted as the dropped short tail.
    dropped.shortTail = int(reader.remaining());
    reportDroppedRecords(path, dropped);
    noteDataFile(path, m_ngc.size() + m_ic.size(), lack);
    buildNamedList();
    return true;
}

bool NgcCatalog::loadNames(const std::string& path)
{
    constexpr const char* lack = "the NGC/IC objects have no names";
    std::istringstream in;
    if (!readRegularFile(path, maxTextFileBytes, in)) {
        noteDataFile(path, 0, lack);
        return false;
    }
    std::size_t named = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool ic = false;
        int16_t number = 0;
        std::string name;
        if (!parseNgcNameLine(line, ic, number, name))
            continue;
        auto& objects = ic ? m_ic : m_ngc;
        // Names for numbers absent from their catalogue are ignored and not counted.
        const auto it = objects.find(number);
        if (it != objects.end()) {
            it->second.name = name;
            ++named;
        }
    }
    // Without objects the names have nothing to name: only the objects' absence is said.
    if (!m_ngc.empty() || !m_ic.empty())
        noteDataFile(path, named, lack);
    buildNamedList();
    return true;
}

const NgcEntry* NgcCatalog::findNgc(int16_t number) const
{
    const auto it = m_ngc.find(number);
    return it == m_ngc.end() ? nullptr : &it->second;
}

const NgcEntry* NgcCatalog::findIc(int16_t number) const
{
    const auto it = m_ic.find(number);
    return it == m_ic.end() ? nullptr : &it->second;
}

std::string NgcCatalog::label(const NgcEntry& entry)
{
    // The label starts with a blank: number 224 named M31 gives " NGC224(M31)".
    return formatString(" NGC%hd(%s)", entry.number, entry.name.c_str());
}

void NgcCatalog::buildNamedList()
{
    m_points.clear();
    m_labels.clear();
    for (const auto& [number, e] : m_ngc) {
        if (e.name.empty())
            continue;
        // Converts degrees to a unit direction in the equatorial frame, rotates it into the
        // ecliptic scene frame and places it at radius 0.9955.
        const Vector3d p
            = equatorialToEclipticMatrix * SkyDirection { e.ra, e.dec }.unitVector() * kSkyRadius;
        m_points.insert(m_points.end(), { float(p.x), float(p.y), float(p.z) });
        m_labels.push_back(label(e));
    }
    m_namedVersion = nextDataStamp();
}
