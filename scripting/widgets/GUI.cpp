#include <scripting/widgets/GUI.h>

#include <foundation/Cp932.h>
#include <foundation/RegularFile.h>
#include <scripting/widgets/ScriptMenus.h>

#include <QApplication>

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
    // which would leave a waiting loop running. Only the user's own quit (a menu or tool-bar entry
    // they chose) may ask about unsaved edits; one a script asks for (a key binding, the console, a
    // show, a link) may run with nobody there to answer, so it never waits on a question.
    if (runsChosenCommand())
        windowHost().closeWindow();
    else
        windowHost().quitWithoutAsking();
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
    return roomForScriptWidget() && toluaguard::roomToKeep(MenuItem::keptBytes(title))
        ? addMenu(new MenuItem(title))
        : nullptr;
}

ToolBar* GUI::addToolBar(ToolBar* toolBar)
{
    if (toolBar)
        windowHost().addToolBar(toolBar);
    return toolBar;
}

ToolBar* GUI::addToolBar(const std::string& title)
{
    return roomForScriptWidget() && toluaguard::roomToKeep(ToolBar::keptBytes(title))
        ? addToolBar(new ToolBar(title))
        : nullptr;
}

bool GUI::loadStyleSheet(const std::string& fileName)
{
    m_styleSheet = fileName;
    // A regular file of a size a style sheet can have (a device or a FIFO named here would never end).
    constexpr std::size_t maxStyleSheetBytes = std::size_t(4) << 20;
    std::string bytes;
    const bool ok = !fileName.empty() && readRegularFile(fileName, maxStyleSheetBytes, bytes);
    const QString text
        = ok ? QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())) : QString();
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(text);
    return ok;
}

} // namespace vln
