// The main window of a test that looks at how its close ended.
#pragma once

#include <shell/QKivoraMainWindow.h>

#include <QCloseEvent>

namespace kvtest {

// A main window that notes whether its last close went on (the event accepted) or was refused.
class WatchedMainWindow : public QKivoraMainWindow {
public:
    bool closed = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QKivoraMainWindow::closeEvent(event);
        closed = event->isAccepted();
    }
};

} // namespace kvtest
