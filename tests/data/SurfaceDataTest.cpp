// Checks of the committed surface and spacecraft data: data/earth_topo.dat, data/mars_topo.dat,
// data/defaultplaces.dat (+ _jp) and the spacecraft folder.

#include "SolarSystemFiles.h"

#include <foundation/Cp932.h>

#include <gtest/gtest.h>

#include <set>

using namespace ssdata;

namespace {

// One resolution of a tile. For a grid of rows x cols cells the vector stores sample rows and
// columns -1 through rows+1 and cols+1, so a 16 x 16 level holds 19 x 19 = 361 values. The sample
// of cell row r, column c sits at (r+1)*(cols+3)+(c+1).
struct TopoLevel {
    int cols = 0, rows = 0;
    std::vector<int16_t> heights; // (rows + 3) x (cols + 3), from sample row and column -1
};
// lon0 is the west and lon1 the east edge. lat0 is the north and lat1 the south edge, as
// checkTileGrid requires. Levels run from coarse to fine; heightAt samples only the last.
struct TopoTile {
    float lon0, lon1, lat0, lat1;
    std::vector<TopoLevel> levels;
};
struct Topography {
    float radius = 0;
    int nx = 0, ny = 0;
    std::vector<TopoTile> tiles; // row-major: tile (column j, row i) at j + i * nx
};

// Reads the whole file and walks it with a cursor strictly in file order. Any bad count,
// out-of-range size or trailing byte throws std::runtime_error, so a caller never gets a partly
// filled grid.
Topography readTopography(const std::string& name)
{
    const auto bytes = skydata::readBytes(skydata::dataPath(name));
    skydata::Cursor in(bytes);
    Topography t;
    // Steps over a leading 32-bit field so that the radius is read at its own offset; its value is
    // not checked.
    in.read<int32_t>();
    t.radius = in.readFinite();
    t.nx = in.read<int32_t>();
    t.ny = in.read<int32_t>();
    // A tile takes far more than one byte, so more tiles than remaining bytes cannot be real.
    // Rejecting that before the resize keeps a corrupt header from allocating a huge vector. The
    // size_t product avoids int overflow.
    if (t.nx < 1 || t.ny < 1 || size_t(t.nx) * t.ny > in.remaining())
        throw std::runtime_error("tile grid");
    t.tiles.resize(size_t(t.nx) * t.ny);
    for (auto& tile : t.tiles) {
        tile.lon0 = in.readFinite();
        tile.lon1 = in.readFinite();
        tile.lat0 = in.readFinite();
        tile.lat1 = in.readFinite();
        // The file stores the index of the last level, not the count: last = 4 gives five levels,
        // and 9, the largest accepted, gives ten.
        const int32_t last = in.read<int32_t>();
        if (last < 0 || last >= 10)
            throw std::runtime_error("at most 10 levels a tile");
        tile.levels.resize(last + 1);
        for (auto& level : tile.levels) {
            // Another 32-bit field is stepped over to reach the cell counts.
            in.read<int32_t>();
            level.cols = in.read<int32_t>();
            level.rows = in.read<int32_t>();
            if (level.cols < 1 || level.cols > 256 || level.rows < 1 || level.rows > 256)
                throw std::runtime_error("at most 256 cells a side");
            // Every sample is a signed 16-bit height, so each value lies in -32768..32767.
            level.heights.resize(size_t(level.rows + 3) * (level.cols + 3));
            for (auto& h : level.heights)
                h = in.read<int16_t>();
        }
    }
    // Leftover bytes mean the counts and the contents disagree, so they fail the read as well.
    if (!in.atEnd())
        throw std::runtime_error("bytes after the last tile");
    return t;
}

// The relief height at a longitude and latitude: the tile by row and column, the finest level,
// the bilinear mix of the four samples around the point, truncated towards zero.
int heightAt(const Topography& t, double lon, double lat)
{
    // The tile row counts from the north and the column from -180. Everest (86.925, 27.988) with
    // ny 90 and nx 180 gives i = int(62.012 * 0.5) = 31 and j = int(266.925 * 0.5) = 133. The
    // clamp keeps lat -90, which gives 90, in the last row.
    int i = std::clamp(int((90 - lat) * t.ny * (1.0 / 180)), 0, t.ny - 1);
    // The modulo maps lon 180 back to column 0. A negative column arises only below lon -182,
    // since int truncates towards zero.
    int j = int((lon + 180) * t.nx * (1.0 / 360)) % t.nx;
    if (j < 0)
        j += t.nx;
    const TopoTile& tile = t.tiles[j + size_t(i) * t.nx];
    const TopoLevel& level = tile.levels.back();
    // Bringing longitudes above 180 into -180..180 lets them be compared with tile.lon0, which
    // lies in -180..178.
    if (lon > 180)
        lon -= 360;
    // u and v are the fractions across the tile from its west and north edges. For Everest in tile
    // (133, 31), which spans 86..88 E and 28..26 N, u = 0.4625 and v = 0.006.
    const double u = (lon - tile.lon0) / (tile.lon1 - tile.lon0);
    const double v = (tile.lat0 - lat) / (tile.lat0 - tile.lat1);
    // A point outside the chosen tile gives 0 rather than an error. For example, lon 180 picks
    // column 0, whose span -180..-178 makes u 180.
    if (u < 0 || u > 1 || v < 0 || v > 1)
        return 0;
    // The min caps r at rows when v is 1. Then fv is 0 and at(r+1, ...) reads the padding row with
    // weight 0. On a 16 x 16 level the Everest case gives c = 7, fu = 0.4, r = 0 and fv = 0.096.
    const int r = std::min(int(v * level.rows), level.rows), c = std::min(int(u * level.cols), level.cols);
    const double fv = v * level.rows - r, fu = u * level.cols - c;
    // The +1 offsets are needed because the stored grid starts at sample row and column -1.
    auto at
        = [&](int rr, int cc) { return double(level.heights[size_t(rr + 1) * (level.cols + 3) + (cc + 1)]); };
    const double h = (1 - fv) * ((1 - fu) * at(r, c) + fu * at(r, c + 1))
        + fv * ((1 - fu) * at(r + 1, c) + fu * at(r + 1, c + 1));
    // The int conversion truncates towards zero, so 8847.9 gives 8847 and -10.6 gives -10.
    return int(h);
}

// Expects 180 x 90 tiles of 2 degrees. Tile (j, i) spans lon -180+2j..-178+2j and lat
// 90-2i..88-2i, so tile (90, 31) covers 0..2 E and 28..26 N. ASSERT leaves this helper at the
// first mismatch instead of reporting every tile.
void checkTileGrid(const Topography& t)
{
    ASSERT_EQ(t.nx, 180);
    ASSERT_EQ(t.ny, 90);
    for (int i = 0; i < t.ny; ++i)
        for (int j = 0; j < t.nx; ++j) {
            const TopoTile& tile = t.tiles[j + size_t(i) * t.nx];
            ASSERT_FLOAT_EQ(tile.lon0, -180.0f + 2 * j);
            ASSERT_FLOAT_EQ(tile.lon1, -178.0f + 2 * j);
            ASSERT_FLOAT_EQ(tile.lat0, 90.0f - 2 * i);
            ASSERT_FLOAT_EQ(tile.lat1, 88.0f - 2 * i);
            // Level k has 1 << k columns: 1, 2, 4, 8 and 16 for five levels.
            for (size_t k = 0; k < tile.levels.size(); ++k)
                ASSERT_EQ(tile.levels[k].cols, 1 << k) << "each level doubles the cells";
            // Neighbouring tiles share their edge samples (no cracks in the relief): the east
            // edge column of this tile is the west edge column of the next, across 180 too.
            const TopoLevel& here = tile.levels.back();
            // The modulo wraps column 179 to column 0, so the seam at 180 degrees is compared as
            // well.
            const TopoLevel& east = t.tiles[(j + 1) % t.nx + size_t(i) * t.nx].levels.back();
            const int w = here.cols + 3;
            // Only sample rows 0..rows are compared, column cols of this tile against column 0 of
            // its neighbour; the padding rows are left out.
            for (int r = 0; r <= here.rows; ++r)
                ASSERT_EQ(
                    here.heights[size_t(r + 1) * w + here.cols + 1], east.heights[size_t(r + 1) * w + 1])
                    << "tile " << j << ", " << i << ", sample row " << r;
        }
}

// Known heights in metres: the relief at each place lies within [min, max].
struct HeightCase {
    // min and max are inclusive bounds in metres. lon is in degrees east and lat in degrees north.
    const char* where;
    double lon, lat;
    int min, max;
};

// EXPECT rather than ASSERT lets every case report even after one fails, and the trace names the
// place.
void checkHeights(const Topography& t, std::initializer_list<HeightCase> cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const int h = heightAt(t, c.lon, c.lat);
        EXPECT_GE(h, c.min);
        EXPECT_LE(h, c.max);
    }
}

