#pragma once
// The factory of the desktop's tool windows, installed by the entry point for the main window.

#include <shell/ToolWindows.h>

class DesktopToolWindowFactory : public ToolWindowFactory {
public:
    TimeSettingWindow* createTimeSetting(QWidget* parent) override;
    PlaceSettingWindow* createPlaceSetting(QWidget* parent) override;
    TargetBrowserWindow* createTargetBrowser(QWidget* parent) override;
    ScriptEditorTool* createScriptEditor(QWidget* parent) override;
    UIBrowserTool* createUIBrowser(QWidget* parent) override;
    OptionSettingWindow* createOptionSetting(QWidget* parent) override;
};
