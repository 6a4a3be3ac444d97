#pragma once
// Included by every test program that makes the UI browser: before the application object exists
// (at static initialisation, ahead of main), the web engine learns the "vlnp" scheme and runs
// without its sandbox when the tests run as root, and contexts are shared, as the program's entry
// point arranges.
#include <gui/UIBrowserPage.h>

#include <QCoreApplication>

namespace kvtest {

inline const bool uiBrowserPrepared = [] {
    prepareUIBrowser();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

} // namespace kvtest
