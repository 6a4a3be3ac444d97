// The table of mirrored options: one row per message, and every row whose apply runs the master's
// setter sends, on a master, the very message it applied.
#include "SceneTestSupport.h"

#include <core/sync/MirroredOptions.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace {

// Needs nothing beyond SceneFixture's scene state, sender and stars.
class MirroredOptionsTest : public SceneFixture { };

// Checks the table's keys. Each (kind, id) and each name appears once, and lookup returns that
// very row. Only raw rows have a raw size, and a row without apply has no echo.
TEST_F(MirroredOptionsTest, OneRowPerMessageWithAUniqueName)
{
    std::set<std::pair<SyncMessageKind, uint8_t>> messages;
    std::set<std::string> names;
    for (const MirroredOption& row : mirroredOptions()) {
        EXPECT_TRUE(messages.insert({ row.kind, row.id }).second) << "two rows for " << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(findMirroredOption(row.kind, row.id), &row) << row.name;
        EXPECT_EQ(row.rawSize != 0, row.kind == SyncMessageKind::RawOption) << row.name;
        EXPECT_TRUE(row.apply || row.echo == MirrorEcho::None) << row.name;
    }
    // Keys absent from the table give null.
    EXPECT_EQ(findMirroredOption(SyncMessageKind::ByteOption, 37), nullptr);
    EXPECT_EQ(findMirroredOption(SyncMessageKind::FloatOption, 8), nullptr);
}

// A sample value of the row's kind and the message a master's setter sends for it.
std::pair<MirroredValue, std::string> sample(const MirroredOption& row, std::vector<uint8_t>& raw)
{
    const std::string id = num(row.id);
    MirroredValue v;
    // Each kind fills only its own member of v, and the string is the exact message text a master
    // is expected to send for it.
    switch (row.kind) {
    case SyncMessageKind::Command:
        return { v, "cmd " + id };
    case SyncMessageKind::ByteOption:
        v.byte = 1;
        return { v, "byte " + id + " 1" };
    case SyncMessageKind::FlagBits:
        v.displayClass = 2;
        v.byte = 13;
        return { v, "flags " + id + " 2 13" };
    case SyncMessageKind::IntOption:
        v.integer = 1;
        return { v, "int " + id + " 1" };
    case SyncMessageKind::FloatOption:
        v.real = 0.5f;
        return { v, "float " + id + " 0.5" };
    case SyncMessageKind::DoubleOption:
        v.real64 = 0.5;
        return { v, "double " + id + " 0.5" };
    case SyncMessageKind::TextOption:
        v.text = "Planet.Mars";
        return { v, "text " + id + " Planet.Mars" };
    case SyncMessageKind::VectorOption:
        v.vector = Vector3f(1, 2, 3);
        return { v, "vector " + id + " 1,2,3" };
    case SyncMessageKind::Int64Option:
        v.int64 = 1234;
        return { v, "int64 " + id + " 1234" };
    case SyncMessageKind::RawOption: {
        std::string text;
        // Sized to the row's rawSize first so the memcpy calls below fit. The spacecraft case then
        // replaces it with two bytes.
        raw.assign(row.rawSize, 0);
        if (row.id == SyncOption::SpacecraftShown) {
            raw = { 3, 1 };
            text = "3,1";
        } else if (row.id == SyncOption::ViewRotation) {
            const double q[4] = { 0, 1, 0, 0 };
            std::memcpy(raw.data(), q, sizeof q);
            text = "0,1,0,0";
        } else if (row.id == SyncOption::LandingPosition) {
            const float lonLat[2] = { 12.5f, -3.25f };
            std::memcpy(raw.data(), lonLat, sizeof lonLat);
            // Byte 8, after the two floats, is the flag that the message prints as "lands".
            raw[8] = 1;
            text = "12.5,-3.25 lands";
        } else {
            // The pointer: yaw, pitch, distance (beyond 1.5 x NearZ); the planet scale factors.
            const float f[4] = { 50, 1, 200, 1 };
            // Copies rawSize bytes of the four floats, so a 12-byte row carries three values and
            // its expected text has three.
            std::memcpy(raw.data(), f, row.rawSize);
            text = row.rawSize == 12 ? "50,1,200" : "50,1,200,1";
        }
        v.bytes = raw.data();
        v.size = raw.size();
        return { v, "raw " + id + " " + text };
    }
    default:
        return { v, "?" };
    }
}

// For each row whose echo is Setter, applies a sample value and expects the master's message for
// that value among those sent.
TEST_F(MirroredOptionsTest, EveryRowOfASetterSendsTheMessageItApplied)
{
    int rows = 0;
    for (const MirroredOption& row : mirroredOptions()) {
        if (row.echo != MirrorEcho::Setter)
            continue;
        // Run again for every row, so each starts from a fresh scene and an empty message list.
        SetUp();
        menu.levels = 1; // the menu commands and the selection need an open menu
        // Set to 0 so that the sample value 1 is a change and gets sent.
        displayOptions().milkyWayType = 0; // a type is sent only when it changes
        std::vector<uint8_t> raw;
        const auto [value, message] = sample(row, raw);
        EXPECT_TRUE(applyMirroredOption(row.kind, row.id, value)) << row.name;
        // The message only needs to appear somewhere in the list, because a setter may send others
        // as well.
        EXPECT_NE(std::find(sender.messages.begin(), sender.messages.end(), message), sender.messages.end())
            << row.name << ": expected " << message;
        ++rows;
    }
    // Makes sure the loop actually tested a large share of the table rather than skipping nearly
    // every row.
    EXPECT_GT(rows, 60);
}

TEST_F(MirroredOptionsTest, RefusedMessagesChangeNothing)
{
    setMirrorSender(nullptr);
    const float pointer[3] = { 1, 2, 3 };
    MirroredValue v;
    v.bytes = pointer;
    // One byte short of three floats, so the raw row refuses it and returns false.
    v.size = sizeof pointer - 1;
    EXPECT_FALSE(applyMirroredOption(SyncMessageKind::RawOption, SyncOption::PointerPosition, v));
    // A value outside its domain runs the row, whose setter refuses it.
    v.real = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(applyMirroredOption(SyncMessageKind::FloatOption, SyncOption::StarBrightness, v));
    v.real = 1e-45f;
    EXPECT_TRUE(applyMirroredOption(SyncMessageKind::FloatOption, SyncOption::StarBrightness, v));
    // The ByteOption key with ViewInfo is expected to be refused, and so is the unknown command
    // 77.
    EXPECT_FALSE(applyMirroredOption(SyncMessageKind::ByteOption, SyncOption::ViewInfo, MirroredValue()));
    EXPECT_FALSE(applyMirroredOption(SyncMessageKind::Command, 77, MirroredValue()));
    // None of the calls above may leave any trace in the scene state or the star brightness.
    EXPECT_TRUE(sceneState() == SceneState());
    EXPECT_EQ(stars.brightness(), 1.0f);
}

} // namespace
