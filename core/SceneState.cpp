/*
 * Holds the scene's option state, the time step, the frame countdown and the two zoom triggers in
 * one function-local static State. Each setter writes that state or calls a scene service, then
 * mirrors the change to the other machines through the SyncSender; when mirrorSender() gives null,
 * only the local change happens. Mirrored values are sent as bytes, ints, floats, doubles, text,
 * vectors, raw buffers or bare commands. resetSceneState replaces the whole State at once.
 * resetView chains many setters in a fixed order, so later presets override earlier defaults and
 * every change is mirrored.
 */
#include <core/SceneState.h>

#include <core/FrameLoop.h>
#include <core/InertialNavigation.h>
#include <core/SceneServices.h>
#include <core/ScreenConfig.h>
#include <core/Settings.h>
#include <core/SyncSender.h>
#include <core/ViewParameters.h>
#include <core/Viewpoint.h>
#include <foundation/DateTime.h>
#include <foundation/DisplayLanguageSetting.h>
#include <foundation/Units.h>

#include <cmath>
#include <cstring>

namespace {

// Days of the step units 0..9; unit 10 is a free value, 0 until one is set.
constexpr double kStepDays[11]
    = { 1.0 / 8640.0, 1.0 / 1440.0, 1.0 / 144.0, 1.0 / 24.0, 1.0, 7.0, 31.0, 365.0, 3650.0, 36500.0, 0.0 };

// Star label texts depend on these bits of the star and constellation bytes.
constexpr uint8_t kStarLabelBits = 2 | 4 | 8 | 16 | 32;
constexpr uint8_t kConstellationLabelBits = 8;

// All mutable state of this file; zoomBeforeChange is meaningful only once zoomBeforeKnown is set
// by a successful setZoom.
struct State {
    SceneState scene;
    TimeStepState time;
    FrameCountdown countdown;
    std::array<ZoomTrigger, 2> triggers;
    double zoomBeforeChange = 0.0;
    bool zoomBeforeKnown = false;

    // Constructing a State sets up the triggers, so resetSceneState's fresh State also restores
    // them.
    State() { initTriggers(); }
    void initTriggers()
    {
        // Each trigger's fields are set positionally, in ZoomTrigger's declaration order;
        // armZoomTriggers changes their armed state later.
        triggers[0] = { false, 10.0 * double(AU_PC), 1, 0 };
        triggers[1] = { false, 3.0, 1, 1 };
    }
};

State& state()
{
    // Built on first call and kept until program exit; resetSceneState assigns over it rather than
    // rebuilding it.
    static State s;
    return s;
}

const SceneServices& services()
{
    return sceneServices();
}

void sendByte(uint8_t id, uint8_t value)
{
    // Each send helper is a no-op when there is no mirror sender.
    if (SyncSender* s = mirrorSender())
        s->sendByteOption(id, value);
}

void sendCommand(uint8_t code)
{
    if (SyncSender* s = mirrorSender())
        s->sendCommand(code);
}

void sendFloat(uint8_t id, float value)
{
    if (SyncSender* s = mirrorSender())
        s->sendFloatOption(id, value);
}

void sendDouble(uint8_t id, double value)
{
    if (SyncSender* s = mirrorSender())
        s->sendDoubleOption(id, value);
}

void sendInt(uint8_t id, int32_t value)
{
    if (SyncSender* s = mirrorSender())
        s->sendIntOption(id, value);
}

// Assigns first, then sends the value cast to a byte, so bool fields go out as 0 or 1.
template <typename T> void setByte(T& field, T value, uint8_t id)
{
    field = value;
    sendByte(id, uint8_t(value));
}

bool validClass(int displayClass)
{
    // Accepts 0 to DISPLAY_CLASS_COUNT - 1.
    return displayClass >= 0 && displayClass < DISPLAY_CLASS_COUNT;
}

void rebuildStarLabels()
{
    // Passes the flags currently stored, so callers must store new flags before calling this.
    services().stars->updateLabels(sceneState().starFlags, sceneState().constellationFlags);
}

} // namespace

double timeStepLength(int unit)
{
    // Returns the table entry, so unit STEP_VALUE gives 0.0 here; a value set by setTimeStepValue
    // lives only in timeStepState().length. Worked values: unit 0 is 1/8640 day, 10 seconds; unit
    // 2 is 1/144 day, 10 minutes; unit 3 is one hour.
    return unit >= 0 && unit <= STEP_VALUE ? kStepDays[unit] : 0.0;
}

