// The option window on real widgets: the statements of its controls, the read-back that runs
// nothing, the style list, the language stored in the settings file, and Save.
#include "tests/gui/gl/GuiTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <gui/QOptionSettingDialog.h>
#include <gui/ToolStatements.h>
#include <shell/AppStartup.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include <fstream>
#include <sstream>

using namespace guitest;

namespace {

// Writes in binary mode so that the "\r\n" line ends of the settings-file cases reach the disk
// byte for byte. The stream is a temporary, so the file is closed and flushed before the next
// statement runs.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Containers with the values a read-back takes.
const char* const kScene = R"(
Targets = { selectMode = 2 }
Input = { orientSpeed = 2.5, rollSpeed = 3, zoomSpeed = 4, inertiaThreshold = 250, pointerSpeed = 1.5 }
Camera = { modeDuration = 4, takeoffScale = 1.0, duration = 3, zoomMode = 1, targetScale = 30, landingMode = 1 }
Renderer = { pointSmooth = true, lineSmooth = false, textSmooth = true, stereoType = 'ColorAnaglyph',
    stereoSeparation = 7 }
System = { fullScreen = true, pronunciation = true, fontScale = 1.2 }
GUI = { styleSheet = 'stylesheets/b.qss' }
)";

// Each test runs in its own temporary working directory, so relative paths such as
// scripts/option.lua, stylesheets and kivora.ini land there. Because folder is declared before
// dialog, the directory is current when the dialog is built, and the dialog is destroyed before
// the directory goes.
class OptionSettingTest : public ToolWindowTest {
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Defines every container the controls write to, so that both the statements and the
        // read-back have tables to act on.
        runLua(kScene);
    }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions compile only in functions
    // returning void. A missing control is reported by its name, and null is returned as is.
    template <typename T> T* control(const char* name)
    {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    kvtest::TemporaryWorkingDirectory folder;
    QOptionSettingDialog dialog;
};

// The dialog is never read back here, so each control starts at its built-in value. The table
// drives each control once. After each step the recorder is emptied, so a case sees only its own
// statements: exactly one statement, or none where the statement is null.
TEST_F(OptionSettingTest, EachControlRunsItsStatement)
{
    StatementRecorder recorder;
    struct Case {
        std::function<void()> act;
        const char* statement;
    };
    auto activate = [this](const char* name, int index) {
        // Emits activated directly, which runs the handler without changing the current item. This
        // is how the repeated zoomMode case and the missing index 3 reach the dialog at all.
        return [this, name, index] { emit control<QComboBox>(name)->activated(index); };
    };
    auto spin = [this](const char* name, double value) {
        return [this, name, value] { control<QDoubleSpinBox>(name)->setValue(value); };
    };
    auto click = [this](const char* name) { return [this, name] { control<QCheckBox>(name)->click(); }; };
    // Worked pairs: the fontScale items run from index 0, giving 3.0, down to index 4, giving 0.6.
    // textSmooth is clicked twice, so the second click writes false again. For stereoType, index 1
    // gives 'Anaglyph' and index 2 gives 'ColorAnaglyph'.
    const Case cases[] = {
        { activate("selectModeComboBox", 0), "Targets.selectMode=vln.SELECT_NONE;" },
        { activate("selectModeComboBox", 2), "Targets.selectMode=vln.SELECT_MOUSECLICK;" },
        { spin("orientSpeedSpinBox", 2.5), "Input.orientSpeed=2.5;" },
        { spin("rollSpeedSpinBox", 10), "Input.rollSpeed=10;" },
        { spin("zoomSpeedSpinBox", 0.3), "Input.zoomSpeed=0.3;" },
        { spin("inertiaThresholdSpinBox", 120), "Input.inertiaThreshold=120;" },
        { spin("pointerSpeedSpinBox", 4), "Input.pointerSpeed=4;" },
        { spin("modeDurationSpinBox", 2), "Camera.modeDuration=2;" },
        { spin("takeoffScaleSpinBox", 3.5), "Camera.takeoffScale=3.5;" },
        { spin("durationSpinBox", 6.4), "Camera.duration=6.4;" },
        { spin("targetScaleSpinBox", 99.9), "Camera.targetScale=99.9;" },
        { activate("zoomModeComboBox", 1), "Camera.zoomMode=vln.ZOOM_AUTO;" },
        { activate("zoomModeComboBox", 1), "Camera.zoomMode=vln.ZOOM_AUTO;" }, // the item already shown
        { activate("landingModeComboBox", 1), "Camera.landingMode=vln.SURFACEVIEW;" },
        { click("pointSmoothCheckBox"), "Renderer.pointSmooth=true;" },
        { click("lineSmoothCheckBox"), "Renderer.lineSmooth=true;" },
        { click("textSmoothCheckBox"), "Renderer.textSmooth=true;" },
        { click("textSmoothCheckBox"), "Renderer.textSmooth=false;" },
        { activate("stereoTypeComboBox", 1), "Renderer.stereoType='Anaglyph';" },
        { activate("stereoTypeComboBox", 2), "Renderer.stereoType='ColorAnaglyph';" },
        { spin("stereoSeparationSpinBox", 12.5), "Renderer.stereoSeparation=12.5;" },
        { activate("guiStyleComboBox", 0), "GUI.styleSheet='';" },
        { click("fullScreenCheckBox"), "System.fullScreen=true;" },
        { click("proCheckBox"), "System.pronunciation=true;" },
        { activate("fontScaleComboBox", 0), "System.fontScale=3.0;" },
        { activate("fontScaleComboBox", 4), "System.fontScale=0.6;" },
        { activate("selectModeComboBox", 3), nullptr }, // no such item: nothing
    };
    for (const Case& c : cases) {
        c.act();
        const std::vector<std::string> got = recorder.take();
        if (c.statement) {
            EXPECT_EQ(got, std::vector<std::string> { c.statement });
        } else {
            EXPECT_TRUE(got.empty());
        }
    }
    // Reading the value back from Lua shows that the recorded statements were also executed. 3.5
    // is the last takeoffScale set in the table.
    EXPECT_EQ(readLuaNumber("Camera.takeoffScale"), 3.5) << "the statements ran";

    // A language item runs nothing and says that a restart is needed.
    QString message;
    // Armed before the activation, because the box opens while the emit is still running. The
    // filter copies the box text into message when the box is shown and queues its acceptance.
    answerNextMessageBox(&message);
    emit control<QComboBox>("languageComboBox")->activated(1);
    EXPECT_TRUE(message.contains("restart"));
    EXPECT_TRUE(recorder.take().empty());
}

