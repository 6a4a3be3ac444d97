#include <gui/QScriptEditorWindow.h>

#include "ui_QScriptEditorWindow.h"

#include <core/Script.h>
#include <foundation/Cp932.h>
#include <gui/QScriptOutputWindow.h>

QScriptEditorWindow::QScriptEditorWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , m_form(std::make_unique<Ui::QScriptEditorWindow>())
{
    m_form->setupUi(this);
    m_console = new QScriptOutputWindow(this);
}

QScriptEditorWindow::~QScriptEditorWindow() = default;

void QScriptEditorWindow::readWindowSettings(const QPoint& pos, const QSize& size, bool shown)
{
    readWindowGroup(this, QStringLiteral("ScriptEditor"), pos, size, shown);
    // The console defaults to the place right below the editor.
    m_console->readWindowSettings(QPoint(pos.x(), pos.y() + size.height() + 40), QSize(320, 240), shown);
}

void QScriptEditorWindow::writeWindowSettings()
{
    writeWindowGroup(this, QStringLiteral("ScriptEditor"));
    m_console->writeWindowSettings();
}

bool QScriptEditorWindow::maybeSave()
{
    return true;
}

void QScriptEditorWindow::clearModified()
{
    m_form->scriptText->document()->setModified(false);
}

QWidget* QScriptEditorWindow::scriptOutputWindow()
{
    return m_console;
}

void QScriptEditorWindow::hideScriptOutput()
{
    m_console->hide();
}

void QScriptEditorWindow::openScript() { }

void QScriptEditorWindow::saveScriptAs() { }

void QScriptEditorWindow::clearScript()
{
    m_form->scriptText->clear();
}

void QScriptEditorWindow::runScript()
{
    Script::instance()->eval(qStringToCp932(m_form->scriptText->toPlainText()));
}
