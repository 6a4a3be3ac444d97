// The apply side of the messages a slave receives: each runs the setter of the scene state (with
// mirroring off, since this instance is not a master) or stores what only a slave keeps.
#include <core/SceneState.h>

#include <core/Core.h>
#include <core/SceneServices.h>
#include <core/SyncSender.h>

#include <cmath>
#include <cstring>

// Runs a command the master sent through the same command functions the master used; mirroring is
// off here, so they only change local state.
void applyCommand(uint8_t code)
{
    // Taken once for the take-off, landing and home cases, which act on the camera directly rather
    // than through a mirrored function.
    CameraServices& camera = *sceneServices().camera;
    switch (code) {
    case SyncCommand::EnterSetup:
        setupModeEnter();
        break;
    case SyncCommand::LeaveSetup:
        setupModeLeave();
        break;
    case SyncCommand::OpenMainMenu:
        openMainMenu();
        break;
    case SyncCommand::CloseMenu:
        closeMenu();
        break;
    case SyncCommand::EnterMenuItem:
        enterMenuItem();
        break;
    case SyncCommand::CloseMedia:
        closeMedia();
        break;
    case SyncCommand::PlayMedia:
        playMedia();
        break;
    case SyncCommand::MediaToStart:
        mediaToStart();
        break;
    case SyncCommand::MediaToStop:
        mediaToStop();
        break;
    case SyncCommand::CloseImage:
        closeImage();
        break;
    case SyncCommand::CloseChart:
        closeChart();
        break;
    // The result is dropped: a slave that cannot write the capture file carries on.
    case SyncCommand::Capture:
        captureFrameCommand();
        break;
    case SyncCommand::TakeOff:
        camera.takeOff(false, -1.0);
        break;
    case SyncCommand::Land:
        camera.landOnBody(true, -1.0);
        break;
    case SyncCommand::Home:
        camera.jumpToHome();
        break;
    // Code 3 and a lost link go to the link handling in Core, not to the scene.
    case 3:
    case SyncCommand::LinkLost:
        Core::linkCommand(code);
        break;
    default:
        break; // start and quit belong to the link
    }
}

