#include <gui/QUIBrowserWindow.h>

#include "ui_QUIBrowserWindow.h"

#include <core/Application.h>
#include <shell/AppStartup.h>

#include <QSettings>

QUIBrowserWindow::QUIBrowserWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , m_form(std::make_unique<Ui::QUIBrowserWindow>())
    , m_homeUrl(QStringLiteral("ui/index.html"))
{
    m_form->setupUi(this);
}

QUIBrowserWindow::~QUIBrowserWindow() = default;

void QUIBrowserWindow::readWindowSettings()
{
    ToolWindow::readWindowSettings();
    QSettings settings(QString::fromLatin1(windowSettingsFile), QSettings::IniFormat);
    m_homeUrl = settings.value(QStringLiteral("UIBrowser/homeUrl"), m_homeUrl).toString();
    setUrl(m_homeUrl);
}

void QUIBrowserWindow::writeWindowSettings()
{
    ToolWindow::writeWindowSettings();
    QSettings settings(QString::fromLatin1(windowSettingsFile), QSettings::IniFormat);
    settings.setValue(QStringLiteral("UIBrowser/homeUrl"), m_homeUrl);
}

bool QUIBrowserWindow::loadFavorites(const QString& fileName)
{
    return false;
}

bool QUIBrowserWindow::saveFavorites(const QString& fileName)
{
    return false;
}

void QUIBrowserWindow::clearBrowser() { }

void QUIBrowserWindow::setUrl(const QString& url)
{
    m_url = url;
    m_form->addressLabel->setText(url);
}

QString QUIBrowserWindow::url() const
{
    return m_url;
}