TEST_F(OptionSettingTest, ReadBackSetsTheControlsAndRunsNothing)
{
    QDir().mkpath("stylesheets");
    writeFile("stylesheets/a.qss", "");
    writeFile("stylesheets/b.qss", "");
    StatementRecorder recorder;
    // prepareToShow fills the controls from the containers. The empty recorder shows that setting
    // controls this way emits no statement. processEvents also flushes anything that show queued.
    dialog.prepareToShow();
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(recorder.statements, std::vector<std::string>());
    // The scene holds takeoffScale 1.0, yet the spin box shows 1.5, the nearest value its range
    // allows. No statement writes that shown value back to the scene.
    EXPECT_EQ(readLuaNumber("Camera.takeoffScale"), 1.0) << "a value out of range stays in the scene";

    EXPECT_EQ(control<QComboBox>("selectModeComboBox")->currentIndex(), 2);
    EXPECT_EQ(control<QDoubleSpinBox>("orientSpeedSpinBox")->value(), 2.5);
    EXPECT_EQ(control<QDoubleSpinBox>("inertiaThresholdSpinBox")->value(), 250);
    EXPECT_EQ(control<QDoubleSpinBox>("pointerSpeedSpinBox")->value(), 1.5);
    EXPECT_EQ(control<QDoubleSpinBox>("modeDurationSpinBox")->value(), 4);
    EXPECT_EQ(control<QDoubleSpinBox>("takeoffScaleSpinBox")->value(), 1.5);
    EXPECT_EQ(control<QDoubleSpinBox>("targetScaleSpinBox")->value(), 30);
    EXPECT_EQ(control<QComboBox>("zoomModeComboBox")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("landingModeComboBox")->currentIndex(), 1);
    EXPECT_TRUE(control<QCheckBox>("pointSmoothCheckBox")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("lineSmoothCheckBox")->isChecked());
    // 'ColorAnaglyph' reads back as index 2, the same index that produces it in the control test.
    EXPECT_EQ(control<QComboBox>("stereoTypeComboBox")->currentIndex(), 2);
    EXPECT_EQ(control<QDoubleSpinBox>("stereoSeparationSpinBox")->value(), 7);
    EXPECT_EQ(control<QComboBox>("guiStyleComboBox")->currentText(), "b") << "the style in use";
    EXPECT_TRUE(control<QCheckBox>("fullScreenCheckBox")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("proCheckBox")->isChecked());
    // The scene's fontScale of 1.2 is not an item; read-back takes the next larger item, 1.4.
    EXPECT_EQ(control<QComboBox>("fontScaleComboBox")->currentText(), "1.4");
    saveScreenshot(&dialog, "option-window.png");

    // A container that is missing leaves its controls as they were.
    runLua("Renderer = nil");
    // Empties the recorder so that the checks below see only what the second prepareToShow
    // records.
    recorder.take();
    dialog.prepareToShow();
    // With Renderer gone, the stereo combo keeps index 2 from the first read-back instead of
    // resetting.
    EXPECT_EQ(control<QComboBox>("stereoTypeComboBox")->currentIndex(), 2);
    EXPECT_TRUE(recorder.statements.empty());
}

