/*
 * Builds notices for data files that gave no usable record and keeps them in a function-local list
 * in run order. Each notice also goes to the console and to the shell's splash notice. whyEmpty
 * finds the reason by checking the file for existence, type, size and readability, in that order.
 */
#include <core/host/DataNotices.h>

#include <core/host/ConsoleLine.h>
#include <core/host/ShellServices.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<std::string>& notices()
{
    static std::vector<std::string> list;
    return list;
}

const char* whyEmpty(const std::string& path)
{
    struct stat info;
    // The first check that fails names the reason, so a folder is reported as not a regular file
    // before its size is looked at.
    if (::stat(path.c_str(), &info) != 0)
        return "is missing";
    if (!S_ISREG(info.st_mode))
        return "is not a regular file";
    if (info.st_size == 0)
        return "is empty";
    if (::access(path.c_str(), R_OK) != 0)
        return "cannot be read";
    return "holds no usable record";
}

} // namespace

bool noteDataFile(const std::string& path, std::size_t usable, const char* lack)
{
    if (usable > 0)
        return true;
    // Only a file with no usable record is reported; a file with a single usable record says
    // nothing.
    reportDataNotice(path, whyEmpty(path), lack);
    return false;
}

void reportDataNotice(const std::string& path, const std::string& why, const char* lack)
{
    const std::string text = path + " " + why + ": " + lack;
    // The text is stored, printed and sent to the shell, in that order; clearDataNotices empties
    // only the stored list.
    notices().push_back(text);
    consoleLine(text);
    shellServices().showDataNotice(text);
}

const std::vector<std::string>& dataNotices()
{
    return notices();
}

void clearDataNotices()
{
    notices().clear();
}
