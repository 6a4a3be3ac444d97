// The target browser on a small world behind the core's look-ups: the tree's shape and order, the
// statements of its check boxes, the current item, activation and the typed jump.
#include "tests/gui/gl/GuiTestSupport.h"

#include <core/model/CatalogLookups.h>
#include <core/model/ScreenModes.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/NameLabels.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/TargetRegistry.h>
#include <gui/QTargetBrowserDialog.h>

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <set>

using namespace guitest;

namespace {

// Planet names in index order; buildWorld takes the first planetCount of them, so planetCount must
// stay at or below 9.
const char* const kNinePlanets[]
    = { "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto" };

// Serves count, name and displayName from the names vector; an index out of range gives an empty
// string, and displayName is the same as name.
template <class Base> struct Named : Base {
    std::vector<std::string> names;
    int count() const override { return int(names.size()); }
    std::string name(int i) const override { return i >= 0 && i < count() ? names[size_t(i)] : ""; }
    std::string displayName(int i) const override { return name(i); }
};
// A fixed display name; the tree shows it as the first Solar System child, with "Sun" as its key.
struct Sun : SunLookup {
    std::string displayName() const override { return "Sun"; }
};
// Spacecraft names by index; an index out of range gives an empty string.
struct Spacecraft : SpacecraftLookup {
    std::vector<std::string> names;
    int count() const override { return int(names.size()); }
    std::string name(int i) const override { return i >= 0 && i < count() ? names[size_t(i)] : ""; }
};
// Star names keyed by the number passed to nameOfHip; buildWorld registers the stars under the
// same numbers, and an unknown number gives an empty string.
struct Stars : StarLookup {
    std::map<int, std::string> names;
    std::string nameOfHip(int hip) const override { return names.count(hip) ? names.at(hip) : ""; }
};
// Display names by index, which differ from the registry keys "Ori" and "And"; the tree lists
// these display names sorted, so "Andromeda" comes before "Orion".
struct Constellations : ConstellationLookup {
    std::vector<std::string> names;
    std::string displayName(int i) const override
    {
        return i >= 0 && i < int(names.size()) ? names[size_t(i)] : "";
    }
};
// Index 0 gives "M31" and any other index gives "LMC"; count is not overridden here.
struct Galaxies : GalaxyLookup {
    std::string name(int i) const override { return i == 0 ? "M31" : "LMC"; }
};
// Index 0 gives "M13" and any other index gives "M3".
struct Clusters : GlobularClusterLookup {
    std::string name(int i) const override { return i == 0 ? "M13" : "M3"; }
};
// Holds the ids that addNameLabel returned, one per comet index; labelIndex gives -1 for an index
// out of range.
struct Comets : CometLookup {
    std::vector<int> labels;
    int count() const override { return int(labels.size()); }
    int labelIndex(int i) const override { return i >= 0 && i < count() ? labels[size_t(i)] : -1; }
};

// The catalogues' marks as the test sets them.
struct Marks : TargetMarks {
    // Pairs of kind and index; isMarked ignores its name argument, so an entry counts as marked
    // only by these two values.
    std::set<std::pair<int, int32_t>> marked;
    // Kinds for which anyMarked is true; the tests expect a category's check box to follow this.
    std::set<int> any;
    std::map<int, int> planets; // satellite -> planet
    bool isMarked(int kind, int32_t index, const std::string&) const override
    {
        return marked.count({ kind, index }) > 0;
    }
    bool anyMarked(int kind) const override { return any.count(kind) > 0; }
    int planetOf(int satellite) const override
    {
        // A satellite with no mapping gives -1.
        return planets.count(satellite) ? planets.at(satellite) : -1;
    }
};

// Runs the dialog against the fakes below, installed through installLookup and setMarks, and stubs
// in Lua the tables that the expected statements name.
class TargetBrowserTest : public ToolWindowTest {
protected:
    // The dialog is a member, so it already exists here; buildWorld calls refresh once the fakes
    // are filled.
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        installLookup(&planets);
        installLookup(&satellites);
        installLookup(&sun);
        installLookup(&spacecraft);
        installLookup(&stars);
        installLookup(&constellations);
        installLookup(&galaxies);
        installLookup(&clusters);
        installLookup(&comets);
        dialog.setMarks(&marks);
        // Defines every table that the expected statements address, each with empty show/hide or
        // select/deselect functions and a Camera with empty methods.
        runLua("Satellites, Asteroids, TNObjects, Comets, Spacecrafts, Stars, Constels = {}, {}, {}, {}, {}, "
               "{}, {}\n"
               "for _, t in ipairs({ Satellites, Asteroids, TNObjects, Comets, Spacecrafts, Constels }) do\n"
               "  t.show = function() end; t.hide = function() end\n"
               "end\n"
               "Stars.select = function() end; Stars.deselect = function() end\n"
               "Camera = { setTargetTo = function() end, lookTo = function() end, setTarget = function() end "
               "}\n");
    }
    // The installed lookups point at this fixture's members, which are destroyed with it, so each
    // is reset to null before the base teardown runs.
    void TearDown() override
    {
        installLookup(static_cast<PlanetLookup*>(nullptr));
        installLookup(static_cast<SatelliteLookup*>(nullptr));
        installLookup(static_cast<SunLookup*>(nullptr));
        installLookup(static_cast<SpacecraftLookup*>(nullptr));
        installLookup(static_cast<StarLookup*>(nullptr));
        installLookup(static_cast<ConstellationLookup*>(nullptr));
        installLookup(static_cast<GalaxyLookup*>(nullptr));
        installLookup(static_cast<GlobularClusterLookup*>(nullptr));
        installLookup(static_cast<CometLookup*>(nullptr));
        ToolWindowTest::TearDown();
    }

