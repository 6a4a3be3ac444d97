#include <gui/DesktopToolWindows.h>

#include <gui/QOptionSettingDialog.h>
#include <gui/QPlaceSettingDialog.h>
#include <gui/QScriptEditorWindow.h>
#include <gui/QTargetBrowserDialog.h>
#include <gui/QTimeSettingDialog.h>
#include <gui/QUIBrowserWindow.h>

TimeSettingWindow* DesktopToolWindowFactory::createTimeSetting(QWidget* parent)
{
    return new QTimeSettingDialog(parent);
}

PlaceSettingWindow* DesktopToolWindowFactory::createPlaceSetting(QWidget* parent)
{
    return new QPlaceSettingDialog(parent);
}

TargetBrowserWindow* DesktopToolWindowFactory::createTargetBrowser(QWidget* parent)
{
    return new QTargetBrowserDialog(parent);
}

ScriptEditorTool* DesktopToolWindowFactory::createScriptEditor(QWidget* parent)
{
    return new QScriptEditorWindow(parent);
}

UIBrowserTool* DesktopToolWindowFactory::createUIBrowser(QWidget* parent)
{
    return new QUIBrowserWindow(parent);
}

OptionSettingWindow* DesktopToolWindowFactory::createOptionSetting(QWidget* parent)
{
    return new QOptionSettingDialog(parent);
}
