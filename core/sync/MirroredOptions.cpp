// The apply side of the messages a slave receives: one row per mirrored option and command. Each
// row's apply runs the setter of the scene state (with mirroring off, since a slave is no master)
// or stores what only a slave keeps.
#include <core/sync/MirroredOptions.h>

#include <core/model/DisplayOptions.h>
#include <core/model/Fades.h>
#include <core/model/FrameCapture.h>
#include <core/model/MediaTitles.h>
#include <core/model/PathPlayback.h>
#include <core/model/SceneReset.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>
#include <core/model/ViewCommands.h>
#include <core/registries/NavigationCommands.h>

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

using Kind = SyncMessageKind;
using Echo = MirrorEcho;
using Value = MirroredValue;

// The raw payloads.
constexpr std::size_t kPointerSize = 3 * sizeof(float); // yaw, pitch, distance
// applySpacecraftShown reads byte 0 as the index and treats any nonzero byte 1 as shown.
constexpr std::size_t kSpacecraftSize = 2; // index, shown
// applyMirroredOption rejects a raw payload whose size differs from the row's size. That check
// keeps each apply's memcpy within the given bytes, so 32 bytes are required here.
constexpr std::size_t kRotationSize = 4 * sizeof(double); // w, x, y, z
// Four floats, copied by applyPlanetScale into a std::array in order.
constexpr std::size_t kPlanetScaleSize = 4 * sizeof(float);

std::function<void(uint8_t)>& linkCommandHandler()
{
    // The handler is a function-local static that stays empty until setLinkCommandHandler stores
    // one.
    static std::function<void(uint8_t)> handler;
    return handler;
}

void linkCommand(uint8_t code)
{
    // With no handler set, the command is dropped without any effect.
    if (linkCommandHandler())
        linkCommandHandler()(code);
}

CameraServices& camera()
{
    // The pointer is dereferenced directly, so the rows that call camera() rely on
    // sceneServices().camera being set before they run.
    return *sceneServices().camera;
}

void applyPointerPosition(const Value& v)
{
    float p[3];
    // memcpy, rather than casting the bytes to float*, reads the floats correctly whatever the
    // payload's alignment.
    std::memcpy(p, v.bytes, sizeof p);
    setPointerPosition(p[0], p[1], p[2]);
}

void applySpacecraftShown(const Value& v)
{
    const auto* b = static_cast<const uint8_t*>(v.bytes);
    setSpacecraftShown(b[0], b[1] != 0);
}

void applyViewRotation(const Value& v)
{
    double q[4];
    std::memcpy(q, v.bytes, sizeof q);
    // The quaternion is normalised before use; for example, (2, 0, 0, 0) becomes (1, 0, 0, 0). A
    // zero, NaN or infinite norm drops the message.
    const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (std::isfinite(norm) && norm > 0.0)
        setViewRotation(Quaterniond(q[0] / norm, q[1] / norm, q[2] / norm, q[3] / norm));
}

void applyPlanetScale(const Value& v)
{
    std::array<float, 4> scale;
    // Copies exactly 16 bytes, the size the row checks.
    std::memcpy(scale.data(), v.bytes, sizeof(float) * scale.size());
    setPlanetScale(scale);
}

