#pragma once
// A notice over the view that goes away by itself: a line of what went wrong (a state file that
// could not be written) shown at the top of the view for a few seconds. It is a window of its own
// above the view (which draws into a native window of its own), takes no focus, no mouse and no
// keys, and nothing waits for it: a script or a show goes on at once. Lines that come while it is
// shown are added below and the time starts again. GUI thread only.

#include <QLabel>
#include <QTimer>

class QKivoraNotice : public QLabel {
    Q_OBJECT
public:
    static constexpr int shownMilliseconds = 6000;

    // Placed over `view` (its top, centred); `view` outlives the notice or deletes it as child.
    explicit QKivoraNotice(QWidget* view);

    // Shows the text (added below the lines still shown) for shownMilliseconds from now.
    void showText(const QString& text);

private:
    QWidget* m_view;
    QTimer m_timer;
};
