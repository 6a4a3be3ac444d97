#pragma once
// The window places file (windowSettingsFile of the working folder): every window's place, size and
// whether it is shown, and the UI browser's home, one group a window, in the form Qt's INI settings
// give them:
//
//     [MainWindow]
//     pos=@Point(16 16)
//     size=@Size(800 600)
//     [UIBrowser]
//     pos=@Point(896 80)
//     size=@Size(320 600)
//     shown=false
//     homeUrl=ui/index.html
//
//     WindowSettings& places = WindowSettings::program();
//     places.setPoint(QStringLiteral("MainWindow"), "pos", pos());
//     places.store(); // at the close: the keys changed, into the file as it is then
//
// Nothing but this class opens the file: the load reads it whole through readRegularFile
// (foundation/RegularFile.h) and the project's INI reader (core/model/IniFile.h); what the program
// sets stays in memory until store(). The store writes only the keys whose values differ from what
// the program read at its load or last wrote (a point, a size or a flag compared by what it says,
// a text byte for byte; a key the file did not hold counts as read with what its window was restored
// with, Value::Restored): it reads the file again as it is at that moment, sets in it each of those
// keys (IniFile::setValue, which keeps every other byte) and writes it through saveFile
// (foundation/SaveFile.h). So another program of the same folder keeps what it wrote, whatever the
// order of the quits (its groups, and the keys of shared groups this program has left as they
// were), and so does a hand edit. Programs of one folder that store at the same time take turns (a
// lock on the folder, held from that read to the rename; a program waits for the other's write
// only): a store waits at most a second for the lock, and past that writes without it, with a
// console line that says so, so that nothing holding the folder's lock (a backup run under `flock`)
// holds the quit. A file that is there but not read whole at the load (no regular file, or larger
// than maxWindowSettingsBytes) is named in one console line, the windows take their defaults, and it
// is never written over. GUI thread.

#include <core/model/IniFile.h>

#include <QPoint>
#include <QSize>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The largest window places file read: far more than the groups of every window take.
inline constexpr std::size_t maxWindowSettingsBytes = std::size_t(1) << 20;

class WindowSettings {
public:
    // The places of the file at `path` (UTF-8 file name); nothing is read before load().
    explicit WindowSettings(std::string path);

    // The program's: windowSettingsFile of the working folder, read when it is first asked for or
    // the working folder has changed since it was read.
    static WindowSettings& program();
    // The program's, read afresh: the main window calls it as the program starts.
    static WindowSettings& loadProgram();

    // Reads the file afresh; what was set and not stored is dropped.
    void load();

    // A key of a group: the value last set, else the file's at the load, else `fallback` (also for
    // a value not of the kind: a point "@Point(x y)", a size "@Size(w h)"). A flag is false for "",
    // "0" and "false" (any case), true for any other value, as Qt reads it; a text is UTF-8.
    QPoint point(const QString& group, const char* key, QPoint fallback) const;
    QSize size(const QString& group, const char* key, QSize fallback) const;
    bool flag(const QString& group, const char* key, bool fallback) const;
    QString text(const QString& group, const char* key, const QString& fallback) const;

    // What a value set is: the window's now, for the next store; or the one a window was restored
    // with as the program started or first made it, which counts as read for a key the file does
    // not hold (a new folder, a window new in this version), so that a program that leaves the
    // window alone writes nothing of it (a key the file holds keeps the value read).
    enum class Value { Now, Restored };
    // Sets a key of a group (a text holding a line break or NUL is not set).
    void setPoint(const QString& group, const char* key, QPoint value, Value as = Value::Now);
    void setSize(const QString& group, const char* key, QSize value, Value as = Value::Now);
    void setFlag(const QString& group, const char* key, bool value, Value as = Value::Now);
    void setText(const QString& group, const char* key, const QString& value, Value as = Value::Now);

    // Writes every key set since the load whose value differs from the one read or last written into
    // the file as it is now, as the header says. True when written, or when there was nothing to
    // write or the file is not to be written over. When it cannot be written (the file there is then
    // left as it was): false, and one console line with why and a notice over the view
    // (reportFailedWrite), which nothing waits for.
    bool store();

private:
    enum class Kind { Point, Size, Flag, Text };
    struct Entry {
        std::string group;
        std::string key;
        Kind kind;
        std::string value; // as the file holds it
    };
    std::optional<std::string> find(const QString& group, const char* key) const;
    void set(const QString& group, const char* key, Kind kind, std::string value, Value as);
    // The value says what the file said at the load or the last store.
    bool isUnchanged(const Entry& entry) const;

    std::string m_path;
    // The file's bytes at the load, with the values restored for keys it did not hold and what was
    // stored since.
    std::string m_read;
    IniFile m_file; // m_read parsed
    bool m_keep = false; // there but not read whole at the load: never written over
    std::vector<Entry> m_set; // in the order first set
};