SceneState& sceneState()
{
    return state().scene;
}

TimeStepState& timeStepState()
{
    return state().time;
}

FrameCountdown& frameCountdown()
{
    return state().countdown;
}

std::array<ZoomTrigger, 2>& zoomTriggers()
{
    return state().triggers;
}

void resetSceneState()
{
    // Replaces the triggers and the remembered zoom as well, so zoomCrossingTrigger reports
    // nothing until the next successful setZoom.
    state() = State();
}

// --- Byte options ---

void setStereoType(uint8_t type)
{
    setByte(sceneState().stereoOutputType, type, SyncOption::StereoType);
}

void setSetupItem(uint8_t item)
{
    setByte(sceneState().setupItem, item, SyncOption::SetupItem);
}

void setShadowFlags(uint8_t flags)
{
    setByte(sceneState().shadowFlags, flags, SyncOption::ShadowFlags);
}

void setStarFlags(uint8_t flags)
{
    // Labels are rebuilt only when a label bit changes: old 5 to new 7 flips bit 2 and rebuilds;
    // old 5 to new 4 flips only bit 1 and does not.
    const uint8_t old = sceneState().starFlags;
    // Stored before the rebuild because rebuildStarLabels reads the flags from sceneState.
    sceneState().starFlags = flags;
    if ((old ^ flags) & kStarLabelBits)
        rebuildStarLabels();
    sendByte(SyncOption::StarFlags, flags);
}

void setConstellationFlags(uint8_t flags)
{
    const uint8_t old = sceneState().constellationFlags;
    sceneState().constellationFlags = flags;
    if ((old ^ flags) & kConstellationLabelBits)
        rebuildStarLabels();
    sendByte(SyncOption::ConstellationFlags, flags);
}

void setGalaxyFlags(uint8_t flags)
{
    setByte(sceneState().galaxyFlags, flags, SyncOption::GalaxyFlags);
}

void setStarMarkingType(uint8_t marking)
{
    setByte(sceneState().starMarking, marking, SyncOption::StarMarking);
}

void setAtmosphereMode(uint8_t mode)
{
    setByte(sceneState().atmosphereMode, mode, SyncOption::AtmosphereMode);
}

bool setTopoAmplification(int step)
{
    // Steps outside 0 to 4 are rejected with nothing stored or sent.
    if (step < 0 || step > 4)
        return false;
    sceneState().topoAmplificationStep = uint8_t(step);
    services().bodies->applyTopoAmplification(step);
    sendByte(SyncOption::TopoAmplification, uint8_t(step));
    return true;
}

void setLandingMode(uint8_t mode)
{
    setByte(sceneState().landingMode, mode, SyncOption::LandingMode);
}

void setOortCloudVisible(bool on)
{
    setByte(sceneState().oortCloudVisible, on, SyncOption::OortCloud);
}

void setVirgoClusterMark(bool on)
{
    setByte(sceneState().virgoClusterMark, on, SyncOption::VirgoClusterMark);
}

void setMilkyWayType(uint8_t type)
{
    // An unchanged type returns early, so the picture is neither reloaded nor mirrored again.
    if (sceneState().milkyWayType == type)
        return;
    sceneState().milkyWayType = type;
    services().bodies->reloadMilkyWayPicture();
    sendByte(SyncOption::MilkyWayType, type);
}

void setEquatorialGrid(bool on)
{
    setByte(sceneState().equatorialGrid, on, SyncOption::EquatorialGrid);
}

void setEclipticGrid(bool on)
{
    setByte(sceneState().eclipticGrid, on, SyncOption::EclipticGrid);
}

void setHorizontalGrid(bool on)
{
    setByte(sceneState().horizontalGrid, on, SyncOption::HorizontalGrid);
}

void setGalacticGrid(bool on)
{
    setByte(sceneState().galacticGrid, on, SyncOption::GalacticGrid);
}

void setScaleGrids(uint8_t bits)
{
    setByte(sceneState().scaleGrids, bits, SyncOption::ScaleGrids);
}

void setNgcVisible(bool on)
{
    setByte(sceneState().ngcVisible, on, SyncOption::NgcVisible);
}

void setHeadLight(bool on)
{
    setByte(sceneState().headLight, on, SyncOption::HeadLight);
}

void setPlacePointer(bool on)
{
    setByte(sceneState().placePointerVisible, on, SyncOption::PlacePointer);
}

