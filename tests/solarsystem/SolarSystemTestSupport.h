#pragma once
// Shared by the solar-system tests: the model back at its start before and after each test, the
// committed data set loaded from runtime/, and small definition files written into a temporary
// working folder.
#include <solarsystem/PlanetList.h>
#include <solarsystem/PlanetScale.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemModel.h>

#include <foundation/Units.h>

#include "../support/TemporaryWorkingDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace sstest {

inline void resetModel()
{
    solarSystemModel().system.reset();
    storePlanetScale(1.0f, 1.0f, 1.0f, 1.0f);
}

// Loads runtime/data/ssystem.dat (from the runtime folder, as the program runs) and, when asked,
// the series; true when both did.
inline bool loadCommittedData(bool withSeries)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(KIVORA_RUNTIME_DIR);
    bool ok = solarSystemModel().system.load("./data/ssystem.dat");
    if (withSeries)
        ok = solarSystemModel().system.loadSeriesEphemeris("./data/cf96.dat") && ok;
    QDir::setCurrent(previous);
    return ok;
}

// Writes a text file (folders made as needed), relative to the working folder.
inline void writeFile(const std::string& path, const std::string& text)
{
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
    std::ofstream(path, std::ios::binary) << text;
}

// A planet orbit file with the given elements (AU, degrees).
inline std::string planetOrbit(double a, double e = 0.0, double L = 0.0)
{
    return "Epoch: 2451545.0\na: " + std::to_string(a) + "\ne: " + std::to_string(e)
        + "\ni: 0\nnode: 0\nomg: 0\nL: " + std::to_string(L) + "\n";
}

inline Planet& planetNamed(const std::string& name)
{
    Planet* p = solarSystemModel().planets.find(name);
    if (!p)
        throw std::runtime_error("no planet " + name);
    return *p;
}

inline Satellite& satelliteNamed(const std::string& name)
{
    Satellite* s = solarSystemModel().satellites.find(name);
    if (!s)
        throw std::runtime_error("no satellite " + name);
    return *s;
}

inline double angleDegrees(const Vector3d& a, const Vector3d& b)
{
    const double c = a.dot(b) / (a.length() * b.length());
    return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) * 57.29577951308232;
}

// Resets the model around each test.
class SolarSystemTest : public ::testing::Test {
protected:
    void SetUp() override { resetModel(); }
    void TearDown() override { resetModel(); }
};

} // namespace sstest
