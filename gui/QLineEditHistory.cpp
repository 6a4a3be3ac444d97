/*
 * Keeps a list of lines and a cursor into it for one line edit; the event filter moves the cursor
 * on Up and Down and shows the line under it. For example, with lines a and b and the cursor at 2,
 * Up shows b and then a, a third Up stays on a, and Down moves back through b to an empty field.
 */
#include <gui/QLineEditHistory.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

QLineEditHistory::QLineEditHistory(QLineEdit* lineEdit)
    : QObject(lineEdit)
    , m_lineEdit(lineEdit)
{
    m_lineEdit->setFont(QApplication::font());
    m_lineEdit->installEventFilter(this);
}

void QLineEditHistory::addLine(const QString& text)
{
    m_lines.append(text);
    // The cursor is put one past the last line, so the first Up shows the newest line.
    m_index = int(m_lines.size());
}

bool QLineEditHistory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_lineEdit || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int count = int(m_lines.size());
    if (key == Qt::Key_Up) {
        // With no lines, Up leaves the cursor at 0 and shows nothing, but the key is still
        // consumed.
        m_index = std::max(m_index - 1, 0);
        if (m_index < count)
            m_lineEdit->setText(m_lines[m_index]);
        return true;
    }
    if (key == Qt::Key_Down) {
        // Down stops at the count, where the field is cleared.
        m_index = std::min(m_index + 1, count);
        if (m_index < count)
            m_lineEdit->setText(m_lines[m_index]);
        else
            m_lineEdit->clear();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
