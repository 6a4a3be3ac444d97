#include <gui/QScriptOutputWindow.h>

#include "ui_QScriptOutputWindow.h"

#include <core/host/Script.h>
#include <foundation/Cp932.h>
#include <gui/QLineEditHistory.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

QScriptOutputWindow::QScriptOutputWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ToolWindow(ToolId::ScriptOutput)
    , m_form(std::make_unique<Ui::QScriptOutputWindow>())
{
    m_form->setupUi(this);
    m_form->outputEdit->setFont(QApplication::font());
    m_history = new QLineEditHistory(m_form->scriptEdit);
    m_form->outputEdit->setMaximumBlockCount(maxLines);
    resize(size().expandedTo(minimumSizeHint()));
    Script* script = Script::instance();
    script->setOutputCallback([this](const std::string& text) { appendOutput(text); });
    script->setRunningCallback([this](bool running) {
        m_form->stopButton->setEnabled(running);
        emit scriptRunningChanged(running);
    });
    m_form->stopButton->setEnabled(script->isScriptRunning());
}

QScriptOutputWindow::~QScriptOutputWindow()
{
    if (Script::exists()) {
        Script::instance()->setOutputCallback(nullptr);
        Script::instance()->setRunningCallback(nullptr);
    }
}

void QScriptOutputWindow::readWindowSettings()
{
    readWindowGroup(
        this, settingsGroup(), consoleDefaultPos(parentWidget()), toolLayout(toolId()).size, false);
}

void QScriptOutputWindow::appendOutput(const std::string& text)
{
    // Appending at the end costs the same however long the pane has grown: the pane lays out only
    // the lines it shows, and drops the oldest past maxLines itself.
    QPlainTextEdit* pane = m_form->outputEdit;
    pane->appendPlainText(cp932ToQString(text));
    dropOldestCharacters();
    pane->moveCursor(QTextCursor::End);
    pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
}

QString QScriptOutputWindow::text() const
{
    return m_form->outputEdit->toPlainText();
}

void QScriptOutputWindow::runLine()
{
    // The entry is free again before the statement runs: one that waits leaves it usable, and a
    // line run meanwhile takes its own place in the history.
    const QString line = m_form->scriptEdit->text();
    m_history->addLine(line);
    m_form->scriptEdit->clear();
    const std::string statement = qStringToCp932(line);
    appendOutput("-- " + statement);
    Script::instance()->eval(statement);
}

void QScriptOutputWindow::on_actionClear_triggered()
{
    m_form->outputEdit->clear();
}

void QScriptOutputWindow::on_scriptEdit_returnPressed()
{
    runLine();
}

void QScriptOutputWindow::on_runButton_clicked()
{
    runLine();
}

void QScriptOutputWindow::on_stopButton_clicked()
{
    Script::instance()->abort();
}

void QScriptOutputWindow::dropOldestCharacters()
{
    // The oldest lines past the bound go in one edit (the newest line, at most the host's cut text,
    // always stays).
    QTextDocument* document = m_form->outputEdit->document();
    int excess = document->characterCount() - maxCharacters;
    if (excess <= 0)
        return;
    QTextBlock kept = document->firstBlock();
    while (excess > 0 && kept != document->lastBlock()) {
        excess -= kept.length();
        kept = kept.next();
    }
    QTextCursor cursor(document);
    cursor.setPosition(kept.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}
