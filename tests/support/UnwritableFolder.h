// A folder nothing can be written into while the object lives: its permissions take writing away,
// and since they do not stop root (tests often run as root in a container), no file of the process
// may grow past 0 bytes either (RLIMIT_FSIZE, as on a full disk: a write fails with EFBIG rather
// than ending the process). The permissions and the limit come back afterwards.
#pragma once

#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

namespace kvtest {

// Files of this process and of the programs it starts from now on cannot grow (0 bytes), and a
// write past the limit fails instead of ending the process. Async-signal-safe: a child process may
// call it between its fork and its exec.
inline bool forbidFileGrowth()
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    limit.rlim_cur = 0;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path)
        : m_path(path)
        , m_permissions(QFile::permissions(path))
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        m_valid = QFile::setPermissions(path,
                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                          | QFile::ReadOther | QFile::ExeOther)
            && forbidFileGrowth();
    }
    ~UnwritableFolder()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
        QFile::setPermissions(m_path, m_permissions);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool isValid() const { return m_valid; }

private:
    QString m_path;
    QFile::Permissions m_permissions;
    rlimit m_limit {};
    void (*m_signal)(int) = SIG_DFL;
    bool m_valid = false;
};

} // namespace kvtest
