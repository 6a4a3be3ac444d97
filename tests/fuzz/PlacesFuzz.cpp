// libFuzzer target of the places file: the bytes run as the places file is at start-up (a Lua
// script of Places calls, through the script host with every container of the scripting interface,
// over the solar system of the working folder: tools/fuzz.sh runs it beside runtime's data). What
// it made is written back as the place setting window writes the file, run again on a Lua state of
// its own that holds only the Places binding (the input may have changed anything in the host's),
// and written again: the two files must be equal.
#include <core/host/LuaSafeLoad.h>
#include <core/host/Script.h>
#include <core/registries/TargetRegistry.h>
#include <foundation/LocalizedFiles.h>
#include <scripting/ScriptingStartup.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/CoreSolarSystemLinks.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/SolarSystemDrawers.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SolarSystemServices.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

int tolua_Places_open(lua_State* L);

namespace {

// The state that runs the written file again.
lua_State* rereader = nullptr;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the store holds, as the places file it writes.
std::string writtenPlaces(const std::string& path)
{
    if (!solarSystemModel().places.writeScript(path))
        std::abort();
    return readAll(path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The bodies and their targets, as the start-up makes them before it runs the places file.
    solarSystemModel().system.load(localizedFileName("./data/ssystem.dat"));
    solarSystemModel().system.loadSeriesEphemeris("./data/cf96.dat");
    installSolarSystemServices(solarSystemModel());
    static const std::unique_ptr<SolarSystemLinks> links = makeCoreSolarSystemLinks(solarSystemModel());
    setSolarSystemLinks(links.get());
    static SolarSystemDrawers drawers(solarSystemModel());
    installBodyLookups(solarSystemModel(), drawers);
    registerSolarSystemObjects(solarSystemModel());
    TargetRegistry::instance().build();
    Script* script = Script::instance();
    // A runaway input costs a fraction of a second, not the program's ten.
    script->setTimeLimit(Script::minTimeLimit);
    script->setMemoryLimit(64);
    registerScriptingToLua();
    rereader = luaL_newstate();
    luaL_openlibs(rereader);
    tolua_open(rereader);
    tolua_Places_open(rereader);
    if (luaL_dostring(rereader, "Places = vln.Places:instance()") != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Script* script = Script::instance();
    PlaceList& places = solarSystemModel().places;
    places.clear();
    script->evalFile(fuzz::inputFile(data, size, "places.dat"));
    const std::string written = fuzz::folder() + "/written.dat";
    const std::string first = writtenPlaces(written);
    places.clear();
    if (loadSourceFile(rereader, written.c_str()) != 0 || lua_pcall(rereader, 0, 0, 0) != 0)
        std::abort(); // the file written does not run
    if (writtenPlaces(written) != first)
        std::abort();
    script->abort(); // a wait the input left
    return 0;
}