// Maps each byte option id to its setter; for on/off options any non-zero byte counts as on.
// Setters that refuse a value (topography step, language, time step, menu item) leave the state as
// it was, and their refusals are ignored here.
void applyByteOption(uint8_t id, uint8_t value)
{
    const bool on = value != 0;
    switch (id) {
    case SyncOption::StereoType:
        setStereoType(value);
        break;
    case SyncOption::SetupItem:
        setSetupItem(value);
        break;
    // The show mode has no setter: the byte is stored and the built-in main menu rebuilt for it.
    // Only an instance that is not a slave then runs the full scene reset; a slave just rebuilds
    // its menu.
    case SyncOption::ShowMode:
        sceneState().showMode = value;
        sceneServices().menu->buildMainMenu(value);
        if (!isNetworkSlave())
            resetView();
        break;
    case SyncOption::ShadowFlags:
        setShadowFlags(value);
        break;
    case SyncOption::StarFlags:
        setStarFlags(value);
        break;
    case SyncOption::ConstellationFlags:
        setConstellationFlags(value);
        break;
    case SyncOption::GalaxyFlags:
        setGalaxyFlags(value);
        break;
    case SyncOption::StarMarking:
        setStarMarkingType(value);
        break;
    case SyncOption::AtmosphereMode:
        setAtmosphereMode(value);
        break;
    // setTopoAmplification refuses steps above 4, so a byte of 5..255 changes nothing.
    case SyncOption::TopoAmplification:
        setTopoAmplification(value);
        break;
    case SyncOption::LandingMode:
        setLandingMode(value);
        break;
    case SyncOption::OortCloud:
        setOortCloudVisible(on);
        break;
    case SyncOption::VirgoClusterMark:
        setVirgoClusterMark(on);
        break;
    case SyncOption::MilkyWayType:
        setMilkyWayType(value);
        break;
    case SyncOption::EquatorialGrid:
        setEquatorialGrid(on);
        break;
    case SyncOption::EclipticGrid:
        setEclipticGrid(on);
        break;
    case SyncOption::HorizontalGrid:
        setHorizontalGrid(on);
        break;
    case SyncOption::GalacticGrid:
        setGalacticGrid(on);
        break;
    case SyncOption::ScaleGrids:
        setScaleGrids(value);
        break;
    case SyncOption::NgcVisible:
        setNgcVisible(on);
        break;
    case SyncOption::HeadLight:
        setHeadLight(on);
        break;
    case SyncOption::PlacePointer:
        setPlacePointer(on);
        break;
    case SyncOption::DisplayLanguage:
        changeDisplayLanguage(value);
        break;
    case SyncOption::TimeInfo:
        setTimeInfoVisible(on);
        break;
    case SyncOption::TimeStep:
        setTimeStep(value);
        break;
    case SyncOption::RealTimeMode:
        setRealTimeMode(on);
        break;
    // The byte itself is stored, and it also starts the frame countdown: mode 1 when non-zero,
    // mode 2 when zero, 50 frames long at one frame per step.
    case SyncOption::CountdownStart:
        sceneState().countdownStartByte = value;
        setFrameCountdown(on ? 1 : 2, 50, 1);
        break;
    case SyncOption::Chart:
        showChart(value);
        break;
    case SyncOption::PointerVisible:
        setPointerVisible(on);
        break;
    case SyncOption::Subtitles:
        setSubtitlesVisible(on);
        break;
    case SyncOption::ApplicationInfo:
        setApplicationInfoVisible(on);
        break;
    case SyncOption::VersionInfo:
        setVersionInfoVisible(on);
        break;
    case SyncOption::DebugInfo:
        setDebugInfoVisible(on);
        break;
    case SyncOption::HelpInfo:
        setHelpInfoVisible(on);
        break;
    case SyncOption::EyeRestriction:
        sceneState().eyeRestriction = on;
        break;
    case SyncOption::PathMode:
        sceneState().pathMode = value;
        break;
    // Sets only the mode; total and remaining come from the int option CountdownTotal.
    case SyncOption::FrameCountdownMode:
        frameCountdown().mode = value;
        break;
    case SyncOption::TitlesVisible:
        setTitlesVisible(on);
        break;
    case SyncOption::TitleKind:
        setTitleKind(value);
        break;
    case SyncOption::MenuSelection:
        setMenuSelection(value);
        break;
    // Stored straight in the camera target; the master sends it before the animated target name
    // (see setCameraTargetAnimated).
    case SyncOption::ZoomMode:
        sceneServices().camera->setZoomMode(value);
        break;
    default:
        break; // 29, 34 (the view panel shows on the master only), 37 and above 43
    }
}

// Only group 0, the display bytes of the body classes, is applied; other groups are ignored.
// setDisplayFlags itself refuses a class outside 0..4.
void applyFlagBits(uint8_t group, uint8_t displayClass, uint8_t flags)
{
    if (group == 0)
        setDisplayFlags(displayClass, flags);
}

void applyIntOption(uint8_t id, int32_t value)
{
    switch (id) {
    // Total and remaining are both set, so countdownProgress (1 - remaining / total) starts again
    // at 0; a total of 0 gives progress 0.
    case SyncOption::CountdownTotal:
        frameCountdown().total = value;
        frameCountdown().remaining = value;
        break;
    case SyncOption::PathFrame:
        // A remaining count; a negative one would put the recorder's frame index out of reach.
        if (value >= 0)
            setPathFrame(value);
        break;
    case SyncOption::SubtitleIndex:
        setSubtitleIndex(value);
        break;
    default:
        break;
    }
}