struct PlacesFile {
    // Each list keeps file order, which the order and Japanese tests rely on.
    std::vector<LuaCall> groups, landscapes, places;
};

// Each non-empty line must be one call. Its argument kinds, one letter each in order, must match
// one of three signatures exactly. An unknown function, or an extra or missing argument, throws
// with the line, so a new call form in the data needs a branch here.
PlacesFile readPlaces(const std::string& name)
{
    PlacesFile f;
    for (const auto& line : skydata::readLines(skydata::dataPath(name))) {
        if (line.empty())
            continue;
        const auto call = parseLuaCall(line);
        if (!call)
            throw std::runtime_error("not a call line: " + line);
        const std::string kinds(call->kinds.begin(), call->kinds.end());
        if (call->function == "Places:addLabelGroup" && kinds == "snnnnnn")
            f.groups.push_back(*call);
        else if (call->function == "Places:addLandscape" && kinds == "sssnnn")
            f.landscapes.push_back(*call);
        else if (call->function == "Places:addPlace" && kinds == "ssnnss")
            f.places.push_back(*call);
        else
            throw std::runtime_error("unknown call or arguments: " + line);
    }
    return f;
}

// Builds targets such as Planet.Earth and Satellite.Moon from the solar-system catalogue; place
// and landscape keys must refer to these.
std::set<std::string> bodyTargets()
{
    std::set<std::string> targets;
    for (const auto& p : readSolarSystem(skydata::dataPath("ssystem.dat")).planets) {
        targets.insert("Planet." + p.name);
        for (const auto& s : p.satellites)
            targets.insert("Satellite." + s.name);
    }
    return targets;
}

} // namespace

