// The script editor: its files (CP932, saved atomically, never lost without asking), recording,
// Store State and Store Camera, and Run as the switch of its own run and the stop of any script.
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FifoReaderWatch.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/WidgetTestApp.h"

#include <core/frame/ProcessState.h>
#include <core/host/Script.h>
#include <foundation/Cp932.h>
#include <foundation/qt/Boxes.h>
#include <gui/QScriptEditorWindow.h>
#include <gui/QScriptOutputWindow.h>
#include <gui/QTimeSettingDialog.h>
#include <scripting/StateManager.h>
#include <shell/Resources.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <utility>

namespace {

std::string fileBytes(const QString& path)
{
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const QString& path, const std::string& bytes)
{
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << bytes;
}

// Answers a file dialog with `path` (an empty path cancels it) and notes that it was shown.
std::function<void(QWidget*)> fileDialogAnswer(const QString& path, int* shown)
{
    return [path, shown](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        ++*shown;
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            // Typed into its name line, as a user would (selectFile leaves the line alone while it
            // has the focus).
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
            static_cast<QDialog*>(dialog)->accept();
        }
    };
}

class ScriptEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(kvtest::widgetApplication(), nullptr);
        ASSERT_TRUE(dir.isValid());
        resetProcessState();
        initKivoraResources();
        makeEditor();
    }
    void TearDown() override
    {
        editor.reset();
        Script::shutdown();
    }

    void makeEditor()
    {
        editor.reset(); // the old editor lets go of the host before the new one registers
        editor = std::make_unique<QScriptEditorWindow>();
        text = editor->findChild<QPlainTextEdit*>("textEdit");
        ASSERT_NE(text, nullptr);
    }
    QAction* action(const char* name) { return editor->findChild<QAction*>(name); }
    QString path(const char* name) const { return dir.path() + "/" + name; }
    bool lua(const char* expression) { return Script::instance()->evalIf(expression); }

    kvtest::TemporaryWorkingDirectory dir;
    std::unique_ptr<QScriptEditorWindow> editor;
    QPlainTextEdit* text = nullptr;
};

TEST_F(ScriptEditor, TitlePositionAndEditActionsFollowTheText)
{
    EXPECT_EQ(editor->windowTitle(), "untitled.lua[*] - Script Editor");
    EXPECT_FALSE(editor->isWindowModified());
    auto* position = editor->findChild<QLabel*>("positionLabel");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->text(), "1 line 1 column");
    for (const char* name : { "actionCut", "actionCopy", "actionUndo", "actionRedo" })
        EXPECT_FALSE(action(name)->isEnabled()) << name;

    text->insertPlainText("a = 1\nbb");
    EXPECT_TRUE(editor->isWindowModified());
    EXPECT_EQ(position->text(), "2 line 3 column");
    EXPECT_TRUE(action("actionUndo")->isEnabled());
    action("actionSelectAll")->trigger();
    EXPECT_EQ(text->textCursor().selectedText().size(), 8);
    EXPECT_TRUE(action("actionCut")->isEnabled() && action("actionCopy")->isEnabled());
    action("actionUndo")->trigger();
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_TRUE(action("actionRedo")->isEnabled());
}