// Non-finite floats are dropped before any setter sees them, so NaN or infinity never reaches the
// fades, the field of view or the menu angle.
void applyFloatOption(uint8_t id, float value)
{
    if (!std::isfinite(value))
        return;
    switch (id) {
    case SyncOption::StarBrightness:
        setStarBrightness(value);
        break;
    case SyncOption::FieldOfView:
        setFieldOfViewMirrored(value);
        break;
    case SyncOption::MenuAngle:
        setMenuAngle(value);
        break;
    case SyncOption::MenuFade:
        setMenuFade(value);
        break;
    case SyncOption::MediaFade:
        setMediaFade(value);
        break;
    case SyncOption::SceneFade:
        setSceneFade(value);
        break;
    case SyncOption::FontScale:
        setFontScale(value);
        break;
    case SyncOption::StereoSeparation:
        setStereoSeparation(value);
        break;
    default:
        break;
    }
}

// Zoom, time and step length are checked by their own setters (finite values, or the view
// parameters for the zoom); the target duration has no setter, so its finiteness is checked here.
void applyDoubleOption(uint8_t id, double value)
{
    switch (id) {
    case SyncOption::Zoom:
        setZoom(value);
        break;
    case SyncOption::JulianDay:
        setJD(value);
        break;
    case SyncOption::TimeStepValue:
        setTimeStepValue(value);
        break;
    case SyncOption::TargetDuration:
        if (std::isfinite(value))
            sceneServices().camera->setDuration(value);
        break;
    default:
        break;
    }
}

// A plain name goes through setCameraTarget, which sends nothing unless the target took it. An
// animated name starts the flight directly: its duration and zoom mode are sent before it as their
// own options (TargetDuration, ZoomMode) and stored in the camera target.
void applyTextOption(uint8_t id, const std::string& text)
{
    if (id == SyncOption::CameraTarget)
        setCameraTarget(text);
    else if (id == SyncOption::CameraTargetAnimated)
        sceneServices().camera->flyTo(text, -1.0);
}

// Only FreeTargetPosition is known; a position with any non-finite coordinate is dropped.
void applyVectorOption(uint8_t id, float x, float y, float z)
{
    if (id == SyncOption::FreeTargetPosition && std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
        setFreeTargetPosition(x, y, z);
}

void applyInt64Option(uint8_t id, int64_t value)
{
    if (id == SyncOption::MediaFrame)
        setMediaFrame(value);
}

// Each raw option has a fixed payload size and is dropped, not truncated, when the size differs;
// memcpy copies the payload without assuming any alignment of the received bytes.
void applyRawOption(uint8_t id, const void* bytes, std::size_t size)
{
    if (!bytes)
        return;
    switch (id) {
    case SyncOption::PointerPosition: {
        float v[3];
        // Three floats, 12 bytes: yaw, pitch and distance.
        if (size != sizeof v)
            return;
        std::memcpy(v, bytes, sizeof v);
        if (std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]))
            setPointerPosition(v[0], v[1], v[2]);
        break;
    }
    case SyncOption::SpacecraftShown: {
        // Two bytes: the spacecraft index and a shown flag (non-zero is shown).
        if (size != 2)
            return;
        const auto* b = static_cast<const uint8_t*>(bytes);
        setSpacecraftShown(b[0], b[1] != 0);
        break;
    }
    case SyncOption::ViewRotation: {
        double q[4];
        if (size != sizeof q)
            return;
        std::memcpy(q, bytes, sizeof q);
        // The received rotation is normalised before use, e.g. (0, 0, 0, 2) has norm 2 and becomes
        // (0, 0, 0, 1); a zero or non-finite norm drops the message.
        const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        if (std::isfinite(norm) && norm > 0.0)
            setViewRotation(Quaterniond(q[0] / norm, q[1] / norm, q[2] / norm, q[3] / norm));
        break;
    }
    // Four floats, 16 bytes; a single non-finite factor drops the whole set, since setPlanetScale
    // may also move the zoom.
    case SyncOption::PlanetScale: {
        std::array<float, 4> scale;
        if (size != sizeof(float) * scale.size())
            return;
        std::memcpy(scale.data(), bytes, sizeof(float) * scale.size());
        for (float s : scale)
            if (!std::isfinite(s))
                return;
        setPlanetScale(scale);
        break;
    }
    default:
        break;
    }
}
