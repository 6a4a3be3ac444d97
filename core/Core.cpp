#include <core/Core.h>

#include <core/DataFolders.h>
#include <core/DrawPasses.h>
#include <core/Fades.h>
#include <core/FrameDrawing.h>
#include <core/FrameLoop.h>
#include <core/InertialNavigation.h>
#include <core/LabelFont.h>
#include <core/NetSync.h>
#include <core/RenderContext.h>
#include <core/SceneServices.h>
#include <core/SceneState.h>
#include <core/Script.h>
#include <core/Settings.h>
#include <core/SimulationClock.h>
#include <core/StartupSteps.h>
#include <core/SyncSender.h>
#include <foundation/InterpManager.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextRenderer.h>

#include <GL/gl.h>

void Core::readStartupSettings(const std::string& folder)
{
    initDataFolders();
    readSettings(computerName(), folder);
    configureNavigation(settings());
    configureFades(settings());
    configureSimulationClock(settings());
}

void Core::startup()
{
    readStartupSettings();
    initDisplayFlags();
    sceneState().landingLongitude = settings().landing.longitude;
    sceneState().landingLatitude = settings().landing.latitude;
    sceneState().landingMode = settings().landing.surfaceView ? LANDING_SURFACEVIEW : LANDING_HORIZONTAL;
    // The catalogues load, after the settings, and add their targets; then the registries are built
    // from them (the target registry, and the camera looks at the Earth). The program starts on the
    // evening of the current local day.
    runStartupSteps(StartupStage::LoadData);
    runStartupSteps(StartupStage::Registries);
    setSimulationTime(eveningJulianDay());
    labelFont().setRubyScale(0.5f);
    setLabelRuby(true);
    glEnable(GL_DEPTH_TEST);
    // The registered drawers make their GL resources (app/SceneAssembly.cpp registers them).
    drawPasses().createResources();
    runStartupSteps(StartupStage::Containers);
    runStartupSteps(StartupStage::Scripts);
    runStartupSteps(StartupStage::Network);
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
        // The movie player draws into the view itself: the frame is only cleared.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The renderer's settings (multisampling, point and line smoothing) hold for this frame.
        GlAttribScope rendererSettings(GL_ENABLE_BIT | GL_HINT_BIT);
        services.frame->setupRenderer();
        RenderContext& ctx = frameContext();
        // 1. Time: the pending time becomes the clock, unless the movie writer or path playback
        //    takes this frame (it draws it at its own time, and the pending time waits).
        if (!services.path->takeFrame(m_width, m_height)) {
            applyPendingTime();
            // 2. The render context of the frame.
            setupFrameView(ctx, m_width, m_height, currentFrameView());
            // 3. and 4. The scene passes and the overlays.
            clearFrame(m_width, m_height);
            composeFrame(ctx);
        }
        // 5. The zoom buttons, last.
        drawPasses().draw(DrawPass::ZoomButtons, ctx);
    }
    services.frame->recordFrameRate(start);
}

void Core::shutdown()
{
    // The master/slave link first: its threads end before the scene they feed goes away.
    stopNetworkLink();
    const SceneServices& services = sceneServices();
    drawPasses().releaseResources();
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