TEST_F(ScriptEditor, MaybeSaveDoesWhatTheUserAnswers)
{
    struct Case {
        bool titled;
        QMessageBox::StandardButton answer;
        bool result;
        const char* fileAfter; // of the titled file, or of the one chosen in the save dialog
        int dialogs;
    } cases[] = {
        { false, QMessageBox::Save, true, "edited", 1 },
        { false, QMessageBox::Discard, true, nullptr, 0 },
        { false, QMessageBox::Cancel, false, nullptr, 0 },
        { true, QMessageBox::Save, true, "edited", 0 },
        { true, QMessageBox::Discard, true, "old", 0 },
        { true, QMessageBox::Cancel, false, "old", 0 },
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.titled ? "titled, " : "untitled, ")
            + (c.answer == QMessageBox::Save           ? "Save"
                    : c.answer == QMessageBox::Discard ? "Discard"
                                                       : "Cancel");
        QFile::remove(path("titled.lua"));
        QFile::remove(path("chosen.lua"));
        makeEditor();
        if (c.titled) {
            writeBytes(path("titled.lua"), "old");
            ASSERT_TRUE(editor->loadFile(path("titled.lua"), BoxRun::Open));
            text->selectAll();
        }
        text->insertPlainText("edited");

        int dialogs = 0;
        bool result = !c.result;
        const QString question = kvtest::answerMessageBox(
            [&] { editor->maybeSave(BoxRun::Open, [&result](bool done) { result = done; }); }, c.answer,
            fileDialogAnswer(path("chosen.lua"), &dialogs));
        EXPECT_EQ(question, "The script has been modified.\nDo you want to save your changes?") << label;
        EXPECT_EQ(result, c.result) << label;
        EXPECT_EQ(dialogs, c.dialogs) << label;
        const QString written = c.titled ? path("titled.lua") : path("chosen.lua");
        if (c.fileAfter)
            EXPECT_EQ(fileBytes(written), c.fileAfter) << label;
        else
            EXPECT_FALSE(QFile::exists(written)) << label;
        EXPECT_EQ(editor->isWindowModified(), c.answer != QMessageBox::Save) << label;
    }
    // Unmodified: nothing to ask.
    makeEditor();
    EXPECT_TRUE(kvtest::answerMessageBox(
        [&] { editor->maybeSave(BoxRun::Open, [](bool done) { EXPECT_TRUE(done); }); }, QMessageBox::Cancel)
                    .isEmpty());
}

TEST_F(ScriptEditor, OpenNewAndCloseAskBeforeEditsAreLost)
{
    writeBytes(path("a.lua"), "a = 1\n");
    text->insertPlainText("edited");

    // Cancel keeps the text and opens no file dialog.
    int dialogs = 0;
    bool opened = true;
    kvtest::answerMessageBox(
        [&] { editor->openScript(BoxRun::Open, [&opened](bool done) { opened = done; }); },
        QMessageBox::Cancel, fileDialogAnswer(path("a.lua"), &dialogs));
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(text->toPlainText(), "edited");

    kvtest::answerMessageBox(
        [&] { editor->openScript(BoxRun::Open, [&opened](bool done) { opened = done; }); },
        QMessageBox::Discard, fileDialogAnswer(path("a.lua"), &dialogs));
    EXPECT_TRUE(opened);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(text->toPlainText(), "a = 1\n");
    EXPECT_EQ(editor->windowTitle(), "a.lua[*] - Script Editor");
    EXPECT_FALSE(editor->isWindowModified());

    // New forgets the file: Save then asks for a name and cannot write over a.lua.
    action("actionNewScript")->trigger();
    EXPECT_TRUE(editor->currentFile().isEmpty());
    EXPECT_EQ(editor->windowTitle(), "untitled.lua[*] - Script Editor");
    text->insertPlainText("b = 2");
    dialogs = 0;
    kvtest::answerMessageBox([&] { action("actionSaveScript")->trigger(); }, QMessageBox::Ok,
        fileDialogAnswer(QString(), &dialogs));
    EXPECT_EQ(dialogs, 1) << "Save of an untitled script asks for a name";
    EXPECT_TRUE(editor->isWindowModified()) << "a cancelled Save As leaves the script modified";
    EXPECT_EQ(fileBytes(path("a.lua")), "a = 1\n");

    // Closing the editor (Ctrl+W) asks too; Cancel keeps it open.
    editor->show();
    kvtest::answerMessageBox([&] { action("actionClose")->trigger(); }, QMessageBox::Cancel);
    EXPECT_TRUE(editor->isVisible());
    kvtest::answerMessageBox([&] { action("actionClose")->trigger(); }, QMessageBox::Discard);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(ScriptEditor, FilesAreCp932ByteForByte)
{
    // 0x95 0x5C is a kanji whose trail byte is a backslash; 0x82 0xA0 a hiragana letter.
    const std::string script = "-- \x95\x5c\nx = \"\\\\\" -- \x82\xa0\r\n";
    writeBytes(path("kanji.lua"), script);
    bool loaded = false;
    EXPECT_TRUE(kvtest::answerMessageBox(
        [&] { loaded = editor->loadFile(path("kanji.lua"), BoxRun::Open); }, QMessageBox::Ok)
                    .isEmpty())
        << "clean CP932 loads without a warning";
    ASSERT_TRUE(loaded);
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("-- \xe8\xa1\xa8\nx = \"\\\\\" -- \xe3\x81\x82\n"));
    ASSERT_TRUE(editor->saveFile(path("copy.lua")));
    EXPECT_EQ(fileBytes(path("copy.lua")), "-- \x95\x5c\nx = \"\\\\\" -- \x82\xa0\n")
        << "the bytes come back; a CR LF line end is read as a line break";
    EXPECT_EQ(editor->windowTitle(), "copy.lua[*] - Script Editor");

    // The text that Run hands the host is the same bytes.
    editor->runScript();
    EXPECT_TRUE(lua("x == '\\\\'"));

    // Bytes that are no CP932 text load with a warning that a save writes them replaced.
    writeBytes(path("broken.lua"), "a = '\x80'\n");
    const QString warning = kvtest::answerMessageBox(
        [&] { loaded = editor->loadFile(path("broken.lua"), BoxRun::Open); }, QMessageBox::Ok);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(warning.contains("broken.lua")) << warning.toStdString();
    EXPECT_TRUE(text->toPlainText().contains(QChar(0xFFFD)));
}

