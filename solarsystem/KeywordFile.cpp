/*
 * Reads the file with fgets into a 256-byte buffer and passes each piece, its newline included,
 * with its first word to visit; the unique_ptr closes the file when the function ends.
 */
#include <solarsystem/KeywordFile.h>

#include <foundation/RegularFile.h>

#include <cstdio>
#include <cstring>
#include <memory>

bool readKeywordFile(
    const std::string& path, const std::function<void(std::string_view, std::string_view)>& visit)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fopenRegularFile(path), &std::fclose);
    if (!file)
        return false;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file.get())) {
        const std::string_view line(buffer, std::strlen(buffer));
        const std::size_t end = line.find_first_of(" \t\r\n");
        visit(line.substr(0, end), line);
    }
    return true;
}
