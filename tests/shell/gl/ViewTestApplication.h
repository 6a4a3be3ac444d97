#pragma once
// The widget application of the view tests, made once per process as the program's entry point
// makes it (compatibility profile, shared contexts, numbers with a point), and an event pump.
#include <QApplication>
#include <QElapsedTimer>
#include <QSurfaceFormat>
#include <clocale>
#include <functional>

inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "test_core_gl";
    static char* argv[] = { name, nullptr };
    static QApplication* app = [] {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(32);
        QSurfaceFormat::setDefaultFormat(format);
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        auto* created = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        return created;
    }();
    return *app;
}

// Processes events until the condition holds; a guard against hanging, not a timing check.
inline bool processUntil(const std::function<bool()>& condition, int guardMs = 30000)
{
    QElapsedTimer guard;
    guard.start();
    while (!condition() && guard.elapsed() < guardMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}
