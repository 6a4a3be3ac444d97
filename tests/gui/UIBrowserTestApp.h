#pragma once
// Included by every test program that makes the UI browser: before the application object exists
// (at static initialisation, ahead of main), the web engine learns the "vlnp" scheme and runs
// without its sandbox when the tests run as root, as the program's entry point arranges.
#include <gui/UIBrowserPage.h>

namespace kvtest {

inline const bool uiBrowserPrepared = [] {
    prepareUIBrowser();
    return true;
}();

} // namespace kvtest
