/*
 * Reads media list files and screen-list files into plain data. readMediaList loads a whole file
 * through readRegularFile, capped at maxTextFileBytes, and hands the stream to parseMediaList.
 * That parser reads bounded lines, splits them into words and keeps only the entries that pass
 * every check. parseScreenList turns a screen-list file into numbered slots, and readSlideText
 * picks which of an entry's two files to read. screenFiles then maps those slots onto the slaves
 * and the master.
 */
#include <core/media/MediaLists.h>

#include <foundation/RegularFile.h>

#include <cctype>
#include <sstream>

namespace {

// One line into `line` (no newline, no CR before it); false at the end. A line longer than
// `limit` bytes is read to its end and reported by `tooLong`, its first bytes kept; `newline`
// tells whether the line ended with one.
bool readBoundedLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong, bool& newline)
{
    line.clear();
    tooLong = false;
    newline = false;
    char c;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n') {
            newline = true;
            break;
        }
        // Bytes past the limit are dropped but still read up to the newline, so the next call
        // starts at the next line and not in the middle of this one.
        if (line.size() < limit)
            line.push_back(c);
        else
            tooLong = true;
    }
    // Only one CR at the very end is removed; a CR anywhere else in the line stays in it.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // A last line with no newline still counts, because a byte was read; a bare "\n" gives true
    // with an empty line.
    return any;
}

std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // The cast to unsigned char keeps bytes above 127 valid arguments for isspace.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // Trailing blanks leave start equal to i, so no empty word is added.
        if (i > start)
            words.emplace_back(line, start, i - start);
    }
    return words;
}

} // namespace

int mediaItemKind(std::string_view word)
{
    if (word.empty())
        return -1;
    // Only the first letter decides, so "Movie", "mpeg" and "m" all give MEDIA_MOVIE.
    switch (word[0]) {
    case 'A':
    case 'a':
        return MEDIA_AUDIO;
    case 'I':
    case 'i':
        return MEDIA_IMAGE;
    case 'M':
    case 'm':
        return MEDIA_MOVIE;
    case 'P':
    case 'p':
        return MEDIA_PICTURE;
    default:
        return -1;
    }
}

void parseMediaList(std::istream& in, const FolderPath& folder, std::vector<MediaItem>& list, int limit)
{
    list.clear();
    std::string line;
    bool tooLong = false;
    bool newline = false;
    // The limit is checked before each read, so a limit of 0 or less leaves the list empty without
    // reading anything.
    while (int(list.size()) < limit && readBoundedLine(in, line, kMaxMediaListLine, tooLong, newline)) {
        // A line that is too long is skipped whole, even though its first bytes were kept.
        if (tooLong)
            continue;
        const std::vector<std::string> words = splitWords(line);
        // Words after the fifth are ignored, so a caption is a single word.
        if (words.size() < 5)
            continue;
        const int kind = mediaItemKind(words[2]);
        if (kind < 0 || words[3].size() > kMaxMediaText || words[4].size() > kMaxMediaText)
            continue;
        // The paths are joined before the length check because the 260-byte limit applies to the
        // joined path.
        MediaItem item { folder.makePath(words[0]), folder.makePath(words[1]), uint8_t(kind), words[3],
            words[4] };
        if (item.file1.size() > kMaxMediaPath || item.file2.size() > kMaxMediaPath)
            continue;
        list.push_back(std::move(item));
    }
}

bool readMediaList(const FolderPath& folder, std::string_view name, std::vector<MediaItem>& list, int limit)
{
    std::istringstream in;
    if (!readRegularFile(folder.makePath(name), maxTextFileBytes, in))
        return false;
    parseMediaList(in, folder, list, limit);
    return true;
}

std::vector<std::string> parseScreenList(std::istream& in)
{
    std::vector<std::string> lines;
    std::string line;
    bool tooLong = false;
    bool newline = false;
    bool endedWithNewline = false;
    while (lines.size() < kMaxScreenSlots && readBoundedLine(in, line, kMaxScreenName, tooLong, newline)) {
        lines.push_back(line);
        endedWithNewline = newline;
    }
    // For "a\nb\n" the slots are "a", "b" and "". For "a\nb" they are "a" and "b". An empty stream
    // gives no slots at all.
    if (endedWithNewline && lines.size() < kMaxScreenSlots)
        lines.emplace_back();
    return lines;
}

bool readSlideText(
    const std::vector<MediaItem>& list, int index, std::vector<std::string>& lines, bool second)
{
    if (index < 0 || index >= int(list.size()))
        return false;
    const MediaItem& item = list[std::size_t(index)];
    std::istringstream in;
    if (!readRegularFile(second ? item.file2 : item.file1, maxTextFileBytes, in))
        return false;
    lines = parseScreenList(in);
    return true;
}

ScreenFiles screenFiles(const std::vector<std::string>& lines, int slaves)
{
    ScreenFiles files;
    // A slot index outside the lines gives an empty name.
    const auto slot
        = [&](int i) { return i >= 0 && i < int(lines.size()) ? lines[std::size_t(i)] : std::string(); };
    for (int i = 0; i < slaves; ++i)
        files.slaves.push_back(slot(i));
    // With 2 slaves and the lines {"x","y","z"}, the slaves get x and y and the master gets z;
    // with 0 slaves the master gets the first line.
    files.master = slot(slaves);
    return files;
}
