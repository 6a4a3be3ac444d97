#include <shell/ToolWindows.h>

#include <core/Application.h>
#include <shell/AppStartup.h>

#include <QFile>
#include <QSettings>
#include <QWidget>
#include <cstdio>

namespace {

// The script editor's default place; the console stands kConsoleGap pixels below the editor.
constexpr QPoint kEditorPos { 832, 16 };
constexpr QSize kEditorSize { 320, 240 };
constexpr int kConsoleGap = 40;

constexpr ToolLayout kLayouts[ToolCount] = {
    { "TimeSetting", { 832, 456 }, { 240, 180 } },
    { "PlaceSetting", { 832, 456 }, { 240, 180 } },
    { "TargetBrowser", { 832, 16 }, { 240, 400 } },
    { "ScriptEditor", kEditorPos, kEditorSize },
    { "UIBrowser", { 832, 16 }, { 320, 600 } },
    { "OptionSetting", { 832, 16 }, { 320, 240 } },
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
