#pragma once
// SIGTERM, SIGINT and SIGHUP (a log-out, a shut-down, a show's control script, Ctrl+C in a terminal)
// end the program as a quit a script asks for (QKivoraMainWindow::quitWithoutAsking): the window
// places and the favourites are written, the script editor's unsaved text is kept in a new file,
// nothing is asked, and the program ends with status 0.
//
//     catchQuitSignals(); // first thing in main
//     ...
//     const int status = runEventLoop(*window);
//
// The handler does nothing but wake the GUI thread: it adds to an eventfd, which a QSocketNotifier
// watches while the event loop runs. The notifier fires in whatever loop the GUI thread turns then
// (the program's, a script's wait, a box's), where the window closes as a scripted quit closes it
// (which also ends a script's wait) and every event loop is told to end (a box's too). A close that
// cannot be made there (the user's own close is asking about the editor's text: it is under way)
// is made once the loops have ended. A signal that comes before the loop runs (in the start-up) is
// kept, and acted on as the loop starts.

class QKivoraMainWindow;

// Installs the handlers; false when the eventfd or a handler cannot be made (the signals not
// handled then keep their default action).
bool catchQuitSignals();

// Runs the application's event loop until the main window has closed, as above, and returns the
// loop's status (0 after a caught signal).
int runEventLoop(QKivoraMainWindow& window);
