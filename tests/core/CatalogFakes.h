/*
 * Most fakes answer an index outside their records with an empty name, a zero vector, zero or -1,
 * never by failing. Draw calls from the scene-object registry land in one shared drawLog, which
 * tests read back in call order. CatalogFixture owns one instance of each fake and passes their
 * addresses to installLookup and setSceneServices in SetUp, so they live exactly as long as each
 * test. clearAll runs in both SetUp and TearDown, so a test starts with an empty scheduler at time
 * 0 and an empty log. MovingBodies links back to the fixture's planets so that scene-time changes
 * move the Earth.
 */
#pragma once
// Small fake catalogues behind the core's look-up interfaces, drawers that record what the scene-
// object registry asks them to draw, and a fixture that installs them over SceneFixture with the
// real camera target and every registry emptied.
//
// Planets 0..8 are "Mercury" .. "Pluto" at (i + 1) AU on the x axis (Earth is 2, the ninth record
// 8); the Moon is satellite 0. Positions are parsecs unless a comment says otherwise.
#include "SceneTestSupport.h"

#include <core/model/CameraControl.h>
#include <core/model/CatalogLookups.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/NameLabels.h>
#include <core/registries/NavigationCommands.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/SceneObjects.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/RenderContext.h>
#include <foundation/InterpManager.h>
#include <foundation/Units.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

// What the fake drawers were asked to draw, in order.
struct DrawRecord {
    std::string what; // "planet 2", "sun", "label 3", ...
    Vector3d placed; // eye-relative position handed to the drawer
    double g = 0.0;
};
// A function-local static: one log shared by all fakes and kept across tests until clearAll
// empties it.
inline std::vector<DrawRecord>& drawLog()
{
    static std::vector<DrawRecord> log;
    return log;
}

// Surface geometry of a body whose frame is the scene frame.
inline Vector3d unitLonLat(double lon, double lat)
{
    // Degrees to a unit vector in the scene frame; lon 90, lat 0 gives (0, 1, 0), lat 90 gives (0,
    // 0, 1).
    const double a = lon * std::numbers::pi / 180.0;
    const double b = lat * std::numbers::pi / 180.0;
    return { std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b) };
}

struct FakeBody {
    std::string name;
    std::string displayName;
    Vector3d position;
    double radiusKm = 1000.0;
    float labelFade = 1.0f;
    float orbitFade = 1.0f;
    bool visible = false; // satellites: own visible mark
};

// Shared by the planet and satellite fakes; drawName only sets the prefix of their draw-log
// entries, such as "planet 2".
template <class Base> class FakeBodies : public Base {
public:
    std::vector<FakeBody> bodies;
    const char* drawName = "body";

    // The bounds check behind each accessor, so bad indices give defaults and not out-of-range
    // reads.
    bool has(int i) const { return i >= 0 && i < int(bodies.size()); }
    int count() const override { return int(bodies.size()); }
    std::string name(int i) const override { return has(i) ? bodies[i].name : ""; }
    std::string displayName(int i) const override { return has(i) ? bodies[i].displayName : ""; }
    Vector3d position(int i) const override { return has(i) ? bodies[i].position : Vector3d(); }
    double radiusKm(int i) const override { return has(i) ? bodies[i].radiusKm : 0.0; }
    float labelFade(const RenderContext&, int i) const override
    {
        return has(i) ? bodies[i].labelFade : 1.0f;
    }
    float orbitFade(const RenderContext&, int i) const override
    {
        return has(i) ? bodies[i].orbitFade : 1.0f;
    }
    void draw(const RenderContext&, int i, const Vector3d& placed, double g) override
    {
        drawLog().push_back({ std::string(drawName) + " " + std::to_string(i), placed, g });
    }
    Vector3d surfaceVector(int, double lon, double lat) const override { return unitLonLat(lon, lat); }
    // The inverse of unitLonLat for any length: (0, 2, 0) gives lon 90, lat 0; v must not be zero
    // because z is divided by its length.
    LonLat lonLatOf(int, const Vector3d& v) const override
    {
        const double r = v.length();
        return { std::atan2(v.y, v.x) * 180.0 / std::numbers::pi,
            std::asin(v.z / r) * 180.0 / std::numbers::pi };
    }
    // A turn by the azimuth about x (recognisable, not physical: at 180 the camera looks along +z).
    Quaterniond horizonOrientation(int, double, double, double azimuth) const override
    {
        return Quaterniond::fromAxisAngle(azimuth * std::numbers::pi / 180.0, Vector3d(1, 0, 0));
    }
    // The same turn by the altitude.
    Quaterniond viewOrientation(int, double, double, double, double altitude) const override
    {
        return Quaterniond::fromAxisAngle(altitude * std::numbers::pi / 180.0, Vector3d(1, 0, 0));
    }
    // Azimuth from +x toward +y, altitude above the x-y plane.
    bool horizontalAngles(int i, double, double, const Vector3d& d, double& az, double& alt) const override
    {
        if (!has(i))
            return false;
        az = std::atan2(d.y, d.x) * 180.0 / std::numbers::pi;
        alt = std::asin(d.z) * 180.0 / std::numbers::pi;
        return true;
    }
};

