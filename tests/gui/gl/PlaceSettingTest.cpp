// The place window and the landscape editor on the places store with the committed planets and
// satellites: listing without moving the camera, the map, names, Add, Remove, reordering, Save,
// and the landscapes of a body.
#include "tests/gui/gl/GuiTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/host/StartupScripts.h>
#include <core/model/DataFolders.h>
#include <core/model/SceneRedraw.h>
#include <core/model/ScreenModes.h>
#include <core/model/ViewCommands.h>
#include <core/registries/TargetRegistry.h>
#include <foundation/DisplayLanguageSetting.h>
#include <gui/QLandscapeSettingDialog.h>
#include <gui/QMapWidget.h>
#include <gui/QPlaceListWidget.h>
#include <gui/QPlaceSettingDialog.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemLinks.h>
#include <solarsystem/SolarSystemModel.h>

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <fstream>
#include <sstream>

// Defined in CameraProbe.cpp. These two calls are this file's only way to read and install the
// camera target.
std::string probeCameraTargetName();
void probeInstallCameraTarget();

using namespace guitest;

namespace {

// Targets resolve through the real registry.
struct RegistryLinks : SolarSystemLinks {
    // Each name is resolved through TargetRegistry, so the planets and satellites that SetUp
    // registers are what the solar system code sees. The camera target is resolved by the name the
    // probe returns.
    LinkedTarget resolveTarget(const std::string& name) const override
    {
        const TargetRef r = TargetRegistry::instance().resolve(name);
        return { r.kind(), int(r.index()), r.name(), r.subName() };
    }
    LinkedTarget cameraTarget() const override { return resolveTarget(probeCameraTargetName()); }
    int planetCount() const override { return solarSystemModel().planets.count(); }
    std::string planetName(int i) const override { return solarSystemModel().planets.nameAt(unsigned(i)); }
    int satelliteCount() const override { return solarSystemModel().satellites.count(); }
    std::string satelliteName(int i) const override
    {
        return solarSystemModel().satellites.nameAt(unsigned(i));
    }
    // Scans every satellite and keeps those whose parent index equals planet, in store order. The
    // result is empty for a planet with no satellites.
    std::vector<int> satellitesOf(int planet) const override
    {
        std::vector<int> out;
        for (int i = 0; i < solarSystemModel().satellites.count(); ++i) {
            if (solarSystemModel().satellites.parentAt(unsigned(i)) == planet)
                out.push_back(i);
        }
        return out;
    }
};

// For each test, the fixture loads the committed solar system and registers every planet and
// satellite by index. It then fills the places store with two label groups, three landscapes and
// three places on two bodies, and puts the camera on the Earth.
class PlaceSettingTest : public ToolWindowTest {
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        const QString here = QDir::currentPath();
        // The system file path is relative, so the working directory is switched to the runtime
        // folder for the load. It is switched back so that the test's own files still go to the
        // temporary folder.
        QDir::setCurrent(KIVORA_RUNTIME_DIR);
        ASSERT_TRUE(solarSystemModel().system.load("./data/ssystem.dat"));
        QDir::setCurrent(here);
        TargetRegistry& registry = TargetRegistry::instance();
        for (int i = 0; i < solarSystemModel().planets.count(); ++i)
            registry.add(TARGET_PLANET, solarSystemModel().planets.nameAt(unsigned(i)), i, 1, {});
        for (int i = 0; i < solarSystemModel().satellites.count(); ++i)
            registry.add(TARGET_SATELLITE, solarSystemModel().satellites.nameAt(unsigned(i)), i, 1, {});
        // links is a fixture member; TearDown clears the pointer before the fixture is destroyed.
        setSolarSystemLinks(&links);
        probeInstallCameraTarget();
        // Counts redraw requests; the landscape editor test resets this count and checks it.
        setRedrawHandler([this] { ++redraws; });

