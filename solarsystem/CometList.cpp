/*
 * Loads comets from a fixed-column element table and from per-comet keyword files, completes each
 * record's derived elements and keeps it in m_bodies only when usable() accepts it. Table comets
 * are stored plainly. A named comet from an orbit file either replaces the record of the same name
 * in place or is appended, and it is registered once with a name label, a target and an orbit line
 * through solarSystemLinks(). updatePosition turns the elements into a heliocentric position and
 * sampleOrbit turns them into a polyline in scene units. The visibility methods set, query and
 * write back as a script each record's visible mark.
 */
#include <solarsystem/CometList.h>

#include <core/host/DataNotices.h>
#include <core/host/TranslatedText.h>
#include <core/model/ColorSettings.h>
#include <core/model/DataFolders.h>
#include <core/model/Settings.h>
#include <core/render/RenderContext.h>
#include <foundation/Kepler.h>
#include <foundation/LocalizedFiles.h>
#include <foundation/LuaQuote.h>
#include <foundation/RegularFile.h>
#include <foundation/TextUtil.h>
#include <foundation/Units.h>
#include <solarsystem/KeywordFile.h>
#include <solarsystem/SmallBodyCloud.h>
#include <solarsystem/SolarSystemLinks.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>

namespace {

constexpr double kGaussDegreesPerDay = 0.985607669; // mean motion at 1 AU, degrees per day
// Kepler's third law gives the period in years as a to the power 1.5; this factor turns it into
// days, so a = 4 AU gives 8 years, about 2922 days.
constexpr double kDaysPerYear = 365.2568983;
constexpr double kLineReach = 100.0; // AU: open orbits are drawn out to this distance from the Sun

// Eight digits yyyyMMdd at the start of text; false otherwise.
bool readDate(std::string_view text, int& year, int& month, int& day)
{
    // Fewer than eight characters, or any non-digit among them, leaves year, month and day
    // unwritten.
    if (text.size() < 8)
        return false;
    for (int k = 0; k < 8; ++k)
        if (text[size_t(k)] < '0' || text[size_t(k)] > '9')
            return false;
    // Builds a decimal number from length digits starting at from: "07" gives 0, then 0*10+7 = 7.
    auto number = [&](int from, int length) {
        int v = 0;
        for (int k = from; k < from + length; ++k)
            v = v * 10 + (text[size_t(k)] - '0');
        return v;
    };
    year = number(0, 4);
    month = number(4, 2);
    day = number(6, 2);
    return true;
}

// A day fraction written from its decimal point (".25"); 0 when there is none.
double readFraction(std::string_view text)
{
    if (text.empty() || text[0] != '.')
        return 0.0;
    // strtod needs a null-terminated string, which a string_view does not guarantee, so the text
    // is copied first.
    const std::string s(text);
    char* end = nullptr;
    const double f = std::strtod(s.c_str(), &end);
    // A lone "." parses nothing and leaves end at the start, so it yields 0, as does an infinite
    // or NaN result; ".25" yields 0.25.
    return end != s.c_str() && std::isfinite(f) ? f : 0.0;
}

// The columns from..to (inclusive) of the line, blanks where the line is shorter.
std::string columns(const std::string& line, size_t from, size_t to)
{
    // Blank padding keeps the result at the requested width, so a 102-character line asked for
    // columns 100..107 gives two characters and six blanks, which readDate then rejects instead of
    // reading past the line.
    std::string out(to - from + 1, ' ');
    for (size_t k = from; k <= to && k < line.size(); ++k)
        out[k - from] = line[k];
    return out;
}

// The elements that follow from the others: a from q (or q from a), n and P. A parabola (e
// exactly 1) takes a = 1 when none is given, n from q and P = 0.
void completeElements(Comet& c)
{
    // The comparison is exact, so 0.9999 or 1.0001 take the ellipse or hyperbola path.
    const bool parabola = c.eccentricity == 1.0;
    // a = q / |1 - e| gives a positive a for ellipses and hyperbolas alike: q = 0.5, e = 0.9 gives
    // a = 5. When both q and a are given neither changes; when neither is, both stay 0 and
    // usable() rejects the comet.
    if (c.perihelionDistance != 0.0 && c.semiMajorAxis == 0.0)
        c.semiMajorAxis = parabola ? 1.0 : c.perihelionDistance / std::abs(1.0 - c.eccentricity);
    else if (c.perihelionDistance == 0.0 && c.semiMajorAxis != 0.0)
        c.perihelionDistance = c.semiMajorAxis * std::abs(1.0 - c.eccentricity);
    if (parabola) {
        c.period = 0.0;
        c.meanMotion = parabolicMeanMotion(c.perihelionDistance);
    } else {
        // A nonzero period from a file is kept; otherwise a = 4 gives 8 * 365.2568983 ≈ 2922.06
        // days.
        if (c.period == 0.0)
            c.period = std::pow(c.semiMajorAxis, 1.5) * kDaysPerYear;
        // Mean motion follows from a, not from a given period; a = 4 gives 0.985607669 / 8 ≈
        // 0.1232 degrees per day.
        c.meanMotion = kGaussDegreesPerDay / std::pow(c.semiMajorAxis, 1.5);
    }
}

// A comet is stored only when this holds. A parabola with q = 0 gets an infinite mean motion and
// fails here.
bool usable(const Comet& c)
{
    const bool finite = std::isfinite(c.perihelionTime) && std::isfinite(c.meanAnomaly)
        && std::isfinite(c.semiMajorAxis) && std::isfinite(c.meanMotion)
        && std::isfinite(c.perihelionDistance) && std::isfinite(c.eccentricity);
    return finite && c.eccentricity >= 0.0 && c.perihelionDistance > 0.0 && c.semiMajorAxis > 0.0
        && c.meanMotion > 0.0;
}

} // namespace

