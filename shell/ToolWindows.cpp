#include <shell/ToolWindows.h>

#include <core/host/Application.h>
#include <shell/WindowSettings.h>

#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The tool windows' first places: right of the main window's default place (16, 16, 800 x 600),
// the browsers, editor and option window from the top and the time and place windows lower down,
// each window of a column kCascade pixels right of and below the one before, so that every one
// opens on a spot of its own with its title bar in view. The script console stands kConsoleGap
// pixels below the editor.
constexpr int kCascade = 32;
constexpr QPoint kTopColumn { 832, 16 };
constexpr QPoint kLowColumn { 832, 456 };
constexpr QPoint cascaded(QPoint column, int step)
{
    return { column.x() + step * kCascade, column.y() + step * kCascade };
}
constexpr QPoint kEditorPos = cascaded(kTopColumn, 1);
constexpr QSize kEditorSize { 320, 240 };
constexpr int kConsoleGap = 40;

constexpr ToolLayout kLayouts[ToolCount] = {
    { "TimeSetting", cascaded(kLowColumn, 0), { 240, 180 } },
    { "PlaceSetting", cascaded(kLowColumn, 1), { 240, 180 } },
    { "TargetBrowser", cascaded(kTopColumn, 0), { 240, 400 } },
    { "ScriptEditor", kEditorPos, kEditorSize },
    { "UIBrowser", cascaded(kTopColumn, 2), { 320, 600 } },
    { "OptionSetting", cascaded(kTopColumn, 3), { 320, 240 } },
    { "ScriptOutput", { kEditorPos.x(), kEditorPos.y() + kEditorSize.height() + kConsoleGap }, { 320, 240 } },
};

ToolWindowFactory*& factorySlot()
{
    static ToolWindowFactory* factory = nullptr;
    return factory;
}

} // namespace

const ToolLayout& toolLayout(ToolId id)
{
    return kLayouts[static_cast<int>(id)];
}

QPoint consoleDefaultPos(const QWidget* editor)
{
    if (!editor)
        return toolLayout(ToolId::ScriptOutput).pos;
    return QPoint(editor->x(), editor->y() + editor->height() + kConsoleGap);
}

QString ToolWindow::settingsGroup() const
{
    return QString::fromLatin1(toolLayout(m_id).group);
}

void ToolWindow::readWindowSettings()
{
    const ToolLayout& layout = toolLayout(m_id);
    readWindowGroup(widget(), settingsGroup(), layout.pos, layout.size, false);
}

void ToolWindow::writeWindowSettings()
{
    writeWindowGroup(widget(), settingsGroup());
}

void ToolWindow::placeAtDefault()
{
    const ToolLayout& layout = toolLayout(m_id);
    widget()->move(layout.pos);
    widget()->resize(layout.size);
    keepOnScreen(widget());
}

void installToolWindowFactory(ToolWindowFactory* factory)
{
    factorySlot() = factory;
}

ToolWindowFactory* toolWindowFactory()
{
    return factorySlot();
}

namespace {

// Along one axis: the frame's start and the window's length, with the frame adding `before` and
// `after` to the length, within the screen from `first` for `room` pixels.
void placeAlong(int& start, int& length, int minimum, int before, int after, int first, int room)
{
    if (length + before + after > room) {
        start = first;
        length = std::max(minimum, std::min(length, room - before - after));
    } else {
        start = std::clamp(start, first, first + room - (length + before + after));
    }
}

// The margins the frame adds around the window, known once the window system has framed it.
QMargins frameMargins(const QWidget* window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom() };
}

} // namespace

WindowPlace placeOnScreen(QPoint pos, QSize size, QSize minimum, QMargins frame, QRect screen)
{
    int x = pos.x(), y = pos.y(), width = size.width(), height = size.height();
    placeAlong(x, width, minimum.width(), frame.left(), frame.right(), screen.left(), screen.width());
    placeAlong(y, height, minimum.height(), frame.top(), frame.bottom(), screen.top(), screen.height());
    return { { x, y }, { width, height } };
}

void keepOnScreen(QWidget* window)
{
    const QWidget* main = window;
    while (main->parentWidget())
        main = main->parentWidget();
    const QScreen* screen = main->screen();
    if (!screen)
        return;
    // Placed with its real size: a window's layout sets its minimum size (growing the window to it)
    // only when it is activated, at the window's first show or after its content changed; placed
    // before that with the size it was given, the window would grow past the screen's edge.
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    // A window not yet framed by the window system gets the main window's frame.
    QMargins frame = frameMargins(window);
    if (frame.isNull())
        frame = frameMargins(main);
    const WindowPlace place = placeOnScreen(
        window->pos(), window->size(), window->minimumSize(), frame, screen->availableGeometry());
    if (place.size != window->size())
        window->resize(place.size);
    if (place.pos != window->pos())
        window->move(place.pos);
}

namespace {

void setWindowGroup(const QWidget* window, const QString& group, WindowSettings::Value as)
{
    WindowSettings& places = WindowSettings::program();
    places.setPoint(group, "pos", window->pos(), as);
    places.setSize(group, "size", window->size(), as);
    places.setFlag(group, "shown", window->isVisible(), as);
}

} // namespace

void readWindowGroup(QWidget* window, const QString& group, const QPoint& pos, const QSize& size, bool shown)
{
    const WindowSettings& places = WindowSettings::program();
    window->move(places.point(group, "pos", pos));
    window->resize(places.size(group, "size", size));
    keepOnScreen(window);
    window->setVisible(places.flag(group, "shown", shown));
    // Its default, as the screen and the window's form have it, where the file holds nothing.
    setWindowGroup(window, group, WindowSettings::Value::Restored);
}

void writeWindowGroup(QWidget* window, const QString& group)
{
    setWindowGroup(window, group, WindowSettings::Value::Now);
}
