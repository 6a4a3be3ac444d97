#pragma once
// The Input container (Lua global Input): bindings of keys, mouse buttons and controller buttons
// to Lua statements, polled once a frame while the view has the focus (dispatch), the movement
// commands the bindings call, their speeds, the mouse drag's inertia threshold and the switch of
// the help overlay that lists the key bindings. Keys and mouse buttons are read from the view's
// key-state table (foundation/KeyStateTable.h), the controller through the multimedia view of the
// joystick mapped by the controller slots of the [Joystick] settings (foundation/GameController.h:
// the X, Y, Z and R values are the slots AXIS_X, AXIS_Y, AXIS_Z and AXIS_RZ, button n of a binding
// is slot n - 1). Nothing of a binding is saved. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <ToluaObjects.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MultimediaJoystickState;

namespace vln {

// Modifier bits of a binding (Qt's keyboard modifier values).
inline constexpr int32_t INPUT_SHIFT = 0x02000000;
inline constexpr int32_t INPUT_CONTROL = 0x04000000;
inline constexpr int32_t INPUT_ALT = 0x08000000;
inline constexpr int32_t INPUT_META = 0x10000000;

struct KeyShortcut {
    int32_t code = 0; // virtual-key code (keys, mouse) or button mask (controller, 3-D mouse)
    int32_t modifiers = 0;
    std::string keyText; // canonical: SHIFT+CTRL+F1
    std::string command;
    std::string description;
    bool repeat = false; // run in every poll while down, else once per press
    bool pressed = false; // down at the previous poll
    // What the binding costs the memory limit of scripts: its texts and its record (keptBytes).
    toluaguard::KeptCharge kept;
};

// The four tables of names a key text is read against.
enum class InputTable { Keys, Mouse, Joystick, Mouse3D };

// A key text read against a table: the OR of the codes of the names it finds there (unknown names
// ignored) and the modifier bits; names are case-insensitive, pieces are split at "+" and trimmed.
struct ParsedKey {
    int32_t code = 0;
    int32_t modifiers = 0;
};
ParsedKey parseKeyText(const std::string& text, InputTable table);
// The canonical text: the modifiers in the order SHIFT, CTRL, ALT, META, then the code's name (the
// first row with that value for keys; the first row sharing a bit with it in the other tables).
std::string keyText(int32_t code, int32_t modifiers, InputTable table);

class Input final : public SingleContainer<Input> {
public:
    // The new object becomes the instance; the inertia threshold goes back to 150 ms.
    Input();
    ~Input();

    // "Input.helpInfo = %s;".
    std::string getState() override;

    // Adds the binding to the first table whose names the text holds, or replaces the binding of
    // that table with the same code and modifiers in place; false (nothing stored) when no table
    // knows a name of the text, or when the memory limit of scripts has no room for the binding's
    // texts (the script's call then fails with "not enough memory", toluaguard::KeptCharge).
    bool addShortcut(
        const std::string& key, bool repeat, const std::string& command, const std::string& description);
    // Removes the first binding with the text's code and modifiers, tables tried in order.
    bool removeShortcut(const std::string& key);
    // The key text and description of key binding i; both left as they are outside the table.
    void getKeyShortcut(int index, std::string& text, std::string& description) const;
    int getNumKeyShortcuts() const { return int(m_keys.size()); }

    // Movement commands; what each does depends on the screen mode (scene: navigation amounts;
    // menu: up and down move the highlight once per press; pointer: the pointer moves).
    void left();
    void right();
    void up();
    void down();
    void zoomUp();
    void zoomDown();
    void rollLeft();
    void rollRight();
    // Closes the titles, the pointer, an image or chart, and an open movie or sound.
    void close();

    // The speeds are kept within 0 .. 100 (core/model/ValueDomains.h; others are refused).
    float getOrientSpeed() const { return m_orientSpeed; }
    void setOrientSpeed(float speed) { storeSpeed(m_orientSpeed, speed); }
    float getZoomSpeed() const { return m_zoomSpeed; }
    void setZoomSpeed(float speed) { storeSpeed(m_zoomSpeed, speed); }
    float getRollSpeed() const { return m_rollSpeed; }
    void setRollSpeed(float speed) { storeSpeed(m_rollSpeed, speed); }
    float getPointerSpeed() const { return m_pointerSpeed; }
    void setPointerSpeed(float speed) { storeSpeed(m_pointerSpeed, speed); }
    // Milliseconds (process-wide): a drag released later than this after its last move stops.
    static int getInertiaThreshold();
    static void setInertiaThreshold(int milliseconds);

    // The help overlay of the key bindings (mirrored; a change requests a redraw).
    bool getHelpInfo() const;
    void setHelpInfo(bool on);
    void toggleHelpInfo();

    // The poll of one frame: bindings, controller axes, navigation.
    void dispatch();

    // Where the controller is read (the first joystick's multimedia view by default; tests put a
    // virtual one here). The reader answers false when there is no controller.
    using ControllerReader = std::function<bool(MultimediaJoystickState&)>;
    static void setControllerReader(ControllerReader reader);

private:
    std::vector<KeyShortcut>& table(InputTable which);
    // One table's poll: `isDown(code)` tells whether a binding's key or button is down.
    void pollTable(InputTable which, int32_t modifiers, const std::function<bool(int32_t code)>& isDown);
    void movement(float* amount, float value, float px, float py, float pz);
    void navigate();
    static void storeSpeed(float& field, float speed);

    float m_horizontal = 0.0f;
    float m_vertical = 0.0f;
    float m_roll = 0.0f;
    float m_zoom = 0.0f;
    float m_orientSpeed = 1.0f;
    float m_zoomSpeed = 1.0f;
    float m_rollSpeed = 1.0f;
    float m_pointerSpeed = 1.0f;
    bool m_moved = false;
    bool m_movedLast = false;
    std::vector<KeyShortcut> m_keys;
    std::vector<KeyShortcut> m_mouse;
    std::vector<KeyShortcut> m_joystick;
    std::vector<KeyShortcut> m_mouse3d;
};

} // namespace vln
