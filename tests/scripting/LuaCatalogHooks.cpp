// The real catalogues under the Lua cases (tests/scripting/LuaCatalogHooks.h). Kept apart from
// LuaScriptsTest.cpp, whose fake catalogues come with the core's look-up types.
#include "LuaCatalogHooks.h"

#include <core/host/StartupScripts.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <deepsky/DeepSkyModel.h>
#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemLinks.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SolarSystemServices.h>
#include <solarsystem/SpacecraftList.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace {

// The deep sky the containers reach (installed for them while the catalogues are).
DeepSkyModel& deepSky()
{
    static DeepSkyModel model;
    return model;
}

// The star catalogue as the scene state reaches it, counting the label rebuilds.
class CatalogStars : public StarServices {
public:
    int rebuilds = 0;
    void updateLabels(uint8_t starFlags, uint8_t constellationFlags) override
    {
        ++rebuilds;
        deepSky().stars.updateLabels(starFlags, constellationFlags);
    }
    float brightness() const override { return deepSky().stars.brightness(); }
    void setBrightness(float factor) override { deepSky().stars.setBrightness(factor); }
};

// The loaded planets and satellites as the places store sees them, and their targets as the target
// registry resolves them: "Planet.<name>" or "Satellite.<name>", with an optional third part (a
// place).
class BodyTargets : public SolarSystemLinks {
public:
    int planetCount() const override { return solarSystemModel().planets.count(); }
    std::string planetName(int index) const override
    {
        return solarSystemModel().planets.nameAt(unsigned(index));
    }
    int satelliteCount() const override { return solarSystemModel().satellites.count(); }
    std::string satelliteName(int index) const override
    {
        return solarSystemModel().satellites.nameAt(unsigned(index));
    }
    std::vector<int> satellitesOf(int index) const override
    {
        std::vector<int> satellites;
        if (const Planet* planet = solarSystemModel().planets.planetAt(unsigned(index)))
            for (int k = 0; k < planet->satelliteCount(); ++k)
                satellites.push_back(planet->satelliteIndexAt(k));
        return satellites;
    }
    LinkedTarget resolveTarget(const std::string& name) const override
    {
        const size_t dot = name.find('.');
        if (dot == std::string::npos)
            return {};
        const size_t second = name.find('.', dot + 1);
        const std::string kind = name.substr(0, dot);
        const std::string body
            = name.substr(dot + 1, second == std::string::npos ? std::string::npos : second - dot - 1);
        LinkedTarget target;
        if (kind == "Planet" && solarSystemModel().planets.indexOf(body) >= 0) {
            target.kind = LinkTarget::Planet;
            target.index = solarSystemModel().planets.indexOf(body);
        } else if (kind == "Satellite" && solarSystemModel().satellites.indexOf(body) >= 0) {
            target.kind = LinkTarget::Satellite;
            target.index = solarSystemModel().satellites.indexOf(body);
        } else {
            return {};
        }
        target.name = kind + "." + body;
        if (second != std::string::npos)
            target.subName = name.substr(second + 1);
        return target;
    }
};

// An empty regular file: a star name file and a constellation file without entries (a device such
// as /dev/null is refused as not a regular file).
const std::string& emptyFile()
{
    static QTemporaryDir folder;
    static const std::string path = [] {
        const std::string made = folder.filePath("empty").toStdString();
        std::ofstream created(made);
        return made;
    }();
    return path;
}

// Every catalogue the containers reach back to empty (the spacecraft list's flags on, the star
// brightness 1).
void clearCatalogues()
{
    solarSystemModel().system.reset();
    solarSystemModel().minorBodies.clear();
    solarSystemModel().comets.clear();
    solarSystemModel().spacecraft.clear();
    solarSystemModel().places.clear();
    StarCatalog& stars = deepSky().stars;
    EXPECT_TRUE(stars.loadNames(emptyFile()));
    EXPECT_EQ(stars.nameCount(), 0) << "the star names are cleared";
    stars.setBrightness(1.0f);
    stars.updateLabels(sceneState().starFlags, sceneState().constellationFlags);
    EXPECT_TRUE(deepSky().constellations.loadFile(emptyFile()));
    EXPECT_EQ(deepSky().constellations.count(), 0) << "the constellations are cleared";
}

CatalogStars& stars()
{
    static CatalogStars catalogStars;
    return catalogStars;
}

BodyTargets& bodyTargets()
{
    static BodyTargets targets;
    return targets;
}

std::string luaBytes(lua_State* L, int index)
{
    size_t size = 0;
    const char* bytes = luaL_checklstring(L, index, &size);
    return std::string(bytes, size);
}

