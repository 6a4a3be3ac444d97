// Entry point of kivoraQt: the application object, the interface language and translations, the
// identity handed to Lua, the main window and the event loop.
#include <core/Application.h>
#include <core/QKivoraMainWindow.h>
#include <core/Script.h>
#include <core/ToolWindows.h>
#include <foundation/AviWriter.h>
#include <foundation/qt/CompressorDialog.h>
#include <gui/DesktopToolWindows.h>

#include <QApplication>
#include <QLocale>
#include <QSurfaceFormat>
#include <clocale>

int main(int argc, char* argv[])
{
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(32);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    setUpApplication(app, QLocale::system().name().toStdString());

    AviWriter::setDefaultCompressorChooser(chooseCompressorInDialog);
    DesktopToolWindowFactory toolWindows;
    installToolWindowFactory(&toolWindows);

    auto* window = new QKivoraMainWindow;
    window->show();
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    const int result = app.exec();

    delete window;
    installToolWindowFactory(nullptr);
    // The Lua state is closed after the main window, before the application object goes.
    Script::shutdown();
    return result;
}