// The items are 3.0, 2.0, 1.4, 1.0 and 0.6. An exact value takes its own item. A value between two
// items takes the larger one: 1.5 gives 2.0, and 0.5 gives 0.6. A value above every item takes the
// largest: 5.0 gives 3.0.
TEST_F(OptionSettingTest, FontScaleReadsBackAsTheNearestLargerItem)
{
    const std::pair<double, const char*> cases[] = { { 5.0, "3.0" }, { 3.0, "3.0" }, { 2.0, "2.0" },
        { 1.5, "2.0" }, { 1.4, "1.4" }, { 1.2, "1.4" }, { 1.0, "1.0" }, { 0.6, "0.6" }, { 0.5, "0.6" } };
    for (const auto& [scale, item] : cases) {
        runLua("System.fontScale = " + formatNumber(scale));
        dialog.updateFromState();
        EXPECT_EQ(control<QComboBox>("fontScaleComboBox")->currentText(), item) << scale;
    }
}

// The five files give four names. Each file is listed by the text before its first dot, whatever
// its extension, so a.b.qss becomes "a" and notes.txt becomes "notes". ".x.qss" has nothing before
// its dot and is left out. The names follow "Default" in case-insensitive order, as "B" placed
// between "a" and "notes" shows.
TEST_F(OptionSettingTest, StylesAreTheFolderFilesByBaseName)
{
    QDir().mkpath("stylesheets");
    for (const char* name : { "notes.txt", "a.b.qss", ".x.qss", "q'uote.qss", "B.qss" })
        writeFile(std::string("stylesheets/") + name, "");
    // GUI becomes an empty table, so no style sheet is in use and the combo shows index 0,
    // "Default".
    runLua("GUI = {}");
    dialog.updateFromState();
    QComboBox* styles = control<QComboBox>("guiStyleComboBox");
    QStringList items;
    for (int i = 0; i < styles->count(); ++i)
        items << styles->itemText(i);
    EXPECT_EQ(items, QStringList({ "Default", "a", "B", "notes", "q'uote" }));
    EXPECT_EQ(styles->currentIndex(), 0);

    StatementRecorder recorder;
    // The statement is rebuilt from the listed name as stylesheets/<name>.qss, so item 1 names
    // a.qss rather than a.b.qss. The quote in item 4 is escaped with a backslash inside the Lua
    // string.
    emit styles->activated(1);
    emit styles->activated(4);
    EXPECT_EQ(recorder.statements,
        std::vector<std::string>(
            { "GUI.styleSheet='stylesheets/a.qss';", "GUI.styleSheet='stylesheets/q\\'uote.qss';" }));
    // Reading the value back through Lua shows the escape undone: the stored string holds the bare
    // quote.
    EXPECT_EQ(readLuaString("GUI.styleSheet"), "stylesheets/q'uote.qss") << "the quote reached Lua as it is";

    // No folder: only "Default".
    QDir("stylesheets").removeRecursively();
    // Without the folder, updateFromState rebuilds the list down to the single "Default" item,
    // dropping the four names from before.
    dialog.updateFromState();
    EXPECT_EQ(styles->count(), 1);
}