        PlaceList& store = solarSystemModel().places;
        store.addLabelGroup("Default", 0.03f, 0.8f, 1, 1, 1, 1);
        store.addLabelGroup("City", 0.03f, 0.8f, 1, 0, 0, 1);
        store.addLandscape("Planet.Earth", "Default", "earth_japan.png", 1.0f, 0.0f, 0.0f);
        store.addLandscape("Planet.Earth", "Landscape", "earth_chile.png", 0.5f, 0.1f, 10.0f);
        store.addLandscape("Planet.Mars", "Default", "mars.png", 1.0f, 0.0f, 0.0f);
        // Home has group City and landscape "Landscape". Work names a label group that does not
        // exist and gives no landscape, so it exercises the fallbacks.
        store.addPlace("Planet.Earth.Home", "Home town", 139.5f, 35.5f, "City", "Landscape");
        store.addPlace("Planet.Mars.Base", "Base", 10.0f, 20.0f, "Default", "");
        store.addPlace("Planet.Earth.Work", "Office", -70.0f, -30.0f, "Missing", "");
        ASSERT_EQ(store.placeCount(), 3);
        // The landing position is where Add puts new places, as the Add test checks with 12.5 and
        // -8.25.
        screenModes().landingLongitude = 12.5f;
        screenModes().landingLatitude = -8.25f;
        ASSERT_TRUE(setCameraTarget("Planet.Earth"));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the handler and links are cleared before the store and
        // system are reset, so nothing calls into the fixture afterwards.
        setRedrawHandler(nullptr);
        solarSystemModel().places.clear();
        setSolarSystemLinks(nullptr);
        solarSystemModel().system.reset();
        ToolWindowTest::TearDown();
    }
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a void function. A missing
    // control is reported by its name.
    template <typename T> T* control(QWidget& window, const char* name)
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QListWidget* list() { return control<QListWidget>(dialog, "listWidget"); }
    QStringList rows()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    // Selects the place by its row, as a click does.
    void selectRow(int row) { list()->setCurrentRow(row); }
    // Returns a static empty Place when the key is missing, so a failed lookup is reported and the
    // test reads defaults instead of dereferencing null. Every failed lookup shares this one
    // object.
    Place& place(const char* key)
    {
        Place* p = solarSystemModel().places.findPlace(key);
        EXPECT_NE(p, nullptr) << key;
        static Place none;
        return p ? *p : none;
    }

    kvtest::TemporaryWorkingDirectory folder;
    RegistryLinks links;
    int redraws = 0;
    QPlaceSettingDialog dialog;
};

// Showing the dialog on a body lists only that body's places, so Mars's Base is absent. No row is
// selected, so the name field is disabled while Add stays enabled, and the camera stays on the
// Earth.
TEST_F(PlaceSettingTest, ShowingListsTheBodysPlacesAndLeavesTheCamera)
{
    dialog.prepareToShow();
    dialog.show();
    EXPECT_EQ(rows(), QStringList({ "Home town", "Office" }));
    EXPECT_EQ(probeCameraTargetName(), "Planet.Earth");
    EXPECT_EQ(dialog.currentKey(), "");
    EXPECT_FALSE(control<QLineEdit>(dialog, "nameEdit")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(dialog, "addButton")->isEnabled());
    QComboBox* groups = control<QComboBox>(dialog, "labelGroupComboBox");
    EXPECT_EQ(groups->count(), 2);
    // Mars's Default belongs to another body and is not offered.
    EXPECT_EQ(control<QComboBox>(dialog, "landscapeComboBox")->count(), 2) << "the Earth's landscapes";

    // On a place: its row is selected, and the camera stays where it is.
    ASSERT_TRUE(setCameraTarget("Planet.Earth.Work"));
    // With the camera already on Work, preparing selects Work's row and fills the fields from its
    // key. The name field shows only the last part of the key.
    dialog.prepareToShow();
    EXPECT_EQ(dialog.currentKey(), "Planet.Earth.Work");
    EXPECT_EQ(probeCameraTargetName(), "Planet.Earth.Work");
    EXPECT_EQ(control<QLineEdit>(dialog, "nameEdit")->text(), "Work");
    EXPECT_EQ(control<QLineEdit>(dialog, "displayNameEdit")->text(), "Office");
    EXPECT_EQ(groups->currentIndex(), 0) << "a missing label group shows item 0";
    EXPECT_EQ(place("Planet.Earth.Work").labelGroup, "Missing") << "and stays until the user picks one";
    // Work gives no landscape, so the combo shows "Default".
    EXPECT_EQ(control<QComboBox>(dialog, "landscapeComboBox")->currentText(), "Default");

    // Selecting another place moves the camera there once; its fields follow.
    selectRow(0);
    // The change of current row moves the camera to the selected place and refills the fields from
    // it.
    EXPECT_EQ(probeCameraTargetName(), "Planet.Earth.Home");
    EXPECT_EQ(control<QDoubleSpinBox>(dialog, "lonSpinBox")->value(), 139.5);
    EXPECT_EQ(groups->currentText(), "City");
    EXPECT_EQ(control<QComboBox>(dialog, "landscapeComboBox")->currentText(), "Landscape");
    // The texture folder points at the runtime textures only for the screenshot and is set back to
    // "./textures/" afterwards.
    dialog.resize(560, 360);
    setDataFolder(DataFolder::Textures, KIVORA_RUNTIME_DIR "/textures/");
    dialog.prepareToShow();
    saveScreenshot(&dialog, "place-window.png");
    setDataFolder(DataFolder::Textures, "./textures/");
}

