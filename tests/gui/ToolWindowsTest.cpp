// The desktop tool windows as the main window drives them: creation through the installed factory,
// the default layout, the geometry groups of every window in the window settings, and the script
// console as the receiver of the host's output.
#include <core/QKivoraMainWindow.h>
#include <core/Script.h>
#include <core/ToolWindows.h>
#include <gui/DesktopToolWindows.h>
#include <gui/QScriptEditorWindow.h>
#include <gui/QScriptOutputWindow.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = { name, nullptr };
    static QApplication* app = [] {
        auto* created = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        return created;
    }();
    return *app;
}

class ToolWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        installToolWindowFactory(&factory);
    }
    void TearDown() override
    {
        installToolWindowFactory(nullptr);
        QDir::setCurrent(previous);
        Script::shutdown();
    }

    QTemporaryDir dir;
    QString previous;
    DesktopToolWindowFactory factory;
};

TEST_F(ToolWindows, EveryWindowKeepsItsGroupInTheWindowSettings)
{
    {
        QKivoraMainWindow window;
        ASSERT_NE(window.scriptEditorWindow(), nullptr);
        ASSERT_NE(window.uiBrowser(), nullptr);
        window.kivoraInitialized();
        EXPECT_FALSE(window.isTimeSettingVisible() || window.isPlaceSettingVisible()
            || window.isTargetBrowserVisible() || window.isScriptEditorVisible() || window.isUIBrowserVisible()
            || window.isOptionSettingVisible())
            << "every tool window starts hidden";

        window.resetWindows();
        window.showTimeSetting();
        window.showScriptEditor();
        window.showOptionSetting();
        EXPECT_TRUE(window.isTimeSettingVisible() && window.isScriptEditorVisible() && window.isOptionSettingVisible());
        window.hideOptionSetting();
        EXPECT_FALSE(window.isOptionSettingVisible());
        EXPECT_TRUE(window.close());
        EXPECT_FALSE(window.isTimeSettingVisible() || window.isScriptEditorVisible())
            << "closing the main window closes the tool windows";
    }

    QSettings settings("ruriziVoda.ini", QSettings::IniFormat);
    struct Group {
        const char* name;
        QPoint pos;
        QSize size;
        bool shown;
    } groups[] = {
        { "TimeSetting", { 832, 456 }, { 240, 180 }, true },
        { "PlaceSetting", { 832, 456 }, { 240, 180 }, false },
        { "TargetBrowser", { 832, 16 }, { 240, 400 }, false },
        { "ScriptEditor", { 832, 16 }, { 320, 240 }, true },
        { "ScriptOutput", { 832, 16 + 240 + 40 }, { 320, 240 }, false },
        { "UIBrowser", { 832, 16 }, { 320, 600 }, false },
        { "OptionSetting", { 832, 16 }, { 320, 240 }, false },
    };
    for (const Group& group : groups) {
        const QString key = QString::fromLatin1(group.name) + "/";
        EXPECT_EQ(settings.value(key + "pos").toPoint(), group.pos) << group.name;
        EXPECT_EQ(settings.value(key + "size").toSize(), group.size) << group.name;
        EXPECT_EQ(settings.value(key + "shown").toBool(), group.shown) << group.name;
    }

    // The next start restores what was saved once the view has started up.
    settings.setValue("PlaceSetting/pos", QPoint(100, 120));
    settings.sync();
    QKivoraMainWindow again;
    EXPECT_FALSE(again.isTimeSettingVisible()) << "nothing is restored before start-up";
    again.kivoraInitialized();
    EXPECT_TRUE(again.isTimeSettingVisible());
    EXPECT_TRUE(again.isScriptEditorVisible());
    EXPECT_FALSE(again.isPlaceSettingVisible());
    EXPECT_EQ(again.findChild<QWidget*>("QPlaceSettingDialog")->pos(), QPoint(100, 120));
}

TEST_F(ToolWindows, TheConsoleShowsScriptOutputUntilItIsGone)
{
    auto* editor = new QScriptEditorWindow;
    Script* script = Script::instance();
    script->eval("print('one', 'two')");
    script->eval("print('\\130\\160')"); // CP932 bytes of a hiragana letter
    const std::string error = script->eval("x =");
    const QStringList lines = editor->console()->text().split('\n');
    ASSERT_EQ(lines.size(), 3) << editor->console()->text().toStdString();
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], QString::fromUtf8("\xe3\x81\x82"));
    EXPECT_EQ(lines[2].toStdString(), error);

    // Once the console is deleted the host writes nowhere, and does not reach the deleted window.
    delete editor;
    EXPECT_EQ(script->eval("print('after')"), "");
}

} // namespace