TEST(SurfaceData, EarthReliefHoldsEtopoHeights)
{
    const Topography t = readTopography("earth_topo.dat");
    checkTileGrid(t);
    EXPECT_FLOAT_EQ(t.radius, 6378140.0f);
    EXPECT_EQ(t.tiles[0].levels.size(), 5u) << "levels 0..4; the Earth's detail textures start at level 4";
    // The bounds are wide because the finest Earth level has 16 cells across a 2-degree tile,
    // about 0.125 degrees each. The bilinear mix smooths sharp relief, so Everest is only required
    // to pass 5000.
    checkHeights(t,
        {
            { "Himalaya near Everest", 86.925, 27.988, 5000, 8850 },
            { "Mariana Trench", 142.2, 11.35, -11000, -7000 },
            { "Tokyo", 139.69, 35.69, -50, 300 },
            { "middle of the Pacific", -150.0, 0.0, -6000, -3000 },
            { "Antarctic plateau", 0.0, -85.0, 2000, 4500 },
            { "Dead Sea basin", 35.5, 31.5, -450, 900 },
        });
}

TEST(SurfaceData, MarsReliefHoldsMolaHeights)
{
    const Topography t = readTopography("mars_topo.dat");
    checkTileGrid(t);
    EXPECT_FLOAT_EQ(t.radius, 3396190.0f);
    checkHeights(t,
        {
            { "Olympus Mons", -133.8, 18.65, 18000, 22500 },
            { "Hellas Planitia", 70.5, -42.4, -8200, -5500 },
            { "Arsia Mons", -120.5, -8.3, 14000, 18500 },
            { "Curiosity's landing site in Gale crater", 137.44, -4.59, -5000, -3500 },
        });
}