// The dialog is read from kScene and saved unchanged. The script holds one statement per control
// in a fixed order, with no takeoffScale or targetScale line. fontScale 1.2 is written as the
// shown item, 1.4.
TEST_F(OptionSettingTest, SaveWritesTheControlsAsAScript)
{
    dialog.updateFromState();
    dialog.show();
    // A successful save closes the window.
    control<QPushButton>("saveButton")->click();
    EXPECT_FALSE(dialog.isVisible());
    const std::string text = kvtest::fileBytes("scripts/option.lua");
    EXPECT_EQ(text,
        "Targets.selectMode=vln.SELECT_MOUSECLICK;\n"
        "Input.orientSpeed=2.5;\n"
        "Input.rollSpeed=3;\n"
        "Input.zoomSpeed=4;\n"
        "Input.inertiaThreshold=250;\n"
        "Input.pointerSpeed=1.5;\n"
        "Camera.modeDuration=4;\n"
        "Camera.duration=3;\n"
        "Camera.zoomMode=vln.ZOOM_AUTO;\n"
        "Camera.landingMode=vln.SURFACEVIEW;\n"
        "Renderer.pointSmooth=true;\n"
        "Renderer.lineSmooth=false;\n"
        "Renderer.textSmooth=true;\n"
        "Renderer.stereoType='ColorAnaglyph';\n"
        "Renderer.stereoSeparation=7;\n"
        "GUI.styleSheet='';\n"
        "System.fullScreen=true;\n"
        "System.fontScale=1.4;\n"
        "System.pronunciation=true;\n");
    // The language combo is left at its read-back default, so no settings file is created.
    EXPECT_FALSE(QFile::exists("kivora.ini")) << "the default language is not written";

    // "scripts" is a file: the failed save is reported with its reason on the console (no box
    // waits), the window stays open, the file is untouched.
    QDir("scripts").removeRecursively();
    // A file named scripts stands where the folder should be, so opening scripts/option.lua fails
    // with "Not a directory".
    writeFile("scripts", "mine");
    dialog.show();
    QString message;
    // Armed only to catch a box that must not appear. Deleting the returned object afterwards
    // removes the event filter; if the object is already gone, the QPointer is null and the delete
    // does nothing.
    const QPointer<QObject> noBox = answerNextMessageBox(&message);
    std::string console;
    // The failure is reported through the host's output callback, which is captured here and
    // detached again right after the click.
    Script::instance()->setOutputCallback([&console](const std::string& text) { console += text; });
    control<QPushButton>("saveButton")->click();
    Script::instance()->setOutputCallback(nullptr);
    EXPECT_EQ(console,
        "error: scripts/option.lua cannot be written (Not a directory); any file there is unchanged\n");
    delete noBox.data();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(kvtest::fileBytes("scripts"), "mine");
}

