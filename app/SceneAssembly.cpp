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
    // The shell's side of the foundation: the AVI compressor is chosen in a dialog.
    AviWriter::setDefaultCompressorChooser(chooseCompressorInDialog);
    // The tool windows (gui/).
    installToolWindowFactory(&toolWindows());

    // The scene subsystems plug in here, each with a few lines, in this order:
    //  - the services they implement for the core:
    //        setSceneServices({ &stars, &bodies, &camera, &menu, &titles, &media, &path, &frame });
    //  - their start-up steps, in the order of the start-up (core/StartupSteps.h):
    //        addStartupStep(StartupStage::LoadData, "Loading star data...", [] { ... });
    //  - their drawers, in the order they draw within each pass (core/DrawPasses.h):
    //        drawPasses().add(DrawPass::SpaceFar, &milkyWaySphere);
    //  - the Lua containers, in the order of the lines of a saved state:
    //        addStartupStep(StartupStage::Containers, "", [] { ... });
}

void disassembleProgram()
{
    installToolWindowFactory(nullptr);
    AviWriter::setDefaultCompressorChooser(nullptr);
}
