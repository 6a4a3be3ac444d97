#include <foundation/GameController.h>

#include <foundation/KeyStateTable.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

const std::array<const char*, ControllerAxisCount> controllerAxisKeys { "AXIS_X", "AXIS_Y", "AXIS_RZ",
    "AXIS_Z" };
const std::array<const char*, ControllerButtonCount> controllerButtonKeys { "BTN_TRI", "BTN_CIR", "BTN_CRS",
    "BTN_SQR", "BTN_L2", "BTN_R2", "BTN_L1", "BTN_R1", "BTN_START", "BTN_SELECT", "BTN_L3", "BTN_R3",
    "BTN_UP", "BTN_RIGHT", "BTN_DOWN", "BTN_LEFT" };

namespace {

// SDL axis index that feeds each device axis of the shaped view (X, Y, rotation about Z, Z).
constexpr std::array<int, 4> sdlIndexOfDeviceAxis { 0, 1, 3, 2 };

// Maps SDL's -32768..32767 linearly onto -1000..1000.
int toThousands(int sdlValue)
{
    return static_cast<int>(std::lround((sdlValue + 32768) * 2000.0 / 65535.0)) - 1000;
}

} // namespace

Joystick& Joystick::instance()
{
    static Joystick joystick;
    return joystick;
}

Joystick::~Joystick()
{
    release();
}

bool Joystick::create()
{
    release();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL's event layer would catch SIGINT and SIGTERM and queue a quit event that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return false;
    m_sdlStarted = true;
    // The state is read by SDL_JoystickUpdate at each poll; queued joystick events would pile up
    // in SDL's event queue, which nothing reads.
    SDL_JoystickEventState(SDL_IGNORE);
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count && !m_device; ++i)
        m_device = SDL_JoystickOpen(i);
    if (!m_device)
        return false;
    m_axisCount = std::max(0, SDL_JoystickNumAxes(m_device));
    m_buttonCount = std::max(0, SDL_JoystickNumButtons(m_device));
    return true;
}

void Joystick::release()
{
    if (m_device)
        SDL_JoystickClose(m_device);
    m_device = nullptr;
    m_axisCount = m_buttonCount = 0;
    if (m_sdlStarted)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    m_sdlStarted = false;
}

bool Joystick::isPresent() const
{
    return m_device && SDL_JoystickGetAttached(m_device);
}

bool Joystick::refresh()
{
    if (!m_device)
        return false;
    SDL_JoystickUpdate();
    return SDL_JoystickGetAttached(m_device) == SDL_TRUE;
}

int Joystick::sdlAxis(int sdlIndex) const
{
    if (!m_device || sdlIndex < 0 || sdlIndex >= m_axisCount)
        return 0;
    return SDL_JoystickGetAxis(m_device, sdlIndex);
}

int Joystick::rawAxis(int deviceAxis) const
{
    if (deviceAxis < 0 || deviceAxis >= static_cast<int>(sdlIndexOfDeviceAxis.size()))
        return 0;
    return toThousands(sdlAxis(sdlIndexOfDeviceAxis[static_cast<size_t>(deviceAxis)]));
}

int Joystick::shapeAxis(float raw, int deadZone, int maximum, float powerIndex)
{
    float m = std::abs(raw);
    if (maximum <= deadZone || !(m > float(deadZone)))
        return 0;
    m = std::min(m, float(maximum));
    // A power index that is not a positive number would give infinities (or a full deflection
    // at the dead zone); such a setting shapes linearly.
    const float p = (std::isfinite(powerIndex) && powerIndex > 0.0f) ? powerIndex : 1.0f;
    const float t = (m - float(deadZone)) / float(maximum - deadZone);
    const int value = std::min(static_cast<int>(std::trunc(std::pow(t, p) * float(maximum))), maximum);
    return raw < 0.0f ? -value : value;
}

DeviceReading Joystick::reading() const
{
    DeviceReading r;
    for (int a = 0; a < ControllerDeviceAxisCount; ++a)
        r.axes[size_t(a)] = float(rawAxis(a));
    r.buttons = buttonMask();
    return r;
}

uint32_t Joystick::buttonMask() const
{
    uint32_t mask = 0;
    const int n = std::min(m_buttonCount, ControllerDeviceButtonCount);
    for (int i = 0; i < n; ++i)
        if (SDL_JoystickGetButton(m_device, i))
            mask |= 1u << i;
    return mask;
}

DeviceReading deviceReading(const MultimediaJoystickState& state)
{
    const auto raw = [](uint32_t position) { return float(int32_t(position) - 32767) * 0.030518509f; };
    DeviceReading r;
    r.axes[size_t(DeviceAxis::X)] = raw(state.x);
    r.axes[size_t(DeviceAxis::Y)] = raw(state.y);
    r.axes[size_t(DeviceAxis::RotationZ)] = raw(state.r);
    r.axes[size_t(DeviceAxis::Z)] = raw(state.z);
    r.buttons = state.buttons;
    return r;
}

