/*
 * Turns scene changes into framed messages, and framed payloads back into messages, with no state
 * of its own. Each encoder builds a Writer over a SyncFrame. The Writer zeroes the frame, writes
 * the count and the kind, then places every field at its payload offset, little-endian, so padding
 * and text terminators come from that zeroing. The decoder checks the payload size against the
 * kind, reads fields with matching little-endian helpers and returns Valid, Ignored or Invalid,
 * consulting the mirrored-option table for option ids. syncReplaceKey lets a sender's queue tell
 * which queued message a newer one supersedes.
 */
#include <core/sync/SyncCodec.h>

#include <core/model/DisplayOptions.h>
#include <core/sync/MirroredOptions.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace {

using Kind = SyncMessageKind;

// --- Writing: every field at its offset, little-endian, the rest zero ---

class Writer {
public:
    // Zeroes all 1028 bytes first, since text() and the padding bytes rely on it and neither
    // writes its zeros. The count goes at frame offset 0, before the payload, and the kind at
    // payload offset 0. Example: payloadSize 9 gives size 13 and count bytes 09 00 00 00.
    Writer(SyncFrame& frame, Kind kind, std::size_t payloadSize)
        : m_frame(frame)
    {
        m_frame.bytes.fill(0);
        m_frame.size = kSyncCountSize + payloadSize;
        putUnsigned(0, payloadSize, 4, false);
        m_frame.bytes[kSyncCountSize] = uint8_t(kind);
    }
    void byte(std::size_t offset, uint8_t value) { m_frame.bytes[kSyncCountSize + offset] = value; }
    void u32(std::size_t offset, uint32_t value) { putUnsigned(offset, value, 4); }
    void u64(std::size_t offset, uint64_t value) { putUnsigned(offset, value, 8); }
    // Floats travel as their bit patterns, so the receiver's bit_cast restores exactly the same
    // value.
    void f32(std::size_t offset, float value) { u32(offset, std::bit_cast<uint32_t>(value)); }
    void f64(std::size_t offset, double value) { u64(offset, std::bit_cast<uint64_t>(value)); }
    // The text and its zero byte; returns the offset after them.
    std::size_t text(std::size_t offset, std::string_view text)
    {
        // Only the text bytes are copied; the zero after them is already there from the
        // constructor's fill, and the returned offset skips it.
        std::memcpy(m_frame.bytes.data() + kSyncCountSize + offset, text.data(), text.size());
        return offset + text.size() + 1;
    }
    void bytes(std::size_t offset, const void* data, std::size_t size)
    {
        // A zero size skips the copy, so an empty raw option with no buffer copies nothing.
        if (size)
            std::memcpy(m_frame.bytes.data() + kSyncCountSize + offset, data, size);
    }

private:
    // Writes the lowest byte first whatever the host's byte order. inPayload is false only for the
    // count, which sits before the payload. Example: width 4 and value 0x01020304 write 04 03 02
    // 01.
    void putUnsigned(std::size_t offset, uint64_t value, int width, bool inPayload = true)
    {
        uint8_t* at = m_frame.bytes.data() + (inPayload ? kSyncCountSize : 0) + offset;
        for (int i = 0; i < width; ++i)
            at[i] = uint8_t(value >> (8 * i));
    }
    SyncFrame& m_frame;
};

// Leaves the frame with size 0, so wire() and payload() are both empty and no partial message can
// be sent from it.
bool fail(SyncFrame& frame)
{
    frame.size = 0;
    return false;
}

// A text the wire can carry: no zero byte of its own, at most `limit` bytes.
bool carriable(std::string_view text, std::size_t limit)
{
    // A zero inside would end the text early on the receiving side, where the first zero ends it.
    return text.size() <= limit && text.find('\0') == std::string_view::npos;
}

// Payload: kind, id at 1, text from 2, then its zero, hence 3 plus the length. Example: text "ab"
// gives a 5-byte payload and a 9-byte frame.
bool encodeIdText(SyncFrame& frame, Kind kind, uint8_t id, std::string_view text, std::size_t limit)
{
    if (!carriable(text, limit))
        return fail(frame);
    Writer w(frame, kind, 3 + text.size());
    w.byte(1, id);
    w.text(2, text);
    return true;
}

