#include <gui/QScriptEditorWindow.h>

#include "ui_QScriptEditorWindow.h"

#include <core/Script.h>
#include <foundation/Cp932.h>
#include <gui/QScriptOutputWindow.h>

#include <QMessageBox>

QScriptEditorWindow::QScriptEditorWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , m_form(std::make_unique<Ui::QScriptEditorWindow>())
{
    m_form->setupUi(this);
    m_console = new QScriptOutputWindow(this);
}

QScriptEditorWindow::~QScriptEditorWindow() = default;

void QScriptEditorWindow::readWindowSettings()
{
    ToolWindow::readWindowSettings();
    // The console defaults to the place right below the editor.
    const ToolLayout& layout = toolLayout(toolId());
    m_console->readWindowSettings(
        QPoint(layout.pos.x(), layout.pos.y() + layout.size.height() + 40), QSize(320, 240), false);
}

void QScriptEditorWindow::writeWindowSettings()
{
    ToolWindow::writeWindowSettings();
    m_console->writeWindowSettings();
}

bool QScriptEditorWindow::maybeSave()
{
    if (!m_form->scriptText->document()->isModified())
        return true;
    const QMessageBox::StandardButton answer = QMessageBox::question(this, windowTitle(),
        tr("Scripts cannot be saved yet. Close and lose the edited script?"),
        QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Discard;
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
