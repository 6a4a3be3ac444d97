#include <core/frame/Core.h>

#include <core/frame/FrameDrawing.h>
#include <core/frame/FrameLoop.h>
#include <core/frame/FrameRate.h>
#include <core/host/Script.h>
#include <core/host/StartupScripts.h>
#include <core/host/StartupSteps.h>
#include <core/model/DataFolders.h>
#include <core/model/DisplayOptions.h>
#include <core/model/Fades.h>
#include <core/model/InertialNavigation.h>
#include <core/model/PathPlayback.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneRedraw.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/model/SyncSender.h>
#include <core/model/WindowGeometry.h>
#include <core/overlays/ScreenButtons.h>
#include <core/registries/NavigationCommands.h>
#include <core/registries/PickRegistry.h>
#include <core/render/DrawPasses.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <core/scene/SpaceScene.h>
#include <core/sync/MirroredOptions.h>
#include <core/sync/NetSync.h>
#include <foundation/GameController.h>
#include <foundation/InterpManager.h>
#include <foundation/ProcessMemory.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextRenderer.h>
#include <foundation/gl/TextureCache.h>

#include <GL/gl.h>
#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <optional>

namespace {

// The start-up leaves the controller (its library's device scan) and the steps of the first-frame
// stage until the first frame is on the screen, which they would otherwise hold back: they run
// once, after the paint that drew it returns (a call posted to the event loop, so after the swap)
// or at the start of the next paint, whichever comes first.
enum class FirstFrameWork : uint8_t { None, AfterFirstFrame, Due };
FirstFrameWork& firstFrameWork()
{
    static FirstFrameWork work = FirstFrameWork::None;
    return work;
}

void runFirstFrameWork()
{
    if (firstFrameWork() != FirstFrameWork::Due)
        return;
    firstFrameWork() = FirstFrameWork::None;
    Joystick::instance().create();
    runStartupSteps(StartupStage::FirstFrame);
}

} // namespace

void Core::readStartupSettings(const std::string& folder)
{
    initDataFolders();
    readSettings(computerName(), folder);
    configureNavigation(settings());
    configureFades(settings());
    configureSimulationClock(settings());
    configureDisplayOptions(settings());
    if (Script::exists()) {
        Script::instance()->setTimeLimit(settings().script.timeLimit);
        Script::instance()->setMemoryLimit(settings().script.memoryLimit);
    }
}

void Core::startup()
{
    setLinkCommandHandler(&Core::linkCommand);
    {
        StartupStepTimer timer("settings");
        readStartupSettings();
        setFaceNameSB(settings().font.faceNameSB);
        setFaceNameMB(settings().font.faceNameMB);
    }
    initApplication();
    // The media lists, then the default panel colours (the [Color] values read with the settings
    // stay).
    runStartupSteps(StartupStage::Media);
    setDefaultColors();
    initGraphics();
    // The Lua side: the state manager, the interpolation module and the containers; then the scene
    // units, the places file and the start-up script; the network hand-shake last.
    runStartupSteps(StartupStage::Containers);
    {
        StartupStepTimer timer("places file and scripts/init.lua");
        runSceneUnits();
        runPlacesFile();
        runStartupScript();
    }
    runStartupSteps(StartupStage::Scripts);
    runStartupSteps(StartupStage::Network);
    // The readers' buffers are gone; their pages go back to the system.
    releaseFreedMemory();
}

void Core::initApplication()
{
    const Settings::Window& window = settings().window;
    windowGeometryFromScreen(
        window.x, window.y, window.width, window.height, window.marginWidth, window.marginHeight);
    initDisplayFlags();
    storeLandingPoint(settings().landing.longitude, settings().landing.latitude);
    sceneState().landingMode = settings().landing.surfaceView ? LANDING_SURFACEVIEW : LANDING_HORIZONTAL;
    // The catalogues load and add their targets; then the registries are built from them (the
    // target registry, and the camera looks at the Earth). The program starts on the evening of the
    // current local day.
    runStartupSteps(StartupStage::LoadData);
    ControllerMapping mapping;
    mapping.deviceAxes = settings().joystick.axes;
    mapping.deviceButtons = settings().joystick.buttons;
    mapping.powerIndex = settings().joystick.powerIndex;
    initControllerMapping(mapping);
    firstFrameWork() = FirstFrameWork::AfterFirstFrame;
    runStartupSteps(StartupStage::Registries);
    setSimulationTime(eveningJulianDay());
}

void Core::initGraphics()
{
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(screenConfig().geometry().midZ);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    labelFont().setRubyScale(0.5f);
    setLabelRuby(true);
    initSceneLights();
    // The registered drawers make their GL resources (the coordinate grid among them), then the
    // catalogues their display lists.
    showStartupMessage("Making display lists...");
    {
        StartupStepTimer timer("drawers' GL resources");
        drawPasses().createResources();
    }
    runStartupSteps(StartupStage::DisplayLists);
    setTextureFolder(dataFolder(DataFolder::Textures));
    glDisable(GL_TEXTURE_2D);
    runStartupSteps(StartupStage::Textures);
    showStartupMessage("Completed");
}

