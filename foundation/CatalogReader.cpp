#include <foundation/CatalogReader.h>

#include <cctype>
#include <cstring>

bool readCatalogLine(std::FILE* file, char* buffer, int size)
{
    if (!file || !buffer || size < 2)
        return false;
    const int capacity = size - 1;
    while (true) {
        int c = std::getc(file);
        if (c == EOF)
            return false;
        if (c == '%') {
            // Comment line: skip through its newline.
            while (c != EOF && c != '\n')
                c = std::getc(file);
            continue;
        }
        int n = 0;
        while (true) {
            if (c == '\r') {
                int next = std::getc(file);
                if (next == '\n') {
                    c = '\n';
                } else if (next != EOF) {
                    std::ungetc(next, file);
                }
            }
            buffer[n++] = char(c);
            if (c == '\n' || n == capacity)
                break;
            c = std::getc(file);
            if (c == EOF)
                break;
        }
        if (n < capacity)
            std::memset(buffer + n, ' ', size_t(capacity - n));
        buffer[capacity] = '\0';
        return !std::ferror(file);
    }
}

bool extractColumn(std::string_view line, int start, int end, std::string& output)
{
    output.clear();
    auto at = [&line](int i) { return i >= 0 && size_t(i) < line.size() ? line[size_t(i)] : ' '; };
    auto isSpace = [&at](int i) { return std::isspace(static_cast<unsigned char>(at(i))) != 0; };
    if (start < 0)
        start = 0;
    // Columns past the end of the line are blanks, which the scans below would only step over: end
    // the range at the line's last column (this also keeps a huge end from overflowing the scan).
    const long long lastColumn = static_cast<long long>(line.size()) - 1;
    if (end > lastColumn)
        end = lastColumn < start ? start - 1 : int(lastColumn);
    while (start <= end && isSpace(start))
        ++start;
    if (start > end)
        return false;
    while (end > start && isSpace(end))
        --end;
    output.reserve(size_t(end - start + 1));
    for (int i = start; i <= end; ++i)
        output += at(i);
    return true;
}
