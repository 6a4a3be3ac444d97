#include <gui/QScriptOutputWindow.h>

#include "ui_QScriptOutputWindow.h"

#include <core/Script.h>
#include <foundation/Cp932.h>
#include <shell/ToolWindows.h>

QScriptOutputWindow::QScriptOutputWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , m_form(std::make_unique<Ui::QScriptOutputWindow>())
{
    m_form->setupUi(this);
    Script::instance()->setOutputCallback([this](const std::string& text) { appendOutput(text); });
}

QScriptOutputWindow::~QScriptOutputWindow()
{
    if (Script::exists())
        Script::instance()->setOutputCallback(nullptr);
}

void QScriptOutputWindow::appendOutput(const std::string& text)
{
    m_form->outputText->appendPlainText(cp932ToQString(text));
}

QString QScriptOutputWindow::text() const
{
    return m_form->outputText->toPlainText();
}

void QScriptOutputWindow::readWindowSettings(const QPoint& pos, const QSize& size, bool shown)
{
    readWindowGroup(this, QStringLiteral("ScriptOutput"), pos, size, shown);
}

void QScriptOutputWindow::writeWindowSettings()
{
    writeWindowGroup(this, QStringLiteral("ScriptOutput"));
}
