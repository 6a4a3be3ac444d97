// The target registry over fake catalogues: the name grammar, the lists and their out-of-range
// answers, apparent radii, display names and information texts.
#include "CatalogFakes.h"

#include <core/host/TranslatedText.h>

namespace {

// Fixture that fills the fake minor-body and comet catalogues, registers a few targets per kind
// and builds the registry, so each test below reads one fixed set of lists.
class TargetRegistryTest : public CatalogFixture {
public:
    void SetUp() override
    {
        // The base fixture's setup has to run first, since the records and labels below are
        // written into the fakes it provides.
        CatalogFixture::SetUp();
        // Minor bodies carry catalogue numbers 1, 136199 and 433; number 7 is absent, which is why
        // the "Asteroid.7" cases below resolve to None.
        minorBodies.records = { { 1, false, Vector3d(2.7 * double(AU_PC), 0, 0) },
            { 136199, true, Vector3d(0, 68 * double(AU_PC), 0) }, { 433, false, Vector3d(1, 2, 3) } };
        comets.records = { { 0, false, Vector3d(0, 0, 5 * double(AU_PC)) } };
        // Label 0 gives the minor body with number 1 the display name "Ceres"; "Asteroid.433" has
        // no label and so displays as its number.
        minorBodies.records[0].label
            = addNameLabel("{Ceres|reading}", ObjectRef(OBJECT_MINOR_BODY, 0), 4, 1, 2.4f, 0);
        comets.records[0].label = addNameLabel("Halley", ObjectRef(OBJECT_COMET, 0), 4, 1, 2.4f, 0);

        // The registry is one shared instance, and every test reaches it through the same
        // accessor.
        TargetRegistry& r = registry();
        // What the catalogues add while they load, then the registry's own build.
        r.add(TARGET_ASTEROID, "Ceres", 1, 5.0f, Vector3d(1, 1, 1));
        // Eris is added under its catalogue number 136199, so "TNO.Eris" and "TNO.136199" both
        // resolve to key 136199.
        r.add(TARGET_TNO, "Eris", 136199, 1.0f, {});
        r.add(TARGET_COMET, "Halley", 0, 1.0f, {});
        r.add(TARGET_CONSTEL, "Ori", 0, 50.0f, Vector3d(0, 0, 100));
        r.add(TARGET_GALAXY, "Andromeda", 0, 2.0f, Vector3d(7.7e5, 0, 0));
        r.add(TARGET_GC, "NGC 6205", 0, 1.0f, Vector3d(0, 7000, 0));
        // An Other target takes its index from its place in the Other list, so M13 becomes Other
        // 0; its size is 300 here.
        r.addOther("M13", "Hercules Cluster", 300.0f, Vector3d(0, 7100, 0));
        // Build runs after every add and appends the registry's own entries behind these, so
        // "Other.LSS" lands at Other index 1.
        r.build();
    }
    static TargetRegistry& registry() { return TargetRegistry::instance(); }
};

TEST_F(TargetRegistryTest, NamesResolveByTheGrammar)
{
    // One expected resolution: kind, key, full name and the part after the object name.
    struct Case {
        const char* text;
        int kind;
        int key;
        const char* name;
        const char* subName;
    };
    // The grammar is Kind.Name with an optional sub-part. Only the first segment after the name is
    // kept, so "Planet.Earth.Tokyo.West" becomes "Planet.Earth.Tokyo". Prefixes and names are
    // case-sensitive, "TNO.Pluto" maps onto planet 8, and a number must be plain decimal digits
    // that fit the key.
    const Case cases[] = {
        { "Planet.Earth", TARGET_PLANET, 2, "Planet.Earth", "" },
        { "Planet.Earth.Tokyo", TARGET_PLANET, 2, "Planet.Earth.Tokyo", "Tokyo" },
        { "Planet.Earth.Tokyo.West", TARGET_PLANET, 2, "Planet.Earth.Tokyo", "Tokyo" },
        { "Satellite.Moon", TARGET_SATELLITE, 0, "Satellite.Moon", "" },
        { "Spacecraft.Probe", TARGET_SPACECRAFT, 0, "Spacecraft.Probe", "" }, // registered by display name
        { "TNO.Pluto", TARGET_PLANET, 8, "Planet.Pluto", "" },
        { "TNO.Pluto.Base", TARGET_PLANET, 8, "Planet.Pluto.Base", "Base" },
        { "Asteroid.Ceres", TARGET_ASTEROID, 1, "Asteroid.Ceres", "" },
        { "Asteroid.1", TARGET_ASTEROID, 1, "Asteroid.1", "" }, // by number, not in the list
        { "Asteroid.433", TARGET_ASTEROID, 433, "Asteroid.433", "" },
        { "TNO.136199", TARGET_TNO, 136199, "TNO.136199", "" },
        { "TNO.Eris", TARGET_TNO, 136199, "TNO.Eris", "" },
        { "Comet.Halley", TARGET_COMET, 0, "Comet.Halley", "" },
        { "Star.Sirius", TARGET_STAR, 32349, "Star.Sirius", "" },
        { "Star.11767", TARGET_STAR, 11767, "Star.11767", "" },
        { "Constel.Ori", TARGET_CONSTEL, 0, "Constel.Ori", "" },
        { "Galaxy.Andromeda", TARGET_GALAXY, 0, "Galaxy.Andromeda", "" },
        { "Galaxy.M33", TARGET_GALAXY, 1, "Galaxy.M33", "" }, // by designation
        { "GC.NGC 6205", TARGET_GC, 0, "GC.NGC 6205", "" },
        { "Other.LSS", TARGET_OTHER, 1, "Other.LSS", "" },
        { "Other.M13", TARGET_OTHER, 0, "Other.M13", "" },
        { "Sun", TARGET_SUN, 0, "Sun", "" },
        { "Sun.Corona", TARGET_SUN, 0, "Sun.Corona", "Corona" },
        // Nothing: no prefix, unknown prefix, unknown name, wrong case, malformed numbers.
        { "", TARGET_NONE, 0, "None", "" },
        { "None", TARGET_NONE, 0, "None", "" },
        { "None.Earth", TARGET_NONE, 0, "None", "" },
        { "Planet", TARGET_NONE, 0, "None", "" },
        { "Planet.", TARGET_NONE, 0, "None", "" },
        { "Planet.earth", TARGET_NONE, 0, "None", "" },
        { "planet.Earth", TARGET_NONE, 0, "None", "" },
        { "Moon", TARGET_NONE, 0, "None", "" },
        { ".Earth", TARGET_NONE, 0, "None", "" },
        { "Asteroid.1abc", TARGET_NONE, 0, "None", "" },
        { "Asteroid.+1", TARGET_NONE, 0, "None", "" },
        { "Asteroid.-1", TARGET_NONE, 0, "None", "" },
        { "Asteroid. 1", TARGET_NONE, 0, "None", "" },
        { "Asteroid.99999999999999", TARGET_NONE, 0, "None", "" },
        { "Asteroid.7", TARGET_NONE, 0, "None", "" }, // no such minor planet
        { "Star.1", TARGET_NONE, 0, "None", "" }, // not catalogued
        { "Star.0x7E5D", TARGET_NONE, 0, "None", "" },
        { "Galaxy.M99", TARGET_NONE, 0, "None", "" },
        { "Comet.Encke", TARGET_NONE, 0, "None", "" },
    };
    // Each text goes through both resolve and resolveKey, and the two must agree on whether a
    // target exists.
    for (const Case& c : cases) {
        const TargetRef r = registry().resolve(c.text);
        EXPECT_EQ(r.kind(), c.kind) << c.text;
        EXPECT_EQ(r.index(), c.key) << c.text;
        EXPECT_EQ(r.name(), c.name) << c.text;
        EXPECT_EQ(r.subName(), c.subName) << c.text;
        // Both outputs start at -1, so a successful call that left them untouched would show up as
        // a mismatch.
        int kind = -1;
        int32_t key = -1;
        // resolveKey returns false exactly where resolve yields TARGET_NONE; its outputs are only
        // checked on success.
        EXPECT_EQ(registry().resolveKey(c.text, kind, key), c.kind != TARGET_NONE) << c.text;
        if (c.kind != TARGET_NONE) {
            EXPECT_EQ(kind, c.kind) << c.text;
            EXPECT_EQ(key, c.key) << c.text;
        }
    }
    // Sizes come from the entries: Sirius keeps the 0.3 it was registered with, while the numbered
    // star and an explicit None both get 1.
    EXPECT_FLOAT_EQ(registry().resolve("None").size(), 1.0f) << "an explicit no target has size 1";
    EXPECT_FLOAT_EQ(registry().resolve("Star.Sirius").size(), 0.3f);
    EXPECT_FLOAT_EQ(registry().resolve("Star.11767").size(), 1.0f);
}

TEST_F(TargetRegistryTest, ListsAnswerOutOfRangeWithNone)
{
    // Every lookup answers out-of-range input (a bad kind, or an index outside 0..count-1) with 0,
    // an empty string or -1 instead of failing.
    TargetRegistry& r = registry();
    EXPECT_EQ(r.count(TARGET_SUN), 1);
    EXPECT_EQ(r.count(TARGET_NONE), 0);
    EXPECT_EQ(r.count(13), 0);
    EXPECT_EQ(r.count(-1), 0);
    // Planet indices run 0..8, so the index 9 used below is the first one out of range.
    EXPECT_EQ(r.count(TARGET_PLANET), 9);
    EXPECT_EQ(r.count(TARGET_OTHER), 2);
    EXPECT_EQ(r.name(TARGET_SUN, 0), "Sun");
    EXPECT_EQ(r.name(TARGET_PLANET, 2), "Planet.Earth");
    EXPECT_EQ(r.name(TARGET_PLANET, 1000), "");
    EXPECT_EQ(r.name(TARGET_PLANET, -1), "");
    EXPECT_EQ(r.name(40, 0), "");
    EXPECT_EQ(r.catalogueIndex(TARGET_SUN, 0), 0);
    // For stars the list index maps to a catalogue key: entry 0 is key 32349, and index 1 is past
    // the only star, giving -1.
    EXPECT_EQ(r.catalogueIndex(TARGET_STAR, 0), 32349);
    EXPECT_EQ(r.catalogueIndex(TARGET_STAR, 1), -1);
    EXPECT_EQ(r.catalogueIndex(TARGET_NONE, 0), -1);
    EXPECT_EQ(r.displayName(TARGET_PLANET, 2), "Earth");
    EXPECT_EQ(r.displayName(TARGET_PLANET, 9), "");
    // The Sun's display name differs from its target name.
    EXPECT_EQ(r.displayName(TARGET_SUN, 0), "Sol");
    EXPECT_EQ(r.otherText(0), "Hercules Cluster");
    EXPECT_EQ(r.otherText(5), "");

    // Build order after the catalogues' own targets; an Other target's index is its place in the
    // list and its size a thirtieth.
    EXPECT_EQ(r.name(TARGET_SATELLITE, 1), "Satellite.Phobos");
    EXPECT_EQ(r.name(TARGET_OTHER, 1), "Other.LSS");
    EXPECT_EQ(r.entryAt(TARGET_OTHER, 1).index(), 1);
    // A thirtieth of the 300 given to addOther for M13 is 10.
    EXPECT_FLOAT_EQ(r.entryAt(TARGET_OTHER, 0).size(), 10.0f);
    // The 5.0 size and position passed for Ceres in SetUp are not kept.
    EXPECT_FLOAT_EQ(r.entryAt(TARGET_ASTEROID, 0).size(), 1.0f) << "minor bodies are stored with size 1";
    EXPECT_EQ(r.entryAt(TARGET_ASTEROID, 0).fixedPosition(), Vector3d()) << "and no position";
    EXPECT_FLOAT_EQ(r.entryAt(TARGET_CONSTEL, 0).size(), 50.0f);
    // Index 9 is one past the nine planets, and index 1 is one past the single Sun.
    EXPECT_TRUE(r.entryAt(TARGET_PLANET, 9).isNone());
    EXPECT_TRUE(r.entryAt(TARGET_SUN, 1).isNone());
}

// targetAt reads the key differently per kind: asteroids, TNOs and stars take catalogue numbers,
// planets and Others take list positions, and the Sun ignores it.
TEST_F(TargetRegistryTest, TargetAtTakesCatalogueKeysForNumberedKindsAndPositionsForOthers)
{
    TargetRegistry& r = registry();
    struct Case {
        int kind;
        int key;
        const char* name; // "None" for no target
    };
    // A number known only to the catalogue (433) still gives a target, while a number no catalogue
    // has (7, 5) gives None, and so does an unknown kind (77).
    const Case cases[] = {
        { TARGET_SUN, 7, "Sun" },
        { TARGET_ASTEROID, 1, "Asteroid.Ceres" }, // the list entry with that number
        { TARGET_ASTEROID, 433, "Asteroid.433" }, // known to the catalogue only
        { TARGET_ASTEROID, 7, "None" },
        { TARGET_TNO, 136199, "TNO.Eris" },
        { TARGET_STAR, 32349, "Star.Sirius" },
        { TARGET_STAR, 11767, "Star.11767" },
        { TARGET_STAR, 5, "None" },
        { TARGET_GALAXY, 0, "Galaxy.Andromeda" },
        { TARGET_GALAXY, 1, "Galaxy.M33" },
        { TARGET_GALAXY, 2, "None" },
        { TARGET_PLANET, 2, "Planet.Earth" }, // list positions
        { TARGET_PLANET, 9, "None" },
        { TARGET_OTHER, 1, "Other.LSS" },
        { TARGET_NONE, 0, "None" },
        { 77, 0, "None" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.targetAt(c.kind, c.key).name(), c.name) << c.kind << " " << c.key;
}

TEST_F(TargetRegistryTest, ApparentRadiusByKindAndCameraMode)
{
    // Kilometres are turned into the scene's unit with this factor, so expected radii are written
    // as kilometres times km.
    const double km = double(INV_PC_KM);
    // The expected space-mode values below depend on this scale; the Sun's is its 696000 km radius
    // times 4.
    sceneServices().bodies->setPlanetScale({ 500.0f, 4.0f, 20.0f, 1.0f });
    struct Case {
        TargetRef target;
        double space;
        double ground;
    };
    // In planetarium mode only the Sun, planets and satellites keep a nonzero radius; every other
    // kind and the empty TargetRef give 0.
    const Case cases[] = {
        { TargetRef(TARGET_SUN, "Sun", 0, 1.0f), 696000.0 * km * 4.0, 696000.0 * km },
        { TargetRef(TARGET_PLANET, "Planet.Earth", 2, 1.0f), 6378.0 * km, 6378.0 * km },
        { TargetRef(TARGET_SATELLITE, "Satellite.Moon", 0, 1.0f), 1737.0 * km, 1737.0 * km },
        { TargetRef(TARGET_SPACECRAFT, "Spacecraft.Probe", 0, 1.0f), 66.66666666666667 * km, 0.0 },
        { TargetRef(TARGET_ASTEROID, "Asteroid.1", 1, 1.0f), 2000.0 * km, 0.0 },
        { TargetRef(TARGET_TNO, "TNO.136199", 136199, 1.0f), 2000.0 * km, 0.0 },
        { TargetRef(TARGET_COMET, "Comet.Halley", 0, 1.0f), 2000.0 * km, 0.0 },
        { TargetRef(TARGET_STAR, "Star.Sirius", 32349, 0.3f), double(0.3f), 0.0 },
        { TargetRef(TARGET_STAR, "Star.17702", 17702, 1.0f), 1.6666666, 0.0 },
        { TargetRef(TARGET_STAR, "Star.20894", 20894, 0.3f), 1.6666666, 0.0 },
        { TargetRef(TARGET_CONSTEL, "Constel.Ori", 0, 50.0f), 50.0, 0.0 },
        { TargetRef(TARGET_OTHER, "Other.LSS", 1, 7.0f), 7.0, 0.0 },
        { TargetRef(TARGET_GALAXY, "Galaxy.M31", 0, 1.0f), 3e4 * 0.6666666666666666, 0.0 },
        { TargetRef(TARGET_GC, "GC.NGC 6205", 0, 1.0f), 6.0 * 1.6666666666666667, 0.0 },
        { TargetRef(), 0.0, 0.0 },
    };
    for (const Case& c : cases) {
        // The mode is set before each call because apparentRadius reads it from the scene state
        // and does not take it as an argument.
        sceneState().cameraMode = CAMERA_HIPPARCOS;
        EXPECT_DOUBLE_EQ(c.target.apparentRadius(), c.space) << c.target.name();
        sceneState().cameraMode = CAMERA_PLANETARIUM;
        EXPECT_DOUBLE_EQ(c.target.apparentRadius(), c.ground) << c.target.name();
    }
}

TEST_F(TargetRegistryTest, PositionsComeFromTheCataloguesByKind)
{
    // Positions are read from the catalogue for the kind, except the constellation, which returns
    // the fixed position given at registration.
    EXPECT_EQ(registry().resolve("Planet.Earth").position(), planets.bodies[2].position);
    EXPECT_EQ(registry().resolve("Asteroid.1").position(), minorBodies.records[0].position);
    EXPECT_EQ(registry().resolve("Star.Sirius").position(), Vector3d(32.349, 0, 0));
    EXPECT_EQ(registry().resolve("Constel.Ori").position(), Vector3d(0, 0, 100)) << "fixed position";
    EXPECT_EQ(registry().resolve("Sun").position(), Vector3d());
    // An asteroid number or star key that no catalogue holds yields the zero vector rather than an
    // error.
    EXPECT_EQ(TargetRef(TARGET_ASTEROID, "Asteroid.7", 7, 1.0f).position(), Vector3d()) << "unknown number";
    EXPECT_EQ(TargetRef(TARGET_STAR, "Star.5", 5, 1.0f).position(), Vector3d()) << "not catalogued";
}

TEST_F(TargetRegistryTest, DisplayNamesAndInformationTexts)
{
    struct Case {
        TargetRef target;
        const char* displayName;
        std::string information;
    };
    // Several kinds build their information text as the display name followed by a translated type
    // line; this is the planet one.
    const std::string planetLine = translatedText("Information", "\nType: Planet");
    // Asteroids, comets, stars and galaxies take their text from the catalogue fakes, and an
    // out-of-range comet index or an empty TargetRef gives empty strings.
    const Case cases[] = {
        { TargetRef(TARGET_SUN, "Sun", 0, 1.0f), "Sol",
            translatedText("Information", "Sun\nType: Fixed star") },
        { TargetRef(TARGET_PLANET, "Planet.Earth", 2, 1.0f), "Earth", "Earth" + planetLine },
        { TargetRef(TARGET_PLANET, "Planet.Pluto", 8, 1.0f), "Pluto",
            translatedText("Information", "Pluto\nType: Dwarf Planet\nMinor Planet Number: 134340") },
        { TargetRef(TARGET_SATELLITE, "Satellite.Moon", 0, 1.0f), "Luna",
            "Luna" + translatedText("Information", "\nType: Satellite") },
        { TargetRef(TARGET_SPACECRAFT, "Spacecraft.Probe", 0, 1.0f), "probe-1",
            "probe-1" + translatedText("Information", "\nType: Spacecraft") },
        { TargetRef(TARGET_ASTEROID, "Asteroid.Ceres", 1, 1.0f), "Ceres", "Minor 1" }, // its label's text
        { TargetRef(TARGET_ASTEROID, "Asteroid.433", 433, 1.0f), "433", "Minor 433" }, // no label
        { TargetRef(TARGET_TNO, "TNO.0", 0, 1.0f), "Pluto", "" },
        { TargetRef(TARGET_COMET, "Comet.Halley", 0, 1.0f), "Halley", "Comet info" },
        { TargetRef(TARGET_COMET, "Comet.X", 5, 1.0f), "", "" },
        { TargetRef(TARGET_STAR, "Star.Sirius", 32349, 1.0f), "Sirius", "Star 32349" },
        { TargetRef(TARGET_STAR, "Star.11767", 11767, 1.0f), "HIP11767", "Star 11767" },
        { TargetRef(TARGET_CONSTEL, "Constel.Ori", 0, 1.0f), "Orion",
            "Orion" + translatedText("Information", "\nType: Constellation") },
        { TargetRef(TARGET_GALAXY, "Galaxy.Andromeda", 0, 1.0f), "Andromeda", "Galaxy M31" },
        { TargetRef(TARGET_GALAXY, "Galaxy.M33", 1, 1.0f), "M33", "Galaxy M33" },
        { TargetRef(TARGET_GC, "GC.NGC 6205", 0, 1.0f), "NGC 6205",
            "NGC 6205" + translatedText("Information", "\nType: Globular Cluster") },
        { TargetRef(TARGET_OTHER, "Other.M13", 0, 1.0f), "Hercules Cluster",
            "Hercules Cluster" + translatedText("Information", "\nType: Other") },
        { TargetRef(), "", "" },
    };
    // The display name and the information text are checked together, once per target.
    for (const Case& c : cases) {
        EXPECT_EQ(c.target.displayName(), c.displayName) << c.target.name();
        EXPECT_EQ(c.target.information(), c.information) << c.target.name();
    }
}

// setSubName rewrites the name only for body kinds such as planets. A star keeps its name but
// still stores the sub-name, and an empty sub-name drops the suffix.
TEST_F(TargetRegistryTest, SubNameRebuildsBodyNamesOnly)
{
    TargetRef earth = registry().resolve("Planet.Earth.Tokyo");
    // The sub-name "Tokyo" is replaced, not appended to, giving "Planet.Earth.Kyoto".
    earth.setSubName("Kyoto");
    EXPECT_EQ(earth.name(), "Planet.Earth.Kyoto");
    earth.setSubName("");
    EXPECT_EQ(earth.name(), "Planet.Earth");
    TargetRef sirius = registry().resolve("Star.Sirius");
    sirius.setSubName("B");
    EXPECT_EQ(sirius.name(), "Star.Sirius");
    EXPECT_EQ(sirius.subName(), "B");
}

} // namespace
