#pragma once
// The factory of the desktop's tool windows, installed by the entry point for the main window.

#include <shell/ToolWindows.h>

#include <QPointer>

class QScriptEditorWindow;

class DesktopToolWindowFactory : public ToolWindowFactory {
public:
    ToolWindow* create(ToolId id, QWidget* parent) override;

private:
    QPointer<QScriptEditorWindow> m_scriptEditor;
};