bool changeDisplayLanguage(int language)
{
    if (!setDisplayLanguage(language))
        return false;
    // Runs only when setDisplayLanguage accepted the language.
    rebuildStarLabels();
    sendByte(SyncOption::DisplayLanguage, uint8_t(language));
    return true;
}

void setTimeInfoVisible(bool on)
{
    setByte(timeStepState().infoVisible, on, SyncOption::TimeInfo);
}

bool setTimeStep(int unit)
{
    // Rejects units beyond the table; STEP_VALUE itself is accepted and takes its table length,
    // not a free value.
    if (unit < 0 || unit > STEP_VALUE)
        return false;
    timeStepState().step = uint8_t(unit);
    timeStepState().length = kStepDays[unit];
    sendByte(SyncOption::TimeStep, uint8_t(unit));
    return true;
}

void setRealTimeMode(bool on)
{
    setRealTimeFlag(on);
    sendByte(SyncOption::RealTimeMode, on);
}

void showChart(uint8_t index)
{
    sceneState().screenMode = SCREEN_CHART;
    sceneState().chartIndex = index;
    sendByte(SyncOption::Chart, index);
}

void setPointerVisible(bool on)
{
    if (on) {
        sceneState().screenMode = SCREEN_POINTER;
        // Puts the pointer straight ahead at the screen distance; that position is mirrored as a
        // raw option before the PointerVisible byte.
        setPointerPosition(0.0f, 0.0f, screenConfig().geometry().screenZ);
    } else {
        sceneState().screenMode = SCREEN_SCENE;
    }
    sendByte(SyncOption::PointerVisible, on);
}

void setSubtitlesVisible(bool on)
{
    setByte(sceneState().subtitlesVisible, on, SyncOption::Subtitles);
}

void setApplicationInfoVisible(bool on)
{
    setByte(sceneState().applicationInfoVisible, on, SyncOption::ApplicationInfo);
}

void setVersionInfoVisible(bool on)
{
    setByte(sceneState().versionInfoVisible, on, SyncOption::VersionInfo);
}

void setDebugInfoVisible(bool on)
{
    setByte(sceneState().debugInfoVisible, on, SyncOption::DebugInfo);
}

void setViewInfoVisible(bool on)
{
    setByte(sceneState().viewInfoVisible, on, SyncOption::ViewInfo);
}

void setHelpInfoVisible(bool on)
{
    setByte(sceneState().helpInfoVisible, on, SyncOption::HelpInfo);
}

void setFrameCountdown(int mode, int total, int framesPerStep)
{
    FrameCountdown& c = frameCountdown();
    c.mode = mode;
    c.total = total;
    // Restarts from the full count; the mode goes out truncated to a byte and framesPerStep is not
    // mirrored.
    c.remaining = total;
    c.framesPerStep = framesPerStep;
    sendByte(SyncOption::FrameCountdownMode, uint8_t(mode));
    sendInt(SyncOption::CountdownTotal, total);
}

void setTitlesVisible(bool on)
{
    sceneState().screenMode = on ? SCREEN_TITLE : SCREEN_SCENE;
    sendByte(SyncOption::TitlesVisible, on);
}

void setTitleKind(uint8_t kind)
{
    setByte(sceneState().titleKind, kind, SyncOption::TitleKind);
}

bool setMenuSelection(int n)
{
    // The 255 limit keeps the index within the mirrored byte; the menu must also accept the item.
    if (n < 0 || n > 255 || !services().menu->selectItem(n))
        return false;
    sendByte(SyncOption::MenuSelection, uint8_t(n));
    return true;
}

// --- Display flags ---

void initDisplayFlags()
{
    constexpr uint8_t shown = DISPLAY_VISIBLE | DISPLAY_LABELS | DISPLAY_ORBITS;
    // Class 0 gets clouds and city lights; the other classes show only selected bodies. Nothing
    // here is mirrored.
    sceneState().displayFlags[0] = shown | DISPLAY_CLOUDS | DISPLAY_CITY_LIGHTS;
    for (int c = 1; c < DISPLAY_CLASS_COUNT; ++c)
        sceneState().displayFlags[c] = shown | DISPLAY_SELECTED_ONLY;
}

bool setDisplayFlags(int displayClass, uint8_t flags)
{
    if (!validClass(displayClass))
        return false;
    sceneState().displayFlags[displayClass] = flags;
    if (SyncSender* s = mirrorSender())
        s->sendFlagBits(0, uint8_t(displayClass), flags);
    return true;
}

