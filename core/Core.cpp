#include <core/Core.h>

#include <core/CameraTarget.h>
#include <core/DataFolders.h>
#include <core/FrameLoop.h>
#include <core/InertialNavigation.h>
#include <core/LabelFont.h>
#include <core/SceneServices.h>
#include <core/SceneState.h>
#include <core/Script.h>
#include <core/Settings.h>
#include <core/SyncSender.h>
#include <core/TargetRegistry.h>
#include <foundation/InterpManager.h>
#include <foundation/TextRenderer.h>

#include <GL/gl.h>

namespace {

std::function<void()>& scriptingStartup()
{
    static std::function<void()> registration;
    return registration;
}

} // namespace

void Core::setScriptingStartup(std::function<void()> registration)
{
    scriptingStartup() = std::move(registration);
}

void Core::readStartupSettings(const std::string& folder)
{
    initDataFolders();
    readSettings(computerName(), folder);
    configureNavigation(settings());
}

void Core::startup()
{
    readStartupSettings();
    initDisplayFlags();
    sceneState().landingLongitude = settings().landing.longitude;
    sceneState().landingLatitude = settings().landing.latitude;
    sceneState().landingMode = settings().landing.surfaceView ? LANDING_SURFACEVIEW : LANDING_HORIZONTAL;
    installCameraTarget();
    // The catalogues load here, after the settings, and add their targets; then the registry adds
    // the bodies' and named stars' targets, and the camera looks at the Earth. The program starts
    // on the evening of the current local day.
    TargetRegistry::instance().build();
    cameraTarget().setTarget("Planet.Earth");
    setSimulationTime(eveningJulianDay());
    labelFont().setRubyScale(0.5f);
    setLabelRuby(true);
    glEnable(GL_DEPTH_TEST);
    // The state manager, the juvInterp module and its functions, the state containers.
    if (scriptingStartup())
        scriptingStartup()();
}

void Core::resize(int width, int height)
{
    m_width = width;
    m_height = height;
    glViewport(0, 0, width, height);
    sceneServices().frame->layoutZoomButtons(width, height);
}

void Core::idle()
{
    resetNavigationInput();
    sceneServices().frame->dispatchInput();
}

void Core::update()
{
    updateAt(multimediaClock(), Script::clockNow());
}

void Core::updateAt(uint32_t nowMs, double scriptClockMs)
{
    measureFrameTime(nowMs);
    Script::instance()->tickAt(scriptClockMs);
    // The frame after the last step of a move is drawn once more.
    if (m_interpolationRan) {
        m_interpolationRan = false;
        requestSceneRedraw();
    }
    if (juvInterp::InterpManager::instance().update(Script::instance()->clock() * 0.001)) {
        m_interpolationRan = true;
        requestSceneRedraw();
    }
    if (inertiaStepAt(frameTime(), nowMs))
        requestSceneRedraw();
    pathPlaybackStep();
}

void Core::paint()
{
    const uint32_t start = multimediaClock();
    setFrameStartStamp(start);
    const SceneServices& services = sceneServices();
    if (services.media->isMediaOpen()) {
        // The movie player draws into the view itself.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        services.frame->setupRenderer();
        services.frame->drawFrame(m_width, m_height);
        services.frame->drawZoomButtons();
        glPopAttrib();
    }
    services.frame->recordFrameRate(start);
}

void Core::shutdown()
{
    const SceneServices& services = sceneServices();
    services.stars->freeModelBuffers();
    services.bodies->releaseAtmosphereTable();
    if (!isNetworkSlave())
        services.media->close();
}

void Core::mouseButton(int button, bool pressed, int x, int y)
{
    dragButton = pressed ? button : 0;
    pressX = x;
    pressY = y;
}

void Core::mouseDoubleClick(int x, int y) { }

bool Core::mouseMove(int x, int y)
{
    return false;
}

void Core::wheel(int delta, int x, int y) { }