// --- Reading: fields at their offsets of a payload whose size was checked ---

uint64_t getUnsigned(std::span<const uint8_t> p, std::size_t offset, int width)
{
    // Assembles the bytes lowest first; the caller has already checked that offset plus width lies
    // within the payload. Example: bytes 02 01 with width 2 give 0x0102.
    uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= uint64_t(p[offset + i]) << (8 * i);
    return value;
}
int32_t i32At(std::span<const uint8_t> p, std::size_t offset)
{
    return std::bit_cast<int32_t>(uint32_t(getUnsigned(p, offset, 4)));
}
int64_t i64At(std::span<const uint8_t> p, std::size_t offset)
{
    return std::bit_cast<int64_t>(getUnsigned(p, offset, 8));
}
float f32At(std::span<const uint8_t> p, std::size_t offset)
{
    return std::bit_cast<float>(uint32_t(getUnsigned(p, offset, 4)));
}
double f64At(std::span<const uint8_t> p, std::size_t offset)
{
    return std::bit_cast<double>(getUnsigned(p, offset, 8));
}

// The text that starts at `offset` and ends at the first zero byte, which must lie within the
// payload; *end is the offset after that zero. False when no zero follows or the text is longer
// than `limit`.
bool textAt(
    std::span<const uint8_t> p, std::size_t offset, std::size_t limit, std::string& text, std::size_t* end)
{
    // An offset past the end has nothing to read; an offset equal to the size searches zero bytes,
    // finds no zero and also fails.
    if (offset > p.size())
        return false;
    const auto* begin = p.data() + offset;
    const void* zero = std::memchr(begin, 0, p.size() - offset);
    if (!zero)
        return false;
    const std::size_t length = std::size_t(static_cast<const uint8_t*>(zero) - begin);
    if (length > limit)
        return false;
    text.assign(reinterpret_cast<const char*>(begin), length);
    *end = offset + length + 1;
    return true;
}

// A text that fills the rest of the payload: its zero byte is the payload's last byte.
bool lastTextAt(std::span<const uint8_t> p, std::size_t offset, std::size_t limit, std::string& text)
{
    std::size_t end = 0;
    // Requiring end to equal the size means nothing follows the terminator, so trailing bytes
    // after a text are rejected and its zero is the only one from the offset on.
    return textAt(p, offset, limit, text, &end) && end == p.size();
}

// Whether an option id of a kind has a row a slave applies.
bool appliedOption(Kind kind, uint8_t id)
{
    // Kinds and ids absent from the table, or whose row has no apply, count as unknown.
    const MirroredOption* row = findMirroredOption(kind, id);
    return row && row->apply;
}

// Stores the static reason only when the caller asked for one.
SyncDecode invalid(const char** why, const char* text)
{
    if (why)
        *why = text;
    return SyncDecode::Invalid;
}

SyncDecode decodeRaw(std::span<const uint8_t> p, SyncMessage& m, const char** why)
{
    // A raw payload is kind, id and at most 98 bytes, so 2 to 100 bytes; the copy below relies on
    // this bound, since raw holds exactly 98.
    if (p.size() < 2 || p.size() - 2 > kSyncMaxRaw)
        return invalid(why, "raw option size");
    m.id = p[1];
    m.rawSize = p.size() - 2;
    std::memcpy(m.raw.data(), p.data() + 2, m.rawSize);
    // The landing position is checked on its own, before the table lookup, so its size and values
    // are validated whether or not a row applies it: longitude float at 2, latitude at 6, and at
    // 10 a byte that must be 0 or 1.
    if (m.id == kSyncRawLandingPosition) {
        if (m.rawSize != kSyncLandingPositionSize)
            return invalid(why, "landing position size");
        // The point's domain is its setter's (storeLandingPoint).
        const float longitude = f32At(p, 2);
        const float latitude = f32At(p, 6);
        if (!std::isfinite(longitude) || !std::isfinite(latitude) || p[10] > 1)
            return invalid(why, "landing position value");
        return SyncDecode::Valid;
    }
    // Any other raw id needs an applied row and then exactly that row's size; an unknown id is
    // ignored before its size is looked at.
    const MirroredOption* row = findMirroredOption(Kind::RawOption, m.id);
    if (!row || !row->apply)
        return SyncDecode::Ignored;
    if (m.rawSize != row->rawSize)
        return invalid(why, "raw option size");
    return SyncDecode::Valid;
}

} // namespace