TEST(SurfaceData, PlacesFileCallsTheStoreWithKnownBodiesAndGroups)
{
    const PlacesFile f = readPlaces("defaultplaces.dat");
    const auto targets = bodyTargets();
    std::set<std::string> groups;
    for (const auto& g : f.groups) {
        // For a label group, strings[0] is its name, numbers[0] the marker size, numbers[1] the
        // text size, and numbers[2..5] the colour channels and opacity.
        groups.insert(g.strings[0]);
        EXPECT_GT(g.numbers[0], 0.0) << "a marker size of 0 never shows the label";
        for (size_t k = 2; k < 6; ++k) {
            EXPECT_GE(g.numbers[k], 0.0);
            EXPECT_LE(g.numbers[k], 1.0);
        }
    }
    ASSERT_FALSE(f.groups.empty());
    EXPECT_EQ(f.groups[0].strings[0], "Default") << "the first group is the default group";
    // the default group as the store creates it: marker 0.03, text 0.8, the place-name colour
    // #AAAAAA, opaque
    const double defaultGroup[] = { 0.03, 0.8, 170 / 255.0, 170 / 255.0, 170 / 255.0, 1.0 };
    ASSERT_EQ(f.groups[0].numbers.size(), 6u);
    for (size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(f.groups[0].numbers[k], defaultGroup[k], 1e-6) << "value " << k;

    std::set<std::string> landscapeBodies, landscapeKeys;
    for (const auto& l : f.landscapes) {
        SCOPED_TRACE(l.strings[0]);
        const std::string& target = l.strings[0];
        // The bare kinds Planet and Satellite are accepted as targets because they hold the
        // kind-wide landscapes.
        EXPECT_TRUE(target == "Planet" || target == "Satellite" || targets.count(target)) << "unknown body";
        EXPECT_FALSE(l.strings[1].empty());
        EXPECT_TRUE(fileExists(runtimePath("textures/" + l.strings[2]))) << l.strings[2];
        EXPECT_GT(l.numbers[0], 0.0) << "vertical scale";
        landscapeBodies.insert(target);
        // Landscape keys join target and name, for example Planet.Default, and a place's landscape
        // is later looked up in this set.
        EXPECT_TRUE(landscapeKeys.insert(target + "." + l.strings[1]).second) << "landscape twice";
    }
    for (const char* body : { "Planet.Earth", "Planet.Mars", "Satellite.Moon", "Planet", "Satellite" })
        EXPECT_TRUE(landscapeBodies.count(body)) << body;
    for (const char* key : { "Planet.Default", "Satellite.Default" })
        EXPECT_TRUE(landscapeKeys.count(key)) << "the fallback of every body without a landscape: " << key;

    std::set<std::string> keys;
    std::map<std::string, int> perBody;
    bool home = false;
    for (const auto& p : f.places) {
        const std::string& key = p.strings[0];
        SCOPED_TRACE(key);
        // For Planet.Earth.Tokyo the dots are at 6 and 12, giving body Planet.Earth and name
        // Tokyo. A key with no dot makes the first find return npos, whose +1 wraps to 0, so the
        // second find also returns npos and the assert fails.
        const size_t second = key.find('.', key.find('.') + 1);
        ASSERT_NE(second, std::string::npos) << "a place key has three parts";
        const std::string body = key.substr(0, second), name = key.substr(second + 1);
        EXPECT_TRUE(targets.count(body)) << "unknown body";
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find('.'), std::string::npos);
        EXPECT_EQ(name.find(' '), std::string::npos);
        EXPECT_TRUE(keys.insert(key).second) << "key twice";
        EXPECT_FALSE(p.strings[1].empty());
        EXPECT_GE(p.numbers[0], -180.0);
        EXPECT_LE(p.numbers[0], 180.0);
        EXPECT_GE(p.numbers[1], -90.0);
        EXPECT_LE(p.numbers[1], 90.0);
        EXPECT_TRUE(groups.count(p.strings[2])) << "undeclared group " << p.strings[2];
        // a named landscape must exist on the place's body; "Default" falls back to the kind's
        EXPECT_TRUE(p.strings[3] == "Default" || landscapeKeys.count(body + "." + p.strings[3]))
            << "unknown landscape " << p.strings[3];
        ++perBody[body];
        // The 1e-9 tolerance means the file must hold these coordinates as written, not merely
        // nearby.
        home = home
            || (body == "Planet.Earth" && std::fabs(p.numbers[0] - 139.54124) < 1e-9
                && std::fabs(p.numbers[1] - 35.6725) < 1e-9);
    }
    EXPECT_TRUE(home) << "a place at the default landing point [Landing] Lon, Lat";
    EXPECT_GE(perBody["Planet.Earth"], 30);
    EXPECT_GE(perBody["Satellite.Moon"], 6);
    EXPECT_GE(perBody["Planet.Mars"], 6);
}

