/*
 * Reads the Sun block of the definition file with its planets and satellites, holds the series
 * ephemeris, and moves and turns the planet and satellite lists at each time update. A planet's
 * position comes from the series when the date lies in its span and the series holds that planet,
 * and otherwise from its elements. The satellites move next, then the Earth-Moon and Pluto-Charon
 * pairs are split about their barycentres. Orientations and positions each pass their own
 * SceneTimeStep gate, so small steps are skipped. reset empties everything and resets both gates.
 */
#include <solarsystem/SolarSystem.h>

#include <solarsystem/DefinitionReader.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>

#include <core/host/DataNotices.h>
#include <core/model/Settings.h>
#include <foundation/Matrix.h>
#include <foundation/Units.h>

#include <cmath>
#include <cstdio>

namespace {

// The series' equatorial frame in AU to the scene frame in parsecs.
const Matrix3d& sceneFromSeries()
{
    // Built once on first use: a rotation about X by the given angle in degrees, then scaled by
    // AU_PC so that AU come out as parsecs.
    static const Matrix3d m = [] {
        Matrix3d r = rotationMatrixX(-23.439291111111114);
        r.scale(double(AU_PC));
        return r;
    }();
    return m;
}

// The names the planet index stands for: rotation model, series body and, at 2, the Earth.
constexpr const char* kPlanetOrder[]
    = { "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto" };

// Compares at most the first nine planet names with kPlanetOrder and warns at the first mismatch
// only. A shorter list is checked as far as it goes, and a mismatch does not fail the load.
void checkPlanetOrder(const PlanetList& planets, const std::string& path)
{
    for (int i = 0; i < planets.count() && i < 9; ++i) {
        if (planets.nameAt(unsigned(i)) != kPlanetOrder[i]) {
            std::fprintf(stderr,
                "%s: planet %d is %s, not %s: rotation models, series positions and the Earth go by "
                "the planets' order Mercury .. Pluto\n",
                path.c_str(), i, planets.nameAt(unsigned(i)).c_str(), kPlanetOrder[i]);
            return;
        }
    }
}

} // namespace

// False only when the file does not open. Otherwise every Sun block is read, the planet count is
// noted with a message that depends on whether a Sun name was read, and the order is checked.
bool SolarSystem::load(const std::string& path)
{
    constexpr const char* noSun = "the view has no Sun, no planets and no ground to stand on";
    DefinitionReader in(path);
    if (!in.isOpen()) {
        noteDataFile(path, 0, noSun);
        return false;
    }
    // Only lines whose keyword is "Sun" start a block; all others at this level are passed over.
    while (in.nextLine())
        if (in.keyword() == "Sun")
            readSunBlock(in);
    noteDataFile(path, std::size_t(m_planets.count()),
        m_sunName.empty() ? noSun : "the view has no planets and no ground to stand on");
    checkPlanetOrder(m_planets, path);
    return true;
}

void SolarSystem::readSunBlock(DefinitionReader& in)
{
    while (in.nextLine()) {
        if (in.isBlockEnd())
            return;
        const std::string_view key = in.keyword();
        if (key == "Name:") {
            readNameLine(in, m_sunName, m_sunDisplayName);
        } else if (key == "Radius:") {
            in.readFloats({ &m_sunRadius, &m_polarRatio });
        } else if (key == "Planet") {
            // The new planet takes the current count as its index, so when three planets are held
            // it becomes planet 3. A rejected planet is never added, so the next one takes the
            // same index and the indices stay dense.
            auto planet = std::make_unique<Planet>(m_planets.count());
            // Satellites whose orbit file was read, kept aside until the planet is taken.
            std::vector<std::unique_ptr<Satellite>> satellites;
            // Called for each satellite block inside the planet. A satellite without an orbit is
            // dropped at once.
            planet->read(in, [&](DefinitionReader& block) {
                auto satellite = std::make_unique<Satellite>(planet->index(), planet->name());
                satellite->read(block);
                if (satellite->hasOrbit())
                    satellites.push_back(std::move(satellite));
            });
            // Read before the checks that follow.
            const double a = planet->elements().a;
            // A planet without an orbit, or without a positive finite semi-major axis, is left out
            // with all its satellites, which are freed with the local vector.
            if (!planet->hasOrbit()) {
                in.report("the planet " + planet->name() + " has no orbit file and is left out");
                continue;
            }
            if (!(a > 0.0 && std::isfinite(a))) {
                in.report("the planet " + planet->name()
                    + " has no positive semi-major axis and is left out with its satellites");
                continue;
            }
            // Satellites join the satellite list only once the planet is accepted. Each index the
            // list returns is recorded on the planet.
            for (auto& satellite : satellites)
                planet->addSatelliteIndex(m_satellites.add(std::move(satellite)));
            m_planets.add(std::move(planet));
        }
    }
}

