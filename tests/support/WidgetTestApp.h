#pragma once
// The widget application object for tests that show dialogs (QT_QPA_PLATFORM=offscreen), and a
// way to act on the next modal dialog from inside its event loop.

#include "tests/support/WaitUntil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <clocale>
#include <functional>
#include <memory>

namespace kvtest {

inline QApplication* widgetApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    if (QCoreApplication::instance())
        return nullptr; // some other test made a non-widget application
    static int argc = 1;
    static char name[] = "kivora-test";
    static char* argv[] = { name, nullptr };
    static QApplication* app = [] {
        auto* created = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        return created;
    }();
    return app;
}

// Calls action with the active modal widget as soon as one other than `previous` is shown
// (polling the event loop that the modal dialog runs); gives up after the hang guard. Deleting the
// returned timer withdraws the request.
inline QPointer<QTimer> whenModalShown(std::function<void(QWidget*)> action, QWidget* previous = nullptr)
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, previous]() {
        QWidget* modal = QApplication::activeModalWidget();
        if ((modal && modal != previous && modal->isVisible()) || waited->elapsed() > kHangGuardMs) {
            timer->stop();
            timer->deleteLater();
            if (modal && modal != previous)
                action(modal);
        }
    });
    timer->start(10);
    return timer;
}

} // namespace kvtest
