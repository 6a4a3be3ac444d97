#pragma once
// The solar-system model: the Sun's record, the series ephemeris of the planets, and the time
// update that turns and moves every planet and satellite. Positions are heliocentric, parsecs,
// ecliptic J2000 (the scene frame); times are JDs.
//
// The definition file "./data/ssystem.dat" holds a Sun block that encloses the planet blocks
// (PlanetList.h), which enclose the satellite blocks (SatelliteList.h). Inside the span of the
// series (JD 2415020.5 to 2487980.5) planet i is series body i; outside it, and for a planet the
// series does not hold, the planets follow their elements. Planet positions stand for the
// Earth-Moon and Pluto-Charon barycentres, which the update splits.

#include <foundation/SeriesEphemeris.h>
#include <foundation/Vector3.h>

#include <solarsystem/SceneTimeStep.h>

#include <optional>
#include <string>

class DefinitionReader;
class PlanetList;
class SatelliteList;

class SolarSystem {
public:
    // Over the lists it fills, turns and moves (the model's).
    SolarSystem(PlanetList& planets, SatelliteList& satellites)
        : m_planets(planets)
        , m_satellites(satellites)
    {
    }
    SolarSystem(const SolarSystem&) = delete;
    SolarSystem& operator=(const SolarSystem&) = delete;

    static constexpr double kSeriesStart = 2415020.5; // 1900 January 1.0
    static constexpr double kSeriesEnd = 2487980.5; // 2099 October 4.0
    // Updates closer in time than this (0.01 s) to the last one are skipped unless forced.
    static constexpr double kMinimumStep = SceneTimeStep::MINIMUM_STEP;

    // Reads the definition file, appending the planets and satellites it defines; false, with a
    // console message, when the file does not open.
    bool load(const std::string& path);
    // Reads the series ephemeris; false, with a console message, when it does not load (the
    // elements then serve for every date).
    bool loadSeriesEphemeris(const std::string& path);
    // The same with a series read elsewhere (on a worker thread) from path: `loaded` is what its
    // load returned.
    bool takeSeriesEphemeris(SeriesEphemeris&& series, bool loaded, const std::string& path);
    const SeriesEphemeris& series() const { return m_series; }

    // Orientations of every planet and satellite at jd (skipped for a small step).
    void updateOrientations(double jd);
    // Positions of every planet and satellite at jd (skipped for a small step unless forced).
    void updatePositions(double jd, bool force);
    // The Earth's position (planet index 2) at jd without storing anything and without the
    // Earth-Moon correction; the zero vector when there is no planet 2.
    Vector3d computeEarthPosition(double jd) const;

    const std::string& sunName() const { return m_sunName; }
    const std::string& sunDisplayName() const { return m_sunDisplayName; }
    // km.
    float sunRadius() const { return m_sunRadius; }
    float sunPolarRatio() const { return m_polarRatio; }
    // [Sun] GlareSize of the settings.
    float glareSize() const;
    // glareSize x sunRadius: the Sun's bounding radius, km.
    double glareRadius() const { return double(glareSize()) * double(m_sunRadius); }

    // Back to the state at start: Sun defaults, no series, no planets or satellites, the next
    // updates unconditional.
    void reset();

private:
    void readSunBlock(DefinitionReader& in);
    // The planet series position of planet i at jd in the scene frame, or none.
    std::optional<Vector3d> seriesPosition(int planet, double jd) const;
    // Moves a planet and its satellite apart about their barycentre.
    void splitBarycentre(const char* planet, const char* satellite, double massRatio);

    PlanetList& m_planets;
    SatelliteList& m_satellites;
    std::string m_sunName;
    std::string m_sunDisplayName;
    static constexpr float kDefaultSunRadius = 695000.0f; // km, before the file says otherwise
    float m_sunRadius = kDefaultSunRadius;
    float m_polarRatio = 1.0f;
    SeriesEphemeris m_series;
    SceneTimeStep m_positionTime;
    SceneTimeStep m_orientationTime;
};