bool setDisplayFlag(int displayClass, uint8_t bit, bool on)
{
    if (!validClass(displayClass))
        return false;
    const uint8_t old = sceneState().displayFlags[displayClass];
    // Worked example: old flags 5 with bit 2 on gives 7; with bit 4 off gives 1, since 4 was
    // already clear.
    return setDisplayFlags(displayClass, on ? uint8_t(old | bit) : uint8_t(old & ~bit));
}

bool toggleDisplayFlag(int displayClass, uint8_t bit)
{
    if (!validClass(displayClass))
        return false;
    // XOR flips the given bits whatever their state, then goes through setDisplayFlags for the
    // mirror.
    return setDisplayFlags(displayClass, uint8_t(sceneState().displayFlags[displayClass] ^ bit));
}

bool testDisplayFlag(int displayClass, uint8_t bit)
{
    return validClass(displayClass) && (sceneState().displayFlags[displayClass] & bit) != 0;
}

// --- Int options ---

void setSubtitleIndex(int index)
{
    sceneState().subtitleIndex = index;
    sendInt(SyncOption::SubtitleIndex, index);
}

// --- Float options ---

void setStarBrightness(float factor)
{
    services().stars->setBrightness(factor);
    sendFloat(SyncOption::StarBrightness, factor);
}

void scaleStarBrightness(float factor)
{
    // Multiplies the current brightness, so repeated calls compound: 1.0 scaled by 2 twice gives
    // 4.0.
    setStarBrightness(services().stars->brightness() * factor);
}

bool setFieldOfViewMirrored(float degrees)
{
    if (!viewParameters().setFieldOfView(degrees))
        return false;
    // Sends the value viewParameters holds after the call, not the argument.
    sendFloat(SyncOption::FieldOfView, viewParameters().fieldOfView());
    return true;
}

void setMenuAngle(float degrees)
{
    float angle = degrees;
    // Wraps by one turn only: -30 becomes 330 and 370 becomes 10, while exactly 360 stays 360.
    if (angle < 0.0f)
        angle += 360.0f;
    else if (angle > 360.0f)
        angle -= 360.0f;
    sceneState().menuAngle = angle;
    sendFloat(SyncOption::MenuAngle, angle);
}

void setMenuFade(float value)
{
    setMenuFadeValue(value);
    sendFloat(SyncOption::MenuFade, value);
}

void setMediaFade(float value)
{
    setMediaFadeValue(value);
    sendFloat(SyncOption::MediaFade, value);
}

void setSceneFade(float value)
{
    setSceneFadeValue(value);
    sendFloat(SyncOption::SceneFade, value);
}

void setFontScale(float scale)
{
    sceneState().screenFontScale = scale;
    sendFloat(SyncOption::FontScale, scale);
}

void setStereoSeparation(float separation)
{
    // Keeps the current eye channel and only changes the separation; the stored separation is what
    // is mirrored.
    screenConfig().setStereoEye(separation, screenConfig().eyeChannel());
    sendFloat(SyncOption::StereoSeparation, screenConfig().stereoSeparation());
}

// --- Double options ---

bool setZoom(double zoom)
{
    // Read before the change so that zoomCrossingTrigger can compare old and new zoom.
    const double before = viewParameters().zoom();
    // Non-finite values are rejected before reaching setZoomDistance; on any rejection the
    // remembered zoom stays as it was.
    if (!std::isfinite(zoom) || !viewParameters().setZoomDistance(zoom))
        return false;
    state().zoomBeforeChange = before;
    state().zoomBeforeKnown = true;
    services().camera->updateTarget();
    sendDouble(SyncOption::Zoom, viewParameters().zoom());
    return true;
}

bool setJD(double jd)
{
    if (!std::isfinite(jd))
        return false;
    setPendingTime(jd);
    sendDouble(SyncOption::JulianDay, jd);
    return true;
}

bool setTimeStepValue(double days)
{
    if (!std::isfinite(days))
        return false;
    timeStepState().step = STEP_VALUE;
    timeStepState().length = days;
    sendDouble(SyncOption::TimeStepValue, days);
    return true;
}

// --- Text options ---

bool setCameraTarget(const std::string& name)
{
    if (!services().camera->setTarget(name))
        return false;
    if (SyncSender* s = mirrorSender())
        s->sendTextOption(SyncOption::CameraTarget, name);
    return true;
}

