/*
 * Tracks which keys and mouse buttons are down, by the virtual-key codes below, in one
 * process-wide table. keyDown, keyUp and setFocused write the table. isDown, query and polledDown
 * read it. query and beginPoll each keep their own "pressed" bits, so a query never clears what
 * the next poll will see, and a poll never clears what a query will see. Codes 0 and 256 or above
 * are rejected by every accessor.
 */
#include <foundation/KeyStateTable.h>

#include <Qt>

KeyStateTable& KeyStateTable::instance()
{
    // Created on the first call and shared by every caller from then on.
    static KeyStateTable table;
    return table;
}

void KeyStateTable::keyDown(int virtualKey)
{
    if (!m_focused || !valid(virtualKey))
        return;
    // The pressed bits are armed only on an up-to-down change, so repeated keyDown calls for a key
    // that is held count as a single press.
    if (!m_down[virtualKey]) {
        m_pressed[virtualKey] = 1;
        m_pressedSincePoll[virtualKey] = 1;
    }
    m_down[virtualKey] = 1;
}

void KeyStateTable::keyUp(int virtualKey)
{
    // Releases are not filtered by focus, so a key-up that arrives after focus is lost still
    // clears its key.
    if (!valid(virtualKey))
        return;
    m_down[virtualKey] = 0;
}

void KeyStateTable::setFocused(bool focused)
{
    m_focused = focused;
    // Since keyDown drops events while unfocused, keys held when focus left would otherwise stay
    // down.
    if (!focused)
        clear();
}

bool KeyStateTable::isDown(int virtualKey) const
{
    return valid(virtualKey) && m_down[virtualKey] != 0;
}

KeyQuery KeyStateTable::query(int virtualKey)
{
    if (!valid(virtualKey))
        return {};
    // Unknown codes give {false, false}; only m_pressed is cleared here, and m_pressedSincePoll is
    // left to beginPoll.
    KeyQuery q { m_down[virtualKey] != 0, m_pressed[virtualKey] != 0 };
    m_pressed[virtualKey] = 0;
    return q;
}

void KeyStateTable::beginPoll()
{
    // A tap between polls sets down and then clears it, but its pressedSincePoll bit makes the
    // next poll see it down once; the poll after that sees it up.
    for (int k = 0; k < Size; ++k)
        m_polled[k] = m_down[k] | m_pressedSincePoll[k];
    m_pressedSincePoll.fill(0);
}

bool KeyStateTable::polledDown(int virtualKey) const
{
    return valid(virtualKey) && m_polled[virtualKey] != 0;
}

void KeyStateTable::clear()
{
    m_down.fill(0);
    m_pressed.fill(0);
    m_pressedSincePoll.fill(0);
    m_polled.fill(0);
}

int virtualKeyFromQtKey(int qtKey, bool keypad)
{
    if (keypad) {
        // Keypad digits map to the keypad block, e.g. Key_7 gives Numpad0 + 7 = 0x67.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VirtualKey::Numpad0 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return VirtualKey::Multiply;
        case Qt::Key_Plus:
            return VirtualKey::Add;
        case Qt::Key_Comma:
            return VirtualKey::Separator;
        case Qt::Key_Minus:
            return VirtualKey::Subtract;
        case Qt::Key_Period:
            return VirtualKey::Decimal;
        case Qt::Key_Slash:
            return VirtualKey::Divide;
        default:
            break; // keypad arrows, Enter etc. are the ordinary keys
        }
    }
    // Outside the keypad, Key_7 gives 0x37 and Key_C gives 0x41 + 2 = 0x43.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 0x30 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 0x41 + (qtKey - Qt::Key_A);
    // The F keys are consecutive in Qt, so Key_F5 gives F1 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VirtualKey::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VirtualKey::Back;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab and still counts as Tab.
    case Qt::Key_Backtab:
        return VirtualKey::Tab;
    case Qt::Key_Return:
    // Keypad Enter has no code of its own and maps to Return.
    case Qt::Key_Enter:
        return VirtualKey::Return;
    case Qt::Key_Shift:
        return VirtualKey::Shift;
    case Qt::Key_Control:
        return VirtualKey::Control;
    case Qt::Key_Alt:
        return VirtualKey::Menu;
    case Qt::Key_Pause:
        return VirtualKey::Pause;
    case Qt::Key_CapsLock:
        return VirtualKey::Capital;
    case Qt::Key_Escape:
        return VirtualKey::Escape;
    case Qt::Key_Space:
        return VirtualKey::Space;
    case Qt::Key_PageUp:
        return VirtualKey::Prior;
    case Qt::Key_PageDown:
        return VirtualKey::Next;
    case Qt::Key_End:
        return VirtualKey::End;
    case Qt::Key_Home:
        return VirtualKey::Home;
    case Qt::Key_Left:
        return VirtualKey::Left;
    case Qt::Key_Up:
        return VirtualKey::Up;
    case Qt::Key_Right:
        return VirtualKey::Right;
    case Qt::Key_Down:
        return VirtualKey::Down;
    case Qt::Key_Print:
        return VirtualKey::Snapshot;
    case Qt::Key_Insert:
        return VirtualKey::Insert;
    case Qt::Key_Delete:
        return VirtualKey::Delete;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return VirtualKey::LWin;
    case Qt::Key_Super_R:
        return VirtualKey::RWin;
    case Qt::Key_NumLock:
        return VirtualKey::NumLock;
    case Qt::Key_ScrollLock:
        return VirtualKey::Scroll;
    default:
        // 0 is rejected by valid(), so unmapped keys never reach the table.
        return 0;
    }
}

int virtualKeyFromQtMouseButton(int qtButton)
{
    switch (qtButton) {
    case Qt::LeftButton:
        return VirtualKey::LButton;
    case Qt::RightButton:
        return VirtualKey::RButton;
    case Qt::MiddleButton:
        return VirtualKey::MButton;
    default:
        // Buttons other than left, right and middle give 0.
        return 0;
    }
}
