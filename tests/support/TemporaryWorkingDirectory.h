// A fresh temporary folder made the working directory for the life of the object; the previous
// working directory comes back afterwards. Tests of the program's files, which are all relative to
// the working directory, use it.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace kvtest {

class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory()
        : m_previous(QDir::currentPath())
    {
        if (m_dir.isValid())
            QDir::setCurrent(m_dir.path());
    }
    ~TemporaryWorkingDirectory() { QDir::setCurrent(m_previous); }
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

} // namespace kvtest
