#pragma once
// The window places file (windowSettingsFile of the working folder: every window's place, size and
// whether it is shown, the UI browser's home) as every QSettings of the program sees it.
//
//     WindowSettings settings;
//     settings.setValue(QStringLiteral("MainWindow/pos"), pos());
//     settings.store(); // at the close: into windowSettingsFile, failures reported
//
// QSettings opens, locks and renames its file itself, without looking at what the path names: a
// FIFO there would hold the start for good and a device node would be renamed over. So it never
// gets the real path. The file is read through readRegularFile (foundation/RegularFile.h) into a
// private copy in a temporary folder, every WindowSettings works on that copy, and store() writes
// the copy's bytes back through saveFile (foundation/SaveFile.h). A file that is there but is not
// read whole (no regular file, or larger than maxWindowSettingsBytes) is named in one console line,
// the windows take their defaults, and the file is never written over. GUI thread.

#include <QSettings>

#include <cstddef>

// The largest window places file read: far more than the groups of every window take.
inline constexpr std::size_t maxWindowSettingsBytes = std::size_t(1) << 20;

class WindowSettings : public QSettings {
public:
    // On the private copy of windowSettingsFile; the file is read into it when nothing has been
    // read yet or the working folder has changed since.
    WindowSettings();

    // Writes what every WindowSettings has changed into windowSettingsFile now. When it cannot be
    // written (the file there is then left as it was): one console line and a notice over the view
    // (reportFailedWrite), which nothing waits for. A file that was not read whole is left as it is.
    void store();

    // Reads windowSettingsFile of the working folder afresh into the copy; what was changed and not
    // stored is dropped. The main window calls it as the program starts.
    static void load();
};
