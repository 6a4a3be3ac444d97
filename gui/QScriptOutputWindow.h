#pragma once
// The script console: a read-only pane with everything Lua's print writes and the error texts of
// failed statements, and an entry line that runs one statement at a time (Return or Run), with a
// history walked by Up and Down. Stop beside it ends the script that runs, whichever way it
// started (Script::abort); it is enabled while one runs. The pane keeps the last maxLines lines
// and at most maxCharacters characters (the oldest go first), so that a script that prints without
// end neither fills the memory nor slows the appends. Made and owned by the script editor; the
// main window shows it, hides it and keeps its geometry as the tool window ToolId::ScriptOutput (by
// default right below the editor). Closing it only hides it.

#include <shell/ToolWindows.h>

#include <QMainWindow>
#include <memory>
#include <string>

class QLineEditHistory;

namespace Ui {
class QScriptOutputWindow;
}

class QScriptOutputWindow : public QMainWindow, public ToolWindow {
    Q_OBJECT
public:
    static constexpr int maxLines = 10000;
    static constexpr int maxCharacters = 1 << 20;

    // Registers itself as the output and running callbacks of the script host (removed again when
    // deleted).
    explicit QScriptOutputWindow(QWidget* parent = nullptr);
    ~QScriptOutputWindow() override;

    QWidget* widget() override { return this; }
    // Group "ScriptOutput"; by default right below the editor that owns the console.
    void readWindowSettings() override;

    // Appends a CP932 text and a line break, and scrolls to the end.
    void appendOutput(const std::string& text);
    QString text() const;
    // Runs the entry line: into the history, the entry emptied, then echoed ("-- " and the line)
    // and run by the script host, which reports a failure here.
    void runLine();
    QLineEditHistory* history() const { return m_history; }

signals:
    // A script of the host began to run (it waits in the nested loop) or every one has ended.
    void scriptRunningChanged(bool running);

private slots:
    void on_actionClear_triggered();
    void on_scriptEdit_returnPressed();
    void on_runButton_clicked();
    void on_stopButton_clicked();

private:
    // Drops the oldest lines while the pane holds more than maxCharacters characters.
    void dropOldestCharacters();

    std::unique_ptr<Ui::QScriptOutputWindow> m_form;
    QLineEditHistory* m_history = nullptr;
};
