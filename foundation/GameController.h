#pragma once
// The first attached game controller, read through SDL's joystick interface, and the keyboard
// keys that stand in for it.
//
// Two views of the one device:
//  - the shaped view: four axis slots (-1000..1000 after dead zone and power curve) and sixteen
//    button slots with their previous values and press edges, merged with the keyboard stand-ins
//    (Joystick::update, updateController);
//  - the multimedia view: the raw position of the axes X, Y, Z and R as 0..65535 with the centre
//    at 32767/32768, and a bit mask of the buttons (Joystick::readMultimedia), which the input
//    bindings read and map through the slots (deviceReading, slotAxisValue, slotButtonMask).
// Device axes: X is the device's axis 0, Y axis 1, Z axis 2 and the rotation about Z (R) axis 3.
// Without a device every read is centred and released, and nothing fails.
// Everything runs on the GUI thread.

#include <array>
#include <cstdint>

class KeyStateTable;
struct _SDL_Joystick;

struct JoystickAxis {
    int value = 0; // current, -1000..1000
    int previous = 0; // value of the previous update
    uint8_t edge = 0; // became non-zero in this update (device) or key pressed since last poll
    int deviceAxis = 0; // 0 X, 1 Y, 2 rotation about Z, 3 Z
    int deadZone = 300;
    int maximum = 1000;
    int negativeKey = 0; // virtual-key codes of the stand-in keys
    int positiveKey = 0;
    int negativeValue = -1000;
    int positiveValue = 1000;
    float powerIndex = 1.0f;
};

struct JoystickButton {
    uint8_t pressed = 0;
    uint8_t previous = 0;
    uint8_t edge = 0;
    int deviceButton = 0; // index into the device's buttons
    int key = 0; // virtual-key code of the stand-in key
};

inline constexpr int ControllerAxisCount = 4;
inline constexpr int ControllerButtonCount = 16;
using ControllerAxes = std::array<JoystickAxis, ControllerAxisCount>;
using ControllerButtons = std::array<JoystickButton, ControllerButtonCount>;

// The axis slots (indices into ControllerAxes), named as their [Joystick] keys.
enum ControllerAxisSlot : int { AXIS_X = 0, AXIS_Y, AXIS_RZ, AXIS_Z };
// The button slots (indices into ControllerButtons), named as their [Joystick] keys.
enum ControllerButton : int {
    BTN_TRI = 0,
    BTN_CIR,
    BTN_CRS,
    BTN_SQR,
    BTN_L2,
    BTN_R2,
    BTN_L1,
    BTN_R1,
    BTN_START,
    BTN_SELECT,
    BTN_L3,
    BTN_R3,
    BTN_UP,
    BTN_RIGHT,
    BTN_DOWN,
    BTN_LEFT,
};
// The [Joystick] keys of the slots, in slot order: "AXIS_X" .. "AXIS_Z", "BTN_TRI" .. "BTN_LEFT".
extern const std::array<const char*, ControllerAxisCount> controllerAxisKeys;
extern const std::array<const char*, ControllerButtonCount> controllerButtonKeys;

// Device axes of the shaped view.
enum class DeviceAxis : int { X = 0, Y = 1, RotationZ = 2, Z = 3 };

// The [Joystick] settings that shape the slots; the defaults are the settings' defaults.
struct ControllerMapping {
    // Device axis of each axis slot (AXIS_X ..): the slot's own index.
    std::array<int, ControllerAxisCount> deviceAxes { 0, 1, 2, 3 };
    // Device button of each button slot (BTN_TRI ..): the slot's own index.
    std::array<int, ControllerButtonCount> deviceButtons { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
        15 };
    float powerIndex = 1.0f; // PowerIndex
};

// The multimedia view of the device.
struct MultimediaJoystickState {
    uint32_t x = 32767, y = 32767, z = 32767, r = 32767; // 0..65535
    uint32_t buttons = 0; // button n is bit n-1
};