// --- Replacing queued values ---

uint32_t syncReplaceKey(std::span<const uint8_t> payload)
{
    // Shorter than kind and id: nothing to key, so it is delivered as it is.
    if (payload.size() < 2)
        return 0;
    const auto kind = Kind(payload[0]);
    const uint8_t id = payload[1];
    uint32_t member = 0;
    switch (kind) {
    case Kind::Command:
    case Kind::MediaFile:
    case Kind::ImageFile:
    case Kind::MediaItem:
        return 0;
    case Kind::TextOption:
        if (id == SyncOption::CameraTargetAnimated)
            return 0;
        break;
    case Kind::FlagBits:
        if (payload.size() < 3)
            return 0;
        member = payload[2];
        break;
    case Kind::RawOption:
        // The spacecraft byte at payload 2 becomes the member, so each spacecraft keeps its own
        // queued value.
        if (id == SyncOption::SpacecraftShown && payload.size() >= 3)
            member = payload[2];
        else if (id == kSyncRawLandingPosition && (payload.size() < 11 || payload[10] != 0))
            return 0;
        break;
    case Kind::CameraRecord:
    case Kind::AzimuthAltitude:
        return uint32_t(kind) << 16; // one value each; no id byte
    default:
        break;
    }
    // Packs the kind into bits 16 and up, the id into bits 8 to 15 and the member into the low
    // byte. Example: display flags (kind 3), group 0, class 5 give 0x030005, so a later change for
    // class 5 replaces it but one for class 6 does not.
    return (uint32_t(kind) << 16) | (uint32_t(id) << 8) | member;
}

// --- Encoders ---

bool encodeCommand(SyncFrame& frame, uint8_t code)
{
    // Two bytes: the kind and the command code.
    Writer w(frame, Kind::Command, 2);
    w.byte(1, code);
    return true;
}

bool encodeByteOption(SyncFrame& frame, uint8_t id, uint8_t value)
{
    Writer w(frame, Kind::ByteOption, 3);
    w.byte(1, id);
    w.byte(2, value);
    return true;
}

bool encodeFlagBits(SyncFrame& frame, uint8_t group, uint8_t displayClass, uint8_t flags)
{
    Writer w(frame, Kind::FlagBits, 4);
    w.byte(1, group);
    w.byte(2, displayClass);
    w.byte(3, flags);
    return true;
}

bool encodeIntOption(SyncFrame& frame, uint8_t id, int32_t value)
{
    // Bytes 2 to 4 stay zero as padding, so the int32 sits at its natural offset 5.
    Writer w(frame, Kind::IntOption, 9);
    w.byte(1, id);
    w.u32(5, std::bit_cast<uint32_t>(value));
    return true;
}

bool encodeFloatOption(SyncFrame& frame, uint8_t id, float value)
{
    Writer w(frame, Kind::FloatOption, 9);
    w.byte(1, id);
    w.f32(5, value);
    return true;
}

bool encodeDoubleOption(SyncFrame& frame, uint8_t id, double value)
{
    // Padding bytes 2 to 8 stay zero; the double starts at 9.
    Writer w(frame, Kind::DoubleOption, 17);
    w.byte(1, id);
    w.f64(9, value);
    return true;
}

bool encodeTextOption(SyncFrame& frame, uint8_t id, std::string_view text)
{
    return encodeIdText(frame, Kind::TextOption, id, text, kSyncMaxText);
}

bool encodeVectorOption(SyncFrame& frame, uint8_t id, float x, float y, float z)
{
    Writer w(frame, Kind::VectorOption, 17);
    w.byte(1, id);
    w.f32(5, x);
    w.f32(9, y);
    w.f32(13, z);
    return true;
}

bool encodeInt64Option(SyncFrame& frame, uint8_t id, int64_t value)
{
    Writer w(frame, Kind::Int64Option, 17);
    w.byte(1, id);
    w.u64(9, std::bit_cast<uint64_t>(value));
    return true;
}

