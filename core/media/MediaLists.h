#pragma once
// The media lists (movies, images, sounds) and the screen-list files their entries name.
//
// A list file has one entry a line, five blank-separated words: the two screen-list file names
// (resolved in the list's folder), the kind letter, the entry's name and its caption. A
// screen-list file names one media file a line: line i is slave i's, the line after the last
// slave's the master's own. Plain data and parsing, no player; GUI thread.

#include <foundation/FolderPath.h>

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

enum MediaItemKind : uint8_t {
    MEDIA_IMAGE = 0,
    MEDIA_PICTURE = 1,
    MEDIA_MOVIE = 2,
    MEDIA_AUDIO = 3,
};

struct MediaItem {
    std::string file1; // the screen-list file
    std::string file2; // the screen-list file while subtitles are shown
    uint8_t kind = MEDIA_IMAGE;
    std::string text1; // the entry's name
    std::string text2; // the caption above an image

    bool operator==(const MediaItem&) const = default;
};

inline constexpr std::size_t kMaxMediaListLine = 511; // bytes of a list line
inline constexpr std::size_t kMaxMediaText = 255; // bytes of a name or caption
inline constexpr std::size_t kMaxMediaPath = 260; // bytes of a joined screen-list path
inline constexpr std::size_t kMaxScreenSlots = 13; // 12 slaves and the master
inline constexpr std::size_t kMaxScreenName = 259; // bytes of a screen-list line

// The kind of a list line's kind word by its first letter (A audio, I image, M movie, P picture,
// any case); -1 for any other.
int mediaItemKind(std::string_view word);

// Parses list lines from `in` into `list` (emptied first), file names joined with `folder`: lines
// with fewer than five words, an unknown kind, a name or caption over 255 bytes, a joined path
// over 260 bytes, or over 511 bytes in all are skipped; CR before the newline is accepted; at most
// `limit` entries.
void parseMediaList(std::istream& in, const FolderPath& folder, std::vector<MediaItem>& list, int limit);
// Opens `name` in `folder` and parses it; false (the list left as it was) when it does not open.
bool readMediaList(const FolderPath& folder, std::string_view name, std::vector<MediaItem>& list, int limit);

// The lines of a screen-list stream, one slot each: a line without its newline (and a CR before
// it), cut to 259 bytes; at most 13 slots; a final newline gives a last empty slot (within 13).
std::vector<std::string> parseScreenList(std::istream& in);
// The slots of entry `index`'s screen-list file (file2 when `second`); false when the index is
// outside the list or the file does not open.
bool readSlideText(
    const std::vector<MediaItem>& list, int index, std::vector<std::string>& lines, bool second);

// Which slot each screen takes for `slaves` slaves: slave i slot i, the master slot `slaves` (the
// first slot without network). Missing lines give empty names.
struct ScreenFiles {
    std::vector<std::string> slaves;
    std::string master;
};
ScreenFiles screenFiles(const std::vector<std::string>& lines, int slaves);
