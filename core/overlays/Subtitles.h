#pragma once
// The subtitles: a list of markup blocks read from "subtitles.txt" in the title folder at start-up
// (empty when there is none), of which the subtitle index selects the one drawn while subtitles are
// on. In the file each subtitle runs to a backslash followed by an at sign, or to the end.
// GUI thread.

#include <core/render/DrawPasses.h>
#include <foundation/TextLayout.h>

#include <string_view>
#include <vector>

// The list (TextLayout is neither copied nor moved cheaply, so it holds owners).
std::vector<TextLayout>& subtitleList();

// Splits the text into subtitles at each "\@" (double-byte characters stepped over whole) and
// parses each as markup; the list is replaced. False, the list left empty, when a subtitle does
// not parse.
bool parseSubtitles(std::string_view text, std::vector<TextLayout>& list);
// Reads "subtitles.txt" of the title folder into the list when it exists (bounded in size); false
// when it is missing, too large or does not parse (the list is then empty).
bool loadSubtitles();

// The subtitle of the current index, while subtitles are on.
void drawSubtitle();
class SubtitleDrawer : public Drawer {
public:
    void draw(const RenderContext& ctx) override;
};
SubtitleDrawer& subtitleDrawer();
