// The wire form of the master/slave messages: exact bytes of every kind (reference bytes packed by
// Python's struct module, little-endian, natural alignment from offset 1), the bounds of texts and
// raw payloads, and the decoder against malformed payloads.
#include <core/sync/SyncCodec.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Writes each byte as two lowercase digits, high nibble first, in buffer order, so the result can
// be compared with the reference strings directly.
std::string hex(std::span<const uint8_t> bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Decodes a hand-built payload, meaning the bytes after the four-byte count; an empty vector gives
// an empty span.
SyncDecode decode(const std::vector<uint8_t>& payload, SyncMessage& m)
{
    return decodeSyncPayload(std::span<const uint8_t>(payload.data(), payload.size()), m);
}

// Decodes a frame's payload and, when the result is not Valid, records a failure with the whole
// wire form in hex. The message is returned either way so the caller's checks still run.
SyncMessage decodeValid(const SyncFrame& frame)
{
    SyncMessage m;
    EXPECT_EQ(decodeSyncPayload(frame.payload(), m), SyncDecode::Valid) << hex(frame.wire());
    return m;
}

// One row per message kind: encode fills a frame and reports whether it accepted the values, bytes
// is the expected wire form in hex, and check inspects the decoded message.
struct WireCase {
    const char* name;
    std::function<bool(SyncFrame&)> encode;
    const char* bytes; // count and payload
    std::function<void(const SyncMessage&)> check;
};

TEST(SyncCodec, EveryKindHasItsExactBytesAndDecodesBack)
{
    // Each expected string is the four-byte little-endian count followed by the payload, whose
    // first byte is the kind. The loop below checks that the count equals the payload length.
    const std::vector<WireCase> cases = {
        { "command", [](SyncFrame& f) { return encodeCommand(f, SyncCommand::TakeOff); }, "020000000111",
            [](const SyncMessage& m) { EXPECT_EQ(m.id, SyncCommand::TakeOff); } },
        { "byte", [](SyncFrame& f) { return encodeByteOption(f, SyncOption::StarFlags, 255); },
            "030000000204ff", [](const SyncMessage& m) { EXPECT_EQ(m.byte, 255); } },
        { "flags", [](SyncFrame& f) { return encodeFlagBits(f, 0, 2, 15); }, "040000000300020f",
            [](const SyncMessage& m) {
                EXPECT_EQ(m.displayClass, 2);
                EXPECT_EQ(m.byte, 15);
            } },
        { "int", [](SyncFrame& f) { return encodeIntOption(f, SyncOption::CountdownTotal, -2); },
            "090000000401000000feffffff", [](const SyncMessage& m) { EXPECT_EQ(m.integer, -2); } },
        { "float", [](SyncFrame& f) { return encodeFloatOption(f, SyncOption::MenuAngle, 1.5f); },
            "0900000005020000000000c03f", [](const SyncMessage& m) { EXPECT_EQ(m.real, 1.5f); } },
        { "double", [](SyncFrame& f) { return encodeDoubleOption(f, SyncOption::JulianDay, 2451545.25); },
            "11000000060100000000000000000000a02cb44241",
            [](const SyncMessage& m) { EXPECT_EQ(m.real64, 2451545.25); } },
        { "text", [](SyncFrame& f) { return encodeTextOption(f, SyncOption::CameraTarget, "Planet.Earth"); },
            "0f0000000700506c616e65742e456172746800",
            [](const SyncMessage& m) { EXPECT_EQ(m.text, "Planet.Earth"); } },
        { "vector", [](SyncFrame& f) { return encodeVectorOption(f, 0, 1.0f, -2.0f, 0.5f); },
            "1100000008000000000000803f000000c00000003f",
            [](const SyncMessage& m) {
                EXPECT_EQ(m.vector[0], 1.0f);
                EXPECT_EQ(m.vector[1], -2.0f);
                EXPECT_EQ(m.vector[2], 0.5f);
            } },
        { "int64", [](SyncFrame& f) { return encodeInt64Option(f, 0, -5000000000LL); },
            "11000000090000000000000000000efad5feffffff",
            [](const SyncMessage& m) { EXPECT_EQ(m.int64, -5000000000LL); } },
        { "raw",
            [](SyncFrame& f) {
                const uint8_t shown[2] = { 3, 1 };
                return encodeRawOption(f, SyncOption::SpacecraftShown, shown, 2);
            },
            "040000000a010301",
            [](const SyncMessage& m) {
                ASSERT_EQ(m.rawSize, 2u);
                EXPECT_EQ(m.raw[0], 3);
                EXPECT_EQ(m.raw[1], 1);
            } },
        { "camera", [](SyncFrame& f) { return encodeCameraRecord(f, Quaterniond(0.5, -0.5, 0.5, -0.5)); },
            "590000000b"
            "000000000000000000000000000000000000000000000000"
            "000000000000f03f000000000000000000000000000000000000000000000000"
            "000000000000e03f000000000000e0bf000000000000e03f000000000000e0bf",
            [](const SyncMessage& m) {
                // Quaterniond takes w first, so its four arguments come back as w, x, y, z in that
                // order.
                EXPECT_EQ(m.orientation.w, 0.5);
                EXPECT_EQ(m.orientation.x, -0.5);
                EXPECT_EQ(m.orientation.y, 0.5);
                EXPECT_EQ(m.orientation.z, -0.5);
            } },
        { "angles", [](SyncFrame& f) { return encodeAzimuthAltitude(f, 180.0f, 22.5f); },
            "090000000c000034430000b441",
            [](const SyncMessage& m) {
                EXPECT_EQ(m.azimuth, 180.0f);
                EXPECT_EQ(m.altitude, 22.5f);
            } },
        { "media file", [](SyncFrame& f) { return encodeMediaFile(f, 3, "a.mpg"); },
            "080000000d03612e6d706700",
            [](const SyncMessage& m) {
                // For both file kinds, the first encoder argument returns as the id and the name
                // as text.
                EXPECT_EQ(m.id, 3);
                EXPECT_EQ(m.text, "a.mpg");
            } },
        { "image file", [](SyncFrame& f) { return encodeImageFile(f, 30, "b.png"); },
            "080000000e1e622e706e6700",
            [](const SyncMessage& m) {
                EXPECT_EQ(m.id, 30);
                EXPECT_EQ(m.text, "b.png");
            } },
        { "media item", [](SyncFrame& f) { return encodeMediaItem(f, 1, "ab", "c"); },
            "070000000f016162006300",
            [](const SyncMessage& m) {
                // The sub-kind returns as id, the first text as text and the second as text2.
                EXPECT_EQ(m.id, 1);
                EXPECT_EQ(m.text, "ab");
                EXPECT_EQ(m.text2, "c");
            } },
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        SyncFrame frame;
        // Stale bytes must not leak into the padding.
        frame.bytes.fill(0xAA);
        ASSERT_TRUE(c.encode(frame));
        EXPECT_EQ(hex(frame.wire()), c.bytes);
        // size also counts the four count bytes, so the count written into the frame is size - 4.
        EXPECT_EQ(readSyncCount(frame.bytes.data()), frame.size - 4);
        c.check(decodeValid(frame));
    }
}

TEST(SyncCodec, TextsAndRawPayloadsStayWithinTheirBounds)
{
    SyncFrame f;
    // A text option of 1021 characters fills the 1024-byte payload; one more is refused.
    ASSERT_TRUE(encodeTextOption(f, SyncOption::CameraTarget, std::string(1021, 'x')));
    EXPECT_EQ(f.size, 4u + 1024u);
    EXPECT_EQ(decodeValid(f).text.size(), 1021u);
    EXPECT_FALSE(encodeTextOption(f, SyncOption::CameraTarget, std::string(1022, 'x')));
    // A refused encode empties the frame instead of leaving the previous message in it.
    EXPECT_EQ(f.size, 0u);
    // A zero byte inside a text cannot travel.
    EXPECT_FALSE(encodeTextOption(f, 0, std::string("a\0b", 3)));

    const std::vector<uint8_t> bytes(99, 7);
    // 98 raw bytes plus the kind and the id make the 100-byte payload; 99 are refused, so 98 is
    // the raw limit.
    EXPECT_TRUE(encodeRawOption(f, 200, bytes.data(), 98));
    EXPECT_EQ(f.size, 4u + 100u);
    EXPECT_FALSE(encodeRawOption(f, 200, bytes.data(), 99));

    // File names of up to 259 characters are accepted; 260 is refused for both file kinds.
    EXPECT_TRUE(encodeMediaFile(f, 0, std::string(259, 'm')));
    EXPECT_FALSE(encodeMediaFile(f, 0, std::string(260, 'm')));
    EXPECT_FALSE(encodeImageFile(f, 0, std::string(260, 'm')));

    // Kind 15: the second text starts after the first zero; each at most 255; sub-kinds 0..3.
    ASSERT_TRUE(encodeMediaItem(f, 3, std::string(255, 'a'), std::string(255, 'b')));
    // Two 255-character texts plus the kind, the sub-kind and two terminating zeros give 514
    // payload bytes.
    EXPECT_EQ(f.size, 4u + 4u + 510u);
    const SyncMessage m = decodeValid(f);
    EXPECT_EQ(m.text, std::string(255, 'a'));
    EXPECT_EQ(m.text2, std::string(255, 'b'));
    // An empty first text puts its zero right after the sub-kind, and the second text is still
    // found after that zero.
    ASSERT_TRUE(encodeMediaItem(f, 2, "", "caption"));
    EXPECT_EQ(decodeValid(f).text2, "caption");
    // A text over 255 characters or a sub-kind over 3 refuses the whole item.
    EXPECT_FALSE(encodeMediaItem(f, 2, std::string(256, 'a'), ""));
    EXPECT_FALSE(encodeMediaItem(f, 4, "a", "b"));
}

TEST(SyncCodec, CountsOutsideOneTo1024AreRefused)
{
    // Boundaries on both sides: 0 and 1025 are just outside, 1 and 1024 just inside. 0xFFFFFFFF
    // checks that all four bytes are read as unsigned.
    for (uint32_t count : { 0u, 1u, 1024u, 1025u, 0xFFFFFFFFu }) {
        // Low byte first, the little-endian order that readSyncCount must read back.
        const uint8_t bytes[4]
            = { uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24) };
        EXPECT_EQ(readSyncCount(bytes), count);
        EXPECT_EQ(acceptableSyncCount(count), count >= 1 && count <= 1024) << count;
    }
}

