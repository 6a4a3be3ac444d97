#include <foundation/GameController.h>
#include <foundation/KeyStateTable.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Qt>
#include <cmath>
#include <csignal>
#include <limits>

namespace {

TEST(GameControllerShaping, DeadZoneScaleAndPower)
{
    struct Case {
        int raw;
        float power;
        int expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        { 0, 1.0f, 0 },
        { 299, 1.0f, 0 },
        { 300, 1.0f, 0 },
        { -300, 1.0f, 0 },
        { 650, 1.0f, 500 },
        { -650, 1.0f, -500 },
        { 1000, 1.0f, 1000 },
        { -1000, 1.0f, -1000 },
        { 301, 1.0f, 1 },
        { 650, 2.0f, 250 },
        { 650, 0.5f, 707 },
        // A power index that is no positive number shapes linearly.
        { 650, 0.0f, 500 },
        { 650, -1.0f, 500 },
        { 650, nan, 500 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joystick::shapeAxis(c.raw, 300, 1000, c.power), c.expected)
            << "raw " << c.raw << " power " << c.power;
    // Beyond the maximum the full deflection; a maximum not above the dead zone: nothing.
    EXPECT_EQ(Joystick::shapeAxis(900, 300, 800, 1.0f), 800);
    EXPECT_EQ(Joystick::shapeAxis(-1000.03f, 300, 1000, 1.0f), -1000);
    EXPECT_EQ(Joystick::shapeAxis(500, 300, 300, 1.0f), 0);
    EXPECT_EQ(Joystick::shapeAxis(800, 300, 800, 1.0f), 800);
}

// What the input bindings see of the multimedia view through the slots: the default mapping gives
// the values of the fixed rule (30 % dead, linear, steps of 0.001), a remapped axis or button moves
// to its slot, and PowerIndex bends the deflection past the dead zone.
TEST(GameControllerMapping, MultimediaViewThroughTheSlots)
{
    constexpr uint32_t C = 32767; // centre
    struct Case {
        const char* name;
        ControllerMapping mapping;
        MultimediaJoystickState device;
        std::array<int, ControllerAxisCount> axes; // AXIS_X, AXIS_Y, AXIS_RZ, AXIS_Z
        uint32_t buttons; // bit i: slot i
    };
    ControllerMapping remapped;
    remapped.deviceAxes = { 3, 0, 2, 1 }; // AXIS_X reads Z, AXIS_Y reads X, AXIS_Z reads Y
    remapped.deviceButtons[BTN_TRI] = 5;
    remapped.deviceButtons[BTN_CIR] = 0;
    ControllerMapping bent;
    bent.powerIndex = 2.0f;
    const Case cases[] = {
        // (49151 - 32767) x 1000/32767 = 500.02: (200.02 / 700) x 1000 = 285.7; 43000: 17; 42000
        // (281.8) inside the dead zone; the ends of the travel full. Z is slot AXIS_Z, R AXIS_RZ.
        { "default", {}, { 49151, 43000, 0, 42000, 0 }, { 285, 17, 0, -1000 }, 0 },
        { "default ends", {}, { 65535, C, C, C, 0x8001 }, { 1000, 0, 0, 0 }, 0x8001 },
        // Device button 5 feeds BTN_TRI (bit 0) and still BTN_R2 (bit 5).
        { "remapped", remapped, { 49151, 43000, 65535, 0, 0x20 }, { 1000, 285, -1000, 17 }, 0x21 },
        { "remapped button 0", remapped, { C, C, C, C, 0x1 }, { 0, 0, 0, 0 }, 0x2 },
        // 54066 gives 650.01: ((650.01 - 300) / 700)^2 x 1000 = 250.02; 10000 gives -694.81:
        // -((394.81 / 700)^2 x 1000) = -318.1 (linearly -564).
        { "PowerIndex 2", bent, { 54066, 10000, C, C, 0 }, { 250, -318, 0, 0 }, 0 },
    };
    for (const Case& c : cases) {
        initControllerMapping(c.mapping);
        const DeviceReading reading = deviceReading(c.device);
        for (int i = 0; i < ControllerAxisCount; ++i)
            EXPECT_EQ(slotAxisValue(controllerAxes()[i], reading), c.axes[i])
                << c.name << ", axis slot " << i;
        EXPECT_EQ(slotButtonMask(controllerButtons(), reading), c.buttons) << c.name;
    }
    initControllerMapping();
}

TEST(KeyStateTableTest, DownPressedBitsAndFocus)
{
    KeyStateTable keys;
    keys.keyDown('A');
    EXPECT_TRUE(keys.isDown('A'));
    KeyQuery q = keys.query('A');
    EXPECT_TRUE(q.down);
    EXPECT_TRUE(q.pressedSinceLast);
    q = keys.query('A');
    EXPECT_TRUE(q.down);
    EXPECT_FALSE(q.pressedSinceLast) << "the pressed bit is cleared by a query";

    // Down and up between two queries: not down, but pressed since the last query.
    keys.keyDown('B');
    keys.keyUp('B');
    q = keys.query('B');
    EXPECT_FALSE(q.down);
    EXPECT_TRUE(q.pressedSinceLast);

    // Losing the focus releases everything; keys are ignored until it comes back.
    keys.setFocused(false);
    EXPECT_FALSE(keys.isDown('A'));
    keys.keyDown('C');
    EXPECT_FALSE(keys.isDown('C'));
    keys.setFocused(true);
    keys.keyDown('C');
    EXPECT_TRUE(keys.isDown('C'));

    // Codes outside the table are ignored.
    keys.keyDown(0);
    keys.keyDown(256);
    keys.keyDown(-5);
    EXPECT_FALSE(keys.isDown(256));
    EXPECT_FALSE(keys.query(-5).down);
}

// The poll's press latch: a key tapped between two polls is down for the next poll only; a held key
// for every poll; losing the focus drops what was latched.
TEST(KeyStateTableTest, TapsAreSeenByTheNextPoll)
{
    KeyStateTable keys;
    keys.keyDown('A');
    keys.keyUp('A');
    EXPECT_FALSE(keys.polledDown('A')) << "not before the poll begins";
    keys.beginPoll();
    EXPECT_TRUE(keys.polledDown('A')) << "the tap";
    EXPECT_FALSE(keys.isDown('A'));
    keys.beginPoll();
    EXPECT_FALSE(keys.polledDown('A')) << "seen once";

    keys.keyDown('B');
    for (int i = 0; i < 3; ++i) {
        keys.beginPoll();
        EXPECT_TRUE(keys.polledDown('B')) << "held, poll " << i;
    }
    keys.keyUp('B');
    keys.beginPoll();
    EXPECT_FALSE(keys.polledDown('B')) << "released after being seen";

    keys.keyDown('C');
    keys.keyUp('C');
    keys.setFocused(false);
    keys.setFocused(true);
    keys.beginPoll();
    EXPECT_FALSE(keys.polledDown('C')) << "dropped with the focus";
}

TEST(KeyStateTableTest, QtKeyCodes)
{
    struct Case {
        int qtKey;
        bool keypad;
        int expected;
    };
    const Case cases[] = {
        { Qt::Key_A, false, 0x41 },
        { Qt::Key_Z, false, 0x5A },
        { Qt::Key_0, false, 0x30 },
        { Qt::Key_0, true, 0x60 },
        { Qt::Key_9, true, 0x69 },
        { Qt::Key_Plus, true, 0x6B },
        { Qt::Key_Left, false, 0x25 },
        { Qt::Key_PageUp, false, 0x21 },
        { Qt::Key_PageDown, false, 0x22 },
        { Qt::Key_F12, false, 0x7B },
        { Qt::Key_Shift, false, 0x10 },
        { Qt::Key_Control, false, 0x11 },
        { Qt::Key_Alt, false, 0x12 },
        { Qt::Key_Backspace, false, 0x08 },
        { Qt::Key_Enter, true, 0x0D },
        { Qt::Key_Plus, false, 0 },
        { Qt::Key_unknown, false, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyFromQtKey(c.qtKey, c.keypad), c.expected) << std::hex << c.qtKey;
    EXPECT_EQ(virtualKeyFromQtMouseButton(Qt::LeftButton), 1);
    EXPECT_EQ(virtualKeyFromQtMouseButton(Qt::RightButton), 2);
    EXPECT_EQ(virtualKeyFromQtMouseButton(Qt::MiddleButton), 4);
    EXPECT_EQ(virtualKeyFromQtMouseButton(Qt::BackButton), 0);
}

TEST(GameControllerMapping, SlotsFromSettings)
{
    ControllerMapping mapping;
    mapping.deviceAxes = { 3, 2, 1, 0 };
    mapping.deviceButtons[0] = 9;
    mapping.powerIndex = 1.5f;
    initControllerMapping(mapping);
    const ControllerAxes& axes = controllerAxes();
    const ControllerButtons& buttons = controllerButtons();
    const int negativeKeys[] = { 37, 38, 33, 'O' };
    const int positiveKeys[] = { 39, 40, 34, 'P' };
    for (int i = 0; i < ControllerAxisCount; ++i) {
        EXPECT_EQ(axes[i].deviceAxis, 3 - i);
        EXPECT_EQ(axes[i].deadZone, 300);
        EXPECT_EQ(axes[i].maximum, 1000);
        EXPECT_EQ(axes[i].negativeKey, negativeKeys[i]);
        EXPECT_EQ(axes[i].positiveKey, positiveKeys[i]);
        EXPECT_EQ(axes[i].negativeValue, -1000);
        EXPECT_EQ(axes[i].positiveValue, 1000);
        EXPECT_FLOAT_EQ(axes[i].powerIndex, 1.5f);
    }
    EXPECT_EQ(buttons[0].deviceButton, 9);
    EXPECT_EQ(buttons[1].deviceButton, 1);
    EXPECT_EQ(buttons[0].key, 'S');
    EXPECT_EQ(buttons[9].key, 'Q');
    EXPECT_EQ(buttons[15].key, 'L');
    initControllerMapping();
    EXPECT_EQ(controllerAxes()[0].deviceAxis, 0);
    EXPECT_EQ(controllerButtons()[0].deviceButton, 0);
}

// A controller attached as SDL's virtual joystick: 4 axes, 16 buttons.
class VirtualController : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        m_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 4, 16, 0);
        ASSERT_GE(m_index, 0) << SDL_GetError();
        m_handle = SDL_JoystickOpen(m_index);
        ASSERT_NE(m_handle, nullptr) << SDL_GetError();
        ASSERT_TRUE(m_joystick.create());
        for (int i = 0; i < ControllerAxisCount; ++i) {
            m_axes[i].deviceAxis = i;
            m_axes[i].negativeKey = 0x60 + 2 * i;
            m_axes[i].positiveKey = 0x61 + 2 * i;
        }
        for (int i = 0; i < ControllerButtonCount; ++i) {
            m_buttons[i].deviceButton = i;
            m_buttons[i].key = 'A' + i;
        }
    }
    void TearDown() override
    {
        m_joystick.release();
        if (m_handle)
            SDL_JoystickClose(m_handle);
        if (m_index >= 0)
            SDL_JoystickDetachVirtual(m_index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    void setAxis(int sdlAxis, Sint16 value) { SDL_JoystickSetVirtualAxis(m_handle, sdlAxis, value); }
    void setButton(int button, bool down) { SDL_JoystickSetVirtualButton(m_handle, button, down ? 1 : 0); }
    void update() { m_joystick.update(m_axes, m_buttons, m_keys); }

    int m_index = -1;
    SDL_Joystick* m_handle = nullptr;
    Joystick m_joystick;
    ControllerAxes m_axes;
    ControllerButtons m_buttons;
    KeyStateTable m_keys;
};

// SDL values: 21299 is 650 on the -1000..1000 scale, 9830 is 300, -32768 and 32767 the ends.
TEST_F(VirtualController, AxesShapedWithEdges)
{
    EXPECT_TRUE(m_joystick.isPresent());
    EXPECT_EQ(m_joystick.axisCount(), 4);
    EXPECT_EQ(m_joystick.buttonCount(), 16);
    setAxis(0, 21299); // X
    setAxis(1, -32768); // Y
    setAxis(3, 9830); // rotation about Z (device axis 2)
    setAxis(2, 32767); // Z (device axis 3)
    update();
    EXPECT_EQ(m_axes[0].value, 500);
    EXPECT_EQ(m_axes[1].value, -1000);
    EXPECT_EQ(m_axes[2].value, 0) << "inside the dead zone";
    EXPECT_EQ(m_axes[2].edge, 0) << "a centred axis has no edge";
    EXPECT_EQ(m_axes[3].value, 1000);
    EXPECT_EQ(m_axes[0].edge, 1);
    EXPECT_EQ(m_axes[0].previous, 0);

    update();
    EXPECT_EQ(m_axes[0].value, 500);
    EXPECT_EQ(m_axes[0].previous, 500);
    EXPECT_EQ(m_axes[0].edge, 0) << "held, no new edge";

    // A slot reads whichever device axis the mapping names, with its own power index.
    m_axes[0].deviceAxis = 3;
    m_axes[0].powerIndex = 2.0f;
    setAxis(2, -21299);
    update();
    EXPECT_EQ(m_axes[0].value, -250);
}

TEST_F(VirtualController, ButtonsPressAndRelease)
{
    setButton(2, true);
    update();
    EXPECT_EQ(m_buttons[2].pressed, 1);
    EXPECT_EQ(m_buttons[2].edge, 1);
    EXPECT_EQ(m_buttons[3].pressed, 0);
    EXPECT_EQ(m_buttons[3].edge, 0);
    update();
    EXPECT_EQ(m_buttons[2].pressed, 1);
    EXPECT_EQ(m_buttons[2].previous, 1);
    EXPECT_EQ(m_buttons[2].edge, 0);
    setButton(2, false);
    update();
    EXPECT_EQ(m_buttons[2].pressed, 0);
    EXPECT_EQ(m_buttons[2].edge, 1) << "release is an edge too";

    // Remapped slot; a device button beyond the device's count reads released.
    m_buttons[0].deviceButton = 7;
    m_buttons[1].deviceButton = 40;
    setButton(7, true);
    update();
    EXPECT_EQ(m_buttons[0].pressed, 1);
    EXPECT_EQ(m_buttons[1].pressed, 0);
}

TEST_F(VirtualController, KeysStandInAndWin)
{
    setAxis(0, 21299);
    m_keys.keyDown(m_axes[0].negativeKey);
    update();
    EXPECT_EQ(m_axes[0].value, -1000) << "the key wins over the controller";
    EXPECT_EQ(m_axes[0].edge, 1);
    update();
    EXPECT_EQ(m_axes[0].value, -1000);
    EXPECT_EQ(m_axes[0].edge, 0) << "held key: not pressed since the last poll";

    // Negative key first: with both down the positive one is not looked at.
    m_keys.keyDown(m_axes[0].positiveKey);
    update();
    EXPECT_EQ(m_axes[0].value, -1000);
    m_keys.keyUp(m_axes[0].negativeKey);
    update();
    EXPECT_EQ(m_axes[0].value, 1000);
    m_keys.keyUp(m_axes[0].positiveKey);
    update();
    EXPECT_EQ(m_axes[0].value, 500) << "back to the controller";

    // A key press while the view has no focus is ignored.
    m_keys.setFocused(false);
    m_keys.keyDown(m_buttons[4].key);
    update();
    EXPECT_EQ(m_buttons[4].pressed, 0);
    m_keys.setFocused(true);
    m_keys.keyDown(m_buttons[4].key);
    update();
    EXPECT_EQ(m_buttons[4].pressed, 1);
    EXPECT_EQ(m_buttons[4].edge, 1);
}

TEST_F(VirtualController, MultimediaView)
{
    setAxis(0, 21299);
    setAxis(1, -32768);
    setAxis(2, 32767);
    setAxis(3, 0);
    setButton(0, true);
    setButton(15, true);
    MultimediaJoystickState s;
    ASSERT_TRUE(m_joystick.readMultimedia(s));
    EXPECT_EQ(s.x, 54067u);
    EXPECT_EQ(s.y, 0u);
    EXPECT_EQ(s.z, 65535u);
    EXPECT_EQ(s.r, 32768u);
    EXPECT_EQ(s.buttons, 0x8001u);
}

TEST_F(VirtualController, UnpluggedReadsNeutral)
{
    setAxis(0, 32767);
    setButton(1, true);
    update();
    EXPECT_EQ(m_axes[0].value, 1000);
    SDL_JoystickClose(m_handle);
    m_handle = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(m_index), 0);
    m_index = -1;
    update();
    EXPECT_FALSE(m_joystick.isPresent());
    EXPECT_EQ(m_axes[0].value, 0);
    EXPECT_EQ(m_buttons[1].pressed, 0);
    MultimediaJoystickState s;
    EXPECT_FALSE(m_joystick.readMultimedia(s));
    EXPECT_EQ(s.x, 32767u);
    EXPECT_EQ(s.buttons, 0u);
}

// Starting the controller must leave the program's termination signals alone (SDL would
// otherwise turn them into a quit event that nobody reads, and the program could not be stopped).
TEST(GameControllerWithoutDevice, StartLeavesTerminationSignalsAlone)
{
    // SDL would take a signal that has no handler: each is at its default here, whatever the
    // process was started with (a shell ignores SIGINT in what it runs in the background), and is
    // put back afterwards.
    const int terminating[] = { SIGINT, SIGTERM };
    struct sigaction started[2] {};
    struct sigaction byDefault { };
    byDefault.sa_handler = SIG_DFL;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(sigaction(terminating[i], &byDefault, &started[i]), 0);
    Joystick joystick;
    joystick.create(); // with or without a device
    for (int i = 0; i < 2; ++i) {
        struct sigaction current { };
        EXPECT_EQ(sigaction(terminating[i], &started[i], &current), 0);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << "signal " << terminating[i];
    }
    joystick.release();
}

TEST(GameControllerWithoutDevice, NeutralAndKeysStillWork)
{
    Joystick joystick; // never created: no device
    EXPECT_FALSE(joystick.isPresent());
    ControllerAxes axes;
    ControllerButtons buttons;
    axes[1].negativeKey = 0x26;
    axes[1].positiveKey = 0x28;
    buttons[3].key = 'A';
    KeyStateTable keys;
    keys.keyDown(0x28);
    keys.keyDown('A');
    joystick.update(axes, buttons, keys);
    EXPECT_EQ(axes[0].value, 0);
    EXPECT_EQ(axes[1].value, 1000);
    EXPECT_EQ(buttons[3].pressed, 1);
    EXPECT_EQ(buttons[3].edge, 1);
    EXPECT_EQ(axes[1].edge, 1);
    EXPECT_EQ(buttons[0].pressed, 0);

    // Keys down for one update only: their edges end with them.
    keys.keyUp(0x28);
    keys.keyUp('A');
    joystick.update(axes, buttons, keys);
    EXPECT_EQ(axes[1].value, 0);
    EXPECT_EQ(axes[1].edge, 0);
    EXPECT_EQ(buttons[3].pressed, 0);
    EXPECT_EQ(buttons[3].edge, 0);

    MultimediaJoystickState s;
    s.x = 1;
    EXPECT_FALSE(joystick.readMultimedia(s));
    EXPECT_EQ(s.x, 32767u);
}

} // namespace

// Nothing reads SDL's event queue: the controller's reads must not fill it.
TEST_F(VirtualController, ReadsLeaveNoEventsQueued)
{
    for (int i = 0; i < 200; ++i) {
        setAxis(0, Sint16(i * 100));
        setButton(2, i % 2 == 0);
        update();
        MultimediaJoystickState s;
        m_joystick.readMultimedia(s);
    }
    EXPECT_NE(m_axes[0].value, 0) << "the reads still see the device";
    EXPECT_FALSE(SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT));
}