void setCameraTargetAnimated(const std::string& name, double duration, int zoomMode)
{
    CameraServices& camera = *services().camera;
    // Duration and zoom mode are applied and mirrored before the target name, so receivers have
    // them when the animated target arrives.
    camera.setDuration(duration);
    camera.setZoomMode(zoomMode);
    if (SyncSender* s = mirrorSender()) {
        s->sendDoubleOption(SyncOption::TargetDuration, duration);
        s->sendByteOption(SyncOption::ZoomMode, uint8_t(zoomMode));
        s->sendTextOption(SyncOption::CameraTargetAnimated, name);
    }
    camera.flyTo(name, -1.0);
}

// --- Vector, 64-bit and raw options ---

void setFreeTargetPosition(float x, float y, float z)
{
    services().camera->setFreeTargetPosition(Vector3f(x, y, z));
    if (SyncSender* s = mirrorSender())
        s->sendVectorOption(SyncOption::FreeTargetPosition, x, y, z);
}

void setMediaFrame(int64_t position)
{
    services().media->setFrame(position);
    if (SyncSender* s = mirrorSender())
        s->sendInt64Option(SyncOption::MediaFrame, position);
}

void setPointerPosition(float yaw, float pitch, float distance)
{
    sceneState().pointerPosition = Vector3f(yaw, pitch, distance);
    if (SyncSender* s = mirrorSender()) {
        const float raw[3] = { yaw, pitch, distance };
        s->sendRawOption(SyncOption::PointerPosition, raw, sizeof raw);
    }
}

void setSpacecraftShown(int index, bool shown)
{
    services().bodies->setSpacecraftShown(index, shown);
    if (SyncSender* s = mirrorSender()) {
        const uint8_t raw[2] = { uint8_t(index), uint8_t(shown) };
        s->sendRawOption(SyncOption::SpacecraftShown, raw, sizeof raw);
    }
}

void setViewRotation(const Quaterniond& rotation)
{
    screenConfig().setViewRotation(rotation);
    if (SyncSender* s = mirrorSender()) {
        const double raw[4] = { rotation.w, rotation.x, rotation.y, rotation.z };
        s->sendRawOption(SyncOption::ViewRotation, raw, sizeof raw);
    }
}

void setPlanetScale(const std::array<float, 4>& scale)
{
    services().bodies->setPlanetScale(scale);
    if (SyncSender* s = mirrorSender())
        s->sendRawOption(SyncOption::PlanetScale, scale.data(), sizeof(float) * scale.size());
    // The target keeps at least its framing distance at its new size.
    const CameraServices& camera = *services().camera;
    // Worked example: apparent radius 2 and target scale 500 give 1000; a zoom of 300 is then
    // raised to 1000 through setZoom, which also mirrors it.
    const double framed = camera.targetApparentRadius() * camera.targetScale();
    if (viewParameters().zoom() < framed)
        setZoom(framed);
}

// --- Commands ---

void setupModeEnter()
{
    sceneState().screenMode = SCREEN_SETUP;
    sceneState().setupItem = SETUP_NONE;
    sendCommand(SyncCommand::EnterSetup);
}

void setupModeLeave()
{
    sceneState().screenMode = SCREEN_SCENE;
    sceneState().setupItem = SETUP_NONE;
    sendCommand(SyncCommand::LeaveSetup);
}

void openMainMenu()
{
    sceneState().screenMode = SCREEN_MENU;
    services().menu->openRoot();
    sendCommand(SyncCommand::OpenMainMenu);
}

void closeMenu()
{
    ScreenMenuServices& menu = *services().menu;
    const int levels = menu.openLevels();
    // With no open level nothing changes and no command is sent.
    if (levels <= 0)
        return;
    // Closing the last level returns to the scene; deeper levels only pop one.
    if (levels == 1) {
        sceneState().screenMode = SCREEN_SCENE;
        menu.clearLevels();
    } else {
        menu.popLevel();
    }
    sendCommand(SyncCommand::CloseMenu);
}

void enterMenuItem()
{
    if (services().menu->enterItem())
        sendCommand(SyncCommand::EnterMenuItem);
}

void closeMedia()
{
    services().media->close();
    // The fade is set locally without a float mirror; the CloseMedia command carries the change.
    setMediaFadeValue(1.0f);
    sendCommand(SyncCommand::CloseMedia);
}

