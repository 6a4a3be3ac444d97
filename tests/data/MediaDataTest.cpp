// Checks of the committed media lists (media/images.dat, movies.dat, audio.dat), their screen-list
// files and the media they name, read the way the program reads them: five blank-separated words a
// line (two screen-list files, kind, name, caption), the kind by its first letter, the screen-list
// files joined to the media folder by their file names, each line of a screen-list file a path
// relative to the working folder; the first line is what an instance without network plays.

#include "SkyDataFiles.h"

#include <foundation/Image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

namespace {

// file1 and file2 are full paths to the two screen-list files after joining. name and caption are
// single words, since the line is split on blanks.
struct MediaEntry {
    std::string file1, file2, name, caption;
    int kind; // 0 image, 1 picture, 2 movie, 3 audio
};

const std::string kRuntime = KIVORA_RUNTIME_DIR;

// Skips lines with fewer than five words and ignores words after the fifth. The kind comes from
// the case-insensitive first letter of the third word, and unknown kinds are skipped. For example,
// "a.txt b.txt movie Moon Earth" gives kind 2.
std::vector<MediaEntry> readMediaList(const std::string& name)
{
    std::vector<MediaEntry> entries;
    for (const auto& line : skydata::readLines(kRuntime + "/media/" + name)) {
        std::istringstream in(line);
        std::string words[5];
        int n = 0;
        while (n < 5 && in >> words[n])
            ++n;
        if (n < 5)
            continue;
        const char k = words[2][0];
        const int kind = (k == 'A' || k == 'a') ? 3
            : (k == 'I' || k == 'i')            ? 0
            : (k == 'M' || k == 'm')            ? 2
            : (k == 'P' || k == 'p')            ? 1
                                                : -1;
        if (kind < 0)
            continue;
        auto join = [](const std::string& word) {
            // Directories in the word are dropped: "x/y/list.txt" becomes the runtime folder plus
            // "/media/list.txt".
            return kRuntime + "/media/" + std::filesystem::path(word).filename().string();
        };
        entries.push_back({ join(words[0]), join(words[1]), words[3], words[4], kind });
        // Reading stops after 31 entries. Lines past that, or skipped lines, make the entry count
        // differ from the line count that the first test expects.
        if (entries.size() == 31)
            break;
    }
    return entries;
}

// Returns every line of the file. The tests use only the first line.
std::vector<std::string> screenList(const std::string& path)
{
    std::vector<std::string> lines = skydata::readLines(path);
    return lines;
}

// Duration in seconds of a WebM file: Segment > Info > Duration times TimecodeScale (ns).
double webmSeconds(const std::vector<unsigned char>& b)
{
    size_t pos = 0;
    // Reads an EBML variable-length integer whose length is one plus the number of leading zero
    // bits of the first byte. IDs keep the marker bit and sizes drop it: 0x42 0x10 as a size has
    // length 2 and value (0x42 & 0x3F) << 8 | 0x10 = 0x210.
    auto vint = [&](bool keepMarker) -> uint64_t {
        if (pos >= b.size())
            throw std::runtime_error("EBML: end of data");
        const unsigned char first = b[pos];
        int length = 1;
        // A first byte of 0 gives length 9, which is rejected below.
        while (length <= 8 && !(first & (0x80 >> (length - 1))))
            ++length;
        if (length > 8 || pos + length > b.size())
            throw std::runtime_error("EBML: bad length");
        uint64_t v = keepMarker ? first : (first & (0xFF >> length));
        for (int i = 1; i < length; ++i)
            v = (v << 8) | b[pos + i];
        pos += length;
        return v;
    };
    double scale = 1e6, duration = -1;
    // A stack of end offsets of the containers being walked. The bottom entry is the end of the
    // data.
    std::vector<size_t> ends { b.size() };
    while (pos < ends.back()) {
        const uint64_t id = vint(true);
        const uint64_t size = vint(false);
        const size_t start = pos;
        // Descending pushes the container's end, clamped to the data, and continues without
        // skipping, so its children are parsed next.
        if (id == 0x18538067 || id == 0x1549A966) { // Segment, Info: descend
            ends.push_back(std::min<uint64_t>(b.size(), start + size));
            continue;
        }
        // A truncated element stops the walk; whatever has been found so far is used.
        if (start + size > b.size())
            break;
        if (id == 0x2AD7B1) { // TimecodeScale
            uint64_t v = 0;
            // TimecodeScale is a big-endian unsigned integer of size bytes.
            for (size_t i = 0; i < size; ++i)
                v = (v << 8) | b[start + i];
            scale = double(v);
        } else if (id == 0x4489) { // Duration, float of 4 or 8 bytes
            if (size == 4) {
                uint32_t v = 0;
                for (int i = 0; i < 4; ++i)
                    v = (v << 8) | b[start + i];
                float f;
                // The bits are assembled big-endian, then copied into a float of the host's
                // layout.
                std::memcpy(&f, &v, 4);
                duration = f;
            } else if (size == 8) {
                uint64_t v = 0;
                for (int i = 0; i < 8; ++i)
                    v = (v << 8) | b[start + i];
                std::memcpy(&duration, &v, 8);
            }
        }
        pos = start + size;
        // Pops every container whose end has been reached, so parsing resumes in its parent.
        while (ends.size() > 1 && pos >= ends.back())
            ends.pop_back();
    }
    // The duration in ticks times the scale in nanoseconds gives seconds. With the default scale
    // of 1e6, a duration of 5000 gives 5 s. The function returns -1 when no Duration element is
    // found.
    return duration < 0 ? -1 : duration * scale * 1e-9;
}

// Duration in seconds of an Ogg Vorbis file: granule position of the last page over the sample
// rate of the identification header.
double oggVorbisSeconds(const std::vector<unsigned char>& b)
{
    // Walks the Ogg pages. Each page has a 27-byte header with a little-endian granule position at
    // offset 6 and a segment count at offset 26, followed by that many lacing bytes that add up to
    // the body length.
    const unsigned char* id = nullptr;
    int64_t lastGranule = -1;
    for (size_t pos = 0; pos + 27 <= b.size();) {
        if (std::memcmp(&b[pos], "OggS", 4) != 0)
            return -1;
        int64_t granule = 0;
        for (int i = 7; i >= 0; --i)
            granule = (granule << 8) | b[pos + 6 + i];
        const int segments = b[pos + 26];
        if (pos + 27 + segments > b.size())
            return -1;
        size_t body = 0;
        for (int i = 0; i < segments; ++i)
            body += b[pos + 27 + i];
        const size_t data = pos + 27 + segments;
        // Keeps the first packet that starts with the identification header and has at least 16
        // bytes, enough for the sample rate at offsets 12..15.
        if (!id && data + 16 <= b.size() && std::memcmp(&b[data], "\x01vorbis", 7) == 0)
            id = &b[data];
        // A granule of all ones reads as -1 and is skipped, so the last page with a real granule
        // is kept.
        if (granule >= 0)
            lastGranule = granule;
        pos = data + body;
    }
    if (!id)
        return -1;
    const uint32_t rate = id[12] | (id[13] << 8) | (id[14] << 16) | (uint32_t(id[15]) << 24);
    // The sample rate is little-endian. For example, a last granule of 441000 at 44100 Hz gives 10
    // s. A rate of 0 gives -1.
    return rate ? double(lastGranule) / rate : -1;
}

} // namespace