bool SolarSystem::loadSeriesEphemeris(const std::string& path)
{
    SeriesEphemeris series;
    const bool loaded = series.load(path);
    return takeSeriesEphemeris(std::move(series), loaded, path);
}

bool SolarSystem::takeSeriesEphemeris(SeriesEphemeris&& series, bool loaded, const std::string& path)
{
    // The series is kept even when it did not load, replacing the previous one, so the caller sees
    // false together with the notice.
    m_series = std::move(series);
    if (loaded)
        return true;
    reportDataNotice(path, "does not load", "the planets follow their orbital elements");
    return false;
}

std::optional<Vector3d> SolarSystem::seriesPosition(int planet, double jd) const
{
    // There is no series position outside the span, with no series loaded, or for a planet beyond
    // the series' bodies. For example, a jd of 2400000.5 lies before kSeriesStart, so the elements
    // serve.
    if (jd < kSeriesStart || jd > kSeriesEnd || !m_series.isLoaded() || planet >= m_series.bodyCount())
        return std::nullopt;
    return sceneFromSeries().transform(m_series.position(planet, jd));
}

void SolarSystem::updateOrientations(double jd)
{
    // The gate decides whether jd has moved far enough. moved records jd only after both lists
    // have turned.
    if (!m_orientationTime.due(jd, false))
        return;
    m_planets.updateOrientations(jd);
    m_satellites.updateOrientations(jd);
    m_orientationTime.moved(jd);
}

void SolarSystem::updatePositions(double jd, bool force)
{
    // force is passed to the gate, so a forced update runs even for a small step.
    if (!m_positionTime.due(jd, force))
        return;
    PlanetList& planets = m_planets;
    for (int i = 0; i < planets.count(); ++i) {
        if (const auto p = seriesPosition(i, jd))
            planets.setPositionAt(unsigned(i), *p);
        else
            planets.planetAt(unsigned(i))->updatePosition(jd);
    }
    // Satellites other than the Moon and Charon keep their offset from the barycentre.
    m_satellites.updatePositions(jd);
    // Runs after the satellites have moved, since it shifts both members of each pair.
    splitBarycentre("Earth", "Moon", 0.012150584133256915);
    splitBarycentre("Pluto", "Charon", 0.07407407407407407);
    m_positionTime.moved(jd);
}

void SolarSystem::splitBarycentre(const char* planetName, const char* satelliteName, double massRatio)
{
    Planet* planet = m_planets.find(planetName);
    Satellite* satellite = m_satellites.find(satelliteName);
    // Nothing is split when either name is not found.
    if (!planet || !satellite)
        return;
    // Both bodies move by the same shift, so their separation is kept. Example: planet at x = 0,
    // satellite at x = 1, ratio 0.25 gives a shift of -0.25, so the planet goes to -0.25 and the
    // satellite to 0.75.
    const Vector3d shift = (planet->position() - satellite->position()) * massRatio;
    planet->setPosition(planet->position() + shift);
    satellite->setPosition(satellite->position() + shift);
}

Vector3d SolarSystem::computeEarthPosition(double jd) const
{
    // Index 2 is the Earth by kPlanetOrder. Without a series position it falls back to the
    // planet's elements, and nothing is stored either way.
    if (const auto p = seriesPosition(2, jd))
        return *p;
    const Planet* earth = m_planets.planetAt(2);
    return earth ? earth->computePosition(jd) : Vector3d();
}

float SolarSystem::glareSize() const
{
    // Read from the settings on each call, so a settings change shows at once.
    return settings().sun.glareSize;
}

void SolarSystem::reset()
{
    m_sunName.clear();
    m_sunDisplayName.clear();
    m_sunRadius = kDefaultSunRadius;
    m_polarRatio = 1.0f;
    m_series = SeriesEphemeris();
    // Fresh gates, so the next orientation and position updates run whatever their step.
    m_positionTime = SceneTimeStep();
    m_orientationTime = SceneTimeStep();
    m_planets.clear();
    m_satellites.clear();
}
