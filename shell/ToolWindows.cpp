#include <shell/ToolWindows.h>

#include <core/Application.h>
#include <shell/AppStartup.h>

#include <QSettings>
#include <QWidget>

namespace {

ToolWindowFactory*& factorySlot()
{
    static ToolWindowFactory* factory = nullptr;
    return factory;
}

} // namespace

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
}
