#pragma once
// The script editor: one plain-text Lua script that the user writes, opens, saves and runs as one
// chunk, and into which Record inserts every statement the script host runs and Store State and
// Store Camera insert the scene's state or the current view. It owns the script console
// (QScriptOutputWindow, the tool window ToolId::ScriptOutput).
//
// Scripts are CP932 bytes wherever they leave the editor: in files, in the host and in recorded
// text. Saving replaces the file atomically (a failed save keeps the old file and the edits); the
// editor offers to save unsaved edits before New, Open, closing itself and the user's closing of
// the program, and the action goes on from the answer. A quit that a script asks for asks nothing:
// the edits go to a new file (keepUnsavedScript). The editor's own buttons and menus open its boxes
// so that they hold nothing (BoxRun::Open); a script's call (GUI:openScriptDialog) says how.
//
// Run runs the text, and is the stop of any script that runs (checked, named Stop): of the
// editor's own run and of one started anywhere else (the console, a key, a menu, a link of the UI
// browser) once it waits. Unchecking it aborts the script (Script::abort). Only the user stops a
// run: statements run while the script waits (key bindings, menus, the console, other tool
// windows) leave it running.

#include <shell/ToolWindows.h>

#include <QIcon>
#include <QMainWindow>
#include <memory>
#include <string>

class QLabel;
class QScriptOutputWindow;

namespace Ui {
class QScriptEditorWindow;
}

class QScriptEditorWindow : public QMainWindow, public ScriptEditorTool {
    Q_OBJECT
public:
    // Makes the console, then registers the editor and continue callbacks of the script host
    // (removed again when deleted); the console tells it when a script runs.
    explicit QScriptEditorWindow(QWidget* parent = nullptr);
    ~QScriptEditorWindow() override;

    QWidget* widget() override { return this; }

    // Whether the script holds edits not saved.
    bool isModified() const;
    // When the script is modified: asks whether to save it (Save, Discard, Cancel); `then` gets true
    // when it was saved or the user discards the edits, false when cancelled or not saved. At once,
    // true, when the script is not modified.
    void maybeSave(BoxRun how, Then then);
    bool mayClose(QWidget* window) override;
    void clearModified() override;
    // When the script is modified: its text into a new file "./scripts/unsaved-script-<local date
    // yyyyMMdd>-<time HHmmss>.lua" (the wall clock of the scene, wallClockJulianDay), with "-2",
    // "-3" ... before ".lua" while a name is taken; one console line names it, or says why it could
    // not be written. Never asks, never replaces a file.
    void keepUnsavedScript() override;
    // maybeSave, then a file box in "./scripts/"; false when cancelled or not read.
    void openScript(BoxRun how, Then then) override;
    // A save box in "./scripts/"; false when cancelled or not written.
    void saveScriptAs(BoxRun how, Then then) override;
    // As New: maybeSave, then an empty untitled script; false when cancelled.
    void clearScript(BoxRun how, Then then) override;
    // Runs the whole text as one chunk; returns when it has finished.
    void runScript() override;
    // saveScriptAs when untitled, else saveFile with the current name.
    void save(BoxRun how, Then then);

    // The file into the editor; false (after a warning box run as `how` says, nothing changed) when
    // it cannot be read.
    bool loadFile(const QString& fileName, BoxRun how);
    // The text into the file, atomically; false (the failure reported with its reason on the
    // console and over the view, the old file and the edits kept) when it cannot be written.
    bool saveFile(const QString& fileName);
    // The current file name; empty while untitled.
    QString currentFile() const { return m_currentFile; }

    QScriptOutputWindow* console() const { return m_console; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_actionOpenScript_triggered();
    void cursorPositionChangedSlot();
    void on_actionNewScript_triggered();
    void on_actionSaveScript_triggered();
    void on_actionSaveScriptAs_triggered();
    void on_actionCut_triggered();
    void on_actionCopy_triggered();
    void on_actionPaste_triggered();
    void on_actionUndo_triggered();
    void on_actionRedo_triggered();
    void on_textEdit_copyAvailable(bool available);
    void on_textEdit_undoAvailable(bool available);
    void on_textEdit_redoAvailable(bool available);
    void on_actionStoreState_triggered();
    void on_actionStoreCamera_triggered();
    void on_actionRun_toggled(bool on);
    void on_actionRecord_toggled(bool on);
    void documentWasModified();
    void on_actionClose_triggered();
    void on_actionSelectAll_triggered();

private:
    void setCurrentFile(const QString& fileName);
    // Inserts CP932 text at the cursor and scrolls it into view.
    void insertText(const std::string& text);
    // Run as the state of the scripts says: checked and named Stop while the editor's own run or
    // another script runs, else unchecked; enabled unless recording, or as a stop.
    void updateRunAction();

    std::unique_ptr<Ui::QScriptEditorWindow> m_form;
    QString m_currentFile;
    QLabel* m_positionLabel = nullptr;
    QScriptOutputWindow* m_console = nullptr;
    // Runs of the editor's own text in progress (a run can start while another waits).
    int m_runDepth = 0;
    // Run is the stop; the text and icon it shows otherwise.
    bool m_runStops = false;
    QString m_otherRunText;
    QIcon m_otherRunIcon;
    // The next recorded chunk is the editor's own text, which is not inserted into itself.
    bool m_skipOwnText = false;
    // mayClose's question is open; the user's answer allows the close under way.
    bool m_closeAsked = false;
    bool m_closeAllowed = false;
};