// findMirroredOption returns the first row whose kind and id match, so each kind-and-id pair needs
// one row. Rows with a null apply are found but make applyMirroredOption return false. The
// captureless lambdas convert to plain function pointers, which is what lets the table be
// constexpr. The size field is checked only for RawOption rows. Every other kind passes 0.
constexpr MirroredOption kRows[] = {
    // --- Commands ---
    { Kind::Command, SyncCommand::Start, "Start", Echo::None, 0, nullptr }, // the link's own
    { Kind::Command, SyncCommand::Quit, "Quit", Echo::None, 0, nullptr }, // the link's own
    { Kind::Command, SyncCommand::Unassigned3, "Unassigned3", Echo::None, 0,
        [](const Value&) { linkCommand(SyncCommand::Unassigned3); } },
    { Kind::Command, SyncCommand::LinkLost, "LinkLost", Echo::None, 0,
        [](const Value&) { linkCommand(SyncCommand::LinkLost); } },
    { Kind::Command, SyncCommand::EnterSetup, "EnterSetup", Echo::Setter, 0,
        [](const Value&) { setupModeEnter(); } },
    { Kind::Command, SyncCommand::LeaveSetup, "LeaveSetup", Echo::Setter, 0,
        [](const Value&) { setupModeLeave(); } },
    { Kind::Command, SyncCommand::OpenMainMenu, "OpenMainMenu", Echo::Setter, 0,
        [](const Value&) { openMainMenu(); } },
    { Kind::Command, SyncCommand::CloseMenu, "CloseMenu", Echo::Setter, 0,
        [](const Value&) { closeMenu(); } },
    // A slave only follows the master into a submenu: no action runs from the wire.
    { Kind::Command, SyncCommand::EnterMenuItem, "EnterMenuItem", Echo::None, 0,
        [](const Value&) { sceneServices().menu->enterSubmenu(); } },
    { Kind::Command, SyncCommand::CloseMedia, "CloseMedia", Echo::Setter, 0,
        [](const Value&) { closeMedia(); } },
    { Kind::Command, SyncCommand::PlayMedia, "PlayMedia", Echo::Setter, 0,
        [](const Value&) { playMedia(); } },
    { Kind::Command, SyncCommand::MediaToStart, "MediaToStart", Echo::Setter, 0,
        [](const Value&) { mediaToStart(); } },
    { Kind::Command, SyncCommand::MediaToStop, "MediaToStop", Echo::Setter, 0,
        [](const Value&) { mediaToStop(); } },
    { Kind::Command, SyncCommand::CloseImage, "CloseImage", Echo::Setter, 0,
        [](const Value&) { closeImage(); } },
    { Kind::Command, SyncCommand::CloseChart, "CloseChart", Echo::Setter, 0,
        [](const Value&) { closeChart(); } },
    { Kind::Command, SyncCommand::Capture, "Capture", Echo::Setter, 0,
        [](const Value&) { captureFrameCommand(); } },
    { Kind::Command, SyncCommand::TakeOff, "TakeOff", Echo::Service, 0,
        [](const Value&) { camera().takeOff(false, -1.0); } },
    // The master landed (at once, or at the end of a descent): a forced landing at once, at the
    // point under the camera; the exact landing point follows as raw option 4.
    { Kind::Command, SyncCommand::Land, "Land", Echo::Service, 0,
        [](const Value&) { camera().landOnBody(true, 0.0); } },
    { Kind::Command, SyncCommand::Home, "Home", Echo::Service, 0,
        [](const Value&) { camera().jumpToHome(); } },

    // --- Byte options ---
    { Kind::ByteOption, SyncOption::StereoType, "StereoType", Echo::Setter, 0,
        [](const Value& v) { setStereoType(v.byte); } },
    { Kind::ByteOption, SyncOption::SetupItem, "SetupItem", Echo::Setter, 0,
        [](const Value& v) { setSetupItem(v.byte); } },
    // Sent by no operation of this system: sets the show mode and rebuilds the built-in main
    // menu, and runs the scene reset unless this instance is a slave.
    { Kind::ByteOption, SyncOption::ShowMode, "ShowMode", Echo::None, 0,
        [](const Value& v) {
            // The show mode is written directly, not through a setter, before the main menu is
            // rebuilt for it.
            screenModes().showMode = v.byte;
            sceneServices().menu->buildMainMenu(v.byte);
            // On a slave the scene is not reset; only the mode and the menu change.
            if (!isNetworkSlave())
                resetView();
        } },
    { Kind::ByteOption, SyncOption::ShadowFlags, "ShadowFlags", Echo::Setter, 0,
        [](const Value& v) { setShadowFlags(v.byte); } },
    { Kind::ByteOption, SyncOption::StarFlags, "StarFlags", Echo::Setter, 0,
        [](const Value& v) { setStarFlags(v.byte); } },
    { Kind::ByteOption, SyncOption::ConstellationFlags, "ConstellationFlags", Echo::Setter, 0,
        [](const Value& v) { setConstellationFlags(v.byte); } },
    { Kind::ByteOption, SyncOption::GalaxyFlags, "GalaxyFlags", Echo::Setter, 0,
        [](const Value& v) { setGalaxyFlags(v.byte); } },
    { Kind::ByteOption, SyncOption::StarMarking, "StarMarking", Echo::Setter, 0,
        [](const Value& v) { setStarMarkingType(v.byte); } },
    { Kind::ByteOption, SyncOption::AtmosphereMode, "AtmosphereMode", Echo::Setter, 0,
        [](const Value& v) { setAtmosphereMode(v.byte); } },
    { Kind::ByteOption, SyncOption::TopoAmplification, "TopoAmplification", Echo::Setter, 0,
        [](const Value& v) { setTopoAmplification(v.byte); } },
    { Kind::ByteOption, SyncOption::LandingMode, "LandingMode", Echo::Setter, 0,
        [](const Value& v) { setLandingMode(v.byte); } },
    { Kind::ByteOption, SyncOption::OortCloud, "OortCloud", Echo::Setter, 0,
        [](const Value& v) { setOortCloudVisible(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::VirgoClusterMark, "VirgoClusterMark", Echo::Setter, 0,
        [](const Value& v) { setVirgoClusterMark(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::MilkyWayType, "MilkyWayType", Echo::Setter, 0,
        [](const Value& v) { setMilkyWayType(v.byte); } },
    { Kind::ByteOption, SyncOption::EquatorialGrid, "EquatorialGrid", Echo::Setter, 0,
        [](const Value& v) { setEquatorialGrid(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::EclipticGrid, "EclipticGrid", Echo::Setter, 0,
        [](const Value& v) { setEclipticGrid(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::HorizontalGrid, "HorizontalGrid", Echo::Setter, 0,
        [](const Value& v) { setHorizontalGrid(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::GalacticGrid, "GalacticGrid", Echo::Setter, 0,
        [](const Value& v) { setGalacticGrid(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::ScaleGrids, "ScaleGrids", Echo::Setter, 0,
        [](const Value& v) { setScaleGrids(v.byte); } },
    { Kind::ByteOption, SyncOption::NgcVisible, "NgcVisible", Echo::Setter, 0,
        [](const Value& v) { setNgcVisible(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::HeadLight, "HeadLight", Echo::Setter, 0,
        [](const Value& v) { setHeadLight(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::PlacePointer, "PlacePointer", Echo::Setter, 0,
        [](const Value& v) { setPlacePointer(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::DisplayLanguage, "DisplayLanguage", Echo::Setter, 0,
        [](const Value& v) { changeDisplayLanguage(v.byte); } },
    { Kind::ByteOption, SyncOption::TimeInfo, "TimeInfo", Echo::Setter, 0,
        [](const Value& v) { setTimeInfoVisible(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::TimeStep, "TimeStep", Echo::Setter, 0,
        [](const Value& v) { setTimeStep(v.byte); } },
    { Kind::ByteOption, SyncOption::RealTimeMode, "RealTimeMode", Echo::Setter, 0,
        [](const Value& v) { setRealTimeMode(v.byte != 0); } },
    // Sent by no operation of this system: a stored byte and a 50-frame countdown in mode 1 or 2.
    { Kind::ByteOption, SyncOption::CountdownStart, "CountdownStart", Echo::None, 0,
        [](const Value& v) {
            // The byte is stored as received, and the countdown mode is 1 for a nonzero byte and 2
            // for zero, over 50 frames.
            pathPlaybackState().countdownStartByte = v.byte;
            setFrameCountdown(v.byte != 0 ? 1 : 2, 50, 1);
        } },
    { Kind::ByteOption, SyncOption::Chart, "Chart", Echo::Setter, 0,
        [](const Value& v) { showChart(v.byte); } },
    { Kind::ByteOption, SyncOption::PointerVisible, "PointerVisible", Echo::Setter, 0,
        [](const Value& v) { setPointerVisible(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::Subtitles, "Subtitles", Echo::Setter, 0,
        [](const Value& v) { setSubtitlesVisible(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::ApplicationInfo, "ApplicationInfo", Echo::Setter, 0,
        [](const Value& v) { setApplicationInfoVisible(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::VersionInfo, "VersionInfo", Echo::Setter, 0,
        [](const Value& v) { setVersionInfoVisible(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::DebugInfo, "DebugInfo", Echo::Setter, 0,
        [](const Value& v) { setDebugInfoVisible(v.byte != 0); } },
    // The viewpoint panel shows on the master only: a slave ignores it.
    { Kind::ByteOption, SyncOption::ViewInfo, "ViewInfo", Echo::None, 0, nullptr },
    { Kind::ByteOption, SyncOption::HelpInfo, "HelpInfo", Echo::Setter, 0,
        [](const Value& v) { setHelpInfoVisible(v.byte != 0); } },
    // Sent by no operation of this system; read by the frame output and the path recorder.
    { Kind::ByteOption, SyncOption::EyeRestriction, "EyeRestriction", Echo::None, 0,
        [](const Value& v) { displayOptions().eyeRestriction = v.byte != 0; } },
    { Kind::ByteOption, SyncOption::PathMode, "PathMode", Echo::None, 0,
        [](const Value& v) { pathPlaybackState().pathMode = v.byte; } },
    // A slave takes the mode only (the total follows as int option 1).
    { Kind::ByteOption, SyncOption::FrameCountdownMode, "FrameCountdownMode", Echo::None, 0,
        [](const Value& v) { frameCountdown().mode = v.byte; } },
    { Kind::ByteOption, SyncOption::TitlesVisible, "TitlesVisible", Echo::Setter, 0,
        [](const Value& v) { setTitlesVisible(v.byte != 0); } },
    { Kind::ByteOption, SyncOption::TitleKind, "TitleKind", Echo::Setter, 0,
        [](const Value& v) { setTitleKind(v.byte); } },
    { Kind::ByteOption, SyncOption::MenuSelection, "MenuSelection", Echo::Setter, 0,
        [](const Value& v) { setMenuSelection(v.byte); } },
    // The zoom mode of an animated target change (text option 1 follows): a slave stores it.
    { Kind::ByteOption, SyncOption::ZoomMode, "ZoomMode", Echo::None, 0,
        [](const Value& v) { setCameraZoomMode(v.byte); } },

    // --- Display flags (a slave applies group 0 only) ---
    { Kind::FlagBits, SyncOption::DisplayFlagGroup, "DisplayFlags", Echo::Setter, 0,
        [](const Value& v) { setDisplayFlags(v.displayClass, v.byte); } },

    // --- Int options ---
    { Kind::IntOption, SyncOption::CountdownTotal, "CountdownTotal", Echo::None, 0,
        [](const Value& v) { setCountdownTotal(v.integer); } },
    { Kind::IntOption, SyncOption::PathFrame, "PathFrame", Echo::Setter, 0,
        [](const Value& v) { setPathFrame(v.integer); } },
    { Kind::IntOption, SyncOption::SubtitleIndex, "SubtitleIndex", Echo::Setter, 0,
        [](const Value& v) { setSubtitleIndex(v.integer); } },

    // --- Float options ---
    { Kind::FloatOption, SyncOption::StarBrightness, "StarBrightness", Echo::Setter, 0,
        [](const Value& v) { setStarBrightness(v.real); } },
    { Kind::FloatOption, SyncOption::FieldOfView, "FieldOfView", Echo::Setter, 0,
        [](const Value& v) { setFieldOfViewMirrored(v.real); } },
    { Kind::FloatOption, SyncOption::MenuAngle, "MenuAngle", Echo::Setter, 0,
        [](const Value& v) { setMenuAngle(v.real); } },
    { Kind::FloatOption, SyncOption::MenuFade, "MenuFade", Echo::Setter, 0,
        [](const Value& v) { setMenuFade(v.real); } },
    { Kind::FloatOption, SyncOption::MediaFade, "MediaFade", Echo::Setter, 0,
        [](const Value& v) { setMediaFade(v.real); } },
    { Kind::FloatOption, SyncOption::SceneFade, "SceneFade", Echo::Setter, 0,
        [](const Value& v) { setSceneFade(v.real); } },
    { Kind::FloatOption, SyncOption::FontScale, "FontScale", Echo::Setter, 0,
        [](const Value& v) { setFontScale(v.real); } },
    { Kind::FloatOption, SyncOption::StereoSeparation, "StereoSeparation", Echo::Setter, 0,
        [](const Value& v) { setStereoSeparation(v.real); } },

    // --- Double options ---
    { Kind::DoubleOption, SyncOption::Zoom, "Zoom", Echo::Setter, 0,
        [](const Value& v) { setZoom(v.real64); } },
    { Kind::DoubleOption, SyncOption::JulianDay, "JulianDay", Echo::Setter, 0,
        [](const Value& v) { setJD(v.real64); } },
    { Kind::DoubleOption, SyncOption::TimeStepValue, "TimeStepValue", Echo::Setter, 0,
        [](const Value& v) { setTimeStepValue(v.real64); } },
    // The duration of an animated target change (text option 1 follows): a slave stores it.
    { Kind::DoubleOption, SyncOption::TargetDuration, "TargetDuration", Echo::None, 0,
        [](const Value& v) { setCameraMoveDuration(v.real64); } },

    // --- Text options ---
    { Kind::TextOption, SyncOption::CameraTarget, "CameraTarget", Echo::Setter, 0,
        [](const Value& v) { setCameraTarget(std::string(v.text)); } },
    // A slave starts the flight with the duration and zoom mode it received before.
    { Kind::TextOption, SyncOption::CameraTargetAnimated, "CameraTargetAnimated", Echo::None, 0,
        [](const Value& v) { camera().flyTo(std::string(v.text), -1.0); } },

    // --- Vector, 64-bit and raw options ---
    { Kind::VectorOption, SyncOption::FreeTargetPosition, "FreeTargetPosition", Echo::Setter, 0,
        [](const Value& v) { setFreeTargetPosition(v.vector.x, v.vector.y, v.vector.z); } },
    { Kind::Int64Option, SyncOption::MediaFrame, "MediaFrame", Echo::Setter, 0,
        [](const Value& v) { setMediaFrame(v.int64); } },
    { Kind::RawOption, SyncOption::PointerPosition, "PointerPosition", Echo::Setter, kPointerSize,
        applyPointerPosition },
    { Kind::RawOption, SyncOption::SpacecraftShown, "SpacecraftShown", Echo::Setter, kSpacecraftSize,
        applySpacecraftShown },
    { Kind::RawOption, SyncOption::ViewRotation, "ViewRotation", Echo::Setter, kRotationSize,
        applyViewRotation },
    { Kind::RawOption, SyncOption::PlanetScale, "PlanetScale", Echo::Setter, kPlanetScaleSize,
        applyPlanetScale },
    { Kind::RawOption, SyncOption::LandingPosition, "LandingPosition", Echo::Setter, LANDING_POSITION_SIZE,
        [](const Value& v) { applyLandingPosition(v.bytes); } },
};

} // namespace

// A view of the static table, valid for the whole run.
std::span<const MirroredOption> mirroredOptions()
{
    return kRows;
}

const MirroredOption* findMirroredOption(SyncMessageKind kind, uint8_t id)
{
    // A linear scan of the table; a kind that matches with another id is skipped.
    for (const MirroredOption& row : kRows)
        if (row.kind == kind && row.id == id)
            return &row;
    return nullptr;
}

bool applyMirroredOption(SyncMessageKind kind, uint8_t id, const MirroredValue& value)
{
    const MirroredOption* row = findMirroredOption(kind, id);
    // Each value is checked by the setter the row runs.
    if (!row || !row->apply)
        return false;
    // A null pointer or a size mismatch rejects the payload before apply runs. For example, a
    // 31-byte ViewRotation is refused.
    if (kind == Kind::RawOption && (!value.bytes || value.size != row->rawSize))
        return false;
    row->apply(value);
    // true means a row's apply ran, not that its setter accepted the value.
    return true;
}

void applyCommand(uint8_t code)
{
    // Command rows ignore the default Value. An unknown or actionless code is dropped without
    // report.
    applyMirroredOption(Kind::Command, code, Value());
}

void applyByteOption(uint8_t id, uint8_t value)
{
    Value v;
    // Each wrapper fills only the field its rows read and leaves the rest default.
    v.byte = value;
    applyMirroredOption(Kind::ByteOption, id, v);
}

void applyFlagBits(uint8_t group, uint8_t displayClass, uint8_t flags)
{
    Value v;
    v.displayClass = displayClass;
    v.byte = flags;
    // The group is the row id; the display class travels in its own field, beside the flag byte.
    applyMirroredOption(Kind::FlagBits, group, v);
}

void applyIntOption(uint8_t id, int32_t value)
{
    Value v;
    v.integer = value;
    // The returned bool is discarded, so an unknown id is ignored.
    applyMirroredOption(Kind::IntOption, id, v);
}

void applyFloatOption(uint8_t id, float value)
{
    Value v;
    v.real = value;
    applyMirroredOption(Kind::FloatOption, id, v);
}

void applyDoubleOption(uint8_t id, double value)
{
    Value v;
    v.real64 = value;
    applyMirroredOption(Kind::DoubleOption, id, v);
}

void applyTextOption(uint8_t id, const std::string& text)
{
    Value v;
    v.text = text;
    // Each text row builds its own std::string from v.text.
    applyMirroredOption(Kind::TextOption, id, v);
}

void applyVectorOption(uint8_t id, float x, float y, float z)
{
    Value v;
    v.vector = Vector3f(x, y, z);
    applyMirroredOption(Kind::VectorOption, id, v);
}

void applyInt64Option(uint8_t id, int64_t value)
{
    Value v;
    v.int64 = value;
    applyMirroredOption(Kind::Int64Option, id, v);
}

void applyRawOption(uint8_t id, const void* bytes, std::size_t size)
{
    Value v;
    // The bytes are borrowed, not copied. They must stay valid only for this call, since apply
    // runs before it returns.
    v.bytes = bytes;
    v.size = size;
    applyMirroredOption(Kind::RawOption, id, v);
}

void setLinkCommandHandler(std::function<void(uint8_t)> handler)
{
    // This replaces any earlier handler. An empty function makes linkCommand drop commands again.
    linkCommandHandler() = std::move(handler);
}
