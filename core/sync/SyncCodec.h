#pragma once
// The wire form of the master/slave messages, both ways, with no state of its own.
//
// A message is a 32-bit little-endian byte count n (1..1024) and n bytes of payload; the first
// payload byte is the kind (SyncMessageKind), the fields follow at fixed offsets in natural
// alignment from offset 1 (a 32-bit value after a one-byte id stands at offset 5, a 64-bit one at
// 9). Every field is written and read on its own, little-endian; padding goes out as zero and is
// ignored on the way in. Texts are CP932 bytes ended by their only zero byte.
//
//   kind  payload (offset: field)                                                        size
//    1    1: command code                                                                  2
//    2    1: id; 2: int8 value                                                             3
//    3    1: group (0); 2: display class; 3: flag byte                                     4
//    4    1: id; 5: int32                                                                  9
//    5    1: id; 5: float32                                                                9
//    6    1: id; 9: float64                                                               17
//    7    1: id; 2: text                                                          3 + length
//    8    1: id; 5, 9, 13: float32 x, y, z                                                17
//    9    1: id; 9: int64                                                                 17
//   10    1: id; 2: n raw bytes (n <= 98)                                              2 + n
//   11    1: float64 x3 (0); 25: float64 x4 (1, 0, 0, 0); 57: float64 w, x, y, z          89
//   12    1: float32 azimuth; 5: float32 altitude (degrees)                                9
//   13    1: list entry; 2: file name (<= 259)                                    3 + length
//   14    1: image entry; 2: file name (<= 259)                                   3 + length
//   15    1: sub-kind 0..3; 2: text; then a second text (<= 255 each)          4 + both lengths
//
// The decoder is the slave's guard: it takes a payload from anyone and accepts only a message
// that the apply side can run as it is (exact size for the kind and raw id, texts ended by their
// only zero byte and within their bounds, finite numbers, ids and indices in range).

#include <core/model/SyncSender.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::size_t kSyncMaxPayload = 1024;
inline constexpr std::size_t kSyncCountSize = 4;
inline constexpr std::size_t kSyncMaxText = kSyncMaxPayload - 3; // text option: 1021
inline constexpr std::size_t kSyncMaxRaw = 98;
inline constexpr std::size_t kSyncMaxFileName = 259;
inline constexpr std::size_t kSyncMaxItemText = 255;
inline constexpr uint8_t kSyncMediaItemKinds = 4; // image, picture, movie, audio
inline constexpr uint8_t kSyncMaxListEntries = 31; // entries of a media list
inline constexpr std::size_t kSyncCameraRecordSize = 89;

// Raw option 4, the landing position (two float32 degrees, longitude and latitude, and a byte: 1
// lands there, 0 moves on the ground; 9 bytes). The navigation commands send and apply it through
// their row of the mirrored-option table; until that row exists a slave validates and then ignores
// it.
inline constexpr uint8_t kSyncRawLandingPosition = 4;
inline constexpr std::size_t kSyncLandingPositionSize = 9;

// One encoded message: the count, then the payload.
struct SyncFrame {
    std::array<uint8_t, kSyncCountSize + kSyncMaxPayload> bytes {};
    std::size_t size = 0; // count and payload; 0 when nothing was encoded

    std::span<const uint8_t> wire() const { return { bytes.data(), size }; }
    std::span<const uint8_t> payload() const
    {
        return size > kSyncCountSize
            ? std::span<const uint8_t>(bytes.data() + kSyncCountSize, size - kSyncCountSize)
            : std::span<const uint8_t>();
    }
};

// Encoders. Each fills the frame and returns true, or leaves it empty and returns false when a value
// exceeds its bound (a text too long or holding a zero byte, a raw payload over 98 bytes, a media
// sub-kind above 3).
bool encodeCommand(SyncFrame& frame, uint8_t code);
bool encodeByteOption(SyncFrame& frame, uint8_t id, uint8_t value);
bool encodeFlagBits(SyncFrame& frame, uint8_t group, uint8_t displayClass, uint8_t flags);
bool encodeIntOption(SyncFrame& frame, uint8_t id, int32_t value);
bool encodeFloatOption(SyncFrame& frame, uint8_t id, float value);
bool encodeDoubleOption(SyncFrame& frame, uint8_t id, double value);
bool encodeTextOption(SyncFrame& frame, uint8_t id, std::string_view text);
bool encodeVectorOption(SyncFrame& frame, uint8_t id, float x, float y, float z);
bool encodeInt64Option(SyncFrame& frame, uint8_t id, int64_t value);
bool encodeRawOption(SyncFrame& frame, uint8_t id, const void* bytes, std::size_t size);
bool encodeCameraRecord(SyncFrame& frame, const Quaterniond& orientation);
bool encodeAzimuthAltitude(SyncFrame& frame, float azimuth, float altitude);
bool encodeMediaFile(SyncFrame& frame, uint8_t id, std::string_view name);
bool encodeImageFile(SyncFrame& frame, uint8_t id, std::string_view name);
bool encodeMediaItem(SyncFrame& frame, uint8_t subKind, std::string_view text1, std::string_view text2);

// The option a payload sets, as a key under which a newer message of the same option replaces one
// still queued for a slave: kind, id and, where one id has several members, the member (the display
// class of display flags, the spacecraft of raw option 1). 0 for a message that is delivered as
// it is and in its place: commands, and the messages that start something rather than set a value
// (an animated target change, a landing, a media or image file, a media item).
uint32_t syncReplaceKey(std::span<const uint8_t> payload);

// One decoded message. `id` is the option id, command code, display-flag group, list entry or
// media sub-kind of its kind; the members of the kind are set.
struct SyncMessage {
    SyncMessageKind kind = SyncMessageKind::Command;
    uint8_t id = 0;
    uint8_t byte = 0; // byte option value; display flags' flag byte
    uint8_t displayClass = 0;
    int32_t integer = 0;
    float real = 0.0f; // float option
    double real64 = 0.0; // double option
    int64_t int64 = 0;
    float vector[3] = { 0.0f, 0.0f, 0.0f };
    Quaterniond orientation; // camera record
    float azimuth = 0.0f; // degrees
    float altitude = 0.0f;
    std::string text; // text option, file name, first media-item text
    std::string text2; // second media-item text
    std::array<uint8_t, kSyncMaxRaw> raw {};
    std::size_t rawSize = 0;
};

enum class SyncDecode : uint8_t {
    Valid, // the message is whole and in range: apply it
    Ignored, // an unknown kind, command, id or group: nothing to do
    Invalid, // a malformed or out-of-range message: dropped
};

// The count of a message's first 4 bytes, and whether a slave takes it (1..1024; anything else
// ends the connection, since the stream can no longer be framed).
uint32_t readSyncCount(const uint8_t* bytes);
inline bool acceptableSyncCount(uint32_t count)
{
    return count >= 1 && count <= kSyncMaxPayload;
}

// Decodes one payload (count already checked or not: any size is taken). `why` names the fault of
// an invalid message (a static text).
SyncDecode decodeSyncPayload(
    std::span<const uint8_t> payload, SyncMessage& message, const char** why = nullptr);
