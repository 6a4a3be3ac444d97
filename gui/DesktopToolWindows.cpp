/*
 * Maps each tool id to a new window parented to `parent`. It keeps a guarded pointer to the script
 * editor made last, so that ScriptOutput hands back that editor's console instead of making a
 * window of its own.
 */
#include <gui/DesktopToolWindows.h>

#include <gui/QOptionSettingDialog.h>
#include <gui/QPlaceSettingDialog.h>
#include <gui/QScriptEditorWindow.h>
#include <gui/QScriptOutputWindow.h>
#include <gui/QTargetBrowserDialog.h>
#include <gui/QTimeSettingDialog.h>
#include <gui/QUIBrowserWindow.h>

ToolWindow* DesktopToolWindowFactory::create(ToolId id, QWidget* parent)
{
    switch (id) {
    case ToolId::TimeSetting:
        return new QTimeSettingDialog(parent);
    case ToolId::PlaceSetting:
        return new QPlaceSettingDialog(parent);
    case ToolId::TargetBrowser:
        return new QTargetBrowserDialog(parent);
    case ToolId::ScriptEditor:
        // m_scriptEditor is a QPointer, so it reads null once this editor is destroyed, and
        // ScriptOutput then yields null until another editor is made.
        m_scriptEditor = new QScriptEditorWindow(parent);
        return m_scriptEditor;
    case ToolId::UIBrowser:
        return new QUIBrowserWindow(parent);
    case ToolId::OptionSetting:
        return new QOptionSettingDialog(parent);
    case ToolId::ScriptOutput:
        // The console of the editor made last (it owns it).
        return m_scriptEditor ? m_scriptEditor->console() : nullptr;
    }
    // Reached only for a value outside the enumerators, since every listed case returns.
    return nullptr;
}