double parabolicMeanMotion(double q)
{
    // q = 1 AU gives 0.985607669 / 1.41421 ≈ 0.6969 degrees per day.
    return kGaussDegreesPerDay / (std::numbers::sqrt2 * std::pow(q, 1.5));
}

void Comet::updatePosition(JD t)
{
    // A parabola carries the placeholder a = 1, so its perihelion distance is passed instead;
    // orbitMatrix then turns the orbit-plane result into the ecliptic.
    const double aOrQ = eccentricity == 1.0 ? perihelionDistance : semiMajorAxis;
    position = orbitMatrix * keplerPosition(aOrQ, eccentricity, meanAnomaly, meanMotion, perihelionTime, t);
}

void CometList::clear()
{
    clearBodies();
}

// --- Loading ------------------------------------------------------------------------------------

bool CometList::loadTable(const std::string& path)
{
    constexpr const char* lack = "the Solar System has no comets";
    // Taken before reading so that only the comets this file adds are reported at the end, even
    // when the list already held some.
    const std::size_t before = m_bodies.size();
    // The deleter closes the file on every return path.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fopenRegularFile(path), &std::fclose);
    if (!file) {
        noteDataFile(path, 0, lack);
        return false;
    }
    char buffer[1024];
    int skipped = 0;
    while (std::fgets(buffer, sizeof buffer, file.get())) {
        std::string line(buffer);
        // Stripping the carriage return too lets CRLF files parse like LF files.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // Lines of only blanks and tabs are passed over without counting as skipped.
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        const size_t slash = line.find('/');
        float q, e, inclination, w, node;
        int year, month, day;
        // The five numbers are scanned from column 48 on, separated by any whitespace; the date
        // must be eight digits in columns 100..107.
        if (slash == std::string::npos || line.size() <= 48
            || std::sscanf(line.c_str() + 48, "%f %f %f %f %f", &q, &e, &inclination, &w, &node) != 5
            || !readDate(columns(line, 100, 107), year, month, day)) {
            ++skipped;
            continue;
        }
        Comet c;
        // The name runs from after the slash to column 38 inclusive: a slash at column 10 gives
        // columns 11..38, 28 characters. A slash at 38 or beyond leaves the comet unnamed, so it
        // cannot be found, shown or hidden by name.
        if (slash < 38)
            c.name = removeBlanks(std::string_view(line).substr(slash + 1, 38 - slash));
        // The date gives the Julian day at midnight, and the fraction from column 108 is added, so
        // ".5" puts perihelion at noon.
        c.perihelionTime = julianDayFromDate(year, month, day, 0, 0, 0.0)
            + (line.size() > 108 ? readFraction(std::string_view(line).substr(108)) : 0.0);
        // The epoch is the perihelion time itself, where the mean anomaly is 0.
        c.meanAnomaly = 0.0;
        c.perihelionDistance = q;
        c.eccentricity = e;
        completeElements(c);
        // The angles are checked separately because usable() does not see them.
        if (!usable(c) || !std::isfinite(w) || !std::isfinite(node) || !std::isfinite(inclination)) {
            ++skipped;
            continue;
        }
        c.orbitMatrix = orbitRotationDegrees(node, inclination, w);
        // Table comets get no label, target or orbit line here.
        m_bodies.push_back(std::move(c));
    }
    if (skipped > 0)
        std::fprintf(stderr, "Comets: %d line(s) of %s skipped\n", skipped, path.c_str());
    // Reports how many comets this file added, zero included; the return is true once the file
    // opened, whatever was skipped.
    noteDataFile(path, m_bodies.size() - before, lack);
    return true;
}

