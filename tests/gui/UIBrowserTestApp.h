#pragma once
// Included by every test program that makes the UI browser: before the application object exists
// (at static initialisation, ahead of main), contexts are shared, as the program's entry point
// arranges, so that the web engine can start when its module is loaded.
#include <QCoreApplication>

namespace kvtest {

inline const bool uiBrowserPrepared = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

} // namespace kvtest
