#pragma once
// The narrow road by which a change of the scene state reaches the slave screens.
//
// Every mirrored setter of the scene state asks mirrorSender() for the sender and, when there is
// one, hands it one message of a fixed kind. There is a sender only while this instance is a
// running network master; otherwise mirrorSender() is null and the setters send nothing. The
// master/slave link installs its sender when it starts; tests install a recording one.
//
// Message kinds and command codes are those of the wire (one byte each).

#include <foundation/Quaternion.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

enum class SyncMessageKind : uint8_t {
    Command = 1,
    ByteOption = 2,
    FlagBits = 3,
    IntOption = 4,
    FloatOption = 5,
    DoubleOption = 6,
    TextOption = 7,
    VectorOption = 8,
    Int64Option = 9,
    RawOption = 10,
    CameraRecord = 11,
    AzimuthAltitude = 12,
    MediaFile = 13,
    ImageFile = 14,
    MediaItem = 15,
};

// Codes of the command message.
namespace SyncCommand {
inline constexpr uint8_t Start = 1;
inline constexpr uint8_t Quit = 2;
inline constexpr uint8_t Unassigned3 = 3; // sent never; a slave does nothing
inline constexpr uint8_t LinkLost = 4;
inline constexpr uint8_t EnterSetup = 5;
inline constexpr uint8_t LeaveSetup = 6;
inline constexpr uint8_t OpenMainMenu = 7;
inline constexpr uint8_t CloseMenu = 8;
inline constexpr uint8_t EnterMenuItem = 9;
inline constexpr uint8_t CloseMedia = 10;
inline constexpr uint8_t PlayMedia = 11;
inline constexpr uint8_t MediaToStart = 12;
inline constexpr uint8_t MediaToStop = 13;
inline constexpr uint8_t CloseImage = 14;
inline constexpr uint8_t CloseChart = 15;
inline constexpr uint8_t Capture = 16;
inline constexpr uint8_t TakeOff = 17;
inline constexpr uint8_t Land = 18;
inline constexpr uint8_t Home = 19;
} // namespace SyncCommand

// Ids of the byte, int, float, double, text, vector, 64-bit and raw options, as the wire numbers
// them. Each has its row in the table of core/sync/MirroredOptions.cpp, which applies it on a slave.
namespace SyncOption {
// byte options
inline constexpr uint8_t StereoType = 0;
inline constexpr uint8_t SetupItem = 1;
inline constexpr uint8_t ShowMode = 2;
inline constexpr uint8_t ShadowFlags = 3;
inline constexpr uint8_t StarFlags = 4;
inline constexpr uint8_t ConstellationFlags = 5;
inline constexpr uint8_t GalaxyFlags = 6;
inline constexpr uint8_t StarMarking = 7;
inline constexpr uint8_t AtmosphereMode = 8;
inline constexpr uint8_t TopoAmplification = 9;
inline constexpr uint8_t LandingMode = 10;
inline constexpr uint8_t OortCloud = 11;
inline constexpr uint8_t VirgoClusterMark = 12;
inline constexpr uint8_t MilkyWayType = 13;
inline constexpr uint8_t EquatorialGrid = 14;
inline constexpr uint8_t EclipticGrid = 15;
inline constexpr uint8_t HorizontalGrid = 16;
inline constexpr uint8_t GalacticGrid = 17;
inline constexpr uint8_t ScaleGrids = 18;
inline constexpr uint8_t NgcVisible = 19;
inline constexpr uint8_t HeadLight = 20;
inline constexpr uint8_t PlacePointer = 21;
inline constexpr uint8_t DisplayLanguage = 22;
inline constexpr uint8_t TimeInfo = 23;
inline constexpr uint8_t TimeStep = 24;
inline constexpr uint8_t RealTimeMode = 25;
inline constexpr uint8_t CountdownStart = 26;
inline constexpr uint8_t Chart = 27;
inline constexpr uint8_t PointerVisible = 28;
inline constexpr uint8_t Subtitles = 30;
inline constexpr uint8_t ApplicationInfo = 31;
inline constexpr uint8_t VersionInfo = 32;
inline constexpr uint8_t DebugInfo = 33;
inline constexpr uint8_t ViewInfo = 34;
inline constexpr uint8_t HelpInfo = 35;
inline constexpr uint8_t EyeRestriction = 36;
inline constexpr uint8_t PathMode = 38;
inline constexpr uint8_t FrameCountdownMode = 39;
inline constexpr uint8_t TitlesVisible = 40;
inline constexpr uint8_t TitleKind = 41;
inline constexpr uint8_t MenuSelection = 42;
inline constexpr uint8_t ZoomMode = 43;
// display-flag groups (the id of a flag-bits message)
inline constexpr uint8_t DisplayFlagGroup = 0;
// int options
inline constexpr uint8_t CountdownTotal = 1;
inline constexpr uint8_t PathFrame = 2;
inline constexpr uint8_t SubtitleIndex = 3;
// float options
inline constexpr uint8_t StarBrightness = 0;
inline constexpr uint8_t FieldOfView = 1;
inline constexpr uint8_t MenuAngle = 2;
inline constexpr uint8_t MenuFade = 3;
inline constexpr uint8_t MediaFade = 4;
inline constexpr uint8_t SceneFade = 5;
inline constexpr uint8_t FontScale = 6;
inline constexpr uint8_t StereoSeparation = 7;
// double options
inline constexpr uint8_t Zoom = 0;
inline constexpr uint8_t JulianDay = 1;
inline constexpr uint8_t TimeStepValue = 2;
inline constexpr uint8_t TargetDuration = 3;
// text options
inline constexpr uint8_t CameraTarget = 0;
inline constexpr uint8_t CameraTargetAnimated = 1;
// vector option
inline constexpr uint8_t FreeTargetPosition = 0;
// 64-bit option
inline constexpr uint8_t MediaFrame = 0;
// raw options
inline constexpr uint8_t PointerPosition = 0;
inline constexpr uint8_t SpacecraftShown = 1;
inline constexpr uint8_t ViewRotation = 2;
inline constexpr uint8_t PlanetScale = 3;
// The landing point: longitude and latitude (two float32, degrees) and a byte, 1 when the camera
// lands there, 0 when it moves on the ground (9 bytes).
inline constexpr uint8_t LandingPosition = 4;
} // namespace SyncOption

