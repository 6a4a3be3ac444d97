#include <app/SceneAssembly.h>

#include <core/CameraTarget.h>
#include <core/NetSync.h>
#include <core/SceneStateFiles.h>
#include <core/StartupSteps.h>
#include <core/TargetRegistry.h>
#include <foundation/AviWriter.h>
#include <foundation/qt/CompressorDialog.h>
#include <gui/DesktopToolWindows.h>
#include <scripting/ScriptingStartup.h>
#include <scripting/StateManager.h>
#include <shell/ToolWindows.h>
#include <solarsystem/SolarSystemServices.h>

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

    // The services the subsystems implement for the core: the camera target (the bodies install
    // theirs when they load), and the state files of the main window's dialogs, which go through the
    // scripting layer's state manager.
    installCameraTarget();
    installSceneStateFiles(stateManagerFiles());

    // The start-up steps, in the order of the start-up (core/StartupSteps.h).
    //  - The catalogues: the Solar System (ssystem.dat, cf96.dat), with the bodies' services.
    addStartupStep(StartupStage::LoadData, "", [] { installSolarSystem(); });
    //  - The target registry from the catalogues; the camera looks at the Earth.
    addStartupStep(StartupStage::Registries, "", [] {
        TargetRegistry::instance().build();
        cameraTarget().setTarget("Planet.Earth");
    });
    //  - The Lua side: the state manager, the juvInterp module and the state containers in the
    //    order of the table of scripting/ScriptingStartup.cpp (the order of a saved state's lines).
    addStartupStep(StartupStage::Containers, "", [] { registerScriptingToLua(); });
    //  - Last, when network mode is on: the master/slave handshake.
    addStartupStep(StartupStage::Network, "", [] { runNetworkHandshake(); });

    // The drawers plug in here as they are built, in the order they draw within each pass
    // (core/DrawPasses.h):
    //        drawPasses().add(DrawPass::SpaceFar, &milkyWaySphere);
}

void disassembleProgram()
{
    installSceneStateFiles(nullptr);
    installToolWindowFactory(nullptr);
    AviWriter::setDefaultCompressorChooser(nullptr);
}