bool CometList::loadFolder(const std::string& folder)
{
    std::string base = folder;
    // The separator lets each listed file name be appended directly.
    if (!base.empty() && base.back() != '/')
        base += '/';
    const QStringList files = listLocalizedFiles(QString::fromStdString(base), QStringLiteral(".dat"));
    // QFile::encodeName gives the name in the local file-system encoding; each file loads on its
    // own, and one that fails does not stop the rest.
    for (const QString& name : files)
        loadOrbitFile(base + QFile::encodeName(name).toStdString());
    return true;
}

bool CometList::loadOrbitFile(const std::string& path)
{
    Comet c;
    std::string displayName;
    // The angles stay outside the record because they feed only orbitMatrix, after all keys are
    // read.
    double w = 0.0, node = 0.0, inclination = 0.0;
    const bool opened = readKeywordFile(path, [&](std::string_view key, std::string_view line) {
        if (key == "Name:") {
            c.name = removeBlanks(lineValue(line));
        } else if (key == "DisplayName:") {
            displayName = lineRest(line);
        } else if (key == "Tp:") {
            const std::string word = lineValue(line);
            int year, month, day;
            // A Tp word without a valid leading date leaves the perihelion time at 0; the fraction
            // starts at the first dot, so eight digits followed by ".25" add a quarter day.
            if (readDate(word, year, month, day)) {
                const size_t dot = word.find('.');
                c.perihelionTime = julianDayFromDate(year, month, day, 0, 0, 0.0)
                    + (dot == std::string::npos ? 0.0 : readFraction(std::string_view(word).substr(dot)));
            }
        } else if (key == "M0:") {
            c.meanAnomaly = lineValueDouble(line);
        } else if (key == "q:") {
            c.perihelionDistance = lineValueDouble(line);
        } else if (key == "a:") {
            c.semiMajorAxis = lineValueDouble(line);
        } else if (key == "e:") {
            c.eccentricity = lineValueDouble(line);
        } else if (key == "P:") {
            c.period = lineValueDouble(line);
        } else if (key == "w:") {
            w = lineValueDouble(line);
        } else if (key == "node:") {
            node = lineValueDouble(line);
        } else if (key == "i:") {
            inclination = lineValueDouble(line);
        } else if (key == "Size:") {
            c.size = float(lineValueDouble(line));
        } else if (key == "Visible:") {
            c.visible = lineValueBool(line) ? 1 : 0;
        }
    });
    if (!opened) {
        std::fprintf(stderr, "Comets: %s cannot be read\n", path.c_str());
        return false;
    }
    // The same derivation as for table lines: a file may give q or a, and P only when it wants its
    // own.
    completeElements(c);
    if (!usable(c) || !std::isfinite(w) || !std::isfinite(node) || !std::isfinite(inclination)) {
        std::fprintf(stderr, "Comets: %s holds no usable orbit\n", path.c_str());
        return false;
    }
    c.orbitMatrix = orbitRotationDegrees(node, inclination, w);

    // An unnamed comet never matches and is always appended.
    int index = c.name.empty() ? -1 : findByName(c.name);
    if (index >= 0) {
        Comet& old = m_bodies[size_t(index)];
        // A record that already has a label keeps its label index and display name, so the
        // registration below is skipped and this file's DisplayName does not change the label. A
        // record without one, such as a table comet, is registered at its existing index.
        if (old.labelIndex >= 0) {
            // Known and registered: the label, target and orbit line stay.
            c.labelIndex = old.labelIndex;
            c.displayName = old.displayName;
        }
        // Replacing in place keeps the index, which labels, targets and orbit lines use as their
        // key.
        old = std::move(c);
    } else {
        // The count before push_back is the new record's index.
        index = count();
        m_bodies.push_back(std::move(c));
    }
    Comet& stored = m_bodies[size_t(index)];
    // Only named records without a label are registered, so each comet gets its label, target and
    // orbit line once.
    if (!stored.name.empty() && stored.labelIndex < 0) {
        registerComet(index, stored.name, displayName);
        solarSystemLinks().addOrbitLine({ LinkObject::Comet, index, 0.0f }, int(ColorIndex::OrbitSmallObject),
            settings().color.orbitWidth);
    }
    return true;
}

