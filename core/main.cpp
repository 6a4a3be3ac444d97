// Entry point of kivoraQt: the application object, the interface language and translations, the
// identity handed to Lua, the main window and the event loop.
#include <core/Application.h>
#include <core/Core.h>
#include <core/QKivoraMainWindow.h>
#include <core/QKivoraWidget.h>
#include <core/SceneStateFiles.h>
#include <core/Script.h>
#include <core/ToolWindows.h>
#include <gui/DesktopToolWindows.h>
#include <scripting/Places.h>
#include <scripting/RendererView.h>
#include <scripting/ScriptingStartup.h>
#include <scripting/StateManager.h>
#include <solarsystem/SolarSystemServices.h>

#include <QApplication>
#include <QLocale>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <clocale>

namespace {

// The OpenGL view as the Renderer container reaches it; before the view exists, the values a view
// starts with.
class ViewForRenderer final : public vln::RendererView {
public:
    bool isInteractive() const override
    {
        return glView ? glView->isInteractive() : RendererView::isInteractive();
    }
    void setInteractive(bool on) override
    {
        glView ? glView->setInteractive(on) : RendererView::setInteractive(on);
    }
    int offscreenWidth() const override
    {
        return glView ? glView->offscreenWidth() : RendererView::offscreenWidth();
    }
    int offscreenHeight() const override
    {
        return glView ? glView->offscreenHeight() : RendererView::offscreenHeight();
    }
    void setOffscreenSize(int width, int height) override
    {
        glView ? glView->setOffscreenSize(width, height) : RendererView::setOffscreenSize(width, height);
    }
    void renderNow() override
    {
        if (glView)
            glView->renderNow();
    }
    bool isPainting() const override { return glView && glView->isPainting(); }
    bool isContextCurrent() const override
    {
        return glView && glView->context() && QOpenGLContext::currentContext() == glView->context();
    }
};

} // namespace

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

    DesktopToolWindowFactory toolWindows;
    installToolWindowFactory(&toolWindows);
    installSolarSystem();
    ViewForRenderer rendererView;
    vln::setRendererView(&rendererView);
    installSceneStateFiles(stateManagerFiles());
    // The state containers, then the places file.
    Core::setScriptingStartup([] {
        registerScriptingToLua();
        vln::loadPlacesFile();
    });

    auto* window = new QKivoraMainWindow;
    window->show();
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    const int result = app.exec();

    delete window;
    installToolWindowFactory(nullptr);
    vln::setRendererView(nullptr);
    installSceneStateFiles(nullptr);
    // The Lua state is closed after the main window, before the application object goes.
    Script::shutdown();
    return result;
}
