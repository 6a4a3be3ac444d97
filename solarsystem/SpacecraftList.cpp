/*
 * Reads each spacecraft's keyword definition and binary trajectory, interpolates positions along
 * the samples, and keeps the list's visibility marks and flags. loadFolder creates a Spacecraft
 * per definition file, which reads its name, display name, model (through the shared ModelCache)
 * and trajectory. Only readable definitions enter the list, each taking its list position as
 * index. positionAt relies on the samples being finite and strictly ascending in time, which
 * readTrajectory enforces. visibilityScript turns the current marks back into show and hide calls.
 */
#include <solarsystem/SpacecraftList.h>

#include <foundation/LittleEndianReader.h>
#include <foundation/LocalizedFiles.h>
#include <foundation/LuaQuote.h>
#include <foundation/TextUtil.h>
#include <foundation/Units.h>
#include <solarsystem/KeywordFile.h>
#include <solarsystem/SpacecraftModel.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Size cap handed to readWholeFile: 64 MiB.
constexpr std::size_t kMaxTrajectorySize = std::size_t(64) << 20;

std::string trimmedRest(std::string_view line)
{
    std::string value = lineRest(line);
    trimBlanks(value);
    return value;
}

} // namespace

// --- Spacecraft ------------------------------------------------------------------------------------

bool Spacecraft::readDefinition(const std::string& path, const FolderPath& folder, ModelCache& models)
{
    // The result is the keyword file's; a trajectory or model that fails to read does not fail the
    // definition.
    return readKeywordFile(path, [&](std::string_view key, std::string_view line) {
        if (key == "Name:")
            name = removeBlanks(lineValue(line));
        else if (key == "DisplayName:")
            displayName = lineRest(line);
        else if (key == "Model:")
            modelIndex = models.modelIndex(folder.makePath(trimmedRest(line)));
        else if (key == "Orbit:")
            readTrajectory(folder.makePath(trimmedRest(line)));
        else if (key == "Size:")
            size = float(lineValueDouble(line));
    });
}

bool Spacecraft::readTrajectory(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes, kMaxTrajectorySize)) {
        std::fprintf(stderr, "Spacecraft: trajectory %s cannot be read\n", path.c_str());
        return false;
    }
    LittleEndianReader in(bytes.data(), bytes.size());
    std::vector<TrajectorySample> read;
    // One sample per 32-byte record.
    read.reserve(bytes.size() / 32);
    TrajectorySample s;
    // Stops as soon as any of the four doubles cannot be read, so a trailing partial record is
    // ignored.
    while (in.readDouble(s.jd) && in.readDouble(s.x) && in.readDouble(s.y) && in.readDouble(s.z)) {
        const bool finite
            = std::isfinite(s.jd) && std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
        // Equal times are rejected too, so interpolation never divides by zero.
        if (!finite || (!read.empty() && !(s.jd > read.back().jd))) {
            std::fprintf(stderr, "Spacecraft: trajectory %s is not finite and ascending\n", path.c_str());
            // Earlier samples are dropped as well, leaving the spacecraft with none.
            samples.clear();
            return false;
        }
        // AU in the file become parsecs here.
        read.push_back({ s.jd, s.x * double(AU_PC), s.y * double(AU_PC), s.z * double(AU_PC) });
    }
    samples = std::move(read);
    return true;
}

Vector3d Spacecraft::positionAt(JD t) const
{
    if (samples.empty())
        return {};
    auto value = [](const TrajectorySample& s) { return Vector3d(s.x, s.y, s.z); };
    const std::size_t n = samples.size();
    // Before the first sample or after the last, the position holds at that end sample.
    if (t <= samples.front().jd)
        return value(samples.front());
    if (t >= samples[n - 1].jd)
        return value(samples[n - 1]);
    std::size_t lo = 0, hi = n - 1;
    // Keeps samples[lo].jd < t < samples[hi].jd until the two indices are adjacent.
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (samples[mid].jd == t)
            return value(samples[mid]);
        if (t < samples[mid].jd)
            hi = mid;
        else
            lo = mid;
    }
    // Example: samples at JD 10 and 20 with t = 12.5 give f = 0.25, a quarter of the way from lo
    // to hi.
    const double f = (t - samples[lo].jd) / (samples[hi].jd - samples[lo].jd);
    return value(samples[lo]) * (1.0 - f) + value(samples[hi]) * f;
}

