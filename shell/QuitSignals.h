#pragma once
// SIGTERM, SIGINT and SIGHUP (a log-out, a shut-down, a show's control script, Ctrl+C in a terminal)
// end the program within moments wherever it is, in one of two ways:
//
// - Until the main window is up, the signal's default action ends the process at once, as though
//   it were not caught: nothing of the user's exists yet. The window is up once its start-up runs
//   scripts (the places file, scripts/init.lua): from then on a script may show the script editor,
//   record into it or open a box, and the start-up processes events (boxes, a master's wait for
//   its slaves), so that the user may type.
// - From then on, as a quit a script asks for (QKivoraMainWindow::quitWithoutAsking): the window
//   places and the favourites are written, the script editor's unsaved text is kept in a new file,
//   nothing is asked, and the program ends with status 0.
//
//     catchQuitSignals(); // first thing in main
//     ...
//     passQuitSignalsTo(*window); // once the start-up runs scripts
//     ...
//     const int status = runEventLoop(*window);
//
// The handler is async-signal-safe: it reads whether a window takes the signals (a lock-free
// atomic); if none does, it puts back the default action and raises the signal again, which ends the
// process as the handler returns; otherwise it adds to an eventfd, which a QSocketNotifier of the
// window watches. The notifier fires in whatever loop the GUI thread turns then (the program's, a
// script's wait, a box's, the start-up's progress, a master's wait for its slaves), where the window
// closes as a scripted quit closes it (which also ends a script's wait and every box). After the
// start-up, every event loop is then told to end (a box's too); a close that cannot be made there
// (the user's own close is asking about the editor's text: it is under way) is made once the loops
// have ended. During the start-up (the window's show has not returned) the process ends at once with
// status 0 once the quit has written what it keeps: nothing the rest of the start-up would do is of
// use, and it may wait without end (a master's slaves). The quit itself waits for nothing unbounded
// (WindowSettings::store waits a second at most for its folder's lock), so a signal ends the program
// within two seconds in every loop. Once the window is destroyed (the program's teardown), a signal
// takes its default action again.
//
// A signal ignored as the program starts (nohup leaves SIGHUP so, a non-interactive shell SIGINT
// for a job it runs in the background) is the user's choice: it gets no handler, so it stays
// ignored throughout, before the window, while it is up and after it, and the programs this one
// starts inherit it ignored (but for the web engine's helpers, which set it back for themselves).

class QKivoraMainWindow;

// Installs the handlers of the signals not ignored at the start; false when the eventfd or a
// handler cannot be made (the signals not handled then keep their disposition).
bool catchQuitSignals();

// From now until the window is destroyed, a signal quits `window` as above (nothing without
// catchQuitSignals). Called again, it does nothing.
void passQuitSignalsTo(QKivoraMainWindow& window);

// Runs the application's event loop until the main window has closed, as above (passing the
// signals to the window first), and returns the loop's status (0 after a caught signal).
int runEventLoop(QKivoraMainWindow& window);