// Every fixed-size kind one byte short and one byte long is dropped.
TEST(SyncCodec, EachKindOneByteShortOrLongIsInvalid)
{
    // One frame per fixed-size form. The encoders' results are not checked here; the Valid check
    // below is what shows each encode succeeded.
    std::vector<SyncFrame> frames(12);
    encodeCommand(frames[0], SyncCommand::Home);
    encodeByteOption(frames[1], SyncOption::HeadLight, 1);
    encodeFlagBits(frames[2], 0, 1, 3);
    encodeIntOption(frames[3], SyncOption::SubtitleIndex, 2);
    encodeFloatOption(frames[4], SyncOption::FieldOfView, 30.0f);
    encodeDoubleOption(frames[5], SyncOption::Zoom, 2.0);
    encodeVectorOption(frames[6], 0, 1, 2, 3);
    encodeInt64Option(frames[7], 0, 9);
    const float pointer[3] = { 1, 2, 3 };
    // Raw options of known ids have fixed lengths too: the pointer position takes exactly the 12
    // bytes of three floats, and the landing position takes 9.
    encodeRawOption(frames[8], SyncOption::PointerPosition, pointer, sizeof pointer);
    encodeCameraRecord(frames[9], Quaterniond());
    encodeAzimuthAltitude(frames[10], 1, 2);
    const uint8_t landing[9] = { 0, 0, 0x20, 0x41, 0, 0, 0x20, 0xC1, 1 }; // 10, -10 degrees, land
    encodeRawOption(frames[11], kSyncRawLandingPosition, landing, sizeof landing);
    for (const SyncFrame& f : frames) {
        // Copied so that a shorter and a longer variant can be made; every form here has one exact
        // length, so the decoder must reject both.
        std::vector<uint8_t> payload(f.payload().begin(), f.payload().end());
        SyncMessage m;
        EXPECT_EQ(decode(payload, m), SyncDecode::Valid) << hex(payload);
        std::vector<uint8_t> shorter(payload.begin(), payload.end() - 1);
        EXPECT_EQ(decode(shorter, m), SyncDecode::Invalid) << hex(shorter);
        std::vector<uint8_t> longer = payload;
        longer.push_back(0);
        EXPECT_EQ(decode(longer, m), SyncDecode::Invalid) << hex(longer);
    }
}