// The device axes and buttons a slot can name: device axis 0..3 (DeviceAxis), device button 0..31.
inline constexpr int ControllerDeviceAxisCount = 4;
inline constexpr int ControllerDeviceButtonCount = 32;

// One reading of the device as the slots see it: the raw value of each device axis (DeviceAxis
// order) on -1000..1000, and the device buttons that are down (bit n: device button n).
struct DeviceReading {
    std::array<float, ControllerDeviceAxisCount> axes {};
    uint32_t buttons = 0;
};
// The multimedia view as a reading: a position p of 0..65535 gives (p - 32767) x 1000/32767, in
// single precision (so both ends of the travel shape to exactly 1000); X, Y, R (the rotation about
// Z) and Z are the device axes X, Y, rotation about Z and Z.
DeviceReading deviceReading(const MultimediaJoystickState& state);

// The mapping and response every reader of the controller goes through. An axis slot's value
// (-1000..1000): the raw value of the device axis the slot names, shaped by the slot's dead zone,
// maximum and power index (Joystick::shapeAxis); 0 for a device axis outside the reading.
int slotAxisValue(const JoystickAxis& slot, const DeviceReading& reading);
// Whether the device button a button slot names is down.
bool slotButtonDown(const JoystickButton& slot, const DeviceReading& reading);
// The button slots whose device buttons are down: bit i for slot i.
uint32_t slotButtonMask(const ControllerButtons& slots, const DeviceReading& reading);

class Joystick {
public:
    // The process-wide device (opened by create(), released at exit).
    static Joystick& instance();

    Joystick() = default;
    ~Joystick();
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    // Opens the first attached joystick or game controller; SDL's library is loaded by the first
    // call. False when there is none, SDL's library cannot be loaded or its joystick subsystem
    // cannot start; the keyboard stand-ins still work.
    bool create();
    void release();
    bool isPresent() const;
    int axisCount() const { return m_axisCount; }
    int buttonCount() const { return m_buttonCount; }

    // One update of the slots from the keys and the device (the shaped view).
    void update(ControllerAxes& axes, ControllerButtons& buttons, KeyStateTable& keys);

    // The multimedia view. False (state centred and released) without a device.
    bool readMultimedia(MultimediaJoystickState& state);

    // Shaping of one raw axis value (-1000..1000) by dead zone, maximum and power index: 0 up to
    // the dead zone; beyond it, with m the magnitude limited to the maximum,
    // ((m - deadZone) / (maximum - deadZone)) ^ powerIndex x maximum, truncated, with the raw
    // value's sign. Computed in single precision. A power index that is not a positive number
    // shapes linearly; a maximum not above the dead zone gives 0.
    static int shapeAxis(float raw, int deadZone, int maximum, float powerIndex);

private:
    bool refresh();
    int rawAxis(int deviceAxis) const; // -1000..1000
    DeviceReading reading() const; // the device's axes and buttons now (after refresh)
    uint32_t buttonMask() const; // the first 32 buttons that are down: bit n for button n
    int sdlAxis(int sdlIndex) const; // -32768..32767, 0 when absent

    _SDL_Joystick* m_device = nullptr;
    bool m_sdlStarted = false;
    int m_axisCount = 0;
    int m_buttonCount = 0;
};

// The process-wide slots; until initControllerMapping they hold the default mapping.
ControllerAxes& controllerAxes();
ControllerButtons& controllerButtons();

// Fills the slots from the mapping: dead zone 300, maximum 1000, the stand-in keys (arrows,
// Page Up/Down, O/P; buttons from "SXZA1234WQ56URDL") and the power index. The mapping is taken
// as it is: its reader (the settings) keeps it within ControllerDeviceAxisCount and
// ControllerDeviceButtonCount.
void initControllerMapping(const ControllerMapping& mapping = {});
// One update of the process-wide slots from the process-wide device and key table.
void updateController();
