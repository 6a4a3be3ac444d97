/*
 * Holds the subtitle list, builds it from the title folder's file and draws the entry the title
 * state selects. loadSubtitles reads the file through readTitleFile and splits it with
 * parseSubtitles. drawSubtitle reads subtitleIndex on every frame, and SubtitleDrawer calls it
 * only while subtitlesVisible is set.
 */
#include <core/overlays/Subtitles.h>

#include <core/model/MediaTitles.h>
#include <core/overlays/Titles.h>
#include <core/render/LabelFont.h>
#include <core/render/TextLine.h>
#include <foundation/ShiftJis.h>
#include <foundation/gl/TextRenderer.h>

#include <GL/gl.h>

#include <cstdio>

std::vector<TextLayout>& subtitleList()
{
    static std::vector<TextLayout> list;
    return list;
}

// The scan steps by sjisCharLength rather than by byte, so a second byte of a double-byte
// character is never read as the start of a separator. For example, "A\\@B" gives "A" and "B", and
// a trailing "\\@" adds no empty last entry. Empty text gives an empty list.
bool parseSubtitles(std::string_view text, std::vector<TextLayout>& list)
{
    list.clear();
    size_t start = 0;
    size_t i = 0;
    // Each entry is added first and then parsed in place, so no TextLayout is moved after it is
    // built.
    const auto add = [&](size_t end) {
        list.emplace_back();
        return parseMarkup(list.back(), text.substr(start, end - start));
    };
    while (i < text.size()) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '@') {
            if (!add(i)) {
                list.clear();
                return false;
            }
            i += 2;
            start = i;
            continue;
        }
        i += sjisCharLength(text, i);
    }
    if (start < text.size() && !add(text.size())) {
        list.clear();
        return false;
    }
    return true;
}

bool loadSubtitles()
{
    std::vector<TextLayout>& list = subtitleList();
    list.clear();
    std::string text, path;
    if (!readTitleFile("subtitles.txt", "Subtitles", text, path))
        return false;
    if (!parseSubtitles(text, list)) {
        std::fprintf(stderr, "Subtitles: %s does not parse as layout markup; not loaded\n", path.c_str());
        return false;
    }
    return true;
}

void drawSubtitle()
{
    std::vector<TextLayout>& list = subtitleList();
    const int index = titleState().subtitleIndex;
    // A negative index, or one past the end (for example when no file was loaded), draws nothing.
    if (index < 0 || index >= int(list.size()))
        return;
    OverlayTextScope scope;
    // The subtitle is drawn at a fixed spot: 20 units in, 110 left and 90 down, at 8 times label
    // size.
    glTranslatef(0.0f, 0.0f, -20.0f);
    glTranslatef(-110.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, -90.0f, 0.0f);
    glColor4f(0.7f, 0.7f, 0.7f, 1.0f);
    glScalef(8.0f, 8.0f, 8.0f);
    list[index].drawBoxCentered(27.5f, labelFont());
}

void SubtitleDrawer::draw(const RenderContext&)
{
    if (titleState().subtitlesVisible)
        drawSubtitle();
}

SubtitleDrawer& subtitleDrawer()
{
    static SubtitleDrawer drawer;
    return drawer;
}
