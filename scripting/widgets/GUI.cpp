#include <scripting/widgets/GUI.h>

#include <foundation/Cp932.h>
#include <scripting/widgets/ScriptMenus.h>
#include <shell/QKivoraMainWindow.h>

#include <QApplication>
#include <QFile>
#include <QMenuBar>

namespace vln {

namespace {

ScriptEditorTool* scriptEditor()
{
    return mainWindow ? mainWindow->scriptEditorWindow() : nullptr;
}

} // namespace

void GUI::setTool(ToolId id, bool on)
{
    if (!mainWindow)
        return;
    if (on)
        mainWindow->show(id);
    else
        mainWindow->hide(id);
}

bool GUI::isTool(ToolId id) const
{
    return mainWindow && mainWindow->isVisible(id);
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
    if (mainWindow)
        mainWindow->saveImageDialog();
}

void GUI::openStateDialog()
{
    if (mainWindow)
        mainWindow->openStateDialog();
}

void GUI::saveStateDialog()
{
    if (mainWindow)
        mainWindow->saveStateDialog();
}

void GUI::openScriptDialog()
{
    if (ScriptEditorTool* editor = scriptEditor())
        editor->openScript();
}

void GUI::saveScriptDialog()
{
    if (ScriptEditorTool* editor = scriptEditor())
        editor->saveScriptAs();
}

void GUI::clearScript()
{
    if (ScriptEditorTool* editor = scriptEditor())
        editor->clearScript();
}

void GUI::runScript()
{
    if (ScriptEditorTool* editor = scriptEditor())
        editor->runScript();
}

void GUI::quit()
{
    // The window's close handling saves the layout and ends any script wait; never a bare quit,
    // which would leave a waiting loop running.
    if (mainWindow)
        mainWindow->close();
}

void GUI::resetWindows()
{
    if (mainWindow)
        mainWindow->resetWindows();
}

void GUI::aboutDialog()
{
    if (mainWindow)
        mainWindow->aboutDialog();
}

void GUI::setUIBrowserUrl(const std::string& url)
{
    if (UIBrowserTool* browser = mainWindow ? mainWindow->uiBrowser() : nullptr)
        browser->navigate(cp932ToQString(url));
}

std::string GUI::getUIBrowserUrl() const
{
    UIBrowserTool* browser = mainWindow ? mainWindow->uiBrowser() : nullptr;
    return browser ? qStringToCp932(browser->locationUrl()) : std::string();
}

MenuItem* GUI::addMenu(MenuItem* menu)
{
    if (menu && mainWindow)
        mainWindow->menuBar()->addMenu(menu);
    return menu;
}

MenuItem* GUI::addMenu(const std::string& title)
{
    return addMenu(new MenuItem(title));
}

ToolBar* GUI::addToolBar(ToolBar* toolBar)
{
    if (toolBar && mainWindow)
        mainWindow->addToolBar(toolBar);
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