void playMedia()
{
    services().media->play();
    sendCommand(SyncCommand::PlayMedia);
}

void mediaToStart()
{
    services().media->toStart();
    sendCommand(SyncCommand::MediaToStart);
}

void mediaToStop()
{
    services().media->toStop();
    sendCommand(SyncCommand::MediaToStop);
}

bool showImageItem(int index)
{
    if (!services().media->showImage(index))
        return false;
    // The return mode is recorded only when leaving a non-image mode: menu, image, image, then
    // closeImage goes back to the menu. No command is mirrored here.
    if (sceneState().screenMode != SCREEN_IMAGE)
        sceneState().imageReturnMode = sceneState().screenMode;
    sceneState().screenMode = SCREEN_IMAGE;
    return true;
}

void closeImage()
{
    sceneState().screenMode = sceneState().imageReturnMode;
    sendCommand(SyncCommand::CloseImage);
}

void closeChart()
{
    sceneState().screenMode = SCREEN_MENU;
    sendCommand(SyncCommand::CloseChart);
}

// --- Further operations ---

void mirrorView()
{
    // The target is refreshed before the orientation is sent.
    services().camera->updateTarget();
    if (SyncSender* s = mirrorSender())
        s->sendCameraRecord(viewpoint().orientation());
}

void mirrorViewAngles()
{
    if (SyncSender* s = mirrorSender())
        s->sendAzimuthAltitude(viewParameters().viewAzimuth(), viewParameters().viewAltitude());
}

void setCurrentTime()
{
    // A network slave keeps the time it receives instead of reading its own clock.
    if (isNetworkSlave())
        return;
    setJD(wallClockJulianDay());
}

double eveningJulianDay()
{
    const double zone = settings().timeZone.hours;
    // Shifts the wall clock into local time by the zone hours; a zone of 9 adds 0.375 days before
    // taking the date.
    const DateTime local = dateTimeFromJulianDay(wallClockJulianDay() + zone / 24.0);
    // 20:00 on that local date, shifted back by the same offset to give a universal Julian day.
    return julianDayFromDate(local.year, local.month, local.day, 20, 0, 0.0) - zone / 24.0;
}

void setTimeToEvening()
{
    setJD(eveningJulianDay());
}

float countdownProgress()
{
    const FrameCountdown& c = frameCountdown();
    // A zero total gives 0 instead of dividing by zero; total 100 with 25 remaining gives 0.75.
    if (c.total == 0)
        return 0.0f;
    return 1.0f - float(c.remaining) / float(c.total);
}

void pathPlaybackStep()
{
    // Only the master advances playback; slaves follow the mirrored PathFrame values.
    if (isNetworkSlave())
        return;
    FrameCountdown& c = frameCountdown();
    if (c.remaining <= 0)
        return;
    // With framesPerStep 3, the first two calls only count and the third steps one frame;
    // framesPerStep of 1 or less steps on every call.
    if (++c.frameCounter >= c.framesPerStep) {
        c.frameCounter = 0;
        setPathFrame(c.remaining - 1);
    }
}

void setPathFrame(int n)
{
    FrameCountdown& c = frameCountdown();
    PathServices& path = *services().path;
    c.remaining = n;
    // Counts down to forward frames: with 100 frames per segment, n 99 gives index 0 and n 0 gives
    // index 99, the last frame.
    path.setFrameIndex(path.segmentFrameCount() - n - 1);
    // Mode 6 chains segments: at the end it moves to the next segment and restarts the count, or
    // ends playback with mode 0.
    if (n <= 0 && c.mode == 6) {
        if (path.nextSegment())
            c.remaining = path.segmentFrameCount() - 1;
        else
            c.mode = 0;
    }
    // Mirrors the argument n, not the remaining count possibly reset just above.
    sendInt(SyncOption::PathFrame, n);
    requestSceneRedraw();
}

int zoomCrossingTrigger()
{
    if (!state().zoomBeforeKnown)
        return -1;
    const double before = state().zoomBeforeChange;
    const double now = viewParameters().zoom();
    const auto& triggers = zoomTriggers();
    for (int i = 0; i < int(triggers.size()); ++i) {
        const ZoomTrigger& t = triggers[i];
        // A crossing means the old and new zoom lie on different sides of the threshold: threshold
        // 3.0 with before 5 and now 2 crosses. The first armed crossing in index order wins.
        if (t.armed && (before > t.threshold) != (now > t.threshold))
            return i;
    }
    // The remembered zoom is kept until the next setZoom, so the same crossing is reported again
    // until its trigger is disarmed.
    return -1;
}