bool encodeRawOption(SyncFrame& frame, uint8_t id, const void* bytes, std::size_t size)
{
    // A raw payload over 98 bytes, or a nonzero size with no source, encodes nothing.
    if (size > kSyncMaxRaw || (size && !bytes))
        return fail(frame);
    Writer w(frame, Kind::RawOption, 2 + size);
    w.byte(1, id);
    w.bytes(2, bytes, size);
    return true;
}

bool encodeCameraRecord(SyncFrame& frame, const Quaterniond& orientation)
{
    // 89 bytes: the kind, then eleven float64 fields, 1 + 11 × 8.
    Writer w(frame, Kind::CameraRecord, kSyncCameraRecordSize);
    // A zero position and an identity rotation, which a slave does not use, then the orientation.
    for (int i = 0; i < 3; ++i)
        w.f64(1 + 8 * i, 0.0);
    const double identity[4] = { 1.0, 0.0, 0.0, 0.0 };
    for (int i = 0; i < 4; ++i)
        w.f64(25 + 8 * i, identity[i]);
    // The orientation goes out in w, x, y, z order at 57 to 81, the order decodeSyncPayload reads
    // it back.
    w.f64(57, orientation.w);
    w.f64(65, orientation.x);
    w.f64(73, orientation.y);
    w.f64(81, orientation.z);
    return true;
}

bool encodeAzimuthAltitude(SyncFrame& frame, float azimuth, float altitude)
{
    // No id byte: the azimuth starts at 1, and syncReplaceKey keys this kind without an id.
    Writer w(frame, Kind::AzimuthAltitude, 9);
    w.f32(1, azimuth);
    w.f32(5, altitude);
    return true;
}

bool encodeMediaFile(SyncFrame& frame, uint8_t id, std::string_view name)
{
    return encodeIdText(frame, Kind::MediaFile, id, name, kSyncMaxFileName);
}

bool encodeImageFile(SyncFrame& frame, uint8_t id, std::string_view name)
{
    return encodeIdText(frame, Kind::ImageFile, id, name, kSyncMaxFileName);
}

bool encodeMediaItem(SyncFrame& frame, uint8_t subKind, std::string_view text1, std::string_view text2)
{
    // Sub-kinds 0 to 3 only; each text is at most 255 bytes and holds no zero, so both terminators
    // are unambiguous.
    if (subKind >= kSyncMediaItemKinds || !carriable(text1, kSyncMaxItemText)
        || !carriable(text2, kSyncMaxItemText))
        return fail(frame);
    // Kind, sub-kind, first text and its zero, second text and its zero: 4 plus both lengths. The
    // inner text() returns where the second text starts. Example: "a" and "bc" give the 7-byte
    // payload kind, sub-kind, 'a', 0, 'b', 'c', 0.
    Writer w(frame, Kind::MediaItem, 4 + text1.size() + text2.size());
    w.byte(1, subKind);
    w.text(w.text(2, text1), text2);
    return true;
}

// --- Decoder ---

