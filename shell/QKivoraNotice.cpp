/*
 * Implements the self-hiding notice. The constructor makes it a frameless tool-tip window over the
 * view and arms a single-shot timer that hides it and empties its lines. showText merges the new
 * lines, sizes and places the label, and restarts that timer.
 */
#include <shell/QKivoraNotice.h>

QKivoraNotice::QKivoraNotice(QWidget* view)
    : QLabel(view, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_view(view)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(10);
    setStyleSheet(QStringLiteral("QLabel { background: rgba(40, 20, 10, 230); color: #ffb060; "
                                 "border: 1px solid #ffb060; }"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        hide();
        clear();
        m_lines.clear();
    });
}

void QKivoraNotice::showText(const QString& text)
{
    if (!isVisible())
        m_lines.clear();
    m_lines += text.split(QLatin1Char('\n'));
    // Only the newest maxLines lines remain: with four lines shown and three added, the oldest one
    // is erased.
    if (m_lines.size() > maxLines)
        m_lines.erase(m_lines.begin(), m_lines.end() - maxLines);
    setText(m_lines.join(QLatin1Char('\n')));
    // The width is two thirds of the view, clamped to 200..900: a 1500-pixel view gives 900, and a
    // 240-pixel view gives 200.
    const int width = qBound(200, m_view->width() * 2 / 3, 900);
    setFixedWidth(width);
    adjustSize();
    const QPoint top = m_view->mapToGlobal(QPoint((m_view->width() - width) / 2, 16));
    move(top);
    show();
    raise();
    m_timer.start(shownMilliseconds);
}
