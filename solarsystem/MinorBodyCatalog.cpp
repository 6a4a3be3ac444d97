/*
 * Builds the minor-body catalogue in the inherited record vector from three sources: 36-byte
 * binary element records, keyword orbit files and a fixed-column name list. m_numbers maps a
 * minor-planet number to its record index, and orbit files and the name list find existing records
 * through it. So loadDefault reads the binary files before the orbit folder, and readNameList only
 * reaches numbers already loaded. A record that gets a name is registered once with
 * SolarSystemLinks, and labelIndex marks that. Positions, fades, information text and show/hide
 * marks, with a Lua script restoring them, are read from the same records.
 */
#include <solarsystem/MinorBodyCatalog.h>

#include <core/host/DataNotices.h>
#include <core/host/TranslatedText.h>
#include <core/model/ColorSettings.h>
#include <core/model/DataFolders.h>
#include <core/model/Settings.h>
#include <core/render/RenderContext.h>
#include <foundation/CatalogReader.h>
#include <foundation/Kepler.h>
#include <foundation/LittleEndianReader.h>
#include <foundation/LocalizedFiles.h>
#include <foundation/LuaQuote.h>
#include <foundation/RegularFile.h>
#include <foundation/TextUtil.h>
#include <foundation/Units.h>
#include <solarsystem/KeywordFile.h>
#include <solarsystem/SmallBodyCloud.h>
#include <solarsystem/SolarSystemLinks.h>

#include <QFile>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>