void fireZoomTrigger(int index)
{
    if (index < 0 || index >= int(zoomTriggers().size()))
        return;
    ZoomTrigger& t = zoomTriggers()[index];
    // Only action 1 has an effect here, showing its image.
    if (t.action == 1)
        showImageItem(t.imageIndex);
    // Disarmed whatever the action, so a trigger fires once until armZoomTriggers(true).
    t.armed = false;
}

void armZoomTriggers(bool armed)
{
    for (ZoomTrigger& t : zoomTriggers())
        t.armed = armed;
}

float rotationSpeedFactor()
{
    const CameraServices& camera = *services().camera;
    // Sky regions always rotate at full speed.
    if (camera.targetIsSkyRegion())
        return 1.0f;
    const double size = camera.targetApparentRadius() * viewParameters().screenWidthPerZoom();
    const double limit = screenConfig().geometry().objZ;
    // Above the limit the speed falls with size: limit 1 and size 3 give 0.1. Just above the limit
    // the factor is about 0.3, not 1.
    if (size > limit)
        return float(0.3 * limit / size);
    return 1.0f;
}

void resetView()
{
    CameraServices& camera = *services().camera;
    // 1. Home, with the default view angles.
    camera.jumpToHome();
    viewParameters().setViewAzimuth(0.0);
    viewParameters().setViewAltitude(22.5);
    // Home view and angles are mirrored before jumping to the target, so receivers see the same
    // home pose first.
    mirrorView();
    mirrorViewAngles();
    // 2. The target at once.
    camera.jumpToTarget();
    // 3. - 5.
    setFieldOfViewMirrored(45.0f);
    setStarBrightness(1.0f);
    setTimeInfoVisible(false);
    setEclipticGrid(false);
    setEquatorialGrid(false);
    // The time is set before the step, so the evening time is not affected by the unit change.
    setTimeToEvening();
    setTimeStep(2);
    // 6. Planets visible with orbits and clouds; the small bodies visible, labelled, with orbits,
    // selected ones only.
    setDisplayFlags(0, 37);
    for (int c = 1; c < DISPLAY_CLASS_COUNT; ++c)
        setDisplayFlags(c, 15);
    // 7.
    setAtmosphereMode(2);
    setStarFlags(5);
    setConstellationFlags(0);
    setGalaxyFlags(31);
    setStarMarkingType(0);
    setVirgoClusterMark(false);
    // 8.
    setPlanetScale({ 1.0f, 1.0f, 1.0f, 1.0f });
    setOortCloudVisible(true);
    setMilkyWayType(1);
    setScaleGrids(1);
    for (int i = 0; i < 5; ++i)
        setSpacecraftShown(i, false);
    setSubtitleIndex(0);
    setSubtitlesVisible(false);
    // 9. The presets of the show mode.
    const bool english = displayLanguage() == DISPLAY_ENGLISH;
    // Presets run after the defaults above, so they override them; modes 3 and above 4 keep the
    // defaults.
    switch (sceneState().showMode) {
    case 0:
        if (!english)
            services().frame->setPronunciation(false);
        setPlanetScale({ 500.0f, 1.0f, 20.0f, 1.0f });
        break;
    case 1:
        if (!english)
            services().frame->setPronunciation(true);
        setPlanetScale({ 1000.0f, 25.0f, 100.0f, 5.0f });
        setOortCloudVisible(false);
        // Two separate calls clear bits 8 and 16, each sent as its own mirrored byte.
        setGalaxyFlags(sceneState().galaxyFlags & ~8);
        setGalaxyFlags(sceneState().galaxyFlags & ~16);
        break;
    case 2:
        if (!english)
            changeDisplayLanguage(DISPLAY_JAPANESE);
        setPlanetScale({ 500.0f, 1.0f, 20.0f, 1.0f });
        setOortCloudVisible(false);
        break;
    case 4:
        if (!english)
            changeDisplayLanguage(DISPLAY_JAPANESE);
        setPlanetScale({ 500.0f, 1.0f, 20.0f, 1.0f });
        setTimeStep(4);
        break;
    default:
        break;
    }
    // 10.
    armZoomTriggers(sceneState().showMode == 1);
    requestSceneRedraw();
}