TEST(SurfaceData, PlacesStandAtTheirPublishedCoordinates)
{
    // landing sites and sites from the mission reports and the observatories, degrees east and north
    struct Case {
        const char* key;
        double lon, lat;
    };
    // Coordinates in west longitude or 0..360 east are given as -180..180 east: Viking2 at 225.71
    // W is 360 - 225.71 = 134.29 E.
    const Case cases[] = {
        { "Satellite.Moon.Apollo11", 23.473, 0.674 },
        { "Satellite.Moon.Apollo17", 30.772, 20.191 },
        { "Satellite.Moon.ChangE4", 177.599, -45.445 },
        { "Planet.Mars.Viking1", -47.95, 22.27 }, // 312.05 E
        { "Planet.Mars.Viking2", 134.29, 47.67 }, // 225.71 W
        { "Planet.Mars.Opportunity", -5.527, -1.946 },
        { "Planet.Mars.Curiosity", 137.44, -4.59 },
        { "Planet.Earth.MaunaKea", -155.468, 19.821 },
        { "Planet.Earth.Greenwich", -0.0015, 51.4779 },
    };
    const PlacesFile f = readPlaces("defaultplaces.dat");
    std::map<std::string, const LuaCall*> byKey;
    // emplace keeps the first entry if a key repeats; uniqueness itself is checked in the store
    // test.
    for (const auto& p : f.places)
        byKey.emplace(p.strings[0], &p);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(byKey.count(c.key));
        // The 0.05-degree tolerance lets the file round the published values.
        EXPECT_NEAR(byKey[c.key]->numbers[0], c.lon, 0.05);
        EXPECT_NEAR(byKey[c.key]->numbers[1], c.lat, 0.05);
    }
}

TEST(SurfaceData, PlacesComeInTheOrderThePlaceWindowSavesThem)
{
    // the store writes each planet's places, then those of each of its satellites, in catalogue
    // order; the default file in that order keeps a save from reordering it
    std::map<std::string, int> rank;
    int next = 0;
    for (const auto& p : readSolarSystem(skydata::dataPath("ssystem.dat")).planets) {
        // Ranks follow the catalogue: a planet, then each of its satellites, then the next planet.
        // Earth, Moon and Mars therefore rank consecutively.
        rank["Planet." + p.name] = next++;
        for (const auto& s : p.satellites)
            rank["Satellite." + s.name] = next++;
    }
    int previous = -1;
    for (const auto& p : readPlaces("defaultplaces.dat").places) {
        const std::string& key = p.strings[0];
        // The body is the key up to its last dot, which is correct because place names hold no
        // dots.
        const std::string body = key.substr(0, key.rfind('.'));
        SCOPED_TRACE(key);
        ASSERT_TRUE(rank.count(body));
        // Ranks may repeat but never fall. For example, a Mars place may follow a Moon place, but
        // an Earth place may not.
        EXPECT_GE(rank[body], previous);
        previous = rank[body];
    }
}

TEST(SurfaceData, JapanesePlacesMatchThePlainFileAndDecode)
{
    const PlacesFile plain = readPlaces("defaultplaces.dat");
    const PlacesFile jp = readPlaces("defaultplaces_jp.dat");
    ASSERT_EQ(jp.places.size(), plain.places.size());
    EXPECT_EQ(jp.groups.size(), plain.groups.size());
    EXPECT_EQ(jp.landscapes.size(), plain.landscapes.size());
    std::map<std::string, std::string> text;
    // Places are paired by position, so the Japanese file must list the same keys in the same
    // order with identical coordinates.
    for (size_t k = 0; k < jp.places.size(); ++k) {
        const auto& p = jp.places[k];
        SCOPED_TRACE(p.strings[0]);
        EXPECT_EQ(p.strings[0], plain.places[k].strings[0]);
        EXPECT_EQ(p.numbers, plain.places[k].numbers);
        const std::string utf8 = cp932ToUtf8(p.strings[1]);
        // EF BF BD is the UTF-8 form of U+FFFD. It appears in the decoded text only where the
        // decoder met a byte it could not map.
        EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << "not CP932";
        text[p.strings[0]] = utf8;
    }
    // The CP932 form of this name has a trail byte 0x5C, which the file escapes for Lua.
    EXPECT_EQ(text["Planet.Earth.Seoul"], "\xE3\x82\xBD\xE3\x82\xA6\xE3\x83\xAB"); // ソウル
    EXPECT_EQ(text["Planet.Earth.Tokyo"], "\xE6\x9D\xB1\xE4\xBA\xAC"); // 東京
}