int slotAxisValue(const JoystickAxis& slot, const DeviceReading& reading)
{
    if (slot.deviceAxis < 0 || slot.deviceAxis >= ControllerDeviceAxisCount)
        return 0;
    return Joystick::shapeAxis(
        reading.axes[size_t(slot.deviceAxis)], slot.deadZone, slot.maximum, slot.powerIndex);
}

bool slotButtonDown(const JoystickButton& slot, const DeviceReading& reading)
{
    return slot.deviceButton >= 0 && slot.deviceButton < ControllerDeviceButtonCount
        && (reading.buttons >> slot.deviceButton & 1u) != 0;
}

uint32_t slotButtonMask(const ControllerButtons& slots, const DeviceReading& reading)
{
    uint32_t mask = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slotButtonDown(slots[i], reading))
            mask |= 1u << i;
    return mask;
}

void Joystick::update(ControllerAxes& axes, ControllerButtons& buttons, KeyStateTable& keys)
{
    // Edges are cleared too: without a device nothing else would clear the edge of a key that
    // was down for one update only, and its action would repeat in every later frame.
    for (JoystickAxis& a : axes) {
        a.previous = a.value;
        a.value = 0;
        a.edge = 0;
    }
    for (JoystickButton& b : buttons) {
        b.previous = b.pressed;
        b.pressed = 0;
        b.edge = 0;
    }

    // Keys stand in for axes and buttons; the table only holds keys while the view has the focus.
    const bool focused = keys.focused();
    for (JoystickAxis& a : axes) {
        if (!focused)
            break;
        if (keys.isDown(a.negativeKey)) {
            a.value = a.negativeValue;
            a.edge = keys.query(a.negativeKey).pressedSinceLast ? 1 : 0;
        } else if (keys.isDown(a.positiveKey)) {
            a.value = a.positiveValue;
            a.edge = keys.query(a.positiveKey).pressedSinceLast ? 1 : 0;
        }
    }
    std::array<bool, ControllerButtonCount> byKey {};
    for (size_t i = 0; i < buttons.size(); ++i) {
        JoystickButton& b = buttons[i];
        if (focused && keys.isDown(b.key)) {
            b.pressed = 1;
            b.edge = keys.query(b.key).pressedSinceLast ? 1 : 0;
            byKey[i] = true;
        }
    }

    if (!refresh())
        return;

    const DeviceReading now = reading();
    for (JoystickAxis& a : axes) {
        if (a.value != 0)
            continue;
        a.value = slotAxisValue(a, now);
        // An edge is a deflection that starts in this update; a centred axis has none.
        a.edge = (a.value != 0 && a.previous == 0) ? 1 : 0;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (byKey[i])
            continue;
        JoystickButton& b = buttons[i];
        b.pressed = slotButtonDown(b, now) ? 1 : 0;
        b.edge = (b.pressed != b.previous) ? 1 : 0;
    }
}

bool Joystick::readMultimedia(MultimediaJoystickState& state)
{
    state = MultimediaJoystickState {};
    if (!refresh())
        return false;
    state.x = static_cast<uint32_t>(sdlAxis(0) + 32768);
    state.y = static_cast<uint32_t>(sdlAxis(1) + 32768);
    state.z = static_cast<uint32_t>(sdlAxis(2) + 32768);
    state.r = static_cast<uint32_t>(sdlAxis(3) + 32768);
    state.buttons = buttonMask();
    return true;
}

namespace {

void fillSlots(const ControllerMapping& mapping, ControllerAxes& axes, ControllerButtons& buttons)
{
    struct AxisKeys {
        int negativeKey, positiveKey;
    };
    static constexpr std::array<AxisKeys, ControllerAxisCount> axisKeys { {
        { VirtualKey::Left, VirtualKey::Right },
        { VirtualKey::Up, VirtualKey::Down },
        { VirtualKey::Prior, VirtualKey::Next },
        { 'O', 'P' },
    } };
    static constexpr char buttonKeys[] = "SXZA1234WQ56URDL";

    for (size_t i = 0; i < axes.size(); ++i) {
        JoystickAxis& a = axes[i];
        a.deviceAxis = mapping.deviceAxes[i];
        a.deadZone = 300;
        a.maximum = 1000;
        a.negativeKey = axisKeys[i].negativeKey;
        a.positiveKey = axisKeys[i].positiveKey;
        a.negativeValue = -1000;
        a.positiveValue = 1000;
        a.powerIndex = mapping.powerIndex;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].deviceButton = mapping.deviceButtons[i];
        buttons[i].key = static_cast<unsigned char>(buttonKeys[i]);
    }
}

struct ControllerSlots {
    ControllerSlots() { fillSlots(ControllerMapping {}, axes, buttons); }
    ControllerAxes axes;
    ControllerButtons buttons;
};

ControllerSlots& controllerSlots()
{
    static ControllerSlots slots;
    return slots;
}

} // namespace

ControllerAxes& controllerAxes()
{
    return controllerSlots().axes;
}

ControllerButtons& controllerButtons()
{
    return controllerSlots().buttons;
}

void initControllerMapping(const ControllerMapping& mapping)
{
    fillSlots(mapping, controllerAxes(), controllerButtons());
}

void updateController()
{
    Joystick::instance().update(controllerAxes(), controllerButtons(), KeyStateTable::instance());
}
