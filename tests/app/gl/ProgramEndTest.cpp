// The program itself, as a process of its own. Started as on a show machine without a desktop
// session (no session bus address, a working folder that cannot be written, and a start-up script
// that quits), it forks nothing (no D-Bus launcher: a fork would end it, see forbidForks), its quit
// waits on no box, and it ends with status 0, having said once of each file it could not write.
// Ended by SIGTERM, it quits as a scripted quit does. The places file it reads at its start takes
// nothing of the start-up script's memory limit.
#include "tests/support/UnwritableFolder.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <netinet/in.h>
#include <optional>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
constexpr unsigned kFork = __NR_fork;
constexpr unsigned kVfork = __NR_vfork;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
constexpr unsigned kFork = ~0u; // no such calls: processes are made with clone
constexpr unsigned kVfork = ~0u;
#endif

// From its exec on, the process is ended (SIGSYS) by any call that makes another process: fork,
// vfork, and clone without CLONE_THREAD. clone3, whose flags a filter cannot read, answers ENOSYS,
// so that the C library makes its threads with clone; threads are made as before. Called between
// the fork and the exec of the child: system calls only.
bool forbidForks()
{
    // A jump skips as many instructions as its first number says when its test holds, as many as
    // the second when it does not; the comment names the instruction it lands on.
    sock_filter steps[] = {
        /* 0 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        /* 1 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 0, 7), // another architecture: 9
        /* 2 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        /* 3 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 7, 0), // 11
        /* 4 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kFork, 5, 0), // 10
        /* 5 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kVfork, 4, 0), // 10
        /* 6 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 2), // not clone: 9
        /* 7 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])), // its flags
        /* 8 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1), // a thread: 9, else 10
        /* 9 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 10 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        /* 11 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
    };
    const sock_fprog program { static_cast<unsigned short>(std::size(steps)), steps };
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Exit statuses of the child when it could not be set up.
constexpr int kNoFileLimit = 97;
constexpr int kNoForkFilter = 98;
constexpr int kNoIgnoredHangUp = 99;

// The working folder: runtime/'s entries linked, but for the settings and the start-up script,
// which runs the program's own and then `then`.
bool makeWorkingFolder(const QString& path, const QByteArray& then)
{
    const QDir runtime(QString::fromLatin1(KIVORA_RUNTIME_DIR));
    const QDir folder(path);
    for (const QString& entry : runtime.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != QLatin1String("scripts") && !entry.endsWith(QLatin1String(".ini"))
            && !QFile::link(runtime.filePath(entry), folder.filePath(entry)))
            return false;
    }
    const QDir scripts(runtime.filePath(QStringLiteral("scripts")));
    if (!folder.mkdir(QStringLiteral("scripts")))
        return false;
    for (const QString& entry : scripts.entryList(QDir::Files)) {
        if (entry != QLatin1String("init.lua")
            && !QFile::link(scripts.filePath(entry), folder.filePath(QStringLiteral("scripts/") + entry)))
            return false;
    }
    QFile init(folder.filePath(QStringLiteral("scripts/init.lua")));
    return init.open(QIODevice::WriteOnly)
        && init.write(
               "dofile([[" + QFile::encodeName(scripts.filePath(QStringLiteral("init.lua"))) + "]])\n" + then)
        > 0;
}

// Makes the file at `path` hold `bytes`.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Window places a program on a wider screen left: the main window beyond this screen's right edge.
// It opens moved onto the screen, a place its quit keeps.
constexpr const char* kPlacesOfAWiderScreen = "[MainWindow]\npos=@Point(2000 16)\n";

// The program in `folder` as a show machine starts it: without a session bus.
void startProgram(QProcess& program, const QString& folder, const QStringList& arguments = {})
{
    program.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR")); // no bus of the user's at the standard place
    // The leak check at the exit of a sanitizer build runs in a process of its own.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KIVORA_PROGRAM), arguments);
}

// Reads the program's output (its channels merged) into `output` until it holds `line` (and, with
// `whole`, the rest of the line that begins there); false when the program ends first or the hang
// guard passes.
bool readUntil(QProcess& program, QByteArray& output, const QByteArray& line, bool whole = false)
{
    const auto seen = [&] {
        const qsizetype at = output.indexOf(line);
        return at >= 0 && (!whole || output.indexOf('\n', at) >= 0);
    };
    return kvtest::pollUntil([&] { return seen() || program.state() == QProcess::NotRunning; },
               [&] {
                   const bool read = program.waitForReadyRead(100);
                   output += program.readAll();
                   return read;
               })
        && seen();
}

// The start-up script's lines that leave text in the script editor (recorded there), and a line
// on the console that says the script has run.
constexpr const char* kEditorTextThenRunLine = "local host = Script:instance()\nhost:beginRecording()\n"
                                               "host:record('kept = 1')\nhost:endRecording()\n"
                                               "error('the start-up script has run')\n";

// The texts of the editor kept in the folder's scripts/ (unsaved-script-*.lua).
QList<QByteArray> keptEditorTexts(const QString& folder)
{
    QList<QByteArray> texts;
    const QDir scripts(QDir(folder).filePath(QStringLiteral("scripts")));
    for (const QString& name : scripts.entryList({ QStringLiteral("unsaved-script-*.lua") }, QDir::Files)) {
        QFile script(scripts.filePath(name));
        texts << (script.open(QIODevice::ReadOnly) ? script.readAll() : QByteArray("<unreadable>"));
    }
    return texts;
}

// A TCP port of the loopback address that is bound and does not listen: a connection to it is
// refused for as long as the object lives. 0 when none could be had.
class RefusingPort {
public:
    RefusingPort()
        : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) == 0
            && ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return m_port; }

private:
    int m_socket;
    int m_port = 0;
};

// Waits for the program's end; false (the program killed) when it does not end.
bool waitForEnd(QProcess& program)
{
    if (program.waitForFinished(kvtest::kHangGuardMs))
        return true;
    program.kill();
    program.waitForFinished(kvtest::kHangGuardMs);
    return false;
}

// The lines of the text that hold the part.
int linesHolding(const QString& text, const QString& part)
{
    int count = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        count += line.contains(part);
    return count;
}

TEST(ProgramEnd, WithoutASessionBusInAFolderThatCannotBeWrittenItForksNothingAndQuitsWithStatusZero)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(makeWorkingFolder(folder.path(), "GUI:quit()\n"));
    const QString places = folder.filePath(QStringLiteral("ruriziVoda.ini"));
    ASSERT_TRUE(writeFile(places, kPlacesOfAWiderScreen));
    const QFile::Permissions writable = QFile::permissions(folder.path());
    ASSERT_TRUE(QFile::setPermissions(folder.path(),
        writable & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther)));

    QProcess program;
    // Root writes into a folder whatever its permissions: no file may grow either.
    program.setChildProcessModifier([] {
        if (!kvtest::forbidFileGrowth())
            _exit(kNoFileLimit);
        if (!forbidForks())
            _exit(kNoForkFilter);
    });
    startProgram(program, folder.path());
    const bool ended = waitForEnd(program);
    QFile::setPermissions(folder.path(), writable);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());

    ASSERT_TRUE(ended) << "the program did not end (does a box wait?):\n" << errors.toStdString();
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit)
        << "it was ended by a signal (SIGSYS when it made a process):\n"
        << errors.toStdString();
    ASSERT_NE(program.exitCode(), kNoFileLimit) << "the file size limit could not be set";
    ASSERT_NE(program.exitCode(), kNoForkFilter) << "the filter of forks could not be installed";
    EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
    EXPECT_EQ(linesHolding(errors, QStringLiteral("ruriziVoda.ini cannot be written")), 1)
        << errors.toStdString();
    EXPECT_EQ(linesHolding(errors, QStringLiteral("favorites.xml cannot be written")), 1)
        << errors.toStdString();
    // Nothing half written stays behind.
    QStringList made;
    for (const QFileInfo& entry :
        QDir(folder.path())
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (!entry.isSymLink() && entry.fileName() != QLatin1String("scripts"))
            made << entry.fileName();
    }
    EXPECT_EQ(made, QStringList { QStringLiteral("ruriziVoda.ini") });
    QFile kept(places);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), kPlacesOfAWiderScreen);
}

// Ended by SIGTERM (a log-out, a shut-down, a show's control script), the program quits as a
// scripted quit does: it writes the window places, over the group another program of the folder
// wrote meanwhile, and the favourites, keeps the script editor's unsaved text in a new file, asks
// nothing and ends with status 0.
TEST(ProgramEnd, SigtermWritesTheWindowPlacesAndKeepsTheEditorsText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The editor's text made by recording; the start-up's error line says the script has run.
    ASSERT_TRUE(makeWorkingFolder(folder.path(), kEditorTextThenRunLine));
    const QString places = folder.filePath(QStringLiteral("ruriziVoda.ini"));
    ASSERT_TRUE(writeFile(places, kPlacesOfAWiderScreen));
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    startProgram(program, folder.path());
    QByteArray output;
    ASSERT_TRUE(readUntil(program, output, "the start-up script has run"))
        << "the start-up script did not run:\n"
        << output.toStdString();

    const QByteArray others = "[TimeSetting]\npos=@Point(100 200)\nshown=true\n";
    ASSERT_TRUE(writeFile(places, others));
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    const bool ended = waitForEnd(program);
    output += program.readAll();

    ASSERT_TRUE(ended) << "the program did not end (does a box wait?):\n" << output.toStdString();
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    QFile written(places);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith(others + "[MainWindow]\npos=@Point(")) << bytes.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("favorites.xml"))));
    EXPECT_EQ(keptEditorTexts(folder.path()), QList<QByteArray> { "kept = 1" }) << output.toStdString();
}

// Whether the kernel lists `signal` of the process among those it ignores, and among those it
// catches (/proc/<pid>/status); none when the process is gone.
struct Disposition {
    bool ignored = false;
    bool caught = false;
};
std::optional<Disposition> dispositionOf(pid_t pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto holds = [signal](const QByteArray& line, const QByteArray& mask) {
        return line.startsWith(mask)
            && (line.mid(mask.size()).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1u);
    };
    Disposition disposition;
    for (const QByteArray& line : status.readAll().split('\n')) {
        disposition.ignored = disposition.ignored || holds(line, "SigIgn:");
        disposition.caught = disposition.caught || holds(line, "SigCgt:");
    }
    return disposition;
}

// Started with SIGHUP ignored (nohup, as a show is started from a session the operator then
// closes), the program keeps it ignored: a hang-up during its start-up, before its scripts, and
// after its start-up script has run is dropped, and SIGTERM still quits it as a scripted quit does,
// with status 0.
TEST(ProgramEnd, AHangUpIgnoredAtItsStartStaysIgnored)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(makeWorkingFolder(folder.path(), kEditorTextThenRunLine));
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setChildProcessModifier([] {
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        if (::sigaction(SIGHUP, &ignore, nullptr) != 0)
            _exit(kNoIgnoredHangUp);
    });
    startProgram(program, folder.path());
    ASSERT_TRUE(program.waitForStarted());
    const auto pid = static_cast<pid_t>(program.processId());
    // A hang-up now: dropped by the kernel while the program ignores SIGHUP and has no handler of it.
    const auto hangUpIsDropped = [pid] {
        const bool sent = ::kill(pid, SIGHUP) == 0;
        const std::optional<Disposition> now = dispositionOf(pid, SIGHUP);
        return sent && now && now->ignored && !now->caught;
    };
    // Its start-up has begun: the first thing it does is catch the signals it quits on.
    ASSERT_TRUE(kvtest::pollUntil([&] {
        const std::optional<Disposition> term = dispositionOf(pid, SIGTERM);
        return !term || term->caught;
    }));
    EXPECT_TRUE(hangUpIsDropped()) << "during the start-up";
    QByteArray output;
    ASSERT_TRUE(readUntil(program, output, "the start-up script has run")) << "the start-up did not go on:\n"
                                                                           << output.toStdString();
    EXPECT_TRUE(hangUpIsDropped()) << "once it is up";

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const bool ended = waitForEnd(program);
    output += program.readAll();
    ASSERT_TRUE(ended) << output.toStdString();
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    ASSERT_NE(program.exitCode(), kNoIgnoredHangUp) << "SIGHUP could not be ignored";
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(keptEditorTexts(folder.path()), QList<QByteArray> { "kept = 1" }) << output.toStdString();
}

// A master started with --network waits for its slaves at the end of its start-up, by default
// without end. SIGTERM ends that wait as it ends the running program: the editor's text is kept, the
// window places are left as the file holds them (the tool windows' not yet restored, the main
// window where it opened), and the status is 0.
// A master's working folder whose list names one slave, at `port`, and whose window places give the
// script editor a place of its own (toolPlaces).
constexpr const char* kToolPlaces = "[ScriptEditor]\npos=@Point(300 200)\nshown=true\n";

bool makeMasterFolder(const QString& path, const QByteArray& then, int port)
{
    if (!makeWorkingFolder(path, then))
        return false;
    for (const auto& [name, text] : { std::pair { "kivora.ini", QByteArray("[Network]\nControler=1\n") },
             std::pair { "servers.dat", "127.0.0.1 " + QByteArray::number(port) + "\n" },
             std::pair { "ruriziVoda.ini", QByteArray(kToolPlaces) } }) {
        if (!writeFile(QDir(path).filePath(QString::fromLatin1(name)), text))
            return false;
    }
    return true;
}

TEST(ProgramEnd, SigtermEndsAMasterWaitingForASlaveThatIsDown)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The slave of the list is down for as long as the test runs.
    const RefusingPort down;
    ASSERT_NE(down.port(), 0);
    ASSERT_TRUE(makeMasterFolder(folder.path(), kEditorTextThenRunLine, down.port()));
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    startProgram(program, folder.path(), { QStringLiteral("--network") });
    QByteArray output;
    ASSERT_TRUE(readUntil(program, output, "the start-up script has run"))
        << "the start-up script did not run:\n"
        << output.toStdString();

    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    const bool ended = waitForEnd(program);
    output += program.readAll();

    ASSERT_TRUE(ended) << "the master still waits for its slave:\n" << output.toStdString();
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(keptEditorTexts(folder.path()), QList<QByteArray> { "kept = 1" }) << output.toStdString();
    QFile places(folder.filePath(QStringLiteral("ruriziVoda.ini")));
    ASSERT_TRUE(places.open(QIODevice::ReadOnly));
    EXPECT_EQ(places.readAll(), kToolPlaces);
}

// The least memory limit of scripts and a places file of as many places as the store keeps of what
// scripts add: the file is the program's own load, so the start-up script runs to its end (its first
// menu was once refused for want of memory).
TEST(ProgramEnd, TheStartUpScriptRunsWholeAfterALargePlacesFileUnderTheLeastMemoryLimit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(makeWorkingFolder(folder.path(), "error('the start-up script has run')\n"));
    // The data folder's entries linked, but for a places file of its own.
    const QDir runtimeData(QString::fromLatin1(KIVORA_RUNTIME_DIR "/data"));
    const QDir data(folder.filePath(QStringLiteral("data")));
    ASSERT_TRUE(QFile::remove(data.path()) && QDir(folder.path()).mkdir(QStringLiteral("data")));
    for (const QString& entry : runtimeData.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (!entry.contains(QLatin1String("places")))
            ASSERT_TRUE(QFile::link(runtimeData.filePath(entry), data.filePath(entry)));
    }
    QByteArray places;
    for (int i = 1; i <= 20000; ++i)
        places += QStringLiteral(
            "Places:addPlace(\"Planet.Earth.Town%1\", \"Town %1\", %2, %3, \"Default\", \"\");\n")
                      .arg(i)
                      .arg(i % 360 - 180)
                      .arg(i % 180 - 90)
                      .toLatin1();
    // The time limit is far from what the file and the script take in the slowest build.
    const QByteArray settings = "[Script]\nMemoryLimit=16\nTimeLimit=3600\n";
    for (const auto& [name, text] :
        { std::pair { "data/places.dat", places }, std::pair { "kivora.ini", settings } }) {
        QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) << name;
    }
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    startProgram(program, folder.path());
    QByteArray output;
    ASSERT_TRUE(readUntil(program, output, "Start-up: scripts/init.lua: ", true)) << output.toStdString();
    EXPECT_TRUE(output.contains("the start-up script has run")) << output.toStdString();
    EXPECT_FALSE(output.contains("not enough memory")) << output.toStdString();
    EXPECT_FALSE(output.contains("did not load whole")) << output.toStdString();
    program.terminate();
    EXPECT_TRUE(waitForEnd(program));
}

TEST(ProgramEnd, AMasterWhoseStartUpScriptQuitsWaitsForNoSlave)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const RefusingPort down;
    ASSERT_NE(down.port(), 0);
    ASSERT_TRUE(makeMasterFolder(folder.path(), "GUI:quit()\n", down.port()));
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    startProgram(program, folder.path(), { QStringLiteral("--network") });

    const bool ended = waitForEnd(program);
    const QByteArray output = program.readAll();

    ASSERT_TRUE(ended) << "the master waits for its slave after its quit:\n" << output.toStdString();
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
}

} // namespace
