// The glyph atlas without OpenGL: the size ladder, the em's size on the screen, and glyph images
// packed into pages from a real font file.
#include <foundation/GlyphAtlas.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

TEST(GlyphAtlas, SizeLadder)
{
    const struct {
        float em;
        int size;
    } cases[] = { { 0.0f, 8 }, { -5.0f, 8 }, { NAN, 8 }, { 8.0f, 8 }, { 8.5f, 11 }, { 40.0f, 45 },
        { 64.0f, 64 }, { 200.0f, 256 }, { 5000.0f, 256 }, { INFINITY, 256 } };
    for (const auto& c : cases)
        EXPECT_EQ(atlasPixelSize(c.em), c.size) << c.em;
}

TEST(GlyphAtlas, EmPixelsOnScreen)
{
    const int viewport[4] = { 0, 0, 800, 600 };
    // Pixel projection (glOrtho(0, 800, 0, 600, -1, 1)) and an em of 40 x 20 pixels.
    const float ortho[16] = { 2.0f / 800, 0, 0, 0, 0, 2.0f / 600, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1 };
    const float scaled[16] = { 40, 0, 0, 0, 0, 20, 0, 0, 0, 0, 1, 0, 100, 100, 0, 1 };
    EXPECT_NEAR(emPixelsOnScreen(scaled, ortho, viewport), 40.0f, 1e-3f);
    // Perspective (90 degrees across the width, square pixels, near 1): an em of 0.1 at 2 units in
    // front spans 0.05 in normalised x, which is 0.05 / 2 x 800 = 20 pixels (and as much in y).
    const float perspective[16] = { 1, 0, 0, 0, 0, 800.0f / 600, 0, 0, 0, 0, -1, -1, 0, 0, -2, 0 };
    const float ahead[16] = { 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, -2, 1 };
    EXPECT_NEAR(emPixelsOnScreen(ahead, perspective, viewport), 20.0f, 1e-3f);
    const float behind[16] = { 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 2, 1 };
    EXPECT_EQ(emPixelsOnScreen(behind, perspective, viewport), 0.0f);
}

TEST(GlyphAtlas, GlyphsArePackedOnceIntoPages)
{
    GlyphAtlas atlas(128);
    EXPECT_FALSE(atlas.open("/no/such/font.ttf", 0));
    EXPECT_EQ(atlas.glyph(U'A', 32), nullptr) << "no face, no glyph";
    ASSERT_TRUE(atlas.open(kFontFile, 0));

    const AtlasGlyph* a = atlas.glyph(U'A', 32);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, atlas.glyph(U'A', 32)) << "rasterised once";
    EXPECT_EQ(a->page, 0);
    // The capital stands on the base line, about 0.73 em high.
    EXPECT_NEAR(a->y0, 0.0f, 1.0f / 32);
    EXPECT_NEAR(a->y1, 0.73f, 2.0f / 32);
    EXPECT_NEAR((a->t1 - a->t0) * 128.0f, (a->y1 - a->y0) * 32.0f, 1e-3f) << "one texel per pixel";
    const AtlasPage& page = atlas.pages()[0];
    EXPECT_LT(page.dirtyTop, page.dirtyBottom) << "rows to upload";
    int ink = 0;
    for (uint8_t v : page.alpha)
        ink += v > 128;
    EXPECT_GT(ink, 40);

    const AtlasGlyph* space = atlas.glyph(U' ', 32);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->page, -1) << "no ink, no image";
    EXPECT_EQ(atlas.glyph(U'\U0010FFFD', 32), nullptr) << "a character the face lacks";

    // Big glyphs overflow a 128-pixel page: later pages take them; slots never overlap.
    std::set<int> pages;
    for (char32_t c = U'a'; c <= U'z'; ++c) {
        const AtlasGlyph* g = atlas.glyph(c, 45);
        ASSERT_NE(g, nullptr);
        pages.insert(g->page);
        EXPECT_LE(g->s1, 1.0f);
        EXPECT_LE(g->t1, 1.0f);
    }
    EXPECT_GT(pages.size(), 1u);
    EXPECT_EQ(atlas.glyph(U'W', 256), nullptr) << "larger than a page";
}
