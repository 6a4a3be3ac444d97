#pragma once
// The script editor, owner of the script console. For now a plain text that can be run as one Lua
// chunk; files, recording and the other actions of the editor come later (until then opening and
// saving do nothing, and closing with a modified text asks whether to lose it).

#include <shell/ToolWindows.h>

#include <QMainWindow>
#include <memory>

class QScriptOutputWindow;

namespace Ui {
class QScriptEditorWindow;
}

class QScriptEditorWindow : public QMainWindow, public ScriptEditorTool {
    Q_OBJECT
public:
    explicit QScriptEditorWindow(QWidget* parent = nullptr);
    ~QScriptEditorWindow() override;

    QWidget* widget() override { return this; }
    // Its group and the console's ("ScriptOutput", by default right below the editor).
    void readWindowSettings() override;
    void writeWindowSettings() override;

    // Scripts cannot be saved yet: a modified script is lost unless the user keeps the program
    // open, and the editor asks which.
    bool maybeSave() override;
    void clearModified() override;
    QWidget* scriptOutputWindow() override;
    void hideScriptOutput() override;
    void openScript() override;
    void saveScriptAs() override;
    void clearScript() override;
    void runScript() override;

    QScriptOutputWindow* console() const { return m_console; }

private:
    std::unique_ptr<Ui::QScriptEditorWindow> m_form;
    QScriptOutputWindow* m_console = nullptr;
};