class FakePlanets : public FakeBodies<PlanetLookup> {
public:
    double terrain = 0.0; // parsecs the Earth's terrain raises its surface
    // Planet i gets radius 1000 × (i + 1) km and display name "{Name|reading}"; the Earth's radius
    // is then overwritten.
    FakePlanets()
    {
        drawName = "planet";
        const char* names[9]
            = { "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto" };
        for (int i = 0; i < 9; ++i)
            bodies.push_back({ names[i], std::string("{") + names[i] + "|reading}",
                Vector3d((i + 1) * double(AU_PC), 0, 0), 1000.0 * (i + 1) });
        bodies[2].radiusKm = 6378.0;
    }
    // Only planet 2 has terrain, so the other bodies keep their bare radius.
    double terrainRise(int i, const LonLat&) const override { return i == 2 ? terrain : 0.0; }
    Vector3d observer; // the Earth's offset to the ground view's observer, parsecs
    Vector3d observerOffset(int i, const LonLat&) const override { return i == 2 ? observer : Vector3d(); }
    // One default cover per planet; indices outside also get a default cover.
    std::vector<BodyCover> covers = std::vector<BodyCover>(9); // none
    BodyCover cover(const RenderContext&, int i, double) const override
    {
        return i >= 0 && i < int(covers.size()) ? covers[std::size_t(i)] : BodyCover();
    }
};

class FakeSatellites : public FakeBodies<SatelliteLookup> {
public:
    FakeSatellites()
    {
        drawName = "satellite";
        // The Moon sits 0.00257 AU along +y from the Earth at 3 AU; Phobos sits close to Mars at 4
        // AU.
        bodies.push_back({ "Moon", "Luna", Vector3d(3 * double(AU_PC), 0.00257 * double(AU_PC), 0), 1737.0 });
        bodies.push_back(
            { "Phobos", "Phobos", Vector3d(4 * double(AU_PC), 0.0001 * double(AU_PC), 0), 11.0 });
    }
    // visible defaults to false, so satellites are hidden unless a test sets the flag.
    bool isVisible(int i) const override { return has(i) && bodies[i].visible; }
};

class FakeSun : public SunLookup {
public:
    float fade = 1.0f;
    std::string displayName() const override { return "{Sol|reading}"; }
    double radiusKm() const override { return 696000.0; }
    double glareRadiusKm() const override { return 5 * 696000.0; }
    float labelFade(const RenderContext&) const override { return fade; }
    void draw(const RenderContext&, const Vector3d& placed, double g) override
    {
        drawLog().push_back({ "sun", placed, g });
    }
};

struct FakeMinorBody {
    int number;
    bool tno;
    Vector3d position;
    bool visible = false;
    int label = -1;
};