TEST(MediaData, ListsNameScreenListsAndFilesThatExist)
{
    struct List {
        const char* name;
        std::set<int> kinds;
    };
    for (const List& list :
        { List { "images.dat", { 0, 1 } }, List { "movies.dat", { 2 } }, List { "audio.dat", { 3 } } }) {
        SCOPED_TRACE(list.name);
        const auto entries = readMediaList(list.name);
        ASSERT_FALSE(entries.empty());
        // Every line of the list must produce an entry: no line may be skipped or cut off by the
        // 31-entry limit.
        EXPECT_EQ(entries.size(), skydata::readLines(kRuntime + "/media/" + list.name).size())
            << "every line makes an entry";
        for (const auto& e : entries) {
            SCOPED_TRACE(e.name);
            EXPECT_TRUE(list.kinds.count(e.kind));
            for (const auto& file : { e.file1, e.file2 }) {
                const auto screens = screenList(file);
                ASSERT_FALSE(screens.empty());
                // The first screen-list line may hold at most 259 characters.
                EXPECT_LE(screens.front().size(), 259u);
                EXPECT_TRUE(std::filesystem::is_regular_file(kRuntime + "/" + screens.front()))
                    << screens.front() << " (relative to the working folder)";
            }
        }
    }
}

TEST(MediaData, PicturesDecodeAndMoviesAndSoundsLast)
{
    for (const char* listName : { "images.dat", "movies.dat", "audio.dat" })
        for (const auto& e : readMediaList(listName)) {
            SCOPED_TRACE(e.name);
            const std::string path = kRuntime + "/" + screenList(e.file1).front();
            // Kinds 0 and 1 must decode as images of at least 512 by 256, kind 2 must parse as
            // WebM and kind 3 as Ogg Vorbis, each longer than one second. Only the first line of
            // file1 is checked.
            if (e.kind <= 1) {
                Image image;
                ASSERT_TRUE(image.load(path));
                EXPECT_GE(image.width(), 512);
                EXPECT_GE(image.height(), 256);
            } else if (e.kind == 2) {
                EXPECT_GT(webmSeconds(skydata::readBytes(path)), 1.0);
            } else {
                EXPECT_GT(oggVorbisSeconds(skydata::readBytes(path)), 1.0);
            }
        }
}