TEST(SyncCodec, MalformedPayloadsAreInvalidAndUnknownOnesIgnored)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SyncFrame f;
    // Every encode reuses f, so each payload is copied out at once, before the next encode
    // overwrites it. The encode runs as the argument, so f already holds its payload when the body
    // runs.
    auto payloadOf = [&](bool encoded) {
        EXPECT_TRUE(encoded);
        return std::vector<uint8_t>(f.payload().begin(), f.payload().end());
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;
        SyncDecode expected;
    };
    std::vector<uint8_t> textNoZero = payloadOf(encodeTextOption(f, 0, "Planet.Mars"));
    // The last byte is the text's terminating zero; overwriting it leaves a text with no zero at
    // all.
    textNoZero.back() = 's';
    std::vector<uint8_t> textInnerZero = payloadOf(encodeTextOption(f, 0, "Planet.Mars"));
    // Index 5 lies inside the characters, which start at index 2 after the kind and the id.
    textInnerZero[5] = 0;
    std::vector<uint8_t> itemNoSecondZero = payloadOf(encodeMediaItem(f, 0, "a", "b"));
    itemNoSecondZero.back() = 'x';
    std::vector<uint8_t> itemSubKind7 = payloadOf(encodeMediaItem(f, 0, "a", "b"));
    // Index 1 holds the sub-kind, which is now outside 0..3.
    itemSubKind7[1] = 7;
    // Built by hand because the encoder refuses a 260-character name: kind 13, id 0, the name,
    // then its zero.
    std::vector<uint8_t> longName = { 13, 0 };
    longName.insert(longName.end(), 260, 'n');
    longName.push_back(0);
    const double zero[4] = { 0, 0, 0, 0 };
    std::vector<uint8_t> zeroCamera
        = payloadOf(encodeCameraRecord(f, Quaterniond(zero[0], zero[1], zero[2], zero[3])));
    std::vector<uint8_t> nanCamera = payloadOf(encodeCameraRecord(f, Quaterniond(std::nan(""), 0, 0, 1)));
    auto landing = [&](float lon, float lat, uint8_t land) {
        uint8_t raw[9];
        std::memcpy(raw, &lon, 4);
        std::memcpy(raw + 4, &lat, 4);
        raw[8] = land;
        return payloadOf(encodeRawOption(f, kSyncRawLandingPosition, raw, 9));
    };
    // A malformed message of a known kind and id is Invalid, while an unknown kind, command, id or
    // flag group is Ignored. A bad display class in flag group 0 is Invalid, not Ignored. The 101
    // bytes of the raw case carry 99 raw bytes after the kind and id, one over the limit.
    const std::vector<Case> cases = {
        { "empty", {}, SyncDecode::Invalid },
        { "kind 0", { 0, 1 }, SyncDecode::Ignored },
        { "kind 99", { 99, 1, 2, 3 }, SyncDecode::Ignored },
        { "command 20", { 1, 20 }, SyncDecode::Ignored },
        { "byte option 29", { 2, 29, 1 }, SyncDecode::Ignored },
        { "byte option 250", { 2, 250, 1 }, SyncDecode::Ignored },
        { "view info (a slave ignores it)", { 2, SyncOption::ViewInfo, 1 }, SyncDecode::Ignored },
        { "flag group 1", { 3, 1, 0, 1 }, SyncDecode::Ignored },
        { "display class 5", { 3, 0, 5, 1 }, SyncDecode::Invalid },
        { "int option 9", { 4, 9, 0, 0, 0, 1, 0, 0, 0 }, SyncDecode::Ignored },
        { "float NaN", payloadOf(encodeFloatOption(f, SyncOption::MenuFade, nan)), SyncDecode::Invalid },
        { "float infinity",
            payloadOf(encodeFloatOption(f, SyncOption::MenuFade, std::numeric_limits<float>::infinity())),
            SyncDecode::Invalid },
        { "double NaN", payloadOf(encodeDoubleOption(f, SyncOption::JulianDay, std::nan(""))),
            SyncDecode::Invalid },
        { "vector NaN", payloadOf(encodeVectorOption(f, 0, 1, nan, 2)), SyncDecode::Invalid },
        { "angles NaN", payloadOf(encodeAzimuthAltitude(f, nan, 0)), SyncDecode::Invalid },
        { "camera zero", zeroCamera, SyncDecode::Invalid },
        { "camera NaN", nanCamera, SyncDecode::Invalid },
        { "text without zero", textNoZero, SyncDecode::Invalid },
        { "text with an inner zero", textInnerZero, SyncDecode::Invalid },
        { "text option 2", payloadOf(encodeTextOption(f, 2, "x")), SyncDecode::Ignored },
        { "text of two bytes", { 7, 0 }, SyncDecode::Invalid },
        { "media file name of 260", longName, SyncDecode::Invalid },
        { "image entry 31", payloadOf(encodeImageFile(f, 31, "x.png")), SyncDecode::Invalid },
        { "media item sub-kind 7", itemSubKind7, SyncDecode::Invalid },
        { "media item without second zero", itemNoSecondZero, SyncDecode::Invalid },
        { "media item of three bytes", { 15, 0, 0 }, SyncDecode::Invalid },
        { "raw of 99 bytes", std::vector<uint8_t>(101, 10), SyncDecode::Invalid },
        { "raw of the wrong size", { 10, SyncOption::ViewRotation, 1, 2, 3 }, SyncDecode::Invalid },
        { "raw id 77", { 10, 77, 1, 2, 3 }, SyncDecode::Ignored },
        { "landing position", landing(-360.0f, 90.0f, 0), SyncDecode::Valid },
        // The point's range is its setter's to keep (it wraps and clamps), not the decoder's.
        { "landing longitude 361", landing(361.0f, 0.0f, 1), SyncDecode::Valid },
        { "landing latitude -91", landing(0.0f, -91.0f, 1), SyncDecode::Valid },
        { "landing NaN", landing(nan, 0.0f, 1), SyncDecode::Invalid },
        { "landing byte 2", landing(0.0f, 0.0f, 2), SyncDecode::Invalid },
        { "payload of 1025", std::vector<uint8_t>(1025, 7), SyncDecode::Invalid },
    };
    for (const Case& c : cases) {
        SyncMessage m;
        EXPECT_EQ(decode(c.payload, m), c.expected) << c.name;
    }
}

} // namespace