class FakeMinorBodies : public MinorBodyLookup {
public:
    std::vector<FakeMinorBody> records;
    bool has(int i) const { return i >= 0 && i < int(records.size()); }
    int count() const override { return int(records.size()); }
    Vector3d position(int i) const override { return has(i) ? records[i].position : Vector3d(); }
    int number(int i) const override { return has(i) ? records[i].number : -1; }
    // Linear search that returns the first record with the number, or -1.
    int indexOfNumber(int n) const override
    {
        for (int i = 0; i < count(); ++i)
            if (records[i].number == n)
                return i;
        return -1;
    }
    bool isTno(int i) const override { return has(i) && records[i].tno; }
    bool isVisible(int i) const override { return has(i) && records[i].visible; }
    int labelIndex(int i) const override { return has(i) ? records[i].label : -1; }
    void draw(const RenderContext&, int i, const Vector3d& placed, double g) override
    {
        drawLog().push_back({ "minor " + std::to_string(i), placed, g });
    }
    std::string informationText(int i) const override
    {
        return has(i) ? "Minor " + std::to_string(records[i].number) : "";
    }
};

class FakeComets : public CometLookup {
public:
    std::vector<FakeMinorBody> records; // number unused
    bool has(int i) const { return i >= 0 && i < int(records.size()); }
    int count() const override { return int(records.size()); }
    Vector3d position(int i) const override { return has(i) ? records[i].position : Vector3d(); }
    bool isVisible(int i) const override { return has(i) && records[i].visible; }
    int labelIndex(int i) const override { return has(i) ? records[i].label : -1; }
    void draw(const RenderContext&, int i, const Vector3d& placed, double g) override
    {
        drawLog().push_back({ "comet " + std::to_string(i), placed, g });
    }
    std::string informationText(int i) const override { return has(i) ? "Comet info" : ""; }
};

class FakeOort : public OortCloudLookup {
public:
    double boundingRadius(const RenderContext&) const override { return 1.0; }
    void draw(const RenderContext&, const Vector3d& placed) override
    {
        drawLog().push_back({ "oort", placed, 0.0 });
    }
};

// HIP 32349 "Sirius" (named), HIP 11767 (unnamed), and the two widely framed records.
class FakeStars : public StarLookup {
public:
    // Four HIP records; positionByHip puts each at hip / 1000 pc on x, so Sirius is at 32.349.
    std::map<int, std::string> names { { 32349, "Sirius" }, { 11767, "" }, { 17702, "" }, { 20894, "" } };
    int count() const override { return int(names.size()); }
    bool contains(int hip) const override { return names.count(hip) != 0; }
    Vector3d positionByHip(int hip) const override
    {
        return contains(hip) ? Vector3d(hip / 1000.0, 0, 0) : Vector3d();
    }
    std::string nameOfHip(int hip) const override { return contains(hip) ? names.at(hip) : ""; }
    // Only Sirius is listed by name, through entry 0.
    int nameCount() const override { return 1; }
    bool nameEntry(int j, std::string& name, int& hip) const override
    {
        if (j != 0)
            return false;
        name = "Sirius";
        hip = 32349;
        return true;
    }
    std::string informationText(int hip) const override { return "Star " + std::to_string(hip); }
};

// Galaxy 0 "M31" named "Andromeda", galaxy 1 "M33" without a name.
class FakeGalaxies : public GalaxyLookup {
public:
    int count() const override { return 2; }
    // Any index gets a position; size, name and designation fall back for indices other than 0 and
    // 1.
    Vector3d position(int i) const override { return Vector3d(7.7e5 + i, 0, 0); }
    double size(int i) const override { return i == 0 ? 3e4 : i == 1 ? 1.8e4 : 0.0; }
    std::string name(int i) const override { return i == 0 ? "{Andromeda|reading}" : ""; }
    std::string designation(int i) const override { return i == 0 ? "M31" : i == 1 ? "M33" : ""; }
    int findDesignation(std::string_view d) const override { return d == "M31" ? 0 : d == "M33" ? 1 : -1; }
    std::string informationText(int i) const override { return "Galaxy " + designation(i); }
};

class FakeClusters : public GlobularClusterLookup {
public:
    std::string name(int i) const override { return i == 0 ? "NGC 6205" : ""; }
    Vector3d position(int i) const override { return i == 0 ? Vector3d(0, 7000, 0) : Vector3d(); }
    double size(int i) const override { return i == 0 ? 6.0 : 0.0; }
};

