#include <shell/ToolWindows.h>

#include <core/host/Application.h>
#include <shell/AppStartup.h>

#include <QFile>
#include <QSettings>
#include <QWidget>
#include <cstdio>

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
}

void installToolWindowFactory(ToolWindowFactory* factory)
{
    factorySlot() = factory;
}

ToolWindowFactory* toolWindowFactory()
{
    return factorySlot();
}

void readWindowGroup(QWidget* window, const QString& group, const QPoint& pos, const QSize& size, bool shown)
{
    QSettings settings(QString::fromLatin1(windowSettingsFile), QSettings::IniFormat);
    settings.beginGroup(group);
    window->move(settings.value("pos", pos).toPoint());
    window->resize(settings.value("size", size).toSize());
    window->setVisible(settings.value("shown", shown).toBool());
    settings.endGroup();
}

void writeWindowGroup(QWidget* window, const QString& group)
{
    QSettings settings(QString::fromLatin1(windowSettingsFile), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue("pos", window->pos());
    settings.setValue("size", window->size());
    settings.setValue("shown", window->isVisible());
    settings.endGroup();
    syncWindowSettings(settings);
}

void syncWindowSettings(QSettings& settings)
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        std::fprintf(stderr, "%s cannot be written; the window positions are not kept\n",
            QFile::encodeName(settings.fileName()).constData());
}
