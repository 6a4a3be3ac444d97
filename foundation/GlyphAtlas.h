#pragma once
// Glyph images of one font face, rasterised once per character and pixel size and packed into
// square alpha pages, for drawing text as textured quads. The face is read with FreeType from its
// file, unhinted, so the images follow the same outlines as the outline glyphs of that face; below
// 32 pixels per em the coverage is raised (up to 2.3 times at 8), so that thin strokes stay as
// bright as the filled outlines.
//
// Sizes come in a fixed ladder of pixels per em (atlasPixelSize); a text is drawn from the first
// size at or above its size on the screen. Pages are filled shelf by shelf; each records the rows
// changed since its last upload. No OpenGL here: the text renderer uploads the pages.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Where a glyph's image lies in the atlas and where its quad goes.
struct AtlasGlyph {
    int page = -1; // -1: the glyph has no ink (a space)
    // The quad in em from the glyph's origin on the base line, y up.
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    // Texture coordinates of (x0, y0) and (x1, y1); t grows with the page's rows.
    float s0 = 0.0f;
    float t0 = 0.0f;
    float s1 = 0.0f;
    float t1 = 0.0f;
};

struct AtlasPage {
    int size = 0; // pixels per side
    std::vector<uint8_t> alpha; // size x size coverage, row 0 first
    int shelfX = 0; // next free column on the current shelf
    int shelfY = 0; // top row of the current shelf
    int shelfHeight = 0;
    // Rows [dirtyTop, dirtyBottom) changed since the last upload; empty when dirtyTop >= dirtyBottom.
    int dirtyTop = 0;
    int dirtyBottom = 0;
};

// The first size of the ladder 8, 11, 16, 23, 32, 45, 64, 91, 128, 181, 256 at or above
// emPixels; 256 above it, 8 below it or for a size that is not a number.
int atlasPixelSize(float emPixels);

// Pixels on the screen of one em at the origin of the column-major model-view matrix `modelview`
// under `projection` and the viewport (x, y, width, height): the larger of the window lengths of
// the em's x and y sides. 0 when the origin or a side's end is not in front of the eye.
float emPixelsOnScreen(const float modelview[16], const float projection[16], const int viewport[4]);

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Opens face `faceIndex` of the font file; false (and closed) when FreeType cannot read it.
    bool open(const std::string& fontFile, int faceIndex);
    bool isOpen() const;

    // The glyph of a Unicode character at a size of the ladder, rasterised on first use; nullptr
    // when the face has no glyph for it or it cannot be rasterised (nothing is cached then).
    const AtlasGlyph* glyph(char32_t character, int pixelSize);

    std::vector<AtlasPage>& pages() { return pages_; }
    int pageSize() const { return pageSize_; }

private:
    struct Face;

    // Finds room for a w x h image (one free pixel around it); returns the page index.
    int place(int w, int h, int& x, int& y);

    int pageSize_;
    std::unique_ptr<Face> face_;
    std::vector<AtlasPage> pages_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
};
