#include <app/SceneAssembly.h>

#include <foundation/AviWriter.h>
#include <foundation/qt/CompressorDialog.h>
#include <gui/DesktopToolWindows.h>
#include <shell/ToolWindows.h>

namespace {

DesktopToolWindowFactory& toolWindows()
{
    static DesktopToolWindowFactory factory;
    return factory;
}

} // namespace

void assembleProgram()
{
    AviWriter::setDefaultCompressorChooser(chooseCompressorInDialog);
    installToolWindowFactory(&toolWindows());
}

void disassembleProgram()
{
    installToolWindowFactory(nullptr);
    AviWriter::setDefaultCompressorChooser(nullptr);
}
