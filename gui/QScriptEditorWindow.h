#pragma once
// The script editor, owner of the script console. For now a plain text that can be run as one Lua
// chunk; files, recording and the editor's actions come later.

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
    // Groups "ScriptEditor" and "ScriptOutput" of the window settings.
    void readWindowSettings(const QPoint& pos, const QSize& size, bool shown) override;
    void writeWindowSettings() override;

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