// test.load(kind, path) -> ok: fills a catalogue from a file the case wrote. Kinds: "solarsystem"
// (a definition file: the planets and satellites; the solar system is emptied first; "committed
// solarsystem" reads the program's own, without a path), "minorbody"
// and "comet" (an orbit file added to the catalogue), "spacecraft" (every definition of a folder),
// "constellations" (the binary constellation file), "starnames" (the star name file; the labels are
// rebuilt for the present bits).
int load(lua_State* L)
{
    const std::string kind = luaBytes(L, 1);
    const std::string path = lua_gettop(L) >= 2 ? luaBytes(L, 2) : std::string();
    bool ok = false;
    if (kind == "solarsystem") {
        solarSystemModel().system.reset();
        ok = solarSystemModel().system.load(path);
    } else if (kind == "committed solarsystem") {
        // The program's own definition file, read from the runtime folder as the program does.
        solarSystemModel().system.reset();
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(KIVORA_RUNTIME_DIR));
        ok = solarSystemModel().system.load("./data/ssystem.dat");
        QDir::setCurrent(previous);
    } else if (kind == "minorbody") {
        ok = solarSystemModel().minorBodies.loadOrbitFile(path);
    } else if (kind == "comet") {
        ok = solarSystemModel().comets.loadOrbitFile(path);
    } else if (kind == "spacecraft") {
        FolderPath folder;
        folder.set(path);
        ok = solarSystemModel().spacecraft.loadFolder(folder, solarSystemModel().models) > 0;
    } else if (kind == "constellations") {
        ok = deepSky().constellations.loadFile(path);
    } else if (kind == "starnames") {
        ok = deepSky().stars.loadNames(path);
        deepSky().stars.updateLabels(sceneState().starFlags, sceneState().constellationFlags);
    } else {
        return luaL_error(L, "unknown catalogue %s", kind.c_str());
    }
    lua_pushboolean(L, ok);
    return 1;
}

// test.store(): the places store as tables: groups {name, size, textSize, red, green, blue, alpha},
// landscapes {key, name, file, bodyKind, bodyIndex, verticalScale, verticalOffset, rotation} and
// places {key, name, text, bodyKind, bodyIndex, longitude, latitude, group, landscape}, in store
// order.
int placeStore(lua_State* L)
{
    PlaceList& store = solarSystemModel().places;
    auto setString = [L](const char* field, const std::string& value) {
        lua_pushlstring(L, value.data(), value.size());
        lua_setfield(L, -2, field);
    };
    auto setNumber = [L](const char* field, double value) {
        lua_pushnumber(L, value);
        lua_setfield(L, -2, field);
    };
    lua_newtable(L);
    lua_newtable(L);
    for (int i = 0; i < store.labelGroupCount(); ++i) {
        const LabelGroup& g = *store.labelGroupAt(i);
        lua_newtable(L);
        setString("name", g.name);
        setNumber("size", g.markerSize);
        setNumber("textSize", g.textSize);
        setNumber("red", g.red);
        setNumber("green", g.green);
        setNumber("blue", g.blue);
        setNumber("alpha", g.alpha);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "groups");
    lua_newtable(L);
    for (int i = 0; i < store.landscapeCount(); ++i) {
        const Landscape& l = *store.landscapeAt(i);
        lua_newtable(L);
        setString("key", l.key);
        setString("name", l.name);
        setString("file", l.file);
        setNumber("bodyKind", l.bodyKind);
        setNumber("bodyIndex", l.bodyIndex);
        setNumber("verticalScale", l.verticalScale);
        setNumber("verticalOffset", l.verticalOffset);
        setNumber("rotation", l.rotation);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "landscapes");
    lua_newtable(L);
    for (int i = 0; i < store.placeCount(); ++i) {
        const Place& p = *store.placeAt(i);
        lua_newtable(L);
        setString("key", p.key);
        setString("name", p.name);
        setString("text", p.text);
        setNumber("bodyKind", p.bodyKind);
        setNumber("bodyIndex", p.bodyIndex);
        setNumber("longitude", p.longitude);
        setNumber("latitude", p.latitude);
        setString("group", p.labelGroup);
        setString("landscape", p.landscape);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "places");
    return 1;
}

// test.savePlaces(path) -> ok: the places store writes its places file; test.clearPlaces() empties
// the store.
int savePlaces(lua_State* L)
{
    lua_pushboolean(L, solarSystemModel().places.writeScript(luaBytes(L, 1)));
    return 1;
}

int clearPlaces(lua_State* L)
{
    solarSystemModel().places.clear();
    return 0;
}

// test.runPlacesFile(): runs the places file as the start-up does ("data/places.dat" of the working
// folder when it exists).
int runStartupPlacesFile(lua_State*)
{
    runPlacesFile();
    return 0;
}

// test.labelRebuilds(): how often the star labels were rebuilt since the last call.
int labelRebuilds(lua_State* L)
{
    lua_pushinteger(L, takeLabelRebuilds());
    return 1;
}

} // namespace

void installCatalogues()
{
    installDeepSkyModel(&deepSky());
    setSolarSystemLinks(&bodyTargets());
    clearCatalogues();
}

void removeCatalogues()
{
    setSolarSystemLinks(nullptr);
    clearCatalogues();
}

StarServices& catalogueStars()
{
    return stars();
}

int takeLabelRebuilds()
{
    return std::exchange(stars().rebuilds, 0);
}

void setCatalogueSpacecraftShown(int index, bool shown)
{
    SolarSystemServices(solarSystemModel()).setSpacecraftShown(index, shown);
}

void addCatalogueHooks(lua_State* L)
{
    const luaL_Reg functions[] = {
        { "load", load },
        { "labelRebuilds", labelRebuilds },
        { "store", placeStore },
        { "savePlaces", savePlaces },
        { "clearPlaces", clearPlaces },
        { "runPlacesFile", runStartupPlacesFile },
        { nullptr, nullptr },
    };
    luaL_register(L, nullptr, functions);
}