TEST_F(ScriptEditor, FilesThatCannotBeReadOrWrittenChangeNothing)
{
    writeBytes(path("kept.lua"), "kept = 1\n");
    ASSERT_TRUE(editor->loadFile(path("kept.lua"), BoxRun::Open));
    text->insertPlainText("-- edit\n");
    const QString before = text->toPlainText();

    // A FIFO is refused before it is opened (its open would wait for a writer for good).
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.lua")).constData(), 0600), 0);
    const struct {
        QString path;
        QString reason;
    } unreadables[] = {
        { dir.path(), dir.path() + " is not a regular file" },
        { path("missing.lua"), "cannot open " + path("missing.lua") + ": No such file or directory" },
        { path("pipe.lua"), path("pipe.lua") + " is not a regular file" },
    };
    for (const auto& [unreadable, reason] : unreadables) {
        bool loaded = true;
        kvtest::FifoReaderWatch watch(QFile::encodeName(path("pipe.lua")).toStdString());
        const QString box = kvtest::answerMessageBox(
            [&] { loaded = editor->loadFile(unreadable, BoxRun::Open); }, QMessageBox::Ok);
        EXPECT_FALSE(watch.stop()) << "the FIFO was opened for reading";
        EXPECT_FALSE(loaded) << unreadable.toStdString();
        EXPECT_EQ(box.toStdString(), ("Cannot read file " + unreadable + ":\n" + reason + ".").toStdString());
        EXPECT_EQ(text->toPlainText(), before);
        EXPECT_EQ(editor->currentFile(), path("kept.lua"));
        EXPECT_TRUE(editor->isWindowModified());
    }

    // A failed save is reported as every failed save is (a console line with the reason), and
    // nothing waits on a box.
    const auto reported = [this](const QString& file, const char* reason) {
        const QString line
            = "error: " + file + " cannot be written (" + reason + "); any file there is unchanged";
        return ::testing::AssertionResult(editor->console()->text().contains(line))
            << editor->console()->text().toStdString();
    };
    bool saved = true;
    const QString box = kvtest::answerMessageBox(
        [&] { saved = editor->saveFile(path("no/such/folder.lua")); }, QMessageBox::Ok);
    EXPECT_FALSE(saved);
    EXPECT_EQ(box, QString());
    EXPECT_TRUE(reported(path("no/such/folder.lua"), "No such file or directory"));
    EXPECT_TRUE(editor->isWindowModified()) << "the edits are still unsaved";
    EXPECT_EQ(editor->currentFile(), path("kept.lua"));
    EXPECT_EQ(fileBytes(path("kept.lua")), "kept = 1\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "kept.lua" })
        << "no temporary file is left";

    // A full disk (files cannot grow past 8 bytes) shows only when the buffered text is written
    // out: the save fails and the old file stays whole.
    saved = true;
    QString fullBox;
    {
        const kvtest::FileSizeLimit full(8);
        ASSERT_TRUE(full.isSet());
        fullBox
            = kvtest::answerMessageBox([&] { saved = editor->saveFile(path("kept.lua")); }, QMessageBox::Ok);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(fullBox, QString());
    EXPECT_TRUE(reported(path("kept.lua"), "File too large"));
    EXPECT_TRUE(editor->isWindowModified());
    EXPECT_EQ(fileBytes(path("kept.lua")), "kept = 1\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "kept.lua" });
}

TEST_F(ScriptEditor, RecordStoreStateAndStoreCameraInsertAtTheCursor)
{
    QTimeSettingDialog timeWindow;
    text->setPlainText("AB");
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(1);
    text->setTextCursor(cursor);
    text->document()->setModified(false);

    action("actionRecord")->setChecked(true);
    EXPECT_TRUE(Script::instance()->isRecording());
    EXPECT_FALSE(action("actionRun")->isEnabled()) << "Record disables Run";
    auto* units = timeWindow.findChild<QComboBox*>("unitComboBox");
    emit units->activated(5);
    EXPECT_EQ(text->toPlainText(), "ATime.stepValue = 30.4375;\nB");
    EXPECT_TRUE(editor->isWindowModified());

    // The editor's own text run while recording is not inserted into itself.
    text->setPlainText("ran = 1");
    editor->runScript();
    EXPECT_TRUE(lua("ran == 1"));
    EXPECT_EQ(text->toPlainText(), "ran = 1");
    action("actionRecord")->setChecked(false);
    EXPECT_FALSE(Script::instance()->isRecording());
    EXPECT_TRUE(action("actionRun")->isEnabled());
    Script::instance()->eval("after = 1");
    EXPECT_EQ(text->toPlainText(), "ran = 1");

    // Store State: exactly the state script of the scene.
    class Fake : public vln::StateContainer {
    public:
        std::string getState() override { return "Fake.name = '\x95\x5c';\nFake.on = true;\n"; }
    } fake;
    vln::StateManager manager;
    manager.registerContainer(&fake);
    text->clear();
    text->document()->setModified(false);
    action("actionStoreState")->trigger();
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("Fake.name = '\xe8\xa1\xa8';\nFake.on = true;\n"));
    EXPECT_EQ(qStringToCp932(text->toPlainText()), manager.get());
    EXPECT_TRUE(editor->isWindowModified());

    // Store Camera: the camera's view statements; nothing without a camera.
    text->clear();
    action("actionStoreCamera")->trigger();
    EXPECT_TRUE(text->toPlainText().isEmpty());
    Script::instance()->eval(
        "Camera = {}; function Camera:getCameraState() return 'Camera.fov = 40;\\n' end");
    action("actionStoreCamera")->trigger();
    EXPECT_EQ(text->toPlainText(), "Camera.fov = 40;\n");
}

class ScriptEditorRun : public ScriptEditor {
protected:
    void SetUp() override
    {
        ScriptEditor::SetUp();
        Script::instance()->setWaitLoop(&loop);
        entry = editor->console()->findChild<QLineEdit*>("scriptEdit");
        ASSERT_NE(entry, nullptr);
    }
    void TearDown() override
    {
        Script::instance()->setWaitLoop(nullptr);
        ScriptEditor::TearDown();
    }
    void consoleLine(const char* line)
    {
        entry->setText(line);
        editor->console()->runLine();
    }
    QAction* run() { return action("actionRun"); }

    kvtest::EventWaitLoop loop;
    QLineEdit* entry = nullptr;
};

// Statements run while the editor's script waits (a console line, an eval, a check expression)
// leave it running; Run stays its enabled stop switch until it returns.
TEST_F(ScriptEditorRun, OtherStatementsDuringTheWaitDoNotEndTheRun)
{
    text->setPlainText("waitTime(1); done = 1");
    bool checkedDuringWait = false;
    loop.onTick = [&](int tick) {
        if (tick == 5) {
            consoleLine("a = 1");
            Script::instance()->eval("b = 2");
            Script::instance()->evalIf("a == 1");
        } else if (tick == 6) {
            checkedDuringWait = run()->isChecked() && run()->isEnabled();
        }
    };
    run()->trigger();
    EXPECT_TRUE(checkedDuringWait);
    EXPECT_TRUE(lua("done == 1 and a == 1 and b == 2"));
    EXPECT_GT(loop.ticks, 50) << "the wait ran its full second";
    EXPECT_FALSE(run()->isChecked());
    EXPECT_TRUE(run()->isEnabled());
}

TEST_F(ScriptEditorRun, UncheckingRunStopsTheScriptWithoutAnError)
{
    text->setPlainText("waitTime(1); done = 1");
    loop.onTick = [&](int tick) {
        if (tick == 5)
            run()->trigger();
    };
    run()->trigger();
    EXPECT_TRUE(lua("done == nil"));
    EXPECT_LT(loop.ticks, 10);
    EXPECT_FALSE(editor->console()->text().contains("error")) << editor->console()->text().toStdString();
    EXPECT_FALSE(run()->isChecked());
    EXPECT_TRUE(run()->isEnabled());

    // The next run goes through.
    loop.onTick = nullptr;
    run()->trigger();
    EXPECT_TRUE(lua("done == 1"));
}

// A script that waits in a loop, whichever way it started (the console, Run, or a statement of a
// key, a menu or a link), is shown running by the console's Stop and by Run (named Stop) once it
// waits; either of them stops it at its wait, without an error line, and the next chunk runs at
// once.
TEST_F(ScriptEditorRun, StopOrRunEndsAWaitingLoopWhereverItStarted)
{
    const char* waitingLoop = "n = 0 while true do n = n + 1 waitTime(0.1) end";
    text->setPlainText(waitingLoop);
    auto* stop = editor->console()->findChild<QToolButton*>("stopButton");
    ASSERT_NE(stop, nullptr);
    const std::pair<const char*, std::function<void()>> starts[] = {
        { "console", [&] { consoleLine(waitingLoop); } },
        { "Run", [&] { run()->trigger(); } },
        { "a key's statement", [&] { Script::instance()->eval(waitingLoop); } },
    };
    const std::pair<const char*, std::function<void()>> stops[] = {
        { "Stop", [&] { stop->click(); } },
        { "Run", [&] { run()->trigger(); } },
    };
    for (const auto& [started, start] : starts) {
        for (const auto& [stopped, stopIt] : stops) {
            SCOPED_TRACE(std::string(started) + ", stopped by " + stopped);
            bool shownRunning = false;
            loop.ticks = 0;
            Script::instance()->tickAt(loop.clock);
            loop.onTick = [&](int tick) {
                if (tick == 20) {
                    shownRunning = stop->isEnabled() && run()->isChecked() && run()->isEnabled()
                        && run()->text() == "&Stop";
                    stopIt();
                }
            };
            start();
            EXPECT_TRUE(shownRunning);
            EXPECT_EQ(loop.ticks, 20) << "it ended at the stop";
            EXPECT_TRUE(lua("n == 3"));
            EXPECT_FALSE(editor->console()->text().contains("error"))
                << editor->console()->text().toStdString();
            EXPECT_FALSE(stop->isEnabled());
            EXPECT_FALSE(run()->isChecked());
            EXPECT_EQ(run()->text(), "&Run");

            loop.onTick = nullptr;
            consoleLine("waitFrame(1); after = n");
            EXPECT_EQ(loop.ticks, 21);
            EXPECT_TRUE(lua("after == 3"));
            Script::instance()->eval("n = nil after = nil");
        }
    }
}

TEST_F(ScriptEditor, Screenshot)
{
    text->setPlainText("-- A script\nCamera.fov = 40;\nwaitTime(2);\nTime.speed = 1;\n");
    editor->resize(420, 260);
    const QImage image = editor->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(kvtest::outputPath("script_editor.png")));
}

} // namespace