    // Planets, each with one satellite "<planet>-s" (the Moon for the Earth), and a few of every
    // other kind; a satellite of planet 12, which the world does not have.
    void buildWorld(int planetCount)
    {
        // The registry is a singleton, so every entry added here lives outside the fixture's own
        // members.
        TargetRegistry& registry = TargetRegistry::instance();
        for (int i = 0; i < planetCount; ++i) {
            planets.names.push_back(kNinePlanets[i]);
            registry.add(TARGET_PLANET, kNinePlanets[i], i, 1, {});
        }
        // Runs one step past planetCount to add an extra satellite. With planetCount 9, indices
        // 0..8 give "Mercury-s" to "Pluto-s" (index 2 gives "Moon"), and index 9 gives "Lost".
        for (int i = 0; i <= planetCount; ++i) {
            const std::string name = i == 2 ? "Moon"
                : i == planetCount          ? "Lost"
                                            : std::string(kNinePlanets[i]) + "-s";
            satellites.names.push_back(name);
            registry.add(TARGET_SATELLITE, name, i, 1, {});
            // Satellite i belongs to planet i; "Lost" belongs to planet 12, which the world does
            // not have, so the tree must leave it out.
            marks.planets[i] = i == planetCount ? 12 : i;
        }
        // The escaping of this second name is checked in CheckBoxesRunTheirStatements.
        spacecraft.names = { "Voyager", "\x95\x5C" }; // 表: trail byte 0x5C
        for (int i = 0; i < 2; ++i)
            registry.add(TARGET_SPACECRAFT, spacecraft.names[size_t(i)], i, 1, {});
        // Vesta (4) is added before Ceres (1), so the tree's order "1", "4" shows that asteroids
        // are sorted and not kept in insertion order.
        registry.add(TARGET_ASTEROID, "Vesta", 4, 1, {});
        registry.add(TARGET_ASTEROID, "Ceres", 1, 1, {});
        registry.add(TARGET_TNO, "Eris", 136199, 1, {});
        // Each comet index maps to a name label; the registry entries below use the same names and
        // indices.
        comets.labels = { addNameLabel("Halley", ObjectRef(5, 0), 0, 1, 1, 0),
            addNameLabel("O'Brien", ObjectRef(5, 1), 0, 1, 1, 0) };
        registry.add(TARGET_COMET, "Halley", 0, 1, {});
        registry.add(TARGET_COMET, "O'Brien", 1, 1, {});
        // Keyed by the same numbers the registry receives, 32349 and 24436.
        stars.names = { { 32349, "Sirius" }, { 24436, "Rigel" } };
        registry.add(TARGET_STAR, "Sirius", 32349, 0.3f, {});
        registry.add(TARGET_STAR, "Rigel", 24436, 0.3f, {});
        constellations.names = { "Orion", "Andromeda" };
        registry.add(TARGET_CONSTEL, "Ori", 0, 1, {});
        registry.add(TARGET_CONSTEL, "And", 1, 1, {});
        registry.add(TARGET_GALAXY, "M31", 0, 1, {});
        registry.add(TARGET_GALAXY, "LMC", 1, 1, {});
        registry.add(TARGET_GC, "M13", 0, 1, {});
        registry.add(TARGET_GC, "M3", 1, 1, {});
        registry.addOther("LSS", "Large-scale structure", 1, {});
        // Rebuilds the tree from the registry, the lookups and the marks, so the tests set marks
        // before calling buildWorld.
        dialog.refresh();
    }

