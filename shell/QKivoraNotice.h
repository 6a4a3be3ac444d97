#pragma once
// A notice over the view that goes away by itself: a line of what went wrong (a state file that
// could not be written) shown at the top of the view for a few seconds. It is a window of its own
// above the view (which draws into a native window of its own), takes no focus, no mouse and no
// keys, and nothing waits for it: a script or a show goes on at once. Lines that come while it is
// shown are added below and the time starts again; it shows the last maxLines lines only, so that
// a script that fails in a loop does not grow it. GUI thread only.

#include <QLabel>
#include <QStringList>
#include <QTimer>

class QKivoraNotice : public QLabel {
    Q_OBJECT
public:
    static constexpr int shownMilliseconds = 6000;
    static constexpr int maxLines = 6;

    // Placed over `view` (its top, centred); `view` outlives the notice or deletes it as child.
    explicit QKivoraNotice(QWidget* view);

    // Shows the text (added below the lines still shown, the oldest dropped past maxLines) for
    // shownMilliseconds from now.
    void showText(const QString& text);

private:
    QWidget* m_view;
    QStringList m_lines;
    QTimer m_timer;
};