namespace {

// Which queued message a newer one replaces: the same option (and member), never a command or a
// message that starts something.
TEST(SyncCodec, ReplaceKeysNameOneOptionAndItsMember)
{
    // Encodes one message into a fresh frame and returns the key of its payload, where 0 marks a
    // message that is never replaced.
    const auto key = [](const std::function<bool(SyncFrame&)>& encode) {
        SyncFrame f;
        EXPECT_TRUE(encode(f));
        return syncReplaceKey(f.payload());
    };
    // Only the last byte, the land flag, varies; the coordinates stay zero.
    const auto landing = [&](uint8_t land) {
        const uint8_t raw[9] = { 0, 0, 0, 0, 0, 0, 0, 0, land };
        return key([&](SyncFrame& f) { return encodeRawOption(f, kSyncRawLandingPosition, raw, 9); });
    };
    // The first raw byte is the spacecraft index; keys differ by index, so a message about one
    // spacecraft does not replace one about another.
    const auto spacecraft = [&](uint8_t index) {
        const uint8_t raw[2] = { index, 1 };
        return key([&](SyncFrame& f) { return encodeRawOption(f, SyncOption::SpacecraftShown, raw, 2); });
    };
    const uint32_t fov = key([](SyncFrame& f) { return encodeFloatOption(f, SyncOption::FieldOfView, 30); });
    EXPECT_NE(fov, 0u);
    EXPECT_EQ(key([](SyncFrame& f) { return encodeFloatOption(f, SyncOption::FieldOfView, 60); }), fov);
    EXPECT_NE(key([](SyncFrame& f) { return encodeFloatOption(f, SyncOption::FontScale, 2); }), fov);
    EXPECT_NE(key([](SyncFrame& f) { return encodeDoubleOption(f, SyncOption::FieldOfView, 30); }), fov)
        << "the same id of another kind";
    EXPECT_NE(key([](SyncFrame& f) { return encodeFlagBits(f, 0, 1, 7); }), key([](SyncFrame& f) {
        return encodeFlagBits(f, 0, 2, 7);
    })) << "display classes";
    EXPECT_NE(spacecraft(0), spacecraft(1));
    EXPECT_EQ(spacecraft(3), spacecraft(3));
    // Land flag 0 gives a replaceable key, while land flag 1 gives 0 below.
    EXPECT_NE(landing(0), 0u) << "a move on the ground";
    // Azimuth and altitude share one key whatever their values, so a newer pair replaces an older
    // one.
    EXPECT_EQ(key([](SyncFrame& f) { return encodeAzimuthAltitude(f, 1, 2); }),
        key([](SyncFrame& f) { return encodeAzimuthAltitude(f, 3, 4); }));
    const uint32_t never[] = {
        key([](SyncFrame& f) { return encodeCommand(f, SyncCommand::CloseChart); }),
        key([](SyncFrame& f) {
            return encodeTextOption(f, SyncOption::CameraTargetAnimated, "Planet.Mars");
        }),
        key([](SyncFrame& f) { return encodeMediaFile(f, 1, "a.mpg"); }),
        key([](SyncFrame& f) { return encodeImageFile(f, 1, "a.png"); }),
        key([](SyncFrame& f) { return encodeMediaItem(f, 2, "a", "b"); }),
        landing(1),
    };
    for (const uint32_t k : never)
        EXPECT_EQ(k, 0u);
}

} // namespace