// chooseLandscape gives the key drawn for the camera's place: the landscape the place names on its
// body, else the body's own "Default", else the Default shared by all satellites or all planets.
// Lost names "Gone", which the Moon lacks, so it draws Satellite.Default. Work names none, and the
// Earth has its own Default, so it draws Planet.Earth.Default.
TEST_F(PlaceSettingTest, LandscapeComboShowsTheLandscapeThePlaceIsDrawnWith)
{
    // The Moon has a landscape of its own but no "Default": its places fall back to the one shared
    // by every satellite, which the combo box lists under its name. The Earth's own "Default" hides
    // the planets' shared one.
    PlaceList& store = solarSystemModel().places;
    store.addLandscape("Planet", "Default", "rock.png", 1.0f, 0.0f, 0.0f);
    store.addLandscape("Satellite", "Default", "rock.png", 1.0f, 0.0f, 0.0f);
    store.addLandscape("Satellite.Moon", "Apollo17", "apollo17.png", 1.0f, 0.0f, 40.0f);
    store.addPlace("Satellite.Moon.Site", "Site", 30.8f, 20.2f, "Default", "Apollo17");
    store.addPlace("Satellite.Moon.Base", "Base", 0.0f, 0.0f, "Default", "Default");
    store.addPlace("Satellite.Moon.Camp", "Camp", 1.0f, 1.0f, "Default", "");
    store.addPlace("Satellite.Moon.Lost", "Lost", 2.0f, 2.0f, "Default", "Gone");
    // Reads the combo's items in order for comparison.
    QComboBox* combo = control<QComboBox>(dialog, "landscapeComboBox");
    auto items = [combo] {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };

    struct Case {
        const char* place;
        const char* shown; // the combo box's text
        const char* drawn; // the key of the landscape drawn around the place
    };
    const Case cases[] = {
        { "Satellite.Moon.Site", "Apollo17", "Satellite.Moon.Apollo17" },
        { "Satellite.Moon.Base", "Default", "Satellite.Default" },
        { "Satellite.Moon.Camp", "Default", "Satellite.Default" },
        { "Satellite.Moon.Lost", "Default", "Satellite.Default" },
        { "Planet.Earth.Work", "Default", "Planet.Earth.Default" },
        { "Planet.Earth.Home", "Landscape", "Planet.Earth.Landscape" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        ASSERT_TRUE(setCameraTarget(c.place));
        dialog.prepareToShow();
        ASSERT_EQ(dialog.currentKey(), c.place);
        // The items are per body: the Moon lists "Default" for the shared landscape followed by
        // its own Apollo17, and the Earth lists its own two.
        EXPECT_EQ(items(),
            QString(c.place).startsWith("Satellite") ? QStringList({ "Default", "Apollo17" })
                                                     : QStringList({ "Default", "Landscape" }));
        EXPECT_EQ(combo->currentText(), c.shown);
        ASSERT_NE(store.chooseLandscape(), nullptr);
        EXPECT_EQ(store.chooseLandscape()->key, c.drawn);
    }

    // Picking the shared item gives the place the landscape the combo box showed.
    ASSERT_TRUE(setCameraTarget("Satellite.Moon.Site"));
    dialog.prepareToShow();
    // Picking item 0 stores "Default" on the place, which for the Moon resolves to the shared
    // Satellite.Default.
    combo->setCurrentIndex(0);
    EXPECT_EQ(place("Satellite.Moon.Site").landscape, "Default");
    EXPECT_EQ(store.chooseLandscape()->key, "Satellite.Default");
}

// The map turns a pixel into degrees linearly over its size: lon = x / 320 * 360 - 180 and lat =
// 90 - y / 160 * 180. For example, (80, 120) gives 90 - 180 = -90 and 90 - 135 = -45.
TEST_F(PlaceSettingTest, MapPicksAndMarks)
{
    QMapWidget map;
    map.setFixedSize(320, 160);
    std::vector<std::pair<double, double>> picked;
    // Records every positionChanged, so each press is checked by its last entry.
    QObject::connect(&map, &QMapWidget::positionChanged, [&](double lon, double lat) {
        picked.push_back({ lon, lat });
    });
    struct Case {
        QPointF at;
        double lon, lat;
    };
    const Case cases[] = { { { 0, 0 }, -180, 90 }, { { 160, 80 }, 0, 0 }, { { 320, 160 }, 180, -90 },
        { { 80, 120 }, -90, -45 } };
    for (const Case& c : cases) {
        QMouseEvent press(
            QEvent::MouseButtonPress, c.at, c.at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&map, &press);
        ASSERT_FALSE(picked.empty());
        EXPECT_DOUBLE_EQ(picked.back().first, c.lon);
        EXPECT_DOUBLE_EQ(picked.back().second, c.lat);
    }
    // A drag past the edge is not clamped by the map.
    QMouseEvent drag(QEvent::MouseMove, QPointF(400, -20), QPointF(400, -20), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    // A move with the left button held counts as a drag. At (400, -20) the same formula gives 450
    // - 180 = 270 and 90 + 22.5 = 112.5, both past the map's edges.
    QApplication::sendEvent(&map, &drag);
    EXPECT_DOUBLE_EQ(picked.back().first, 270);
    EXPECT_DOUBLE_EQ(picked.back().second, 112.5);

    map.setMarkerPosition(0, 0);
    // The marker is a 6-pixel square around the position's pixel. (0, 0) degrees is pixel (160,
    // 80), so the square spans 157 to 162 by 77 to 82. (-180, 90) is pixel (0, 0), giving -3 to 2.
    EXPECT_EQ(map.markerRect(), QRect(QPoint(157, 77), QPoint(162, 82)));
    map.setMarkerPosition(-180, 90);
    EXPECT_EQ(map.markerRect(), QRect(QPoint(-3, -3), QPoint(2, 2)));

    // The window stores what it shows: latitude within the poles, longitude within ±180; the place
    // becomes the camera target. A blank map (no texture here) still picks.
    dialog.prepareToShow();
    selectRow(0);
    QMapWidget* windowMap = control<QMapWidget>(dialog, "mapWidget");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(windowMap, &press);
    QMouseEvent past(QEvent::MouseMove, QPointF(windowMap->width() * 1.25, -20), QPointF(), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    // The press gives -180, 90. The drag to 1.25 widths gives 270 and a latitude past the pole.
    // The window stores 270 - 360 = -90 for longitude and clamps latitude to 90.
    QApplication::sendEvent(windowMap, &past);
    EXPECT_FLOAT_EQ(place("Planet.Earth.Home").longitude, -90.0f);
    EXPECT_FLOAT_EQ(place("Planet.Earth.Home").latitude, 90.0f);
    EXPECT_EQ(control<QDoubleSpinBox>(dialog, "lonSpinBox")->value(), -90);
    EXPECT_EQ(control<QDoubleSpinBox>(dialog, "latSpinBox")->value(), 90);
    EXPECT_EQ(probeCameraTargetName(), "Planet.Earth.Home");

    // Setting the latitude box writes the place and moves the map marker, the reverse direction of
    // the same link.
    control<QDoubleSpinBox>(dialog, "latSpinBox")->setValue(-12.5);
    EXPECT_FLOAT_EQ(place("Planet.Earth.Home").latitude, -12.5f);
    EXPECT_DOUBLE_EQ(windowMap->markerLatitude(), -12.5);
}

// A rename edits the last part of the key. Dots are dropped (Ho.me.2 becomes key Home2) while the
// field keeps the typed text. The "Café" case and the single-character case are refused with a
// warning and the field reverts to Home2. An empty name renames nothing. A name already used on
// the Earth gets a suffix with a warning (Work becomes Work_2), while a name used only on Mars is
// free.
TEST_F(PlaceSettingTest, NamesRenameThePlaceByItsKey)
{
    dialog.prepareToShow();
    selectRow(0);
    QLineEdit* name = control<QLineEdit>(dialog, "nameEdit");
    struct Case {
        QString typed;
        const char* key; // the place's key afterwards
        int warnings;
        const char* shown; // the field afterwards
    };
    const Case cases[] = {
        { "Ho.me.2", "Planet.Earth.Home2", 0, "Ho.me.2" },
        { QString::fromUtf8("Caf\u00e9"), "Planet.Earth.Home2", 1, "Home2" },
        { QString::fromUtf8("\u8868"), "Planet.Earth.Home2", 1, "Home2" },
        { "", "Planet.Earth.Home2", 0, "" }, // nothing renamed
        { "Work", "Planet.Earth.Work_2", 1, "Work_2" },
        { "Base", "Planet.Earth.Base", 0, "Base" }, // a name of another body is free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        int warnings = 0;
        // Armed only for the cases that expect a warning box.
        if (c.warnings)
            answerNextMessageBox(nullptr, &warnings);
        name->setText(c.typed);
        // Lets any queued acceptance of a warning box run before the count is checked.
        QApplication::processEvents();
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(dialog.currentKey(), c.key);
        EXPECT_NE(solarSystemModel().places.findPlace(c.key), nullptr);
        EXPECT_EQ(name->text(), c.shown);
        // The row keeps the key in its UserRole data, so the data must follow every rename.
        EXPECT_EQ(list()->item(0)->data(Qt::UserRole).toByteArray().toStdString(), c.key);
    }
    // Renames never add or remove places.
    EXPECT_EQ(solarSystemModel().places.placeCount(), 3);

    // Display names lose their dots, in the store and in the list.
    control<QLineEdit>(dialog, "displayNameEdit")->setText("New.town");
    EXPECT_EQ(place("Planet.Earth.Base").text, "Newtown");
    EXPECT_EQ(list()->item(0)->text(), "Newtown");
}

TEST_F(PlaceSettingTest, AddRemoveReorderAndSave)
{
    // Three places on a body that has none.
    ASSERT_TRUE(setCameraTarget("Planet.Venus"));
    dialog.prepareToShow();
    EXPECT_EQ(list()->count(), 0);
    // Each Add on Venus makes a "New Place" whose key takes the next free suffix: Place, then
    // Place_2, then Place_3. Each is put at the landing position from SetUp, and the newest one is
    // selected and becomes the camera target.
    for (int i = 0; i < 3; ++i)
        control<QPushButton>(dialog, "addButton")->click();
    EXPECT_EQ(rows(), QStringList({ "New Place", "New Place", "New Place" }));
    for (const char* key : { "Planet.Venus.Place", "Planet.Venus.Place_2", "Planet.Venus.Place_3" }) {
        EXPECT_FLOAT_EQ(place(key).longitude, 12.5f) << key;
        EXPECT_FLOAT_EQ(place(key).latitude, -8.25f) << key;
    }
    EXPECT_EQ(dialog.currentKey(), "Planet.Venus.Place_3");
    EXPECT_EQ(probeCameraTargetName(), "Planet.Venus.Place_3");

    // Removing the last of a body's places empties and disables the fields.
    ASSERT_TRUE(setCameraTarget("Planet.Mars.Base"));
    dialog.prepareToShow();
    // Base is Mars's only place, so removing it empties the list, clears the current key and
    // disables the fields.
    control<QPushButton>(dialog, "removeButton")->click();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(solarSystemModel().places.findPlace("Planet.Mars.Base"), nullptr);
    EXPECT_EQ(dialog.currentKey(), "");
    EXPECT_FALSE(control<QLineEdit>(dialog, "nameEdit")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(dialog, "nameEdit")->text(), "");

    // Dragging the selected row below the other: the Earth's places swap within their store
    // positions, the others keep theirs; edits still reach the dragged place.
    solarSystemModel().places.addPlace("Planet.Mars.Base", "Base", 1, 2, "", "");
    ASSERT_TRUE(setCameraTarget("Planet.Earth"));
    dialog.prepareToShow();
    selectRow(0);
    EXPECT_EQ(dialog.currentKey(), "Planet.Earth.Home");
    auto* placeList = control<QPlaceListWidget>(dialog, "listWidget");
    {
        // Signals are blocked while the row is moved by hand, so only the reordered signal below
        // informs the dialog. The moved row stays current.
        const QSignalBlocker block(placeList);
        QListWidgetItem* moved = placeList->takeItem(0);
        placeList->addItem(moved);
        placeList->setCurrentItem(moved);
    }
    // The store holds Home, Work, the three Venus places and the re-added Mars Base. The Earth
    // rows now read Work then Home, so those two swap within store slots 0 and 1, and every other
    // place keeps its slot.
    emit placeList->reordered();
    PlaceList& store = solarSystemModel().places;
    std::vector<std::string> keys;
    for (int i = 0; i < store.placeCount(); ++i)
        keys.push_back(store.placeAt(i)->key);
    EXPECT_EQ(keys,
        std::vector<std::string>({ "Planet.Earth.Work", "Planet.Earth.Home", "Planet.Venus.Place",
            "Planet.Venus.Place_2", "Planet.Venus.Place_3", "Planet.Mars.Base" }));
    // The edit reaches Home because the selection followed the moved row.
    control<QLineEdit>(dialog, "displayNameEdit")->setText("Home again");
    EXPECT_EQ(place("Planet.Earth.Home").text, "Home again");
    EXPECT_EQ(place("Planet.Earth.Work").text, "Office");

    // Save: a failed write is reported with its reason on the console (no box waits) and keeps the
    // window; then the file is written and it closes.
    setDisplayLanguage(DISPLAY_ENGLISH);
    dialog.show();
    QString message;
    const QPointer<QObject> noBox = answerNextMessageBox(&message);
    std::string console;
    // The failed write is reported through the host's output callback, which is captured only
    // around the click.
    Script::instance()->setOutputCallback([&console](const std::string& text) { console += text; });
    control<QPushButton>(dialog, "saveButton")->click();
    Script::instance()->setOutputCallback(nullptr);
    EXPECT_EQ(console,
        "error: ./data/places.dat cannot be written (No such file or directory); any file there is "
        "unchanged\n")
        << "no data folder";
    delete noBox.data();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    // With data/ created, the same Save succeeds and closes the window. It writes places in store
    // order, so Work comes before Home.
    QDir().mkpath("data");
    control<QPushButton>(dialog, "saveButton")->click();
    EXPECT_FALSE(dialog.isVisible());
    const std::string text = kvtest::fileBytes("data/places.dat");
    EXPECT_LT(text.find("Planet.Earth.Work"), text.find("Planet.Earth.Home")) << text;
    EXPECT_NE(text.find("Planet.Mars.Base"), std::string::npos);
}

// A places file that did not load whole at the start (here a call without its closing ");" in the
// middle) is kept: Save says why, naming the file and the line, writes nothing and leaves the window
// open.
TEST_F(PlaceSettingTest, SaveKeepsAPlacesFileThatDidNotLoadWhole)
{
    setDisplayLanguage(DISPLAY_ENGLISH);
    const std::string file = "Places:addPlace(\"Planet.Earth.Home\", \"Home town\", 139.5, 35.5);\n"
                             "Places:addPlace(\"Planet.Earth.Work\", \"Office\", -70, -30\n"
                             "Places:addPlace(\"Planet.Mars.Base\", \"Base\", 10, 20);\n";
    QDir().mkpath("data");
    std::ofstream("data/places.dat", std::ios::binary) << file;
    // Loads the file into the store, which records that it did not load whole; Save then refuses
    // to overwrite it.
    runPlacesFile();
    dialog.prepareToShow();
    dialog.show();
    QString message;
    answerNextMessageBox(&message);
    control<QPushButton>(dialog, "saveButton")->click();
    EXPECT_TRUE(message.contains("data/places.dat")) << message.toStdString();
    EXPECT_TRUE(message.contains("line 3: ')' expected (to close '(' at line 2)")) << message.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    // The file must be unchanged byte for byte.
    EXPECT_EQ(kvtest::fileBytes("data/places.dat"), file);
}

// The store keeps at most PlaceList::maxPlaces: an Add it refuses says so under Add, adds no row
// and selects nothing, so that no place is taken for the new one.
TEST_F(PlaceSettingTest, AnAddTheStoreRefusesSaysSoAndSelectsNothing)
{
    // Fills the store up to maxPlaces, starting after the three places from SetUp.
    PlaceList& store = solarSystemModel().places;
    for (int i = store.placeCount(); i < int(PlaceList::maxPlaces); ++i)
        ASSERT_EQ(
            store.addPlace("Planet.Mars.P" + std::to_string(i), "P", 1, 2, "", ""), PlaceAddResult::Added);
    dialog.prepareToShow();
    dialog.show();
    selectRow(0);
    ASSERT_EQ(dialog.currentKey(), "Planet.Earth.Home");
    QLabel* refused = control<QLabel>(dialog, "addRefusedLabel");
    EXPECT_FALSE(refused->isVisible());

    // With the store full, Add changes only the selection. The current row and key are cleared, so
    // no existing place is taken for the new one, and the label under Add appears.
    control<QPushButton>(dialog, "addButton")->click();
    EXPECT_EQ(store.placeCount(), int(PlaceList::maxPlaces));
    EXPECT_EQ(rows(), QStringList({ "Home town", "Office" }));
    EXPECT_EQ(dialog.currentKey(), "");
    EXPECT_EQ(list()->currentItem(), nullptr);
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_FALSE(control<QLineEdit>(dialog, "nameEdit")->isEnabled());
    EXPECT_EQ(probeCameraTargetName(), "Planet.Earth.Home") << "the camera stays";
    EXPECT_TRUE(refused->isVisible());
    EXPECT_EQ(refused->text(), "No place added: the program keeps at most 20000 places.");
    saveScreenshot(&dialog, "place-window-add-refused.png");

    // With room again, Add adds and selects the new place, and the line goes.
    selectRow(1);
    // Removing Office frees one slot. The next Add takes Planet.Earth.Place, the first free key,
    // and hides the label again.
    control<QPushButton>(dialog, "removeButton")->click();
    control<QPushButton>(dialog, "addButton")->click();
    EXPECT_EQ(store.placeCount(), int(PlaceList::maxPlaces));
    EXPECT_EQ(rows(), QStringList({ "Home town", "New Place" }));
    EXPECT_EQ(dialog.currentKey(), "Planet.Earth.Place");
    EXPECT_FALSE(refused->isVisible());
}

// The editor lists the landscapes of the given place's body. Home's own "Landscape" is current at
// row 1, and its last addLandscape number, 10, shows in horOffsetSpinBox.
TEST_F(PlaceSettingTest, LandscapeEditorEditsTheBodysLandscapes)
{
    dialog.prepareToShow();
    selectRow(0); // Home, whose landscape is "Landscape"
    QLandscapeSettingDialog editor(&dialog);
    editor.fillList(&place("Planet.Earth.Home"));
    auto* rowsList = control<QListWidget>(editor, "listWidget");
    auto* remove = control<QPushButton>(editor, "removeButton");
    ASSERT_EQ(rowsList->count(), 2);
    EXPECT_EQ(rowsList->currentRow(), 1);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(control<QDoubleSpinBox>(editor, "horOffsetSpinBox")->value(), 10);
    // Selecting a row also assigns that landscape to the place, and the remove button is disabled
    // on row 0.
    rowsList->setCurrentRow(0);
    EXPECT_FALSE(remove->isEnabled()) << "the first landscape is never removed";
    EXPECT_EQ(place("Planet.Earth.Home").landscape, "Default");

    // Add: "Landscape" is taken, so "Landscape_2", empty, scale 0.25, and the place's.
    control<QPushButton>(editor, "addButton")->click();
    // Add picks the free name Landscape_2, with an empty file, vertical scale 0.25 and zero offset
    // and rotation. It assigns the new landscape to the place and shows it, and the existing
    // Landscape keeps its file.
    Landscape* added = solarSystemModel().places.findLandscape("Planet.Earth.Landscape_2");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->file, "");
    EXPECT_FLOAT_EQ(added->verticalScale, 0.25f);
    EXPECT_EQ(added->verticalOffset, 0.0f);
    EXPECT_EQ(added->rotation, 0.0f);
    EXPECT_EQ(place("Planet.Earth.Home").landscape, "Landscape_2");
    EXPECT_EQ(control<QLineEdit>(editor, "nameEdit")->text(), "Landscape_2");
    EXPECT_EQ(solarSystemModel().places.findLandscape("Planet.Earth.Landscape")->file, "earth_chile.png");

    // The file field: a change sets the file and redraws; leaving it unchanged does nothing.
    auto* file = control<QLineEdit>(editor, "fileNameEdit");
    file->setText("textures/new.png");
    // Reset so that the count shows exactly one redraw for a changed file and none for an
    // unchanged one.
    redraws = 0;
    emit file->editingFinished();
    EXPECT_EQ(added->file, "textures/new.png");
    EXPECT_EQ(redraws, 1);
    emit file->editingFinished();
    EXPECT_EQ(redraws, 1);

    // Renaming follows into the list, the key and every place of the body naming it.
    place("Planet.Earth.Work").landscape = "Landscape_2";
    // Dots are dropped, so Hill.top becomes Hilltop. The new name reaches the key, the row text
    // (row 2, the third landscape) and both Earth places that named Landscape_2.
    control<QLineEdit>(editor, "nameEdit")->setText("Hill.top");
    EXPECT_NE(solarSystemModel().places.findLandscape("Planet.Earth.Hilltop"), nullptr);
    EXPECT_EQ(rowsList->item(2)->text(), "Hilltop");
    EXPECT_EQ(place("Planet.Earth.Home").landscape, "Hilltop");
    EXPECT_EQ(place("Planet.Earth.Work").landscape, "Hilltop");
    saveScreenshot(&editor, "landscape-editor.png");
    // The editor is only hidden; its widgets are still used below.
    editor.close();

    // Removing selects the next row, which becomes the place's landscape.
    rowsList->setCurrentRow(1);
    // Removing row 1 deletes Landscape and the rows close up. Hilltop moves into row 1 and becomes
    // both the current row and Home's landscape.
    remove->click();
    EXPECT_EQ(solarSystemModel().places.findLandscape("Planet.Earth.Landscape"), nullptr);
    EXPECT_EQ(rowsList->count(), 2);
    EXPECT_EQ(editor.currentKey(), "Planet.Earth.Hilltop");
    EXPECT_EQ(place("Planet.Earth.Home").landscape, "Hilltop");
}

} // namespace