TEST(SurfaceData, SpacecraftFolderHoldsADefinitionWithModelAndTrajectory)
{
    std::vector<std::string> definitions;
    for (const auto& entry : std::filesystem::directory_iterator(runtimePath("spacecraft")))
        if (entry.path().extension() == ".dat")
            definitions.push_back(entry.path().string());
    ASSERT_FALSE(definitions.empty());
    for (const auto& path : definitions) {
        SCOPED_TRACE(path);
        const auto def = readKeywordFile(path);
        for (const char* key : { "Name:", "DisplayName:", "Model:", "Orbit:", "Size:" })
            ASSERT_TRUE(def.has(key)) << key;
        EXPECT_EQ(removeBlanks(lineValue("Name: " + def.text("Name:"))).find('.'), std::string::npos);
        const std::string model = runtimePath("spacecraft/" + lineRest("Model: " + def.text("Model:")));
        const std::string orbit = lineRest("Orbit: " + def.text("Orbit:"));
        // substr of the last four characters assumes an orbit file name longer than four
        // characters.
        EXPECT_NE(orbit.substr(orbit.size() - 4), ".dat")
            << "the folder reads every .dat file as a definition";

        // 3DS: a main chunk 0x4D4D as long as the file, holding the editor chunk 0x3D3D with at
        // least one named object 0x4000 that holds a triangle mesh 0x4100.
        const auto bytes = skydata::readBytes(model);
        skydata::Cursor in(bytes);
        ASSERT_EQ(in.read<uint16_t>(), 0x4D4D);
        // The length field of the main chunk counts the whole file, header included.
        ASSERT_EQ(in.read<uint32_t>(), bytes.size());
        int meshes = 0;
        // Scans sibling chunks in [from, to). Each chunk is a 2-byte id and a 4-byte length that
        // covers its 6-byte header and children. The walk recurses into the editor chunk and into
        // object chunks, and counts mesh chunks at those depths.
        std::function<void(size_t, size_t)> walk = [&](size_t from, size_t to) {
            size_t pos = from;
            while (pos + 6 <= to) {
                skydata::Cursor c(bytes, pos);
                const size_t start = pos;
                const uint16_t id = c.read<uint16_t>();
                const uint32_t length = c.read<uint32_t>();
                // A length of at least 6 makes pos advance on every step, so the loop ends. The
                // upper bound keeps each child inside its parent.
                ASSERT_GE(length, 6u);
                ASSERT_LE(start + length, to);
                if (id == 0x3D3D)
                    walk(start + 6, start + length);
                if (id == 0x4000) {
                    // An object chunk begins with a NUL-terminated name, so its children start
                    // after the NUL.
                    size_t p = start + 6;
                    while (p < start + length && bytes[p] != 0)
                        ++p;
                    walk(p + 1, start + length);
                }
                if (id == 0x4100)
                    ++meshes;
                pos = start + length;
            }
        };
        // The walk starts after the 6-byte main header and ends at the end of the file.
        walk(6, bytes.size());
        EXPECT_GE(meshes, 1);

        // Trajectory: 32-byte records {JD, x, y, z}, ascending JD, heliocentric AU.
        const auto traj = skydata::readBytes(runtimePath("spacecraft/" + orbit));
        // Each record is four 8-byte doubles, so the file must hold whole 32-byte records, at
        // least two of them.
        ASSERT_EQ(traj.size() % 32, 0u);
        ASSERT_GE(traj.size() / 32, 2u);
        skydata::Cursor t(traj);
        // Starting from 0 requires the first JD to be positive and each later one to be strictly
        // larger.
        double previous = 0;
        while (!t.atEnd()) {
            const double jd = t.read<double>(), x = t.read<double>(), y = t.read<double>(),
                         z = t.read<double>();
            ASSERT_TRUE(std::isfinite(jd) && std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
            ASSERT_GT(jd, previous);
            previous = jd;
            const double r = std::sqrt(x * x + y * y + z * z);
            // Every point must lie between 0.9 and 1.7 AU from the Sun.
            EXPECT_GT(r, 0.9);
            EXPECT_LT(r, 1.7);
        }
    }
}