uint32_t readSyncCount(const uint8_t* bytes)
{
    // Little-endian like the count the Writer puts out; the caller must supply at least 4 bytes.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

SyncDecode decodeSyncPayload(std::span<const uint8_t> p, SyncMessage& m, const char** why)
{
    if (p.empty())
        return invalid(why, "empty payload");
    if (p.size() > kSyncMaxPayload)
        return invalid(why, "payload over 1024 bytes");
    // Resets every member so a reused SyncMessage carries nothing over from an earlier decode.
    m = SyncMessage();
    const uint8_t kind = p[0];
    // Kinds outside 1 to 15 are ignored, not dropped as malformed.
    if (kind < uint8_t(Kind::Command) || kind > uint8_t(Kind::MediaItem))
        return SyncDecode::Ignored;
    m.kind = Kind(kind);
    // The exact size of each fixed-size kind.
    static constexpr std::size_t kFixedSize[] = { 0, 2, 3, 4, 9, 9, 17, 0, 17, 17, 0, 89, 9, 0, 0, 0 };
    // Indexed by kind, 16 entries for 0 to 15; 0 marks the variable-size kinds (text option, raw
    // option, both files, media item), whose sizes are checked in their own cases.
    const std::size_t fixed = kFixedSize[kind];
    if (fixed && p.size() != fixed)
        return invalid(why, "size of the kind");
    // Reached only by a variable-size kind shorter than 2; every fixed size is at least 2, so
    // reading p[1] is in range.
    if (p.size() < 2)
        return invalid(why, "size of the kind");
    m.id = p[1];

    switch (m.kind) {
    case Kind::Command:
        // Codes outside Start to Home are ignored, not invalid.
        return m.id >= SyncCommand::Start && m.id <= SyncCommand::Home ? SyncDecode::Valid
                                                                       : SyncDecode::Ignored;
    case Kind::ByteOption:
        m.byte = p[2];
        break;
    case Kind::FlagBits:
        // Only the display-flag group is known; other groups are ignored, and the class must index
        // a display class.
        if (m.id != SyncOption::DisplayFlagGroup)
            return SyncDecode::Ignored;
        m.displayClass = p[2];
        m.byte = p[3];
        if (m.displayClass >= DISPLAY_CLASS_COUNT)
            return invalid(why, "display class");
        return SyncDecode::Valid;
    case Kind::IntOption:
        m.integer = i32At(p, 5);
        break;
    case Kind::FloatOption:
        // Non-finite values are invalid for float, double and vector options, so the apply side
        // never receives NaN or infinity.
        m.real = f32At(p, 5);
        if (!std::isfinite(m.real))
            return invalid(why, "float not finite");
        break;
    case Kind::DoubleOption:
        m.real64 = f64At(p, 9);
        if (!std::isfinite(m.real64))
            return invalid(why, "double not finite");
        break;
    case Kind::TextOption:
        // Three bytes is the smallest text payload: an empty text and its zero.
        if (p.size() < 3 || !lastTextAt(p, 2, kSyncMaxText, m.text))
            return invalid(why, "text");
        break;
    case Kind::VectorOption:
        for (int i = 0; i < 3; ++i) {
            m.vector[i] = f32At(p, 5 + 4 * i);
            if (!std::isfinite(m.vector[i]))
                return invalid(why, "vector not finite");
        }
        break;
    case Kind::Int64Option:
        m.int64 = i64At(p, 9);
        break;
    case Kind::RawOption:
        return decodeRaw(p, m, why);
    case Kind::CameraRecord: {
        // The camera record and the angles have no id byte; m.id is cleared so byte 1, which is
        // data here, is not taken for one.
        m.id = 0;
        m.orientation = Quaterniond(f64At(p, 57), f64At(p, 65), f64At(p, 73), f64At(p, 81));
        const Quaterniond& q = m.orientation;
        // The squared norm must be finite and above 0: NaN fails the !(norm > 0.0) test, and a
        // quaternion of four zeros has norm 0.
        const double norm = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
        if (!std::isfinite(norm) || !(norm > 0.0))
            return invalid(why, "camera orientation");
        return SyncDecode::Valid;
    }
    case Kind::AzimuthAltitude:
        m.id = 0;
        m.azimuth = f32At(p, 1);
        m.altitude = f32At(p, 5);
        if (!std::isfinite(m.azimuth) || !std::isfinite(m.altitude))
            return invalid(why, "angles not finite");
        return SyncDecode::Valid;
    case Kind::MediaFile:
    case Kind::ImageFile:
        if (p.size() < 3 || !lastTextAt(p, 2, kSyncMaxFileName, m.text))
            return invalid(why, "file name");
        // List entries 0 to 30 only.
        if (m.id >= kSyncMaxListEntries)
            return invalid(why, "list entry");
        return SyncDecode::Valid;
    case Kind::MediaItem: {
        std::size_t end = 0;
        // The first text ends at its own zero inside the payload; the second starts right after it
        // and must end at the payload's last byte. Four bytes is the minimum: two empty texts.
        if (p.size() < 4 || !textAt(p, 2, kSyncMaxItemText, m.text, &end)
            || !lastTextAt(p, end, kSyncMaxItemText, m.text2))
            return invalid(why, "media item texts");
        if (m.id >= kSyncMediaItemKinds)
            return invalid(why, "media item sub-kind");
        return SyncDecode::Valid;
    }
    }
    // The options: an id without a row a slave applies is ignored.
    return appliedOption(m.kind, m.id) ? SyncDecode::Valid : SyncDecode::Ignored;
}