void CometList::registerComet(int i, const std::string& name, const std::string& displayName)
{
    // An index outside the list is ignored and nothing is registered.
    if (i < 0 || i >= count())
        return;
    Comet& c = m_bodies[size_t(i)];
    SolarSystemLinks& links = solarSystemLinks();
    // The label shows the display name when one is given and the name otherwise; that text becomes
    // the record's displayName.
    const std::string& text = displayName.empty() ? name : displayName;
    // The label is keyed by the comet's index; the last argument is 1400 km scaled by INV_PC_KM.
    const int label = links.addNameLabel(text, { LinkObject::Comet, i, 0.0f },
        int(ColorIndex::NameSmallObject), 1.0f, settings().color.smallObjectName, 1400.0f * INV_PC_KM);
    links.registerSceneObject({ LinkObject::NameLabel, label, 0.0f });
    links.addTarget(LinkTarget::Comet, name, i, 1.0f);
    // Setting labelIndex marks the comet as registered, which loadOrbitFile checks before
    // registering again.
    c.labelIndex = label;
    c.name = name;
    c.displayName = text;
    links.registerSceneObject({ LinkObject::Comet, i, 0.0f });
}

void CometList::loadDefault()
{
    const FolderPath data = dataFolder(DataFolder::Data);
    // The table is read first, so an orbit file naming a table comet replaces that record and
    // gives it a label, target and orbit line.
    loadTable(data.makePath("comets.dat"));
    loadFolder(data.dir + "orbits/comets/");
}

// --- Time and geometry -----------------------------------------------------------------------------

void CometList::sampleOrbit(int index, std::vector<Vector3d>& points, int count) const
{
    // Emptied first, so an invalid index or count leaves the output empty.
    points.clear();
    if (index < 0 || index >= this->count() || count <= 0)
        return;
    const Comet& c = m_bodies[size_t(index)];
    const double e = c.eccentricity, q = c.perihelionDistance;
    // Open orbits: true anomaly out to where the branch reaches kLineReach (a hyperbola's
    // asymptote lies beyond that angle).
    double maxTrueAnomaly = 0.0;
    // Setting r = q(1 + e) / (1 + e cos nu) equal to kLineReach gives cos nu = (q(1 +
    // e)/kLineReach - 1) / e: a parabola with q = 1 gives -0.98, nu ≈ 168.5 degrees. With q at or
    // beyond the reach the bound stays 0 and every point lies at perihelion. The clamp keeps
    // rounding inside the domain of acos.
    if (e >= 1.0 && q < kLineReach)
        maxTrueAnomaly = std::acos(std::clamp((q * (1.0 + e) / kLineReach - 1.0) / e, -1.0, 1.0));
    points.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
        // count = 4 gives centred -2, -1, 0, 1, so s is -1, -0.5, 0, 0.5 and spread is -1, -0.25,
        // 0, 0.25: the range is [-1, 1), with the squares packing points toward perihelion.
        const int centred = k - count / 2;
        const double s = 2.0 * centred / count;
        const double spread = (centred < 0 ? -1.0 : 1.0) * s * s; // -1 .. 1, crowded near 0
        Vector3d plane;
        if (e < 1.0) {
            // The angle spans -pi up to just under pi.
            plane = keplerPlanePosition(c.semiMajorAxis, e, std::numbers::pi * spread);
        } else {
            const double nu = maxTrueAnomaly * spread;
            const double r = q * (1.0 + e) / (1.0 + e * std::cos(nu));
            plane = { r * std::cos(nu), r * std::sin(nu), 0.0 };
        }
        // Rotated into the ecliptic and scaled from AU to scene units.
        points.push_back(c.orbitMatrix * plane * double(AU_PC));
    }
}

