/*
 * Turns key texts into code and modifier pairs against four name tables, keeps the bindings in
 * four vectors, and runs them once a frame. dispatch builds the modifier mask from the key-state
 * table and polls the key and mouse bindings. It then reads the controller, folds its axes into
 * the movement amounts according to the screen mode, and polls the controller bindings against the
 * exact button mask. The movement commands that bindings run only write those amounts or move the
 * pointer; dispatch then consumes them, in navigate or as menu steps, and zeroes them. The inertia
 * threshold, the two lever latches and the controller reader live at file scope and are shared by
 * every Input.
 */
#include <scripting/Input.h>

#include <core/host/Script.h>
#include <core/model/DisplayOptions.h>
#include <core/model/InertialNavigation.h>
#include <core/model/MediaTitles.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/ValueDomains.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/overlays/ScreenButtons.h>
#include <core/registries/CameraTarget.h>
#include <foundation/GameController.h>
#include <foundation/HeapBlock.h>
#include <foundation/KeyStateTable.h>
#include <scripting/MediaLists.h>
#include <scripting/Pointer.h>
#include <scripting/ScreenMenu.h>

#include <ToluaObjects.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace vln {

namespace {

struct NameRow {
    const char* name;
    int32_t value;
};

// The key names, by Windows virtual-key code; where names share a code, the first is the one key
// texts show.
const std::vector<NameRow>& keyNames()
{
    // Built once, on the first call. Row order matters to keyText: for code 0x08 it shows "BACK",
    // not "BS" or "BACKSPACE".
    static const std::vector<NameRow> rows = [] {
        std::vector<NameRow> r;
        static const char* const digits[] = { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" };
        // Digits map to 0x30 + i, so "7" becomes 0x37; letters below map to 0x41 + i, so "C"
        // becomes 0x43.
        for (int i = 0; i < 10; ++i)
            r.push_back({ digits[i], 0x30 + i });
        static const char* const letters[] = { "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
            "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z" };
        for (int i = 0; i < 26; ++i)
            r.push_back({ letters[i], 0x41 + i });
        const NameRow named[] = { { "BACK", 0x08 }, { "BS", 0x08 }, { "BACKSPACE", 0x08 }, { "TAB", 0x09 },
            { "RETURN", 0x0D }, { "ENTER", 0x0D }, { "PAUSE", 0x13 }, { "CAPS", 0x14 }, { "CAPSLOCK", 0x14 },
            { "ESCAPE", 0x1B }, { "ESC", 0x1B }, { "SPACE", 0x20 }, { "PAGEUP", 0x21 }, { "PAGEDOWN", 0x22 },
            { "END", 0x23 }, { "HOME", 0x24 }, { "LEFT", 0x25 }, { "UP", 0x26 }, { "RIGHT", 0x27 },
            { "DOWN", 0x28 }, { "PRINT", 0x2A }, { "PRINTSCREEN", 0x2C }, { "INSERT", 0x2D },
            { "DELETE", 0x2E }, { "DEL", 0x2E } };
        r.insert(r.end(), std::begin(named), std::end(named));
        static const char* const numpad[]
            = { "NUM0", "NUM1", "NUM2", "NUM3", "NUM4", "NUM5", "NUM6", "NUM7", "NUM8", "NUM9" };
        for (int i = 0; i < 10; ++i)
            r.push_back({ numpad[i], 0x60 + i });
        const NameRow keypad[] = { { "MULT", 0x6A }, { "ADD", 0x6B }, { "SEPARATOR", 0x6C }, { "SUB", 0x6D },
            { "PERIOD", 0x6E }, { "DIV", 0x6F } };
        r.insert(r.end(), std::begin(keypad), std::end(keypad));
        static const char* const functions[]
            = { "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12" };
        for (int i = 0; i < 12; ++i)
            r.push_back({ functions[i], 0x70 + i });
        const NameRow locks[] = { { "NUMLOCK", 0x90 }, { "SCROLL", 0x91 }, { "SCROLLLOCK", 0x91 } };
        r.insert(r.end(), std::begin(locks), std::end(locks));
        return r;
    }();
    return rows;
}

const std::vector<NameRow>& mouseNames()
{
    // These are codes looked up in the key-state table. Because keyText matches this table by
    // shared bits, code 4 shows as MBUTTON.
    static const std::vector<NameRow> rows = { { "LBUTTON", 1 }, { "MBUTTON", 4 }, { "RBUTTON", 2 } };
    return rows;
}

const std::vector<NameRow>& joystickNames()
{
    static const std::vector<NameRow> rows = [] {
        static const char* const names[] = { "JSBUTTON1", "JSBUTTON2", "JSBUTTON3", "JSBUTTON4", "JSBUTTON5",
            "JSBUTTON6", "JSBUTTON7", "JSBUTTON8", "JSBUTTON9", "JSBUTTON10", "JSBUTTON11", "JSBUTTON12",
            "JSBUTTON13", "JSBUTTON14", "JSBUTTON15", "JSBUTTON16" };
        std::vector<NameRow> r;
        for (int i = 0; i < 16; ++i)
            r.push_back({ names[i], int32_t(1) << i });
        return r;
    }();
    return rows;
}

const std::vector<NameRow>& mouse3dNames()
{
    static const std::vector<NameRow> rows = [] {
        static const char* const names[] = { "3DMBUTTON1", "3DMBUTTON2", "3DMBUTTON3", "3DMBUTTON4",
            "3DMBUTTON5", "3DMBUTTON6", "3DMBUTTON7", "3DMBUTTON8" };
        std::vector<NameRow> r;
        for (int i = 0; i < 8; ++i)
            r.push_back({ names[i], int32_t(1) << i });
        return r;
    }();
    return rows;
}

const std::vector<NameRow>& names(InputTable table)
{
    // Mouse3D, and any value outside the enumerators, falls through to the 3-D mouse names.
    switch (table) {
    case InputTable::Keys:
        return keyNames();
    case InputTable::Mouse:
        return mouseNames();
    case InputTable::Joystick:
        return joystickNames();
    case InputTable::Mouse3D:
        break;
    }
    return mouse3dNames();
}

// The order in which addShortcut and removeShortcut try the tables; the key table comes first.
constexpr InputTable allTables[]
    = { InputTable::Keys, InputTable::Mouse, InputTable::Joystick, InputTable::Mouse3D };

// What a binding keeps for the script: its record, twice (a table grows by doubling), and the
// characters of its texts, by their capacities.
std::size_t keptBytes(std::size_t keyText, std::size_t command, std::size_t description)
{
    return 2 * sizeof(KeyShortcut) + heapTextCost(keyText) + heapTextCost(command)
        + heapTextCost(description);
}

// Only the code and the modifiers count, so the repeat flag and the texts never make two bindings
// differ.
bool sameKey(const KeyShortcut& binding, const ParsedKey& key)
{
    return binding.code == key.code && binding.modifiers == key.modifiers;
}

// Strips only spaces and tabs at the ends, so " ctrl " becomes "CTRL". The unsigned char cast
// keeps bytes above 127 from reaching toupper as negative values.
std::string trimmedUpper(const std::string& piece)
{
    size_t begin = 0;
    size_t end = piece.size();
    while (begin < end && (piece[begin] == ' ' || piece[begin] == '\t'))
        ++begin;
    while (end > begin && (piece[end - 1] == ' ' || piece[end - 1] == '\t'))
        --end;
    std::string upper = piece.substr(begin, end - begin);
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Process-wide, and reset to 150 by each new Input.
int inertiaThresholdMs = 150;
// The lever latches make a controller lever step once per deflection: the lever has to return to
// zero before it steps again.
bool menuLeverLatch = false;
bool seekLeverLatch = false;

Input::ControllerReader& controllerReader()
{
    static Input::ControllerReader reader;
    return reader;
}

bool readController(MultimediaJoystickState& state)
{
    // An empty std::function tests false, so with no reader set the first joystick is read.
    if (controllerReader())
        return controllerReader()(state);
    return Joystick::instance().readMultimedia(state);
}

uint8_t screenMode()
{
    return screenModes().screenMode;
}

} // namespace

// Each piece between plus signs is either a modifier or a name whose value is ORed into the code;
// unknown names add nothing. For example, "shift + f1" against the key table gives INPUT_SHIFT
// with code 0x70. An empty text gives code 0.
ParsedKey parseKeyText(const std::string& text, InputTable table)
{
    ParsedKey parsed;
    size_t start = 0;
    // The "<=" lets the piece after the last "+" be read; then start becomes size + 1 and the loop
    // ends.
    while (start <= text.size()) {
        size_t end = text.find('+', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = trimmedUpper(text.substr(start, end - start));
        start = end + 1;
        // Empty pieces, as in "CTRL++A" or a trailing "+", are skipped.
        if (piece.empty())
            continue;
        if (piece == "SHIFT") {
            parsed.modifiers |= INPUT_SHIFT;
        } else if (piece == "CONTROL" || piece == "CTRL") {
            parsed.modifiers |= INPUT_CONTROL;
        } else if (piece == "ALT") {
            parsed.modifiers |= INPUT_ALT;
        } else if (piece == "META") {
            parsed.modifiers |= INPUT_META;
        } else {
            for (const NameRow& row : names(table)) {
                if (piece == row.name) {
                    parsed.code |= row.value;
                    break;
                }
            }
        }
    }
    return parsed;
}

std::string keyText(int32_t code, int32_t modifiers, InputTable table)
{
    std::string text;
    const auto add = [&text](const char* part) {
        if (!text.empty())
            text += '+';
        text += part;
    };
    if (modifiers & INPUT_SHIFT)
        add("SHIFT");
    if (modifiers & INPUT_CONTROL)
        add("CTRL");
    if (modifiers & INPUT_ALT)
        add("ALT");
    if (modifiers & INPUT_META)
        add("META");
    for (const NameRow& row : names(table)) {
        // The key table needs an exact value; the other tables take the first row that shares a
        // bit. A code with no matching row leaves only the modifiers in the text.
        const bool match = table == InputTable::Keys ? row.value == code : (row.value & code) != 0;
        if (match) {
            add(row.name);
            break;
        }
    }
    return text;
}

// ---- The container ----

Input::Input()
{
    inertiaThresholdMs = 150;
    // "Input:up();" and "Input:down();" move the menu's highlight there: recorded in that mode.
    Script::instance()->setScreenMenuModeQuery([] { return screenModes().screenMode == SCREEN_MENU; });
}

Input::~Input() = default;

std::string Input::getState()
{
    std::string text;
    appendStateLine(text, "Input.helpInfo = %s;", boolText(getHelpInfo()));
    return text;
}

std::vector<KeyShortcut>& Input::table(InputTable which)
{
    // Mouse3D, and any unknown value, selects m_mouse3d.
    switch (which) {
    case InputTable::Keys:
        return m_keys;
    case InputTable::Mouse:
        return m_mouse;
    case InputTable::Joystick:
        return m_joystick;
    case InputTable::Mouse3D:
        break;
    }
    return m_mouse3d;
}

bool Input::addShortcut(
    const std::string& key, bool repeat, const std::string& command, const std::string& description)
{
    for (InputTable which : allTables) {
        const ParsedKey parsed = parseKeyText(key, which);
        // A table that knows none of the text's names gives code 0 and is skipped; the first table
        // that gives a nonzero code decides the result, whether it is stored or refused.
        if (parsed.code == 0)
            continue;
        std::vector<KeyShortcut>& bindings = table(which);
        const auto same = std::find_if(
            bindings.begin(), bindings.end(), [&](const KeyShortcut& b) { return sameKey(b, parsed); });
        std::string text = keyText(parsed.code, parsed.modifiers, which);
        // The binding's texts count in the memory limit of scripts: without room for them the
        // tables stay as they were.
        if (!toluaguard::roomToKeep(keptBytes(text.size(), command.size(), description.size()),
                same != bindings.end() ? same->kept.bytes() : 0))
            return false;
        // A replaced binding keeps its pressed state, so a key held during the replacement does
        // not fire again at once unless it repeats.
        KeyShortcut& binding = same != bindings.end() ? *same : bindings.emplace_back();
        binding.code = parsed.code;
        binding.modifiers = parsed.modifiers;
        binding.repeat = repeat;
        // New strings, not assigned into the old ones' room: what is kept is what is charged.
        binding.keyText = std::move(text);
        binding.command = std::string(command);
        binding.description = std::string(description);
        // The charge is taken from the capacities the strings actually got, after they are stored.
        binding.kept = toluaguard::KeptCharge(keptBytes(
            binding.keyText.capacity(), binding.command.capacity(), binding.description.capacity()));
        return true;
    }
    return false;
}

bool Input::removeShortcut(const std::string& key)
{
    for (InputTable which : allTables) {
        const ParsedKey parsed = parseKeyText(key, which);
        std::vector<KeyShortcut>& bindings = table(which);
        // A text unknown to a table gives code 0, which no stored binding has, since addShortcut
        // skips code 0, so the search moves on to the next table.
        const auto same = std::find_if(
            bindings.begin(), bindings.end(), [&](const KeyShortcut& b) { return sameKey(b, parsed); });
        if (same != bindings.end()) {
            bindings.erase(same);
            return true;
        }
    }
    return false;
}

void Input::getKeyShortcut(int index, std::string& text, std::string& description) const
{
    // Only the key table is indexed here; an index out of range leaves both outputs untouched.
    if (index < 0 || index >= getNumKeyShortcuts())
        return;
    text = m_keys[size_t(index)].keyText;
    description = m_keys[size_t(index)].description;
}

// ---- Movement commands ----

void Input::movement(float* amount, float value, float px, float py, float pz)
{
    // The flag is set in every mode, including the menu and other modes where nothing else happens
    // here.
    m_moved = true;
    switch (screenMode()) {
    case SCREEN_SCENE:
        if (amount)
            *amount = value;
        break;
    case SCREEN_POINTER:
        // The pointer moves only by a nonzero step, so rollLeft and rollRight never move it.
        if (px != 0.0f || py != 0.0f || pz != 0.0f)
            Pointer::instance()->addPos(px, py, pz);
        break;
    default:
        break;
    }
}

void Input::left()
{
    movement(&m_horizontal, -m_orientSpeed, -m_pointerSpeed, 0.0f, 0.0f);
}

void Input::right()
{
    movement(&m_horizontal, m_orientSpeed, m_pointerSpeed, 0.0f, 0.0f);
}

void Input::up()
{
    // The flag of the previous poll: a held key moves the menu once.
    const bool movedBefore = m_movedLast;
    movement(&m_vertical, -m_orientSpeed, 0.0f, m_pointerSpeed, 0.0f);
    if (screenMode() == SCREEN_MENU && !movedBefore)
        ScreenMenu::instance()->up();
}

void Input::down()
{
    const bool movedBefore = m_movedLast;
    movement(&m_vertical, m_orientSpeed, 0.0f, -m_pointerSpeed, 0.0f);
    if (screenMode() == SCREEN_MENU && !movedBefore)
        ScreenMenu::instance()->down();
}

void Input::zoomUp()
{
    movement(&m_zoom, m_zoomSpeed, 0.0f, 0.0f, m_pointerSpeed);
}

void Input::zoomDown()
{
    movement(&m_zoom, -m_zoomSpeed, 0.0f, 0.0f, -m_pointerSpeed);
}

void Input::rollLeft()
{
    movement(&m_roll, -m_rollSpeed, 0.0f, 0.0f, 0.0f);
}

void Input::rollRight()
{
    const bool moved = m_moved;
    movement(&m_roll, m_rollSpeed, 0.0f, 0.0f, 0.0f);
    m_moved = moved; // rolling right does not count as a movement
}

void Input::close()
{
    Titles::instance()->setVisible(false);
    Pointer::instance()->setVisible(false);
    // An image or a chart is closed only in its own screen mode; open media is closed in any mode,
    // and a redraw is always requested.
    const uint8_t mode = screenMode();
    if (mode == SCREEN_IMAGE)
        closeImage();
    else if (mode == SCREEN_CHART)
        closeChart();
    if (sceneServices().media->isMediaOpen())
        closeMedia();
    requestContainerRedraw();
}

int Input::getInertiaThreshold()
{
    return inertiaThresholdMs;
}

void Input::setInertiaThreshold(int milliseconds)
{
    // An out-of-domain value leaves the previous threshold in place.
    if (checkedValue(domains::inertiaThreshold, milliseconds))
        inertiaThresholdMs = milliseconds;
}

void Input::storeSpeed(float& field, float speed)
{
    // An empty optional from checkedFloat leaves the speed unchanged.
    if (const std::optional<float> value = checkedFloat(domains::inputSpeed, speed))
        field = *value;
}

bool Input::getHelpInfo() const
{
    return displayOptions().helpInfoVisible;
}

void Input::setHelpInfo(bool on)
{
    changeAndRedraw(getHelpInfo(), on, [on] { setHelpInfoVisible(on); });
}

void Input::toggleHelpInfo()
{
    // Goes through setHelpInfo, so the change is made through changeAndRedraw.
    setHelpInfo(!getHelpInfo());
}

void Input::setControllerReader(ControllerReader reader)
{
    // An empty reader brings back the default joystick read, because readController tests it
    // first.
    controllerReader() = std::move(reader);
}

// ---- The poll ----

void Input::pollTable(InputTable which, int32_t modifiers, const std::function<bool(int32_t code)>& isDown)
{
    // A command may add or remove bindings: walk the keys the table held when the poll began, and
    // act on a binding only while it is still in the table (at its place, or else found).
    std::vector<ParsedKey> keys;
    keys.reserve(table(which).size());
    for (const KeyShortcut& binding : table(which))
        keys.push_back({ binding.code, binding.modifiers });
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ParsedKey& seen = keys[i];
        // The modifiers must match exactly: a plain "A" binding does not fire while Shift is held,
        // and "SHIFT+A" does not fire with Ctrl and Shift held.
        const bool active = isDown(seen.code) && seen.modifiers == modifiers;
        std::vector<KeyShortcut>& bindings = table(which);
        // Fast path: the binding is usually still at index i, clamped to the table size. If a
        // command shifted the table, the binding is found by its key instead.
        auto live = bindings.begin() + std::ptrdiff_t(std::min(i, bindings.size()));
        if (live == bindings.end() || !sameKey(*live, seen))
            live = std::find_if(
                bindings.begin(), bindings.end(), [&](const KeyShortcut& b) { return sameKey(b, seen); });
        if (live == bindings.end())
            continue;
        // A non-repeating binding fires only on the poll where it becomes active; pressed is also
        // updated when inactive, so a release re-arms it.
        const bool fire = active && (live->repeat || !live->pressed);
        live->pressed = active;
        if (fire) {
            // Copied before eval, since a command that adds or removes bindings may invalidate
            // live and its string.
            const std::string command = live->command;
            Script::instance()->eval(command);
        }
    }
}

void Input::dispatch()
{
    // A command may make a new Input and drop or delete this one: it goes after the poll.
    const toluaguard::InUse inUse(scriptState(), this);
    // Keys tapped since the previous poll count as down in this one (the table's press latch).
    KeyStateTable& keys = KeyStateTable::instance();
    keys.beginPoll();
    int32_t modifiers = 0;
    if (keys.polledDown(VirtualKey::Shift))
        modifiers |= INPUT_SHIFT;
    if (keys.polledDown(VirtualKey::Control))
        modifiers |= INPUT_CONTROL;
    // VirtualKey::Menu is the Alt key, and either Windows key gives META.
    if (keys.polledDown(VirtualKey::Menu))
        modifiers |= INPUT_ALT;
    if (keys.polledDown(VirtualKey::LWin) || keys.polledDown(VirtualKey::RWin))
        modifiers |= INPUT_META;
    // Cleared before any binding runs, so m_moved tells whether a movement command ran in this
    // poll.
    m_moved = false;

    const auto keyDown = [&keys](int32_t code) { return keys.polledDown(code); };
    pollTable(InputTable::Keys, modifiers, keyDown);
    // Mouse buttons are read through the same key-state lookup as keys, since their codes are
    // virtual-key codes.
    pollTable(InputTable::Mouse, modifiers, keyDown);

    MultimediaJoystickState joystick;
    if (readController(joystick)) {
        // The slots of the [Joystick] mapping: each axis is the device axis its slot names with the
        // slot's response, each button bit the device button its slot names.
        const DeviceReading reading = deviceReading(joystick);
        const ControllerAxes& slots = controllerAxes();
        const int32_t buttons = int32_t(slotButtonMask(controllerButtons(), reading));
        // Slot values are scaled by 0.001, so a reading of 500 gives 0.5.
        const float x = float(slotAxisValue(slots[AXIS_X], reading)) * 0.001f;
        const float y = float(slotAxisValue(slots[AXIS_Y], reading)) * 0.001f;
        const float z = float(slotAxisValue(slots[AXIS_Z], reading)) * 0.001f;
        const float r = float(slotAxisValue(slots[AXIS_RZ], reading)) * 0.001f;
        const bool movieShown = Movies::instance()->getVisible();
        switch (screenMode()) {
        case SCREEN_SCENE:
            // Axes fill only the amounts that no key command set in this poll, so keys win. For
            // example, x = 0.5 with orientSpeed 2 gives m_horizontal 1.0.
            if (m_horizontal == 0.0f)
                m_horizontal = x * m_orientSpeed;
            if (m_vertical == 0.0f)
                m_vertical = y * m_orientSpeed;
            if (m_zoom == 0.0f)
                m_zoom = -(r * m_zoomSpeed);
            break;
        case SCREEN_MENU:
            if (movieShown)
                break;
            if (y == 0.0f) {
                menuLeverLatch = false;
            } else if (!menuLeverLatch) {
                // Only the sign counts, and the latch turns a held lever into one step until it
                // returns to zero; z turns the menu on every poll while it is deflected.
                m_vertical = y < 0.0f ? -1.0f : 1.0f;
                menuLeverLatch = true;
            }
            if (z != 0.0f) {
                ScreenMenu* menu = ScreenMenu::instance();
                menu->setAngle(menu->getAngle() + z);
            }
            break;
        case SCREEN_POINTER:
            if (x != 0.0f || y != 0.0f || r != 0.0f)
                Pointer::instance()->addPos(x * m_pointerSpeed, -(y * m_pointerSpeed), -(r * m_pointerSpeed));
            break;
        default:
            break;
        }
        if (movieShown) {
            if (z == 0.0f) {
                seekLeverLatch = false;
            } else if (!seekLeverLatch) {
                // Each deflection of the lever seeks one fiftieth of the media length: a length of
                // 5000 gives a step of 100. The latch waits for z to return to zero before the
                // next step.
                const int64_t step = mediaFrameLength() / 50;
                setMediaFrame(mediaFrame() + (z < 0.0f ? -step : step));
                seekLeverLatch = true;
            }
        }
        // Controller bindings fire only while the pressed button mask equals their code exactly.
        // When no controller is read, this table is not polled and its pressed states stay as they
        // were.
        pollTable(InputTable::Joystick, modifiers, [buttons](int32_t code) { return code == buttons; });
    }

    // Records this poll's movement, which the next poll's up and down read as the previous poll.
    m_movedLast = m_moved;
    switch (screenMode()) {
    case SCREEN_SCENE:
        navigate();
        break;
    case SCREEN_MENU:
        // In menu mode only the controller lever sets m_vertical, because movement writes amounts
        // only in scene mode. A key command that moved the highlight in this poll suppresses this
        // step, so one poll never steps twice.
        if (m_vertical < 0.0f && !m_movedLast)
            ScreenMenu::instance()->up();
        else if (m_vertical > 0.0f && !m_movedLast)
            ScreenMenu::instance()->down();
        break;
    default:
        break;
    }
    // The amounts are zeroed so that each poll starts from nothing; commands and axes set them
    // anew.
    m_horizontal = m_vertical = m_roll = m_zoom = 0.0f;
}

void Input::navigate()
{
    const float s = navigationSpeed();
    const float zoom = m_zoom;
    // The trackball branch uses roll and drops zoom while the camera interpolates; the other
    // branch ignores m_roll.
    if (screenModes().cameraMode == CAMERA_HIPPARCOS) {
        const float f = rotationSpeedFactor() * s * 5.0f;
        setTrackballInput(-0.5f * f * m_horizontal, 0.5f * f * m_vertical, 2.5f * s * m_roll,
            isCameraInterpolating() ? 0.0f : 10.0f * s * zoom);
    } else {
        const float halfWidth = viewParameters().screenHalfWidth();
        // Scales the lever to the screen: with farZ 10, s 1 and a half-width of 400, t is 5, so
        // m_horizontal 1 gives -5. A half-width of zero gives 0 instead of dividing by zero.
        const float t = halfWidth > 0.0f ? screenConfig().geometry().farZ * s * 200.0f / halfWidth : 0.0f;
        setZoomLeverInput(-t * m_horizontal, -t * m_vertical, 10.0f * s * zoom);
    }
    // The held on-screen buttons: the zoom pair replaces the zoom, the time pair steps the time.
    applyScreenButtons();
}

} // namespace vln