class FakeConstellations : public ConstellationLookup {
public:
    std::string displayName(int i) const override { return i == 0 ? "{Orion|reading}" : ""; }
};

class FakeSpacecraft : public SpacecraftLookup {
public:
    int count() const override { return 1; }
    std::string name(int i) const override { return i == 0 ? "probe-1" : ""; }
    std::string displayName(int i) const override { return i == 0 ? "Probe" : ""; }
    Vector3d position(int i) const override { return i == 0 ? Vector3d(1e-4, 1e-4, 0) : Vector3d(); }
};

// Knows "Planet.Earth.Tokyo" at 139.7 E, 35.7 N (and names it within 0.01 degree); records the
// moves asked of it.
class FakePlaces : public PlaceLookup {
public:
    std::vector<std::string> moves;
    // Only this exact full name resolves; any other name leaves where untouched.
    bool findPlace(const std::string& name, LonLat& where) const override
    {
        if (name != "Planet.Earth.Tokyo")
            return false;
        where = { 139.7, 35.7 };
        return true;
    }
    void moveToPlace(const std::string& name, double duration) override
    {
        // Recorded as name, space, duration, e.g. "Planet.Earth.Tokyo 1".
        moves.push_back(name + " " + num(duration));
    }
    std::string placeNameAt(double longitude, double latitude) const override
    {
        // Both coordinates must be within 0.01 degree of Tokyo.
        return std::abs(longitude - 139.7) <= 0.01 && std::abs(latitude - 35.7) <= 0.01 ? "Tokyo" : "";
    }
};

// Bodies whose positions follow the time that setSceneTime hands them: the Earth moves by one AU
// per day along y from JD 2451545.
class MovingBodies : public CountingBodies {
public:
    FakePlanets* planets = nullptr;
    // The base bookkeeping runs first, then the Earth moves: JD 2451546 puts it 1 AU along y.
    void setSceneTime(double jd, bool force) override
    {
        CountingBodies::setSceneTime(jd, force);
        if (planets)
            planets->bodies[2].position = Vector3d(3 * double(AU_PC), (jd - 2451545.0) * double(AU_PC), 0);
    }
};

class CatalogFixture : public SceneFixture {
public:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // A fresh object, then re-linked to this fixture's planets so setSceneTime moves them.
        movingBodies = MovingBodies();
        movingBodies.planets = &planets;
        setSceneServices({ &stars, &movingBodies, &camera, &menu, &titles, &media, &path, &frame });
        // Emptied before the lookups go in, so nothing left in the scheduler or log from earlier
        // tests remains.
        clearAll();
        installLookup(&planets);
        installLookup(&satellites);
        installLookup(&sun);
        installLookup(&minorBodies);
        installLookup(&comets);
        installLookup(&oort);
        installLookup(&starCatalog);
        installLookup(&galaxies);
        installLookup(&clusters);
        installLookup(&constellations);
        installLookup(&spacecraft);
        installLookup(&places);
        // Installed last; CameraTargetTest's SetUp then resolves names through the lookups
        // installed above.
        installCameraTarget();
    }
    void TearDown() override
    {
        clearAll();
        SceneFixture::TearDown();
    }

    // What the process-wide reset (resetProcessState, in SceneFixture) leaves: the foundation's
    // interpolation scheduler and the fakes' draw log.
    static void clearAll()
    {
        juvInterp::InterpManager::instance().clear();
        // Clearing drops the running moves; updating to 0 sets the scheduler clock back, so runTo
        // times count from zero.
        juvInterp::InterpManager::instance().update(0.0);
        drawLog().clear();
    }
    // Advances the interpolation scheduler to t seconds.
    static void runTo(double t) { juvInterp::InterpManager::instance().update(t); }

    MovingBodies movingBodies;
    FakePlanets planets;
    FakeSatellites satellites;
    FakeSun sun;
    FakeMinorBodies minorBodies;
    FakeComets comets;
    FakeOort oort;
    FakeStars starCatalog;
    FakeGalaxies galaxies;
    FakeClusters clusters;
    FakeConstellations constellations;
    FakeSpacecraft spacecraft;
    FakePlaces places;
};
