// Entry point of kivoraQt: the application object, the interface language and translations, the
// identity handed to Lua, the parts of the program that plug into the core, the main window and
// the event loop.
#include <app/SceneAssembly.h>
#include <core/host/Script.h>
#include <core/host/StartupSteps.h>
#include <core/sync/NetSync.h>
#include <foundation/ProcessMemory.h>
#include <shell/AppStartup.h>
#include <shell/QKivoraMainWindow.h>
#include <shell/QuitSignals.h>

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // From here SIGTERM, SIGINT and SIGHUP are caught, but for one the program was started with
    // ignored (nohup): they end the process at once until the main window is up, and quit it as a
    // scripted quit does from then on (shell/QuitSignals.h).
    catchQuitSignals();
    avoidSessionBusLaunch();
    configureHeapAllocator();
    startEarlyReads();
    setOpenGLDefaults();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    setUpApplication(app, QLocale::system().name().toStdString());
    // Network mode is on only when the command line asks for it.
    std::string networkError;
    setNetworkLaunch(parseNetworkArguments(std::vector<std::string>(argv + 1, argv + argc), &networkError));
    if (!networkError.empty())
        qWarning("%s", networkError.c_str());
    assembleProgram();
    // The main window is up once its start-up runs scripts (the places file and scripts/init.lua
    // follow the containers): from then on a script may show the editor, record into it or open a
    // box, and the start-up processes events, so that the user may type.
    addStartupStep(StartupStage::Containers, "", [] {
        if (mainWindow)
            passQuitSignalsTo(*mainWindow);
    });

    auto* window = new QKivoraMainWindow;
    // Its show runs the start-up of the scene; a start-up script that quits has closed it again,
    // and there is no window left to wait for.
    window->show();
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    const int result = window->isVisible() ? runEventLoop(*window) : 0;

    delete window;
    disassembleProgram();
    // The Lua state is closed after the main window, before the application object goes.
    Script::shutdown();
    // The widgets Lua collected at the close are deleted while the application object exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
