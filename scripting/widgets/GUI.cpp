#include <scripting/widgets/GUI.h>

#include <foundation/Cp932.h>
#include <scripting/widgets/ScriptMenus.h>

#include <QApplication>
#include <QFile>

namespace vln {

void GUI::setTool(ToolId id, bool on)
{
    windowHost().setToolVisible(id, on);
}

bool GUI::isTool(ToolId id) const
{
    return windowHost().isToolVisible(id);
}

void GUI::toggleTool(ToolId id)
{
    setTool(id, !isTool(id));
}

// The script console is a tool window of its own.
void GUI::setScriptOutput(bool on)
{
    setTool(ToolId::ScriptOutput, on);
}

bool GUI::getScriptOutput() const
{
    return isTool(ToolId::ScriptOutput);
}

void GUI::toggleScriptOutput()
{
    setScriptOutput(!getScriptOutput());
}

void GUI::saveImageDialog()
{
    windowHost().saveImageDialog();
}

void GUI::openStateDialog()
{
    windowHost().openStateDialog();
}

void GUI::saveStateDialog()
{
    windowHost().saveStateDialog();
}

void GUI::openScriptDialog()
{
    windowHost().openScript();
}

void GUI::saveScriptDialog()
{
    windowHost().saveScriptAs();
}

void GUI::clearScript()
{
    windowHost().clearScript();
}

void GUI::runScript()
{
    windowHost().runScript();
}

void GUI::quit()
{
    // The window's close handling saves the layout and ends any script wait; never a bare quit,
    // which would leave a waiting loop running.
    windowHost().closeWindow();
}

void GUI::resetWindows()
{
    windowHost().resetWindows();
}

void GUI::aboutDialog()
{
    windowHost().aboutDialog();
}

void GUI::setUIBrowserUrl(const std::string& url)
{
    windowHost().navigateUIBrowser(cp932ToQString(url));
}

std::string GUI::getUIBrowserUrl() const
{
    return qStringToCp932(windowHost().uiBrowserUrl());
}

MenuItem* GUI::addMenu(MenuItem* menu)
{
    if (menu)
        windowHost().addMenu(menu);
    return menu;
}

MenuItem* GUI::addMenu(const std::string& title)
{
    return addMenu(new MenuItem(title));
}

ToolBar* GUI::addToolBar(ToolBar* toolBar)
{
    if (toolBar)
        windowHost().addToolBar(toolBar);
    return toolBar;
}

ToolBar* GUI::addToolBar(const std::string& title)
{
    return addToolBar(new ToolBar(title));
}

bool GUI::loadStyleSheet(const std::string& fileName)
{
    m_styleSheet = fileName;
    QFile file(QString::fromLatin1(fileName.data(), static_cast<qsizetype>(fileName.size())));
    const bool ok = !fileName.empty() && file.open(QIODevice::ReadOnly);
    const QString text = ok ? QString::fromLatin1(file.readAll()) : QString();
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(text);
    return ok;
}

} // namespace vln
