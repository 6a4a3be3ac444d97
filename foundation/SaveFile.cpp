#include "SaveFile.h"

#include <QSaveFile>

bool commitSaveFile(QSaveFile& file)
{
    // Not committed, the file written beside the old one goes when `file` does.
    return file.flush() && file.commit();
}

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

bool saveNewFile(const std::string& path, std::string_view bytes, std::string* error)
{
    const auto fail = [&](int reason) {
        if (error)
            *error = "cannot write " + path + ": " + std::strerror(reason);
        return false;
    };
    // O_EXCL refuses any name that is there, a link too (dangling or not): nothing is followed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(errno);
    std::size_t done = 0;
    int reason = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            reason = wrote < 0 ? errno : ENOSPC;
            break;
        }
        done += std::size_t(wrote);
    }
    // A write the file system only reports at close (a network share) fails here; after EINTR the
    // descriptor is closed all the same.
    if (::close(fd) != 0 && errno != EINTR && reason == 0)
        reason = errno;
    if (reason == 0)
        return true;
    ::unlink(path.c_str());
    return fail(reason);
}
