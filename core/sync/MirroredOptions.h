#pragma once
// The apply side of the master/slave link: every mirrored option and command is described once, as
// one row {kind, id, name, echo, raw size, apply} of the table in MirroredOptions.cpp. A slave hands
// each received message to the entry point of its kind (applyByteOption and the others below),
// which looks the row up and runs its apply, which runs the same setter as the master did (mirroring
// is off on a slave, so nothing is sent back).
//
// Adding a mirrored option: its wire id in SyncSender.h (SyncOption), its setter in its domain's
// header (which sends the applied value through mirrorByteOption and the like), and one row here:
//
//     { SyncMessageKind::ByteOption, SyncOption::HeadLight, "HeadLight", MirrorEcho::Setter, 0,
//         [](const MirroredValue& v) { setHeadLight(v.byte != 0); } },
//
// GUI thread only.

#include <core/model/SyncSender.h>
#include <foundation/Vector3.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// One received value, decoded from its message; the member of the message's kind is set.
struct MirroredValue {
    uint8_t byte = 0; // byte options; the flag byte of display flags
    uint8_t displayClass = 0; // display flags
    int32_t integer = 0; // int options
    float real = 0.0f; // float options
    double real64 = 0.0; // double options
    int64_t int64 = 0; // 64-bit options
    Vector3f vector; // vector options
    std::string_view text; // text options
    const void* bytes = nullptr; // raw options
    std::size_t size = 0;
};

// What applying a row does on an instance that mirrors (a master).
enum class MirrorEcho : uint8_t {
    // Runs the setter that sends this very message with the applied value.
    Setter,
    // Runs a command of a service (the camera's navigation commands), which mirrors itself.
    Service,
    // Only stores the value, or does nothing: no operation of this system sends the message, or a
    // slave takes it differently from the master's setter.
    None,
};

struct MirroredOption {
    SyncMessageKind kind;
    uint8_t id; // option id, display-flag group or command code
    const char* name;
    MirrorEcho echo;
    std::size_t rawSize; // raw options: the payload's size in bytes; 0 for the other kinds
    void (*apply)(const MirroredValue& value); // null: a slave ignores the message
};

// Every row, ordered by kind and id.
std::span<const MirroredOption> mirroredOptions();
// The row of a message, or null for an id no row describes.
const MirroredOption* findMirroredOption(SyncMessageKind kind, uint8_t id);
// Runs the row's apply. False, and nothing changes, for an unknown id, an ignored message or a
// raw payload of another size. The values themselves are the setters' to check (each refuses or
// limits what lies outside its domain, core/model/ValueDomains.h), so a slave takes nothing its own
// setters would refuse.
bool applyMirroredOption(SyncMessageKind kind, uint8_t id, const MirroredValue& value);

// --- The entry points of the receiver, one per message kind ---
void applyCommand(uint8_t code);
void applyByteOption(uint8_t id, uint8_t value);
void applyFlagBits(uint8_t group, uint8_t displayClass, uint8_t flags);
void applyIntOption(uint8_t id, int32_t value);
void applyFloatOption(uint8_t id, float value);
void applyDoubleOption(uint8_t id, double value);
void applyTextOption(uint8_t id, const std::string& text);
void applyVectorOption(uint8_t id, float x, float y, float z);
void applyInt64Option(uint8_t id, int64_t value);
// Payloads of the wrong size are ignored.
void applyRawOption(uint8_t id, const void* bytes, std::size_t size);

// What a slave does on the link's commands 3 and 4 (link lost): the handler the core installs
// (Core::linkCommand); nothing without one (null: none).
void setLinkCommandHandler(std::function<void(uint8_t)> handler);