// The settings file mixes sections and line ends. Only the Language line of the first section
// named System, matched without regard to case (here "[system]"), is edited, and it keeps its
// "Language = " spacing. The Language line under [Window], the raw Name bytes and the second
// [System] section must stay byte for byte.
TEST_F(OptionSettingTest, SaveStoresTheChosenLanguageAndKeepsTheRestOfTheFile)
{
    const std::string head = "; settings\r\n[Window]\r\nLanguage=kept\r\n[system]\r\nName=\x95\x5C\r\n";
    const std::string scale = "Scale=2\r\n";
    const std::string tail = "[System]\r\nLanguage=second\r\n";
    struct Case {
        const char* stored; // null: no Language line
        int item; // -1: typed text
        const char* typed;
        const char* expected; // value after Save; null: file unchanged
        bool warns;
    };
    // The items are 0 Default, 1 English and 2 Japanese. A stored value of Japanese_Ruby with item
    // 2 leaves the file as it is, as do Default with item 0 and the typed "english". Other typed
    // text is saved as typed, while "../x" is refused with a warning box and the window stays
    // open.
    const Case cases[] = {
        { "English", 2, "", "Japanese", false },
        { "Japanese_Ruby", 2, "", nullptr, false },
        { "Japanese", 1, "", "English", false },
        { "English", 0, "", "Default", false },
        { "Default", 0, "", nullptr, false },
        { "english", -1, "english", nullptr, false }, // shown as typed text, saved unchanged
        { "English", -1, "fr-CA", "fr-CA", false },
        { "English", -1, "../x", nullptr, true },
        { nullptr, 1, "", "English", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        SCOPED_TRACE(c.item >= 0 ? std::to_string(c.item) : c.typed);
        // With no Language line, the new line is written as "Language=" with no spaces. It goes
        // after Scale, at the end of the [system] section and before the second [System] section.
        const std::string body
            = c.stored ? head + "Language = " + c.stored + "\r\n" + scale + tail : head + scale + tail;
        writeFile("kivora.ini", body);
        dialog.updateFromState();
        QComboBox* language = control<QComboBox>("languageComboBox");
        if (c.stored && std::string(c.stored) == "english")
            EXPECT_EQ(language->currentText(), "english");
        // An item is chosen by index, or text is typed into the combo's editable field when item
        // is -1.
        if (c.item >= 0)
            language->setCurrentIndex(c.item);
        else
            language->setEditText(QString::fromLatin1(c.typed));
        // The count is taken before Save so that the check afterwards shows typed text was not
        // added as an item.
        const int items = language->count();
        dialog.show();
        int warnings = 0;
        // Armed only for the refused case; in every other case no box may appear and warnings
        // stays 0.
        if (c.warns)
            answerNextMessageBox(nullptr, &warnings);
        control<QPushButton>("saveButton")->click();
        // Runs whatever Save left queued, including a box's acceptance, before visibility and file
        // contents are checked.
        QApplication::processEvents();
        EXPECT_EQ(warnings, c.warns ? 1 : 0);
        EXPECT_EQ(dialog.isVisible(), c.warns);
        EXPECT_EQ(language->count(), items) << "typed text adds no item";
        if (!c.expected)
            EXPECT_EQ(kvtest::fileBytes("kivora.ini"), body);
        else if (c.stored)
            EXPECT_EQ(
                kvtest::fileBytes("kivora.ini"), head + "Language = " + c.expected + "\r\n" + scale + tail);
        else
            EXPECT_EQ(
                kvtest::fileBytes("kivora.ini"), head + scale + "Language=" + c.expected + "\r\n" + tail);
        // Hidden so that the next case's show starts from a closed window.
        dialog.hide();
    }
}

// The compiled translations are copied into translations/ under the temporary working directory.
// The settings file then selects Japanese, for which start-up returns the suffix "_jp".
TEST_F(OptionSettingTest, TheChosenLanguageTranslatesTheWindowAndItsSave)
{
    // The translations the build compiles from the project's sources, in the test's own folder.
    QDir().mkpath("translations");
    for (const char* name : { "qt_jp.qm", "rurizivoda_jp.qm" })
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIVORA_RUNTIME_DIR "/translations/") + name,
            QStringLiteral("translations/") + name))
            << name;
    writeFile("kivora.ini", "[System]\nLanguage=Japanese\n");
    // Saves the default locale, because start-up changes it; it is restored at the end.
    const QLocale locale; // start-up makes the widgets' locale Japanese too; the next tests get it back
    ASSERT_EQ(setUpApplication(*qApp, "en_US"), "_jp");

    QOptionSettingDialog japanese;
    // A dialog built after start-up shows its title and Save button translated.
    EXPECT_EQ(japanese.windowTitle(), QString::fromUtf8("\u30aa\u30d7\u30b7\u30e7\u30f3\u8a2d\u5b9a"));
    auto* save = japanese.findChild<QPushButton*>("saveButton");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), QString::fromUtf8("\u4fdd\u5b58(&S)"));
    japanese.updateFromState();
    japanese.show();
    saveScreenshot(&japanese, "option-window-jp.png");

    // Save reads the language back from the translated item texts.
    auto* language = japanese.findChild<QComboBox*>("languageComboBox");
    ASSERT_NE(language, nullptr);
    // The current item shows translated text, yet choosing item 1 and saving must still write the
    // untranslated value English.
    EXPECT_EQ(language->currentText(), QString::fromUtf8("\u65e5\u672c\u8a9e (jp)"));
    language->setCurrentIndex(1);
    save->click();
    QApplication::processEvents();
    EXPECT_EQ(kvtest::fileBytes("kivora.ini"), "[System]\nLanguage=English\n");

    // The translators start-up installed are children of qApp. Deleting them and restoring the
    // locale keeps the translation out of later tests in the same process.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>())
        delete translator;
    QLocale::setDefault(locale);
}

} // namespace
