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
};

// The sender while mirroring is on, else null (GUI thread).
SyncSender* mirrorSender();
// Installs the sender (null: mirroring off). The sender must outlive its installation.
void setMirrorSender(SyncSender* sender);
inline bool isMirroring()
{
    return mirrorSender() != nullptr;
}

// Whether this instance is a network slave (network mode is off, so false unless the link says so).
bool isNetworkSlave();
void setNetworkSlave(bool slave);