void setViewport(int width, int height)
{
    if (width == 0 || height == 0)
        return;
    setViewWindowSize(width, height);
    glViewport(0, 0, width, height);
}

void Core::resize(int width, int height)
{
    m_width = width;
    m_height = height;
    windowGeometry().viewWidth = width;
    windowGeometry().viewHeight = height;
    setViewport(width, height);
    layoutZoomButtons(width, height);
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
    countdownStep(nowMs);
}

void Core::paint()
{
    runFirstFrameWork();
    // The first frame after the start-up is timed with the start-up's steps.
    std::optional<StartupStepTimer> firstFrame;
    if (firstFrameWork() == FirstFrameWork::AfterFirstFrame)
        firstFrame.emplace("first frame (its paint)");
    const uint32_t start = multimediaClock();
    setFrameStartStamp(start);
    const SceneServices& services = sceneServices();
    if (services.media->isMediaOpen()) {
        // While media is open the view shows the video (its latest frame) instead of the scene.
        clearFrame(m_width, m_height);
        services.media->drawVideo(m_width, m_height);
    } else {
        // The renderer's settings (multisampling, point and line smoothing) hold for this frame.
        services.media->releaseClosedVideo();
        GlAttribScope rendererSettings(GL_ENABLE_BIT | GL_HINT_BIT);
        services.frame->setupRenderer();
        setLabelRuby(services.frame->pronunciation());
        RenderContext& ctx = frameContext();
        // 1. Time: the pending time becomes the clock, unless the movie writer or path playback
        //    takes this frame (it draws it at its own time, and the pending time waits).
        if (!services.path->takeFrame(m_width, m_height)) {
            applyPendingTime();
            // 2. The render context of the frame.
            setupFrameView(ctx, m_width, m_height, currentFrameView());
            // 3. and 4. The scene passes and the overlays (once per eye of a stereo pair).
            drawFrame(ctx, m_width, m_height);
        }
        // 5. The zoom buttons, last.
        drawPasses().draw(DrawPass::ZoomButtons, ctx);
    }
    fpsSample();
    if (firstFrameWork() == FirstFrameWork::AfterFirstFrame) {
        firstFrameWork() = FirstFrameWork::Due;
        if (QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), runFirstFrameWork);
    }
    // Now and then the pages that freed heap blocks leave (decoded pictures, the renderer's
    // buffers of a scene left behind) go back to the system.
    if (++m_framesSinceTrim >= kFramesBetweenTrims) {
        m_framesSinceTrim = 0;
        releaseFreedMemory();
    }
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
    // First-frame work not yet run is dropped with the scene.
    firstFrameWork() = FirstFrameWork::None;
    Joystick::instance().release();
}

void Core::mouseButton(int button, bool pressed, int x, int y)
{
    PickRegistry& picks = PickRegistry::instance();
    if (!pressed) {
        switch (button) {
        case MOUSE_LEFT:
            // A click that stays within a pixel of its press selects in click mode.
            if (picks.selectMode() == SELECT_MOUSECLICK && std::abs(x - pressX) < 2
                && std::abs(y - pressY) < 2)
                picks.pickAt(float(x), float(y));
            endLeftDrag(m_leftDrag);
            break;
        case MOUSE_MIDDLE:
            Script::instance()->eval("Camera:toggleModeTo();");
            break;
        case MOUSE_RIGHT:
            endZoomDrag(m_zoomDrag);
            break;
        default:
            break;
        }
        dragButton = 0;
        return;
    }
    if (button == MOUSE_LEFT)
        startLeftDrag(m_leftDrag, x, y);
    else if (button == MOUSE_RIGHT)
        startZoomDrag(m_zoomDrag, x, y);
    dragButton = button;
    pressX = x;
    pressY = y;
    if (picks.selectMode() == SELECT_MOUSEOVER)
        picks.pickAt(float(x), float(y));
}

void Core::mouseDoubleClick(int x, int y)
{
    doubleClickAt(x, y);
}

bool Core::mouseMove(int x, int y)
{
    bool changed = true;
    if (m_leftDrag.active)
        continueLeftDrag(m_leftDrag, x, y);
    else if (m_zoomDrag.active)
        continueZoomDrag(m_zoomDrag, x, y);
    else
        changed = hoverScreenButtons(x, y);
    PickRegistry& picks = PickRegistry::instance();
    if (picks.selectMode() == SELECT_MOUSEOVER)
        picks.pickAt(float(x), float(y));
    return changed;
}

void Core::wheel(int delta, int x, int y)
{
    wheelZoom(delta);
}
