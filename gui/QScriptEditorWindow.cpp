/*
 * Keeps one Lua script as text in a plain-text edit, reading and writing it as CP932 bytes and
 * running it through the Script host. New, Open and closing all pass through maybeSave, whose box
 * answer carries the action on through a Then callback; save falls back to saveScriptAs while
 * untitled. setCurrentFile is the one place that sets the name, the title and the unmodified
 * state. runScript and the host's callbacks keep m_runDepth and the Run action in step, and
 * m_skipOwnText keeps a recorded run of the editor's own text from being inserted into itself.
 */
#include <gui/QScriptEditorWindow.h>

#include "ui_QScriptEditorWindow.h"

#include <core/host/ConsoleLine.h>
#include <core/host/LuaSafeLoad.h>
#include <core/host/Script.h>
#include <core/model/SimulationClock.h>
#include <foundation/Cp932.h>
#include <foundation/RegularFile.h>
#include <foundation/SaveFile.h>
#include <foundation/qt/Boxes.h>
#include <gui/QScriptOutputWindow.h>
#include <scripting/StateManager.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QStatusBar>

#include <cerrno>
#include <cmath>
#include <string_view>
#include <utility>

#include <sys/stat.h>

extern "C" {
#include <lua.h>
}

namespace {

// Ends in a slash because saveInNewFile appends the stem directly to it.
constexpr const char* scriptFolder = "./scripts/";
// The largest script the editor opens: far more than a script a person edits holds (a FIFO, a
// device or a folder opened by mistake is refused as well).
constexpr std::size_t maxEditedScriptBytes = std::size_t(16) << 20;

// The current view as Lua statements: what the Lua global Camera's getCameraState returns, read
// without a statement through the host (nothing is recorded, no error is reported); empty when
// there is no camera.
std::string currentCameraState()
{
    lua_State* L = Script::instance()->luaState();
    // The stack height, restored below so that whatever the load or call leaves (an error, nil or
    // the string) is dropped.
    const int top = lua_gettop(L);
    // When the global is nil the chunk returns nothing, so the single result is nil and the text
    // stays empty.
    static constexpr char chunk[] = "local camera = Camera\n"
                                    "if camera ~= nil then return camera:getCameraState() end";
    std::string text;
    // The size leaves out the terminating NUL; protectedCall(0, 1) takes no arguments and keeps
    // exactly one result.
    if (loadSourceChunk(L, chunk, sizeof chunk - 1, "=storeCamera") == 0
        && Script::instance()->protectedCall(0, 1) == 0 && lua_type(L, -1) == LUA_TSTRING) {
        size_t length = 0;
        // Taken with its length, so bytes after an embedded zero are kept.
        const char* bytes = lua_tolstring(L, -1, &length);
        text.assign(bytes, length);
    }
    lua_settop(L, top);
    return text;
}

// Writes `bytes` to a new file <folder><stem>.lua, or <stem>-2.lua, -3 ... where the name is taken
// (by anything, a dangling link too); the path written, or empty with the reason in `error`. The
// folder is made when it is not there.
std::string saveInNewFile(
    const std::string& folder, const std::string& stem, std::string_view bytes, std::string& error)
{
    ::mkdir(folder.c_str(), 0755);
    // Bounds the search: stem "x" tries x.lua, x-2.lua, and so on up to x-1000.lua.
    constexpr int maxNumber = 1000;
    struct stat info { };
    for (int number = 1; number <= maxNumber; ++number) {
        // The first try has no number, so the second name is -2, not -1.
        const std::string path = folder + stem + (number > 1 ? "-" + std::to_string(number) : "") + ".lua";
        if (saveNewFile(path, bytes, &error))
            return path;
        // Nothing there (a failed write removes what it made): not a name taken, the folder
        // cannot take the file.
        if (::lstat(path.c_str(), &info) != 0)
            return {};
    }
    // Reached only when every one of the 1000 names already exists.
    error = "cannot write " + folder + stem + "-" + std::to_string(maxNumber)
        + ".lua: every name up to it is taken";
    return {};
}

// The wait cursor while a file is read or written.
class WaitCursor {
public:
    // Callers open it in an inner block, so the cursor is restored before any message box appears.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

QScriptEditorWindow::QScriptEditorWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_form(std::make_unique<Ui::QScriptEditorWindow>())
{
    m_form->setupUi(this);
    m_form->textEdit->setFont(QApplication::font());
    m_positionLabel = new QLabel(this);
    m_positionLabel->setObjectName(QStringLiteral("positionLabel"));
    statusBar()->addPermanentWidget(m_positionLabel);
    resize(size().expandedTo(minimumSizeHint()));

    m_otherRunText = tr("&Stop");
    m_otherRunIcon = QIcon(QStringLiteral(":/kivoraQt/res/browser_stop.png"));
    // The console is a child of the editor, and its scriptRunningChanged signal keeps Run in step
    // with the host.
    m_console = new QScriptOutputWindow(this);
    connect(
        m_console, &QScriptOutputWindow::scriptRunningChanged, this, &QScriptEditorWindow::updateRunAction);

    connect(m_form->textEdit->document(), &QTextDocument::contentsChanged, this,
        &QScriptEditorWindow::documentWasModified);
    connect(m_form->textEdit, &QPlainTextEdit::cursorPositionChanged, this,
        &QScriptEditorWindow::cursorPositionChangedSlot);
    // Starts untitled and unmodified, with the title set.
    setCurrentFile(QString());
    cursorPositionChangedSlot();

    Script* script = Script::instance();
    // While recording, runScript sets m_skipOwnText, so the first text the host sends, the
    // editor's own chunk, is dropped once; every later text goes in at the cursor.
    script->setEditorCallback([this](const std::string& text) {
        if (m_skipOwnText) {
            m_skipOwnText = false;
            return;
        }
        insertText(text);
    });
    script->setContinueCallback([this] { updateRunAction(); });
    updateRunAction();
}

QScriptEditorWindow::~QScriptEditorWindow()
{
    // The callbacks capture this, so they are removed before the window goes; a recording still on
    // is ended as well.
    if (Script::exists()) {
        Script* script = Script::instance();
        if (m_form->actionRecord->isChecked())
            script->endRecording();
        script->setEditorCallback(nullptr);
        script->setContinueCallback(nullptr);
    }
}

bool QScriptEditorWindow::isModified() const
{
    return m_form->textEdit->document()->isModified();
}

void QScriptEditorWindow::maybeSave(BoxRun how, Then then)
{
    if (!isModified()) {
        if (then)
            then(true);
        return;
    }
    // Save hands `then` to save, so it gets whether the write succeeded; Discard gives true;
    // Cancel, or any other way of closing the box, gives false.
    messageBox(this, how, QMessageBox::Warning, tr("Script Editor"),
        tr("The script has been modified.\nDo you want to save your changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton,
        [this, how, then = std::move(then)](QMessageBox::StandardButton answer) {
            if (answer == QMessageBox::Save)
                save(how, then);
            else if (then)
                then(answer == QMessageBox::Discard);
        });
}

bool QScriptEditorWindow::mayClose(QWidget* window)
{
    // m_closeAllowed is set only while the answer closes the window again, so that second pass
    // gets true.
    if (m_closeAllowed || !isModified())
        return true;
    // A second close while the box is open asks nothing more and is refused.
    if (!m_closeAsked) {
        m_closeAsked = true;
        maybeSave(BoxRun::Open, [this, window = QPointer<QWidget>(window)](bool allowed) {
            m_closeAsked = false;
            // The window is held by QPointer; if it was deleted while the box was open, nothing is
            // closed.
            if (!allowed || !window)
                return;
            m_closeAllowed = true;
            window->close();
            m_closeAllowed = false;
        });
    }
    return false;
}

void QScriptEditorWindow::clearModified()
{
    m_form->textEdit->document()->setModified(false);
    setWindowModified(false);
}

void QScriptEditorWindow::keepUnsavedScript()
{
    if (!m_form->textEdit->document()->isModified())
        return;
    // The present moment in local time, to the second; the Unix epoch is JD 2440587.5.
    const auto epochMs = static_cast<qint64>(std::llround((wallClockJulianDay() - 2440587.5) * 86400000.0));
    const QString stamp
        = QDateTime::fromMSecsSinceEpoch(epochMs, Qt::LocalTime).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    std::string error;
    const std::string kept = saveInNewFile(scriptFolder, "unsaved-script-" + stamp.toStdString(),
        qStringToCp932(m_form->textEdit->toPlainText()), error);
    if (kept.empty())
        consoleLine("error: the unsaved script of the script editor is lost: " + error);
    else
        consoleLine("The unsaved script of the script editor is kept in " + kept);
}

void QScriptEditorWindow::openScript(BoxRun how, Then then)
{
    maybeSave(how, [this, how, then = std::move(then)](bool allowed) {
        if (!allowed) {
            if (then)
                then(false);
            return;
        }
        fileBox(this, how, FileBoxMode::Open, QString(), QString::fromLatin1(scriptFolder), QString(),
            [this, how, then](const QString& fileName) {
                // An empty name means the box was cancelled; loadFile is not called then.
                const bool loaded = !fileName.isEmpty() && loadFile(fileName, how);
                if (then)
                    then(loaded);
            });
    });
}

void QScriptEditorWindow::saveScriptAs(BoxRun how, Then then)
{
    fileBox(this, how, FileBoxMode::Save, QString(), QString::fromLatin1(scriptFolder), QString(),
        [this, how, then = std::move(then)](const QString& fileName) {
            const bool saved = !fileName.isEmpty() && saveFile(fileName);
            if (then)
                then(saved);
        });
}

void QScriptEditorWindow::clearScript(BoxRun how, Then then)
{
    maybeSave(how, [this, then = std::move(then)](bool allowed) {
        if (allowed) {
            m_form->textEdit->clear();
            // The name goes too, so that Save cannot write the empty script over the previous file.
            setCurrentFile(QString());
        }
        if (then)
            then(allowed);
    });
}

void QScriptEditorWindow::save(BoxRun how, Then then)
{
    if (m_currentFile.isEmpty()) {
        // `then` goes on to the save box, so it learns whether the file was written.
        saveScriptAs(how, std::move(then));
        return;
    }
    const bool saved = saveFile(m_currentFile);
    if (then)
        then(saved);
}

void QScriptEditorWindow::runScript()
{
    Script* script = Script::instance();
    // eval runs arbitrary script code; if the window is deleted meanwhile, nothing of it is
    // touched afterwards.
    QPointer<QScriptEditorWindow> self(this);
    // Counted before eval so Run shows as Stop during the run; a run started while another waits
    // adds to the count.
    ++m_runDepth;
    updateRunAction();
    m_skipOwnText = script->isRecording();
    script->eval(qStringToCp932(m_form->textEdit->toPlainText()));
    if (!self)
        return;
    // Reset here in case the host recorded nothing that would have cleared it.
    m_skipOwnText = false;
    --m_runDepth;
    updateRunAction();
}

bool QScriptEditorWindow::loadFile(const QString& fileName, BoxRun how)
{
    std::string bytes;
    std::string why;
    bool read = false;
    {
        const WaitCursor waiting;
        // The size cap refuses huge or irregular files before anything in the editor changes.
        read = readRegularFile(QFile::encodeName(fileName).toStdString(), maxEditedScriptBytes, bytes, &why);
    }
    if (!read) {
        messageBox(this, how, QMessageBox::Warning, tr("Script Editor"),
            tr("Cannot read file %1:\n%2.")
                .arg(QDir::toNativeSeparators(fileName), QString::fromStdString(why)));
        return false;
    }
    // Line ends read as the editor shows them (a trail byte of CP932 is never a CR or an LF).
    for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos;)
        bytes.erase(at, 1);
    const std::string_view cp932(bytes);
    const QString text = cp932ToQString(cp932);
    m_form->textEdit->setPlainText(text);
    setCurrentFile(fileName);
    statusBar()->showMessage(tr("File loaded"), 2000);
    // Bytes that are no CP932 text come back as replacement characters, which a save writes.
    if (qStringToCp932(text) != cp932)
        messageBox(this, how, QMessageBox::Warning, tr("Script Editor"),
            tr("The file %1 is not all CP932 text; the characters that could not be read are "
               "shown replaced, and saving the script writes them so.")
                .arg(QDir::toNativeSeparators(fileName)));
    return true;
}

bool QScriptEditorWindow::saveFile(const QString& fileName)
{
    const std::string path = QFile::encodeName(fileName).toStdString();
    bool written = false;
    int error = 0;
    {
        const WaitCursor waiting;
        // A failed write leaves the old file in place.
        written = ::saveFile(path, qStringToCp932(m_form->textEdit->toPlainText()));
        // errno is read at once, before the cursor restore can make other calls that change it.
        error = errno;
    }
    if (!written) {
        reportFailedWrite(path, error, qStringToCp932(tr("The script could not be saved.")));
        return false;
    }
    // The name changes and the modified state clears only after a successful write.
    setCurrentFile(fileName);
    statusBar()->showMessage(tr("File saved"), 2000);
    return true;
}

void QScriptEditorWindow::closeEvent(QCloseEvent* event)
{
    if (mayClose(this))
        event->accept();
    else
        event->ignore();
}

void QScriptEditorWindow::setCurrentFile(const QString& fileName)
{
    m_currentFile = fileName;
    clearModified();
    const QString shown
        = fileName.isEmpty() ? QStringLiteral("untitled.lua") : QFileInfo(fileName).fileName();
    // "[*]" is the place where Qt shows the modified mark set by setWindowModified.
    setWindowTitle(tr("%1[*] - %2").arg(shown, tr("Script Editor")));
}

void QScriptEditorWindow::insertText(const std::string& text)
{
    m_form->textEdit->insertPlainText(cp932ToQString(text));
    m_form->textEdit->ensureCursorVisible();
}

void QScriptEditorWindow::updateRunAction()
{
    const bool running = m_runDepth > 0 || Script::instance()->isScriptRunning();
    QAction* run = m_form->actionRun;
    {
        // Blocked so that setChecked does not emit toggled, which would run or abort a script.
        const QSignalBlocker blocker(run);
        run->setChecked(running);
    }
    // The swap happens only on a change. When a run starts, "Run" moves into m_otherRunText and
    // "&Stop" onto the action; when it ends, they swap back.
    if (running != m_runStops) {
        // Run and Stop trade their text and icon.
        m_runStops = running;
        const QString text = run->text();
        const QIcon icon = run->icon();
        run->setText(std::exchange(m_otherRunText, text));
        run->setIcon(std::exchange(m_otherRunIcon, icon));
    }
    // Record disables Run, except as the stop of a script that runs.
    run->setEnabled(running || !m_form->actionRecord->isChecked());
}

void QScriptEditorWindow::on_actionOpenScript_triggered()
{
    openScript(BoxRun::Open, {});
}

void QScriptEditorWindow::cursorPositionChangedSlot()
{
    const QTextCursor cursor = m_form->textEdit->textCursor();
    m_positionLabel->setText(
        tr("%1 line %2 column").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1));
}

void QScriptEditorWindow::on_actionNewScript_triggered()
{
    clearScript(BoxRun::Open, {});
}

void QScriptEditorWindow::on_actionSaveScript_triggered()
{
    save(BoxRun::Open, {});
}

void QScriptEditorWindow::on_actionSaveScriptAs_triggered()
{
    saveScriptAs(BoxRun::Open, {});
}

void QScriptEditorWindow::on_actionCut_triggered()
{
    m_form->textEdit->cut();
}

void QScriptEditorWindow::on_actionCopy_triggered()
{
    m_form->textEdit->copy();
}

void QScriptEditorWindow::on_actionPaste_triggered()
{
    m_form->textEdit->paste();
}

void QScriptEditorWindow::on_actionUndo_triggered()
{
    m_form->textEdit->undo();
}

void QScriptEditorWindow::on_actionRedo_triggered()
{
    m_form->textEdit->redo();
}

void QScriptEditorWindow::on_textEdit_copyAvailable(bool available)
{
    m_form->actionCut->setEnabled(available);
    m_form->actionCopy->setEnabled(available);
}

void QScriptEditorWindow::on_textEdit_undoAvailable(bool available)
{
    m_form->actionUndo->setEnabled(available);
}

void QScriptEditorWindow::on_textEdit_redoAvailable(bool available)
{
    m_form->actionRedo->setEnabled(available);
}

void QScriptEditorWindow::on_actionStoreState_triggered()
{
    insertText(vln::StateManager::instance()->get());
}

void QScriptEditorWindow::on_actionStoreCamera_triggered()
{
    insertText(currentCameraState());
}

void QScriptEditorWindow::on_actionRun_toggled(bool on)
{
    // While a script runs, whichever way it started, Run stops it (and shows it running until it
    // has returned); otherwise it runs the text.
    if (m_runDepth > 0 || Script::instance()->isScriptRunning()) {
        // The action stays checked, since updateRunAction reads the running state again, until the
        // script has actually returned.
        Script::instance()->abort();
        updateRunAction();
    } else if (on) {
        runScript();
    }
}

void QScriptEditorWindow::on_actionRecord_toggled(bool on)
{
    if (on)
        Script::instance()->beginRecording();
    else
        Script::instance()->endRecording();
    // Recording changes whether Run is enabled.
    updateRunAction();
}

void QScriptEditorWindow::documentWasModified()
{
    // Follows the document's own flag, so undoing back to the saved text clears the mark.
    setWindowModified(m_form->textEdit->document()->isModified());
}

void QScriptEditorWindow::on_actionClose_triggered()
{
    close();
}

void QScriptEditorWindow::on_actionSelectAll_triggered()
{
    m_form->textEdit->selectAll();
}