    // Searches only the top-level items (no MatchRecursive) by column 0 text; gives nullptr when
    // there is none.
    QTreeWidgetItem* top(const char* text)
    {
        const auto found = tree()->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The item whose key (column 1) is `key`.
    QTreeWidgetItem* entry(const std::string& key)
    {
        // Searches every level by column 1, and records a test failure when nothing matches.
        const auto found
            = tree()->findItems(QString::fromLatin1(key.c_str()), Qt::MatchExactly | Qt::MatchRecursive, 1);
        EXPECT_FALSE(found.isEmpty()) << key;
        return found.isEmpty() ? nullptr : found.first();
    }
    QTreeWidgetItem* category(const char* text)
    {
        // A recursive search by column 0 that takes the first match in the tree's search order.
        const auto found
            = tree()->findItems(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_FALSE(found.isEmpty()) << text;
        return found.isEmpty() ? nullptr : found.first();
    }
    // A null item gives an empty list.
    static QStringList childTexts(const QTreeWidgetItem* item)
    {
        QStringList texts;
        for (int i = 0; item && i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }
    // Looks widgets up by object name, so renaming one in the dialog breaks these accessors.
    QTreeWidget* tree() { return dialog.findChild<QTreeWidget*>("treeWidget"); }
    QComboBox* type() { return dialog.findChild<QComboBox*>("typeComboBox"); }
    QLineEdit* name() { return dialog.findChild<QLineEdit*>("targetNameEdit"); }

    // Installed by address in SetUp, so they must outlive every use the dialog makes of them
    // during a test.
    Named<PlanetLookup> planets;
    Named<SatelliteLookup> satellites;
    Sun sun;
    Spacecraft spacecraft;
    Stars stars;
    Constellations constellations;
    Galaxies galaxies;
    Clusters clusters;
    Comets comets;
    Marks marks;
    QTargetBrowserDialog dialog;
};

// With asteroid 4 and satellite 2 marked and only asteroids listed as any-marked, the expected
// check states are Vesta and the Moon checked, Asteroids checked and Comets unchecked.
TEST_F(TargetBrowserTest, TreeGroupsEveryEntryByKind)
{
    marks.marked = { { TARGET_ASTEROID, 4 }, { TARGET_SATELLITE, 2 } };
    marks.any = { TARGET_ASTEROID };
    buildWorld(9);
    QStringList tops;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        tops << tree()->topLevelItem(i)->text(0);
    EXPECT_EQ(tops, QStringList({ "Solar System", "Stars", "Constellations", "Galaxies", "Others" }));

    QTreeWidgetItem* solar = top("Solar System");
    // Pluto is missing here although nine planets exist; the TNO checks below find it as the first
    // TNO.
    EXPECT_EQ(childTexts(solar),
        QStringList({ "Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
            "Spacecrafts", "Small solar system bodies" }));
    EXPECT_TRUE(solar->isExpanded());
    EXPECT_EQ(solar->flags(), Qt::ItemIsEnabled);
    EXPECT_EQ(solar->child(0)->text(1), "Sun");
    // Child 3 is Earth, since the Sun takes index 0; its only satellite is the Moon, marked as
    // satellite 2.
    EXPECT_EQ(childTexts(solar->child(3)), QStringList({ "Moon" }));
    EXPECT_EQ(solar->child(3)->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(childTexts(category("Asteroids")), QStringList({ "1", "4" }))
        << "sorted; numbers without labels";
    EXPECT_EQ(category("Asteroids")->checkState(0), Qt::Checked);
    EXPECT_EQ(category("Asteroids")->child(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(category("Comets")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(childTexts(category("Comets")), QStringList({ "Halley", "O'Brien" }));

    // Pluto stands first among the TNOs, without a check box, with its satellite; the satellite
    // of an unknown planet is left out.
    QTreeWidgetItem* tnos = category("TNOs");
    // Stops the test before child(0) is read if the category has fewer than two children.
    ASSERT_GE(tnos->childCount(), 2);
    EXPECT_EQ(tnos->child(0)->text(0), "Pluto");
    EXPECT_EQ(tnos->child(0)->text(1), "TNO.Pluto");
    EXPECT_FALSE(tnos->child(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(childTexts(tnos->child(0)), QStringList({ "Pluto-s" }));
    // "Lost" maps to planet 12, so no item carries it.
    EXPECT_EQ(tree()->findItems("Lost", Qt::MatchExactly | Qt::MatchRecursive).size(), 0);

    EXPECT_EQ(childTexts(category("Stars")), QStringList({ "Rigel", "Sirius" }));
    EXPECT_EQ(entry("Star.Sirius")->text(0), "Sirius");
    EXPECT_EQ(childTexts(category("Constellations")), QStringList({ "Andromeda", "Orion" }));
    EXPECT_EQ(childTexts(category("Nearby Galaxies")), QStringList({ "LMC", "M31" }));
    EXPECT_EQ(childTexts(category("Globular Clusters")), QStringList({ "M13", "M3" }));
    EXPECT_EQ(childTexts(top("Others")), QStringList({ "Large-scale structure" }));
    dialog.resize(260, 520);
    saveScreenshot(&dialog, "target-browser.png");
}

// With five planets, Jupiter (index 4) is the last one; it takes the first place among the TNOs,
// the place Pluto takes with nine.
TEST_F(TargetBrowserTest, FewerPlanetsPutTheLastPlanetsSatellitesUnderItsItem)
{
    buildWorld(5);
    EXPECT_EQ(childTexts(top("Solar System")),
        QStringList(
            { "Sun", "Mercury", "Venus", "Earth", "Mars", "Spacecrafts", "Small solar system bodies" }));
    QTreeWidgetItem* last = category("TNOs")->child(0);
    EXPECT_EQ(last->text(0), "Jupiter");
    EXPECT_EQ(childTexts(last), QStringList({ "Jupiter-s" }));
    // Child 4 is Mars, after the Sun and three planets.
    EXPECT_EQ(childTexts(top("Solar System")->child(4)), QStringList({ "Mars-s" }));
}

TEST_F(TargetBrowserTest, CheckBoxesRunTheirStatements)
{
    // Both asteroids and Sirius start marked, so every asteroid and that star start checked.
    marks.marked = { { TARGET_ASTEROID, 1 }, { TARGET_ASTEROID, 4 }, { TARGET_STAR, 32349 } };
    marks.any = { TARGET_ASTEROID, TARGET_STAR };
    buildWorld(9);
    StatementRecorder recorder;
    // Each case holds a getter, not an item, so the item is looked up only when its case runs.
    struct Case {
        std::function<QTreeWidgetItem*()> item;
        Qt::CheckState state;
        const char* statement;
    };
    auto key = [this](const char* k) { return [this, k] { return entry(k); }; };
    auto cat = [this](const char* t) { return [this, t] { return category(t); }; };
    // Asteroids, TNOs and stars are named by number ('4', '136199', '32349'), comets and
    // spacecraft by name, constellations by key; a quote is escaped with a backslash. Planets and
    // Pluto run nothing.
    const Case cases[] = {
        { key("Satellite.Moon"), Qt::Checked, "Satellites:show('Moon');" },
        { key("Asteroid.Vesta"), Qt::Unchecked, "Asteroids:hide('4');" },
        { key("TNO.Eris"), Qt::Checked, "TNObjects:show('136199');" },
        { key("Comet.O'Brien"), Qt::Checked, "Comets:show('O\\'Brien');" },
        { key("Spacecraft.\x95\x5C"), Qt::Checked, "Spacecrafts:show('\x95\\\\');" },
        { key("Star.Sirius"), Qt::Unchecked, "Stars:deselect('32349');" },
        { key("Constel.Ori"), Qt::Checked, "Constels:show('Ori');" },
        { cat("Comets"), Qt::Unchecked, "Comets:hide('All');" },
        { cat("Stars"), Qt::Unchecked, "Stars:deselect('All');" },
        { cat("Spacecrafts"), Qt::Unchecked, "Spacecrafts:hide('All');" },
        { key("TNO.Pluto"), Qt::Checked, nullptr },
        { key("Planet.Mars"), Qt::Checked, nullptr },
    };
    // take returns the statements recorded since the last call, so each case must produce exactly
    // its one statement or none at all.
    for (const Case& c : cases) {
        QTreeWidgetItem* item = c.item();
        ASSERT_NE(item, nullptr);
        item->setCheckState(0, c.state);
        if (c.statement)
            EXPECT_EQ(recorder.take(), std::vector<std::string> { c.statement });
        else
            EXPECT_TRUE(recorder.take().empty()) << item->text(1).toStdString();
    }

    // A category sets every child without a statement per child.
    EXPECT_EQ(entry("Comet.Halley")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(entry("Star.Sirius")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(entry("Spacecraft.Voyager")->checkState(0), Qt::Unchecked);
    // Checking an entry checks its category; unchecking keeps it while others stay visible.
    EXPECT_EQ(category("TNOs")->checkState(0), Qt::Checked);
    EXPECT_EQ(category("Asteroids")->checkState(0), Qt::Checked);
    // With no asteroids left in any, the next uncheck must clear the category.
    marks.any.erase(TARGET_ASTEROID); // the last visible asteroid is hidden next
    entry("Asteroid.Ceres")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(recorder.take(), std::vector<std::string> { "Asteroids:hide('1');" });
    EXPECT_EQ(category("Asteroids")->checkState(0), Qt::Unchecked);
}

TEST_F(TargetBrowserTest, CurrentItemActivationAndJump)
{
    buildWorld(9);
    // Making Earth the current target lets the first jump case expect no statement.
    cameraTarget().target = TargetRegistry::instance().resolve("Planet.Earth");
    StatementRecorder recorder;

    // The current item fills the type and name and becomes the pick selection; a comet leaves the
    // type as it was.
    tree()->setCurrentItem(entry("Planet.Mars"));
    // Index 1 is the type for a planet; a comet leaves it at 1 from Mars, and the Sun sets 0 with
    // an empty name.
    EXPECT_EQ(type()->currentIndex(), 1);
    EXPECT_EQ(name()->text(), "Mars");
    // Mars has planet index 3, so the pick selection follows the current item.
    EXPECT_TRUE(PickRegistry::instance().isSelected(TARGET_PLANET, 3));
    tree()->setCurrentItem(entry("Comet.Halley"));
    EXPECT_EQ(type()->currentIndex(), 1);
    EXPECT_EQ(name()->text(), "Halley");
    tree()->setCurrentItem(entry("Sun"));
    EXPECT_EQ(type()->currentIndex(), 0);
    EXPECT_EQ(name()->text(), "");
    EXPECT_TRUE(recorder.take().empty()) << "selecting runs nothing";

    // Activation: look in the planetarium, fly in space; a category runs nothing.
    emit tree()->itemActivated(entry("Planet.Mars"), 0);
    emit tree()->itemActivated(category("Asteroids"), 0);
    screenModes().cameraMode = CAMERA_HIPPARCOS;
    emit tree()->itemActivated(entry("Planet.Mars"), 0);
    EXPECT_EQ(recorder.take(),
        std::vector<std::string>(
            { "Camera:lookTo(\"Planet.Mars\");", "Camera:setTargetTo(\"Planet.Mars\");" }));

    // Jump with the typed key.
    struct Case {
        uint8_t mode;
        int type;
        const char* name;
        const char* statement;
    };
    // Type 0 with an empty name jumps to the Sun; type 4 with "Ceres" resolves to
    // "Asteroid.Ceres". In planetarium mode the current target and an unknown name give nothing,
    // but in CAMERA_HIPPARCOS Earth still gives setTargetTo.
    const Case cases[] = {
        { CAMERA_PLANETARIUM, 1, "Earth", nullptr }, // the current target, no place
        { CAMERA_PLANETARIUM, 1, "Mars", "Camera:lookTo(\"Planet.Mars\");" },
        { CAMERA_PLANETARIUM, 1, "Vulcan", nullptr }, // unknown
        { CAMERA_PLANETARIUM, 0, "", "Camera:lookTo(\"Sun\");" },
        { CAMERA_HIPPARCOS, 1, "Earth", "Camera:setTargetTo(\"Planet.Earth\");" },
        { CAMERA_HIPPARCOS, 4, "Ceres", "Camera:setTargetTo(\"Asteroid.Ceres\");" },
    };
    // Mode, type and name are set before the click, and the fields keep the last case's values
    // afterwards.
    for (const Case& c : cases) {
        screenModes().cameraMode = c.mode;
        type()->setCurrentIndex(c.type);
        name()->setText(c.name);
        dialog.findChild<QToolButton*>("jumpButton")->click();
        if (c.statement)
            EXPECT_EQ(recorder.take(), std::vector<std::string> { c.statement }) << c.name;
        else
            EXPECT_TRUE(recorder.take().empty()) << c.name;
    }
    // Return in the field jumps too.
    QMetaObject::invokeMethod(name(), "returnPressed");
    EXPECT_EQ(recorder.take(), std::vector<std::string> { "Camera:setTargetTo(\"Asteroid.Ceres\");" });
}

} // namespace
