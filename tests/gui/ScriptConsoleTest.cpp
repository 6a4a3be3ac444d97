// The script console: each line run is echoed, run by the script host and added to the history;
// Up and Down walk the history; Clear empties the pane only.
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/WidgetTestApp.h"

#include <core/host/Script.h>
#include <gui/QLineEditHistory.h>
#include <gui/QScriptOutputWindow.h>
#include <shell/Resources.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ScriptConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(kvtest::widgetApplication(), nullptr);
        initKivoraResources();
        console = std::make_unique<QScriptOutputWindow>();
        entry = console->findChild<QLineEdit*>("scriptEdit");
        ASSERT_NE(entry, nullptr);
    }
    void TearDown() override
    {
        console.reset();
        Script::shutdown();
    }

    void type(const QString& line, bool byButton = false)
    {
        entry->setText(line);
        if (byButton) {
            console->findChild<QToolButton*>("runButton")->click();
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(entry, &press);
        }
    }
    void key(int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(entry, &press);
    }

    std::unique_ptr<QScriptOutputWindow> console;
    QLineEdit* entry = nullptr;
};

TEST_F(ScriptConsole, EchoesEachLineThenWhatItPrintsOrItsError)
{
    type("print(1+1)");
    type("", true);
    type("x =");
    const QStringList lines = console->text().split('\n');
    ASSERT_EQ(lines.size(), 5) << console->text().toStdString();
    EXPECT_EQ(lines[0], "-- print(1+1)");
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[2], "-- ");
    EXPECT_EQ(lines[3], "-- x =");
    EXPECT_TRUE(lines[4].startsWith("error: [string \"x =\"]:1:")) << lines[4].toStdString();
    EXPECT_TRUE(entry->text().isEmpty());
    EXPECT_EQ(console->history()->lines(), (QStringList { "print(1+1)", "", "x =" }))
        << "every line goes into the history, the empty and the failing one too";

    // CP932 both ways: a typed hiragana letter reaches Lua as its two bytes and prints back.
    type(QString::fromUtf8("print(string.byte('\xe3\x81\x82', 1, 2)) print('\xe3\x81\x82')"));
    EXPECT_TRUE(console->text().endsWith(QString::fromUtf8("130\n\xe3\x81\x82")))
        << console->text().toStdString();
}

TEST_F(ScriptConsole, UpAndDownWalkTheHistory)
{
    key(Qt::Key_Up);
    key(Qt::Key_Down);
    EXPECT_TRUE(entry->text().isEmpty()) << "an empty history changes nothing";

    for (const char* line : { "a = 1", "b = 2", "c = 3" })
        type(line);
    struct Step {
        int key;
        const char* shown;
    } steps[] = { { Qt::Key_Up, "c = 3" }, { Qt::Key_Up, "b = 2" }, { Qt::Key_Up, "a = 1" },
        { Qt::Key_Up, "a = 1" }, { Qt::Key_Down, "b = 2" }, { Qt::Key_Down, "c = 3" }, { Qt::Key_Down, "" },
        { Qt::Key_Down, "" } };
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_EQ(entry->text(), step.shown) << (step.key == Qt::Key_Up ? "Up" : "Down");
    }

    // Running a line from the walk appends it and starts the walk again after it.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    type(entry->text());
    key(Qt::Key_Up);
    EXPECT_EQ(entry->text(), "b = 2");

    console->findChild<QAction*>("actionClear")->trigger();
    EXPECT_TRUE(console->text().isEmpty());
    EXPECT_EQ(console->history()->lines().size(), 4) << "Clear keeps the history";
}

// A line that waits leaves the entry free: a line run during the wait runs at once and keeps its
// own place in the history.
TEST_F(ScriptConsole, ALineRunDuringAWaitKeepsItsPlace)
{
    kvtest::EventWaitLoop loop;
    Script::instance()->setWaitLoop(&loop);
    loop.onTick = [&](int tick) {
        if (tick == 3)
            type("inner = 1");
    };
    type("waitTime(0.5); outer = 1");
    EXPECT_TRUE(Script::instance()->evalIf("inner == 1 and outer == 1"));
    EXPECT_EQ(console->history()->lines(), (QStringList { "waitTime(0.5); outer = 1", "inner = 1" }));
    EXPECT_TRUE(entry->text().isEmpty());
    Script::instance()->setWaitLoop(nullptr);
}

// The pane keeps a bounded text across chunks: a 128 MB print comes as its first 64 KB with the
// note of the bytes cut, and the oldest lines go past maxLines lines or maxCharacters characters
// (the newest stay).
TEST_F(ScriptConsole, ThePaneKeepsTheNewestTextWithinItsBounds)
{
    const QTextDocument* pane = console->findChild<QPlainTextEdit*>("outputEdit")->document();
    type("print(('x'):rep(2^27))");
    EXPECT_TRUE(console->text().endsWith("\n" + QString(65536, 'x') + "\n[134152192 bytes cut]"));

    // Three chunks of 6,000 lines, printed 1,000 at a time.
    type("lines = {} for i = 1, 1000 do lines[i] = 'line ' .. i end");
    for (int chunk = 0; chunk < 3; ++chunk)
        type(QString(
            "for i = 1, 6 do print('chunk %1 print ' .. i .. '\\n' .. table.concat(lines, '\\n')) end")
                 .arg(chunk));
    EXPECT_EQ(pane->blockCount(), QScriptOutputWindow::maxLines);
    EXPECT_TRUE(console->text().endsWith("\nline 1000"));
    // The newest 10,000: the third chunk's echo and 6,006 lines, and the last 3,993 of the second.
    EXPECT_EQ(pane->firstBlock().text(), "line 11");

    // Texts of 64 lines of 1,000 characters, twice the bound in all: whole lines go.
    const int texts = 2 * QScriptOutputWindow::maxCharacters / 64000;
    type(QString("for i = 1, %1 do print(string.rep(('z'):rep(999) .. '\\n', 63) .. ('z'):rep(995) .. i) end")
             .arg(texts));
    EXPECT_LE(pane->characterCount(), QScriptOutputWindow::maxCharacters);
    EXPECT_GT(pane->characterCount(), QScriptOutputWindow::maxCharacters - 1000);
    EXPECT_TRUE(console->text().endsWith(QString("\n") + QString(995, 'z') + QString::number(texts)));
}

TEST_F(ScriptConsole, Screenshot)
{
    type("print('Hello from the console')");
    type("x =");
    console->resize(420, 240);
    const QImage image = console->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(kvtest::outputPath("script_console.png")));
}

} // namespace