// One sender per message kind; a failed send is the sender's business and never reported back.
class SyncSender {
public:
    virtual ~SyncSender() = default;
    virtual void sendCommand(uint8_t code) = 0;
    virtual void sendByteOption(uint8_t id, uint8_t value) = 0;
    virtual void sendFlagBits(uint8_t group, uint8_t displayClass, uint8_t flags) = 0;
    virtual void sendIntOption(uint8_t id, int32_t value) = 0;
    virtual void sendFloatOption(uint8_t id, float value) = 0;
    virtual void sendDoubleOption(uint8_t id, double value) = 0;
    // CP932 bytes without the final zero.
    virtual void sendTextOption(uint8_t id, const std::string& text) = 0;
    virtual void sendVectorOption(uint8_t id, float x, float y, float z) = 0;
    virtual void sendInt64Option(uint8_t id, int64_t value) = 0;
    // At most 98 bytes.
    virtual void sendRawOption(uint8_t id, const void* bytes, std::size_t size) = 0;
    // The viewpoint orientation of the camera record.
    virtual void sendCameraRecord(const Quaterniond& orientation) = 0;
    // Degrees.
    virtual void sendAzimuthAltitude(float azimuth, float altitude) = 0;
    // The two messages whose payload differs per slave: slave i receives perSlaveNames[i] (a file
    // name of at most 259 CP932 bytes); a slave without a name receives nothing. `id` is the entry
    // of the movie or audio list (media file) or of the image list (image file).
    virtual void sendMediaFile(uint8_t id, std::span<const std::string> perSlaveNames) { }
    virtual void sendImageFile(uint8_t id, std::span<const std::string> perSlaveNames) { }
    // A media-list entry for the slaves: sub-kind 0 image, 1 picture, 2 movie, 3 audio; two texts of
    // at most 255 CP932 bytes each.
    virtual void sendMediaItem(uint8_t subKind, const std::string& text1, const std::string& text2) { }
};

// The sender while mirroring is on, else null (GUI thread).
SyncSender* mirrorSender();
// Installs the sender (null: mirroring off). The sender must outlive its installation.
void setMirrorSender(SyncSender* sender);
inline bool isMirroring()
{
    return mirrorSender() != nullptr;
}

// The send side of the mirrored setters: one message when mirroring is on, nothing otherwise.
inline void mirrorCommand(uint8_t code)
{
    if (SyncSender* s = mirrorSender())
        s->sendCommand(code);
}
inline void mirrorByteOption(uint8_t id, uint8_t value)
{
    if (SyncSender* s = mirrorSender())
        s->sendByteOption(id, value);
}
inline void mirrorIntOption(uint8_t id, int32_t value)
{
    if (SyncSender* s = mirrorSender())
        s->sendIntOption(id, value);
}
inline void mirrorFloatOption(uint8_t id, float value)
{
    if (SyncSender* s = mirrorSender())
        s->sendFloatOption(id, value);
}
inline void mirrorDoubleOption(uint8_t id, double value)
{
    if (SyncSender* s = mirrorSender())
        s->sendDoubleOption(id, value);
}

// Stores a byte or bool option and mirrors it: the whole setter of most byte options.
template <typename T> void storeAndMirrorByte(T& field, T value, uint8_t id)
{
    field = value;
    mirrorByteOption(id, uint8_t(value));
}

// Whether this instance is a network slave (network mode is off, so false unless the link says so).
bool isNetworkSlave();
void setNetworkSlave(bool slave);
// Whether a slave is serving a master connection now (set by the slave's listener thread, read by
// the wait screen on the GUI thread).
bool isMasterConnected();
void setMasterConnected(bool connected);
