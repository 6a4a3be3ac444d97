#include <foundation/GameController.h>

#include <foundation/KeyStateTable.h>

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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

// The library's run-time name (its package's soname).
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

// SDL's joystick functions, looked up in its library when a controller is first opened: the
// library and the some thirty it needs (sound servers among them) stay out of the program's
// start.
struct SdlJoystickApi {
    // An address found in the library, taken as the function type it initialises.
    struct Symbol {
        void* address;
        template <class Function> operator Function() const { return reinterpret_cast<Function>(address); }
    };
    Symbol find(const char* name)
    {
        void* address = dlsym(library, name);
        complete = complete && address;
        return { address };
    }

    explicit SdlJoystickApi(void* handle)
        : library(handle)
    {
    }
    void* library;
    bool complete = true; // every function below was found
    decltype(&SDL_SetHint) setHint = find("SDL_SetHint");
    decltype(&SDL_InitSubSystem) initSubSystem = find("SDL_InitSubSystem");
    decltype(&SDL_QuitSubSystem) quitSubSystem = find("SDL_QuitSubSystem");
    decltype(&SDL_JoystickEventState) eventState = find("SDL_JoystickEventState");
    decltype(&SDL_NumJoysticks) numJoysticks = find("SDL_NumJoysticks");
    decltype(&SDL_JoystickOpen) open = find("SDL_JoystickOpen");
    decltype(&SDL_JoystickClose) close = find("SDL_JoystickClose");
    decltype(&SDL_JoystickNumAxes) numAxes = find("SDL_JoystickNumAxes");
    decltype(&SDL_JoystickNumButtons) numButtons = find("SDL_JoystickNumButtons");
    decltype(&SDL_JoystickGetAttached) attached = find("SDL_JoystickGetAttached");
    decltype(&SDL_JoystickUpdate) update = find("SDL_JoystickUpdate");
    decltype(&SDL_JoystickGetAxis) axis = find("SDL_JoystickGetAxis");
    decltype(&SDL_JoystickGetButton) button = find("SDL_JoystickGetButton");
};

// Loaded once, and kept for the process's life; null with a console line when the library or one
// of its functions is missing.
const SdlJoystickApi* sdl()
{
    static const SdlJoystickApi* const api = []() -> const SdlJoystickApi* {
        void* library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            std::fprintf(stderr, "Game controller: %s cannot be loaded: %s\n", kSdlLibrary, dlerror());
            return nullptr;
        }
        static const SdlJoystickApi functions(library);
        if (functions.complete)
            return &functions;
        std::fprintf(stderr, "Game controller: %s lacks a joystick function\n", kSdlLibrary);
        return nullptr;
    }();
    return api;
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
    const SdlJoystickApi* f = sdl();
    if (!f)
        return false;
    f->setHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL's event layer would catch SIGINT and SIGTERM and queue a quit event that nobody reads.
    f->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (f->initSubSystem(SDL_INIT_JOYSTICK) != 0)
        return false;
    m_sdlStarted = true;
    // The state is read by SDL_JoystickUpdate at each poll; queued joystick events would pile up
    // in SDL's event queue, which nothing reads.
    f->eventState(SDL_IGNORE);
    const int count = f->numJoysticks();
    for (int i = 0; i < count && !m_device; ++i)
        m_device = f->open(i);
    if (!m_device)
        return false;
    m_axisCount = std::max(0, f->numAxes(m_device));
    m_buttonCount = std::max(0, f->numButtons(m_device));
    return true;
}

// The library is loaded whenever a device is open or SDL was started (create got past sdl()).
void Joystick::release()
{
    if (m_device)
        sdl()->close(m_device);
    m_device = nullptr;
    m_axisCount = m_buttonCount = 0;
    if (m_sdlStarted)
        sdl()->quitSubSystem(SDL_INIT_JOYSTICK);
    m_sdlStarted = false;
}

bool Joystick::isPresent() const
{
    return m_device && sdl()->attached(m_device);
}

bool Joystick::refresh()
{
    if (!m_device)
        return false;
    sdl()->update();
    return sdl()->attached(m_device) == SDL_TRUE;
}

int Joystick::sdlAxis(int sdlIndex) const
{
    if (!m_device || sdlIndex < 0 || sdlIndex >= m_axisCount)
        return 0;
    return sdl()->axis(m_device, sdlIndex);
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
        if (sdl()->button(m_device, i))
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