// --- The list ------------------------------------------------------------------------------------

void SpacecraftList::clear()
{
    clearBodies();
    m_visible = m_labels = m_trajectories = true;
}

int SpacecraftList::loadFolder(const FolderPath& folder, ModelCache& models)
{
    const QStringList files = listLocalizedFiles(QString::fromStdString(folder.dir), QStringLiteral(".dat"));
    int added = 0;
    for (const QString& file : files) {
        auto spacecraft = std::make_unique<Spacecraft>();
        // A skipped definition takes no index, so indices stay contiguous.
        if (!spacecraft->readDefinition(
                folder.makePath(QFile::encodeName(file).toStdString()), folder, models))
            continue;
        spacecraft->index = count();
        m_bodies.push_back(std::move(spacecraft));
        ++added;
    }
    return added;
}

const Spacecraft* SpacecraftList::spacecraftAt(int i) const
{
    return i >= 0 && i < count() ? m_bodies[std::size_t(i)].get() : nullptr;
}

std::string SpacecraftList::nameAt(int i) const
{
    const Spacecraft* s = spacecraftAt(i);
    return s ? s->displayName : std::string();
}

std::string SpacecraftList::displayNameAt(int i) const
{
    const Spacecraft* s = spacecraftAt(i);
    return s ? s->name : std::string("none");
}

void SpacecraftList::positionAt(int i, Vector3d& position) const
{
    if (const Spacecraft* s = spacecraftAt(i))
        position = s->position;
}

void SpacecraftList::setVisibleByList(std::string_view list, uint8_t value)
{
    // A name that matches several spacecraft changes all of them.
    for (const std::string_view token : ListPieces(list)) {
        const bool all = token == "All";
        for (const auto& s : m_bodies)
            if (all || s->name == token)
                s->visible = value;
    }
}

bool SpacecraftList::setVisibleAt(int i, bool shown)
{
    if (i < 0 || i >= count())
        return false;
    m_bodies[std::size_t(i)]->visible = shown ? 1 : 0;
    return true;
}

int SpacecraftList::indexOf(std::string_view name, int from) const
{
    // A negative start is treated as 0.
    for (int i = std::max(from, 0); i < count(); ++i)
        if (m_bodies[std::size_t(i)]->name == name)
            return i;
    return -1;
}

bool SpacecraftList::isVisibleByName(const std::string& name) const
{
    // Only the first spacecraft with this name decides the result.
    for (const auto& s : m_bodies)
        if (s->name == name)
            return s->visible != 0;
    return false;
}

bool SpacecraftList::anyVisible() const
{
    return std::any_of(m_bodies.begin(), m_bodies.end(), [](const auto& s) { return s->visible != 0; });
}

std::string SpacecraftList::visibilityScript() const
{
    int visible = 0;
    for (const auto& s : m_bodies)
        visible += s->visible ? 1 : 0;
    const int total = count();
    // Starts from whichever of hide-all or show-all leaves fewer exceptions to list. With 5
    // spacecraft and 1 visible, it hides all, then shows that one. With 4 of 5 visible, it shows
    // all, then hides the hidden one. A tie shows all.
    const bool listVisible = visible < total - visible;
    std::string script = listVisible ? "Spacecrafts:hide(\"All\");\n" : "Spacecrafts:show(\"All\");\n";
    if (listVisible ? visible > 0 : visible != total) {
        std::string names;
        for (const auto& s : m_bodies) {
            // Only the exceptions to the opening command are listed, and spacecraft without a name
            // are left out.
            if ((s->visible != 0) != listVisible || s->name.empty())
                continue;
            if (!names.empty())
                names += ' ';
            names += s->name;
        }
        // The names go as one blank-separated quoted string, the form that show and hide split.
        script += std::string(listVisible ? "Spacecrafts:show(" : "Spacecrafts:hide(") + luaQuote(names)
            + ");\n";
    }
    return script;
}
