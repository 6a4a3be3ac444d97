#pragma once
// Key-state table: which keys and mouse buttons are down right now, by Windows virtual-key code.
//
// The view feeds it from its key and mouse events (keyDown/keyUp) and tells it when it gains or
// loses the keyboard focus; pollers (the game controller's keyboard stand-ins, the input bindings)
// read it once a frame. A key counts only while the view has the focus: events that arrive while
// it has not are ignored, and losing the focus releases every key. Besides "down", each key keeps
// a "pressed since the last query" bit, cleared by query().
//
// The frame's poll (the input bindings) reads the keys through beginPoll() and polledDown(): a key
// counts as down for a poll when it is down then or went down since the previous poll, so that a
// tap (a press and release between two polls) is seen once, by the next poll; a held key is down in
// every poll as long as it is held.

#include <array>
#include <cstdint>

// Virtual-key codes used by the program (the values the settings and key bindings use).
namespace VirtualKey {
inline constexpr int LButton = 0x01;
inline constexpr int RButton = 0x02;
inline constexpr int MButton = 0x04;
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Return = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Menu = 0x12; // Alt
inline constexpr int Pause = 0x13;
inline constexpr int Capital = 0x14;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Prior = 0x21; // Page Up
inline constexpr int Next = 0x22; // Page Down
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Print = 0x2A;
inline constexpr int Snapshot = 0x2C;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int LWin = 0x5B;
inline constexpr int RWin = 0x5C;
inline constexpr int Numpad0 = 0x60; // .. 0x69
inline constexpr int Multiply = 0x6A;
inline constexpr int Add = 0x6B;
inline constexpr int Separator = 0x6C;
inline constexpr int Subtract = 0x6D;
inline constexpr int Decimal = 0x6E;
inline constexpr int Divide = 0x6F;
inline constexpr int F1 = 0x70; // .. F12 0x7B
inline constexpr int NumLock = 0x90;
inline constexpr int Scroll = 0x91;
} // namespace VirtualKey

struct KeyQuery {
    bool down = false; // the key is down now
    bool pressedSinceLast = false; // it went down since the previous query of this key
};

class KeyStateTable {
public:
    static constexpr int Size = 256;

    // The process-wide table that the view feeds.
    static KeyStateTable& instance();

    // A key (virtual-key code 1..255) went down / up; ignored while the view has no focus and
    // for codes outside the table.
    void keyDown(int virtualKey);
    void keyUp(int virtualKey);

    // Focus of the view. Losing it releases every key and clears the pressed bits.
    void setFocused(bool focused);
    bool focused() const { return m_focused; }

    bool isDown(int virtualKey) const;
    // Reads the key and clears its "pressed since the last query" bit.
    KeyQuery query(int virtualKey);

    // Starts a poll: every key down now or pressed since the previous beginPoll is down for this
    // poll (polledDown) until the next beginPoll.
    void beginPoll();
    bool polledDown(int virtualKey) const;

    // Releases every key (focus unchanged).
    void clear();

private:
    static bool valid(int virtualKey) { return virtualKey > 0 && virtualKey < Size; }

    std::array<uint8_t, Size> m_down {};
    std::array<uint8_t, Size> m_pressed {};
    std::array<uint8_t, Size> m_pressedSincePoll {};
    std::array<uint8_t, Size> m_polled {}; // down for the current poll
    bool m_focused = true;
};

// Virtual-key code of a Qt key (Qt::Key value) as the table stores it, 0 when the key has none.
// Letters and digits map to their upper-case ASCII codes, keypad digits and operators to the
// keypad codes when keypad is true.
int virtualKeyFromQtKey(int qtKey, bool keypad = false);
// Virtual-key code of a Qt mouse button (Qt::MouseButton value), 0 when it has none.
int virtualKeyFromQtMouseButton(int qtButton);
