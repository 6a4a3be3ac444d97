#pragma once
// The widget application of the view tests, made once per process as the program's entry point
// makes it (compatibility profile, shared contexts, numbers with a point), and the event pump.
#include "tests/support/WaitUntil.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <clocale>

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

using kvtest::processUntil;
