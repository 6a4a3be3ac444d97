/*
 * Splits a folder path into a drive and a folder that ends in "/", and puts file names into it.
 * For example, set("c:\\data") stores "c:" and "/data/"; makePath("x/font.txf") then gives
 * "c:/data/font.txf".
 */
#include <foundation/FolderPath.h>

#include <algorithm>

std::string toSlashSeparators(std::string_view path)
{
    std::string s(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

namespace {

bool hasDrive(std::string_view path)
{
    if (path.size() < 2 || path[1] != ':')
        return false;
    char c = path[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

void FolderPath::set(std::string_view path)
{
    std::string p = toSlashSeparators(path);
    drive.clear();
    if (hasDrive(p)) {
        drive = p.substr(0, 2);
        p.erase(0, 2);
    }
    if (!p.empty() && p.back() != '/')
        p += '/';
    dir = p;
}

std::string FolderPath::makePath(std::string_view fileName) const
{
    std::string name = toSlashSeparators(fileName);
    // Only the last path component is kept. A bare "d:font.txf" also loses its drive and becomes
    // "font.txf".
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    else if (hasDrive(name))
        name.erase(0, 2);
    std::string path = drive + dir;
    // Callers can write `dir` directly without a trailing "/", so one is added here.
    if (!dir.empty() && dir.back() != '/')
        path += '/';
    return path + name;
}