namespace {

constexpr double kGaussDegreesPerDay = 0.985607669; // mean motion at 1 AU, degrees per day
// Upper bound handed to readWholeFile: 64 MiB, 67,108,864 bytes.
constexpr std::size_t kMaxElementFileSize = std::size_t(64) << 20;

// Reads four little-endian bytes and reinterprets their bit pattern as a float; memcpy keeps that
// reinterpretation within the language rules. Returns false with value untouched when fewer than
// four bytes remain.
bool readFloat(LittleEndianReader& in, float& value)
{
    uint32_t bits;
    if (!in.readUint32(bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

// Double overload used by every record check; float fields are promoted to double before the test.
bool isFinite(double v)
{
    return std::isfinite(v);
}

} // namespace

// keplerPosition gives the orbit-plane point for time t, and orbitMatrix turns it into the
// ecliptic frame; position stays in AU until positionOf scales it.
void MinorBody::updatePosition(JD t)
{
    position = orbitMatrix * keplerPosition(semiMajorAxis, eccentricity, meanAnomaly, meanMotion, epoch, t);
}

// At most ten characters, so n cannot overflow a long long (9,999,999,999 at most) before the int
// range test. Signs, blanks and an empty string fail; leading zeros pass ("007" gives 7);
// "2147483648" fails. *value is written only on success.
bool parseBodyNumber(std::string_view text, int* value)
{
    if (text.empty() || text.size() > 10)
        return false;
    long long n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    if (n > 2147483647LL)
        return false;
    *value = int(n);
    return true;
}

// Records and number index are emptied together, so indexOfNumber cannot return a stale index.
void MinorBodyCatalog::clear()
{
    clearBodies();
    m_numbers.clear();
}

// --- Loading ------------------------------------------------------------------------------------

bool MinorBodyCatalog::loadBinary(const std::string& path, bool isTno)
{
    // Message passed to noteDataFile along with the count of records this file added.
    const char* lack
        = isTno ? "the Solar System has no trans-Neptunian objects" : "the Solar System has no asteroids";
    // Record count before this file, so the count added is m_bodies.size() - before.
    const std::size_t before = m_bodies.size();
    std::vector<unsigned char> bytes;
    // A file that cannot be read is noted with zero bodies and returns false; nothing is appended.
    if (!readWholeFile(path, bytes, kMaxElementFileSize)) {
        noteDataFile(path, 0, lack);
        return false;
    }
    LittleEndianReader in(bytes.data(), bytes.size());
    int dropped = 0;
    int32_t number;
    // Each record is an int32 number, a double epoch and six floats M0, w, node, i, e, n: 4 + 8 +
    // 24 = 36 bytes. The loop ends when no whole number field remains.
    while (in.readInt32(number)) {
        double epoch;
        float M0, w, node, i, e, n;
        if (!(in.readDouble(epoch) && readFloat(in, M0) && readFloat(in, w) && readFloat(in, node)
                && readFloat(in, i) && readFloat(in, e) && readFloat(in, n))) {
            ++dropped; // a record cut short at the end
            break;
        }
        // A NaN or infinite field, or n <= 0 (NaN also fails n > 0), drops just this record. n
        // must be positive because the semi-major axis below is (k / n)^(2/3).
        if (!(isFinite(epoch) && isFinite(M0) && isFinite(w) && isFinite(node) && isFinite(i) && isFinite(e)
                && isFinite(n))
            || !(n > 0.0f)) {
            ++dropped;
            continue;
        }
        MinorBody b;
        // The class comes from the file, not the record; name stays empty, so these bodies are not
        // registered here.
        b.isTno = isTno ? 1 : 0;
        b.number = number;
        b.epoch = epoch;
        b.meanAnomaly = M0;
        b.eccentricity = e;
        b.meanMotion = n;
        b.semiMajorAxis = std::pow(kGaussDegreesPerDay / double(n), 2.0 / 3.0);
        b.orbitMatrix = orbitRotationDegrees(node, i, w);
        // emplace leaves an existing entry alone: for a repeated number the first record stays the
        // one found by number, while the later one is still appended.
        m_numbers.emplace(number, int32_t(m_bodies.size()));
        m_bodies.push_back(std::move(b));
    }
    // Malformed records only reach the console; the file still counts as loaded.
    if (dropped > 0)
        std::fprintf(stderr, "Minor bodies: %d malformed record(s) of %s dropped\n", dropped, path.c_str());
    // The count excludes dropped records.
    noteDataFile(path, m_bodies.size() - before, lack);
    return true;
}

bool MinorBodyCatalog::loadFolder(const std::string& folder)
{
    std::string base = folder;
    // A missing trailing slash is added so file names can be appended directly.
    if (!base.empty() && base.back() != '/')
        base += '/';
    // listLocalizedFiles chooses the .dat files for the display language. Each is loaded on its
    // own; a failed file neither stops the rest nor changes the return value.
    const QStringList files = listLocalizedFiles(QString::fromStdString(base), QStringLiteral(".dat"));
    for (const QString& name : files)
        loadOrbitFile(base + QFile::encodeName(name).toStdString());
    return true;
}

bool MinorBodyCatalog::loadOrbitFile(const std::string& path)
{
    // Fields the file omits keep their defaults: number -1, empty name, zero sizes, not visible,
    // asteroid class.
    MinorBody b;
    b.isTno = 0;
    std::string displayName;
    float w = 0.0f, node = 0.0f, inclination = 0.0f;
    float n = 0.0f, a = 0.0f;
    // Each recognised key fills one field and other keys are ignored. Any Type other than
    // "Asteroid" makes a TNO. Size skips its first token and reads up to three semi-axes, leaving
    // absent ones at 0.
    const bool opened = readKeywordFile(path, [&](std::string_view key, std::string_view line) {
        if (key == "Name:")
            b.name = removeBlanks(lineValue(line));
        else if (key == "DisplayName:")
            displayName = lineRest(line);
        else if (key == "No:")
            b.number = lineValueInt(line);
        else if (key == "Type:")
            b.isTno = lineValue(line) == "Asteroid" ? 0 : 1;
        else if (key == "DwarfPlanet:")
            b.isDwarfPlanet = lineValueBool(line) ? 1 : 0;
        else if (key == "Epoch:")
            b.epoch = lineValueDouble(line);
        else if (key == "M0:")
            b.meanAnomaly = lineValueDouble(line);
        else if (key == "w:")
            w = float(lineValueDouble(line));
        else if (key == "node:")
            node = float(lineValueDouble(line));
        else if (key == "i:")
            inclination = float(lineValueDouble(line));
        else if (key == "e:")
            b.eccentricity = lineValueDouble(line);
        else if (key == "n:")
            n = float(lineValueDouble(line));
        else if (key == "a:")
            a = float(lineValueDouble(line));
        else if (key == "Size:")
            std::sscanf(std::string(line).c_str(), "%*s %f %f %f", &b.size[0], &b.size[1], &b.size[2]);
        else if (key == "B_V:")
            b.bv = float(lineValueDouble(line));
        else if (key == "Visible:")
            b.visible = lineValueBool(line) ? 1 : 0;
    });
    // An unopened file leaves the catalogue unchanged.
    if (!opened) {
        std::fprintf(stderr, "Minor bodies: %s cannot be read\n", path.c_str());
        return false;
    }
    // Either a or n may be given and the other follows from Kepler's third law; when both are
    // given both are kept as written. Example: a = 40 AU gives n = 0.9856 / 252.98 = 0.00390
    // degrees per day. Neither given leaves both 0, which the check below rejects.
    if (n != 0.0f && a == 0.0f)
        a = float(std::pow(kGaussDegreesPerDay / double(n), 2.0 / 3.0));
    else if (n == 0.0f && a != 0.0f)
        n = float(kGaussDegreesPerDay / std::pow(double(a), 1.5));
    b.semiMajorAxis = a;
    b.meanMotion = n;
    // NaN fails every comparison, so a NaN element is rejected along with non-positive a or n and
    // negative e.
    if (!(a > 0.0f && std::isfinite(a) && n > 0.0f && std::isfinite(n) && isFinite(b.epoch)
            && isFinite(b.meanAnomaly) && b.eccentricity >= 0.0 && isFinite(b.eccentricity)
            && std::isfinite(w) && std::isfinite(node) && std::isfinite(inclination))) {
        std::fprintf(stderr, "Minor bodies: %s holds no usable orbit\n", path.c_str());
        return false;
    }
    b.orbitMatrix = orbitRotationDegrees(node, inclination, w);
    // store decides between replacing the record with this number and appending.
    store(std::move(b), displayName);
    return true;
}

void MinorBodyCatalog::store(MinorBody body, const std::string& displayName)
{
    // Only a numbered body whose number is already indexed replaces a record; anything else,
    // unnumbered bodies included, is appended, and only numbered ones enter m_numbers.
    int index = -1;
    if (body.number >= 0) {
        const auto it = m_numbers.find(body.number);
        if (it != m_numbers.end())
            index = it->second;
    }
    if (index >= 0) {
        MinorBody& old = m_bodies[size_t(index)];
        // The new record inherits label, display name and, when its own is empty, the name.
        // Because labelIndex is then set, registration below is skipped and the displayName
        // argument goes unused. An unregistered old record is replaced whole.
        if (old.labelIndex >= 0) {
            // Known and registered: the label, target and orbit line stay.
            body.labelIndex = old.labelIndex;
            body.displayName = old.displayName;
            if (body.name.empty())
                body.name = old.name;
        }
        old = std::move(body);
    } else {
        index = int(m_bodies.size());
        if (body.number >= 0)
            m_numbers.emplace(body.number, index);
        m_bodies.push_back(std::move(body));
    }
    MinorBody& b = m_bodies[size_t(index)];
    // Registration happens once per record: registerBody adds label and target, and the orbit line
    // here is coloured by the dwarf-planet flag at this moment.
    if (!b.name.empty() && b.labelIndex < 0) {
        registerBody(index, b.name, displayName);
        solarSystemLinks().addOrbitLine({ LinkObject::MinorBody, index, 0.0f },
            int(b.isDwarfPlanet ? ColorIndex::OrbitDwarfPlanet : ColorIndex::OrbitSmallObject),
            settings().color.orbitWidth);
    }
}

void MinorBodyCatalog::registerBody(int i, const std::string& name, const std::string& displayName)
{
    // Out-of-range indices are ignored. The label itself is also registered as a scene object.
    // Only a numbered body gets a target, keyed by class and number. No orbit line is added here,
    // so bodies registered from the name list get none.
    if (i < 0 || i >= count())
        return;
    MinorBody& b = m_bodies[size_t(i)];
    SolarSystemLinks& links = solarSystemLinks();
    const std::string& text = displayName.empty() ? name : displayName;
    const int label = links.addNameLabel(text, { LinkObject::MinorBody, i, 0.0f },
        int(b.isDwarfPlanet ? ColorIndex::NameDwarfPlanet : ColorIndex::NameSmallObject), 1.0f,
        b.isDwarfPlanet ? settings().color.dwarfPlanetName : settings().color.smallObjectName,
        1400.0f * INV_PC_KM);
    links.registerSceneObject({ LinkObject::NameLabel, label, 0.0f });
    if (b.number >= 0)
        links.addTarget(b.isTno ? LinkTarget::Tno : LinkTarget::Asteroid, name, b.number, 1.0f);
    // From here labelIndex >= 0 marks the body as registered for store and readNameList.
    b.labelIndex = label;
    b.name = name;
    b.displayName = text;
    if (b.isDwarfPlanet)
        links.registerSceneObject({ LinkObject::MinorBody, i, 0.0f });
}

bool MinorBodyCatalog::readNameList(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fopenRegularFile(path), &std::fclose);
    if (!file)
        return false;
    char line[82];
    // Lines without a parsable number (columns 0-6) or a name (10-28) are skipped. Lines whose
    // number is not yet in the catalogue are also skipped.
    while (readCatalogLine(file.get(), line, sizeof line)) {
        std::string numberText, name, displayName;
        if (!extractColumn(line, 0, 6, numberText) || !extractColumn(line, 10, 28, name))
            continue;
        long number = 0;
        if (std::sscanf(numberText.c_str(), "%ld", &number) != 1)
            continue;
        const int index = indexOfNumber(int(number));
        if (index < 0)
            continue;
        // Without a display-name column the label shows the name as written, blanks included,
        // because blanks are stripped from name only afterwards.
        if (!extractColumn(line, 30, 50, displayName))
            displayName = name;
        MinorBody& b = m_bodies[size_t(index)];
        // The dwarf and visible flags are set even on registered bodies. They come before
        // registerBody, so the label colour follows the dwarf flag.
        b.isDwarfPlanet = line[8] == 'D' ? 1 : 0;
        b.visible = line[9] != ' ' ? 1 : 0;
        name = removeBlanks(name);
        if (b.labelIndex < 0)
            registerBody(index, name, displayName);
    }
    // True once the file opened, however many lines matched.
    return true;
}

void MinorBodyCatalog::loadDefault()
{
    const FolderPath data = dataFolder(DataFolder::Data);
    // Binary files come before the orbit folder so numbered orbit files replace their records in
    // place instead of adding duplicates.
    loadBinary(data.makePath("mp.dat"), false);
    loadBinary(data.makePath("TNO.dat"), true);
    loadFolder(data.dir + "orbits/asteroids/");
}

// --- Time and geometry -----------------------------------------------------------------------------

void MinorBodyCatalog::sampleOrbit(int index, std::vector<Vector3d>& points, int count) const
{
    // Cleared first, so an invalid index or count leaves an empty polyline.
    points.clear();
    if (index < 0 || index >= this->count() || count <= 0)
        return;
    const MinorBody& b = m_bodies[size_t(index)];
    points.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
        // E steps by 2π / count from 0 and never reaches 2π, so the first point is not repeated;
        // count = 4 gives E = 0, π/2, π and 3π/2.
        const double E = 2.0 * std::numbers::pi * k / count;
        points.push_back(
            b.orbitMatrix * keplerPlanePosition(b.semiMajorAxis, b.eccentricity, E) * double(AU_PC));
    }
}

Vector3d MinorBodyCatalog::positionOf(int i) const
{
    // i is not checked.
    return m_bodies[size_t(i)].position * double(AU_PC);
}

void MinorBodyCatalog::sizeOf(int i, double& s0, double& s1, double& s2) const
{
    const MinorBody& b = m_bodies[size_t(i)];
    // Zeros for binary records and for orbit files without a Size line.
    s0 = b.size[0];
    s1 = b.size[1];
    s2 = b.size[2];
}

std::string MinorBodyCatalog::nameAt(int i) const
{
    // Only the empty catalogue is guarded; otherwise i must be a valid index.
    if (m_bodies.empty())
        return {};
    return m_bodies[size_t(i)].name;
}

double MinorBodyCatalog::semiMajorAxisOf(int i) const
{
    return m_bodies[size_t(i)].semiMajorAxis * double(AU_PC);
}

int MinorBodyCatalog::indexOfNumber(int number) const
{
    const auto it = m_numbers.find(number);
    return it == m_numbers.end() ? -1 : it->second;
}

int MinorBodyCatalog::asteroidCount() const
{
    // Linear scan by class flag; dwarf planets count in whichever class their flag gives.
    int n = 0;
    for (const MinorBody& b : m_bodies)
        n += b.isTno ? 0 : 1;
    return n;
}

int MinorBodyCatalog::tnoCount() const
{
    // Every record is in one of the two classes, so the TNOs are the rest.
    return count() - asteroidCount();
}

// --- Fades and information -----------------------------------------------------------------------

namespace {

// The view width against which the labels and orbit lines of a class fade in: 60 AU for TNOs,
// 3 AU for asteroids.
double classScale(bool tno)
{
    return (tno ? 60.0 : 3.0) * double(AU_PC);
}

} // namespace

float MinorBodyCatalog::labelFade(const RenderContext& ctx, int i) const
{
    const MinorBody& b = m_bodies[size_t(i)];
    // Both fades get the body's position and orbit size in scene units and the class width from
    // classScale.
    return smallBodyLabelFade(ctx, positionOf(i), b.semiMajorAxis * double(AU_PC), classScale(b.isTno));
}

float MinorBodyCatalog::orbitFade(const RenderContext& ctx, int i) const
{
    const MinorBody& b = m_bodies[size_t(i)];
    return smallBodyOrbitFade(ctx, positionOf(i), b.semiMajorAxis * double(AU_PC), classScale(b.isTno));
}

std::string MinorBodyCatalog::informationText(int i) const
{
    const MinorBody& b = m_bodies[size_t(i)];
    std::string text;
    // The title is the label text for a registered body, otherwise a class name; a dwarf planet
    // takes precedence over TNO in both title and type line.
    if (b.labelIndex >= 0)
        text = b.displayName;
    else if (b.isDwarfPlanet)
        text = translatedText("Information", "Dwarf Planet");
    else if (b.isTno)
        text = translatedText("Information", "Trans-Neptunian Object");
    else
        text = translatedText("Information", "Asteroid");
    if (b.isDwarfPlanet)
        text += translatedText("Information", "\nType: Dwarf Planet");
    else if (b.isTno)
        text += translatedText("Information", "\nType: Trans-Neptunian Object");
    else
        text += translatedText("Information", "\nType: Asteroid");
    // Unnumbered bodies (number -1) get no number line.
    if (b.number >= 0)
        text += translatedText("Information", "\nMinor Planet Number: ") + intToString(b.number);
    return text;
}

// --- Visibility ------------------------------------------------------------------------------------

void MinorBodyCatalog::setVisible(std::string_view list, bool tno, uint8_t value)
{
    const uint8_t cls = tno ? 1 : 0;
    // "All" marks every body of the class. Any other token matches by number and by name, so "1"
    // marks body number 1 and any body named "1". The other class and unmatched tokens are left
    // alone.
    for (const std::string_view token : ListPieces(list)) {
        if (token == "All") {
            for (MinorBody& b : m_bodies)
                if (b.isTno == cls)
                    b.visible = value;
            continue;
        }
        int number = -1;
        const bool isNumber = parseBodyNumber(token, &number);
        for (MinorBody& b : m_bodies)
            if (b.isTno == cls && ((isNumber && b.number == number) || (!b.name.empty() && b.name == token)))
                b.visible = value;
    }
}

bool MinorBodyCatalog::isVisibleByKey(const std::string& key, bool tno) const
{
    const uint8_t cls = tno ? 1 : 0;
    int number = -1;
    // A numeric key is looked up by number over all records of the class first; only when that
    // finds nothing is it compared with names. No match gives false.
    if (parseBodyNumber(key, &number))
        for (const MinorBody& b : m_bodies)
            if (b.isTno == cls && b.number == number)
                return b.visible != 0;
    for (const MinorBody& b : m_bodies)
        if (b.isTno == cls && !b.name.empty() && b.name == key)
            return b.visible != 0;
    return false;
}

bool MinorBodyCatalog::isNumberVisible(int number, bool tno) const
{
    // Goes through m_numbers, so only the first record with that number is seen; a record of the
    // other class gives false.
    const int i = indexOfNumber(number);
    if (i < 0)
        return false;
    const MinorBody& b = m_bodies[size_t(i)];
    return b.isTno == (tno ? 1 : 0) && b.visible != 0;
}

bool MinorBodyCatalog::anyVisible(bool tno) const
{
    const uint8_t cls = tno ? 1 : 0;
    // Stops at the first marked body; an empty class gives false.
    for (const MinorBody& b : m_bodies)
        if (b.isTno == cls && b.visible)
            return true;
    return false;
}

std::string MinorBodyCatalog::visibilityScript(bool tno) const
{
    const uint8_t cls = tno ? 1 : 0;
    const std::string container = tno ? "TNObjects" : "Asteroids";
    int visible = 0, total = 0;
    for (const MinorBody& b : m_bodies)
        if (b.isTno == cls) {
            ++total;
            visible += b.visible ? 1 : 0;
        }
    // The shorter of "hide all, show the visible" and "show all, hide the hidden". A body is
    // listed by its number, or by its name when it has no number.
    const bool listVisible = visible < total - visible;
    std::string script = container + (listVisible ? ":hide(\"All\");\n" : ":show(\"All\");\n");
    // Example: 10 TNOs with 3 visible give hide("All") then a show of the 3 keys. All 10 visible
    // give show("All") alone; none visible gives hide("All") alone; an empty class gives
    // show("All").
    if (listVisible ? visible > 0 : visible != total) {
        std::string keys;
        for (const MinorBody& b : m_bodies) {
            if (b.isTno != cls || (b.visible != 0) != listVisible)
                continue;
            const std::string key = b.number >= 0 ? intToString(b.number) : b.name;
            // A body with neither number nor name cannot be listed and takes the state of the
            // "All" line.
            if (key.empty())
                continue;
            if (!keys.empty())
                keys += ' ';
            keys += key;
        }
        // All keys go into one blank-separated Lua string quoted by luaQuote.
        script += container + (listVisible ? ":show(" : ":hide(") + luaQuote(keys) + ");\n";
    }
    return script;
}
