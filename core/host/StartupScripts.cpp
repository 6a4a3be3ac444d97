#include <core/host/StartupScripts.h>

#include <core/host/Script.h>
#include <foundation/LocalizedFiles.h>
#include <foundation/Units.h>

#include <QFileInfo>

#include <cstdio>
#include <utility>

namespace {

bool placesFileRunning = false;

void runFile(const std::string& path)
{
    const std::string error = Script::instance()->evalFile(path);
    // A script the closing window stopped (a quit) has no error to tell.
    if (!error.empty() && error.find("__abort__") == std::string::npos)
        std::fprintf(stderr, "Start-up: %s: %s\n", path.c_str(), error.c_str());
}

} // namespace

std::string placesFilePath()
{
    const std::string places = localizedFileName("data/places.dat");
    if (QFileInfo(QString::fromStdString(places)).isFile())
        return places;
    return localizedFileName("data/defaultplaces.dat");
}

void runSceneUnits()
{
    Script* script = Script::instance();
    script->evalf("vln.UNIT_KM = %g;", double(INV_PC_KM));
    script->evalf("vln.UNIT_AU = %g;", double(AU_PC));
    script->evalf("vln.UNIT_LY = %g;", double(LY_PC));
}

void runPlacesFile()
{
    const bool outer = std::exchange(placesFileRunning, true);
    runFile(placesFilePath());
    placesFileRunning = outer;
}

bool isRunningPlacesFile()
{
    return placesFileRunning;
}

void runStartupScript()
{
    runFile("scripts/init.lua");
}