Vector3d CometList::positionOf(int i) const
{
    return m_bodies[size_t(i)].position * double(AU_PC);
}

std::string CometList::nameAt(int i) const
{
    if (m_bodies.empty())
        return {};
    return m_bodies[size_t(i)].name;
}

int CometList::findByName(const std::string& name) const
{
    // A linear search that returns the first match, so with duplicate names the later records are
    // never found.
    for (size_t i = 0; i < m_bodies.size(); ++i)
        if (m_bodies[i].name == name)
            return int(i);
    return -1;
}

// For a parabola this is the placeholder 1 AU.
double CometList::semiMajorAxisOf(int i) const
{
    return m_bodies[size_t(i)].semiMajorAxis * double(AU_PC);
}

// --- Fades and information -----------------------------------------------------------------------

float CometList::labelFade(const RenderContext& ctx, int i) const
{
    return smallBodyLabelFade(ctx, positionOf(i), semiMajorAxisOf(i), 3.0 * double(AU_PC));
}

float CometList::orbitFade(const RenderContext& ctx, int i) const
{
    return smallBodyOrbitFade(ctx, positionOf(i), semiMajorAxisOf(i), 3.0 * double(AU_PC));
}

std::string CometList::informationText(int i) const
{
    // A comet without a label has an empty displayName, so the text is then the translated line
    // alone.
    return m_bodies[size_t(i)].displayName + translatedText("Information", "\nType: Comet");
}

// --- Visibility ------------------------------------------------------------------------------------

void CometList::setVisible(std::string_view list, uint8_t value)
{
    for (const std::string_view token : ListPieces(list)) {
        // "All" sets every comet, unnamed ones included. Any other token sets every comet of
        // exactly that name, and unnamed comets never match it.
        const bool all = token == "All";
        for (Comet& c : m_bodies)
            if (all || (!c.name.empty() && c.name == token))
                c.visible = value;
    }
}

bool CometList::isVisibleByName(const std::string& name) const
{
    // Unnamed comets never match, and with duplicate names the first one decides.
    for (const Comet& c : m_bodies)
        if (!c.name.empty() && c.name == name)
            return c.visible != 0;
    return false;
}

bool CometList::anyVisible() const
{
    return std::any_of(m_bodies.begin(), m_bodies.end(), [](const Comet& c) { return c.visible != 0; });
}

std::string CometList::visibilityScript() const
{
    int visible = 0;
    for (const Comet& c : m_bodies)
        visible += c.visible ? 1 : 0;
    const int total = count();
    // The script names the smaller group. With 10 comets of which 3 are visible, 3 < 7, so it
    // hides all and shows the three; a tie (5 of 10) shows all and hides five.
    const bool listVisible = visible < total - visible;
    std::string script = listVisible ? "Comets:hide(\"All\");\n" : "Comets:show(\"All\");\n";
    // No list is written when nothing departs from "All": nothing visible after hide, or
    // everything visible after show.
    if (listVisible ? visible > 0 : visible != total) {
        std::string names;
        for (const Comet& c : m_bodies) {
            // Unnamed comets cannot be listed, so the script leaves them in the state "All" gave
            // them.
            if ((c.visible != 0) != listVisible || c.name.empty())
                continue;
            if (!names.empty())
                names += ' ';
            names += c.name;
        }
        // The names are joined by single blanks and passed through luaQuote as one string
        // argument.
        script += std::string(listVisible ? "Comets:show(" : "Comets:hide(") + luaQuote(names) + ");\n";
    }
    return script;
}
