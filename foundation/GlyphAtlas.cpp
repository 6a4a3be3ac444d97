/*
 * Rasterises the glyphs of one scalable FreeType face on demand and packs them into square alpha
 * pages, caching each result under its pixel size and character. open discards the old face, cache
 * and pages before loading a new face. On a cache miss, glyph sets the face's size only when it
 * has changed, renders an unhinted grey image and asks place for a padded slot on the last page.
 * It then copies the rows upside down with a gain for small sizes and widens the page's dirty
 * rows. atlasPixelSize and emPixelsOnScreen together choose the pixel size callers pass to glyph.
 */
#include <foundation/GlyphAtlas.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kLadder[] = { 8, 11, 16, 23, 32, 45, 64, 91, 128, 181, 256 };
constexpr int kPadding = 1; // free pixels around each image, so that filtering never reaches a neighbour

} // namespace

int atlasPixelSize(float emPixels)
{
    // This is written as a negated comparison so that NaN, which fails every comparison, ends here
    // too and gets 8, like any size up to 8.
    if (!(emPixels > float(kLadder[0])))
        return kLadder[0];
    for (int size : kLadder)
        if (float(size) >= emPixels)
            return size;
    // Only sizes above 256 reach this line, and they are clamped to the top of the ladder.
    return kLadder[std::size(kLadder) - 1];
}

float emPixelsOnScreen(const float modelview[16], const float projection[16], const int viewport[4])
{
    // Window position of the model-view point (x, y, 0, 1); false when it is not in front.
    const auto window = [&](float x, float y, float& wx, float& wy) {
        float eye[4];
        for (int row = 0; row < 4; ++row)
            eye[row] = modelview[row] * x + modelview[4 + row] * y + modelview[12 + row];
        float clip[4];
        for (int row = 0; row < 4; ++row)
            clip[row] = projection[row] * eye[0] + projection[4 + row] * eye[1] + projection[8 + row] * eye[2]
                + projection[12 + row] * eye[3];
        // A clip w of zero or less (or NaN) puts the point at or behind the eye, where the
        // perspective divide would flip or blow up the position.
        if (!(clip[3] > 0.0f))
            return false;
        // Positions are measured in pixels from the viewport's centre. The viewport's x and y
        // offsets are left out because only differences between points are used.
        wx = 0.5f * clip[0] / clip[3] * float(viewport[2]);
        wy = 0.5f * clip[1] / clip[3] * float(viewport[3]);
        return true;
    };
    float ox = 0.0f, oy = 0.0f, xx = 0.0f, xy = 0.0f, yx = 0.0f, yy = 0.0f;
    if (!window(0.0f, 0.0f, ox, oy) || !window(1.0f, 0.0f, xx, xy) || !window(0.0f, 1.0f, yx, yy))
        return 0.0f;
    // Example: if the em's x side spans 20 window pixels and its y side spans 10, the em counts as
    // 20 pixels, so the size is chosen for the more stretched direction.
    const float pixels = std::max(std::hypot(xx - ox, xy - oy), std::hypot(yx - ox, yy - oy));
    // A w just above zero can make the lengths infinite; that is reported as 0, like a point
    // behind the eye.
    return std::isfinite(pixels) ? pixels : 0.0f;
}

// Owns the FreeType library and face together; the face is freed before the library that made it.
struct GlyphAtlas::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0; // the size set on the face last

    ~Face()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// A page size below 64 pixels is raised to 64.
GlyphAtlas::GlyphAtlas(int pageSize)
    : pageSize_(std::max(pageSize, 64))
{
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::open(const std::string& fontFile, int faceIndex)
{
    // These are cleared first because the cached glyphs and packed pages belong to the previous
    // face. A failed open leaves the atlas closed and empty.
    face_.reset();
    glyphs_.clear();
    pages_.clear();
    auto face = std::make_unique<Face>();
    // On any early return, the Face destructor frees whatever has been created so far.
    if (FT_Init_FreeType(&face->library) != 0)
        return false;
    if (FT_New_Face(face->library, fontFile.c_str(), faceIndex, &face->face) != 0 || !face->face)
        return false;
    // Bitmap-only faces are refused because glyphs must render at any ladder size.
    if (!FT_IS_SCALABLE(face->face))
        return false;
    face_ = std::move(face);
    return true;
}

bool GlyphAtlas::isOpen() const
{
    return face_ != nullptr;
}

// Only the last page is packed, shelf by shelf; earlier pages are never revisited. Example: with
// pageSize 1024, a 10×12 image needs 12×14 with padding. At shelfX 1015, 1015 + 12 > 1024, so it
// starts a shelf below the tallest image of the current shelf. If that shelf has no room either, a
// new page starts.
int GlyphAtlas::place(int w, int h, int& x, int& y)
{
    const int needW = w + 2 * kPadding;
    const int needH = h + 2 * kPadding;
    if (needW > pageSize_ || needH > pageSize_)
        return -1;
    if (!pages_.empty()) {
        AtlasPage& page = pages_.back();
        if (page.shelfX + needW > pageSize_) { // a new shelf below the current one
            page.shelfY += page.shelfHeight;
            page.shelfX = 0;
            page.shelfHeight = 0;
        }
        if (page.shelfY + needH <= pageSize_) {
            x = page.shelfX + kPadding;
            y = page.shelfY + kPadding;
            page.shelfX += needW;
            page.shelfHeight = std::max(page.shelfHeight, needH);
            return int(pages_.size()) - 1;
        }
    }
    AtlasPage page;
    page.size = pageSize_;
    page.alpha.assign(std::size_t(pageSize_) * std::size_t(pageSize_), 0);
    page.shelfX = needW;
    page.shelfHeight = needH;
    pages_.push_back(std::move(page));
    x = kPadding;
    y = kPadding;
    return int(pages_.size()) - 1;
}

const AtlasGlyph* GlyphAtlas::glyph(char32_t character, int pixelSize)
{
    // The pixel size fills the upper 32 bits and the character the lower 32, so one map holds
    // every size without collisions.
    const uint64_t key = (uint64_t(uint32_t(pixelSize)) << 32) | uint32_t(character);
    // Returned pointers stay valid as more glyphs are added, because unordered_map keeps its
    // elements' addresses across rehashing.
    if (auto found = glyphs_.find(key); found != glyphs_.end())
        return &found->second;
    if (!face_ || pixelSize <= 0)
        return nullptr;
    FT_Face face = face_->face;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(character));
    // Index 0 is FreeType's missing glyph. Nothing is cached for it, so the lookup repeats on each
    // call.
    if (index == 0)
        return nullptr;
    if (face_->pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0)
            return nullptr;
        face_->pixelSize = pixelSize;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0
        || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return nullptr;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    AtlasGlyph out;
    const int w = int(bitmap.width);
    const int h = int(bitmap.rows);
    if (w > 0 && h > 0) {
        // Only 8-bit grey coverage is copied; any other pixel mode fails without caching.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            return nullptr;
        int x = 0;
        int y = 0;
        const int pageIndex = place(w, h, x, y);
        if (pageIndex < 0)
            return nullptr;
        AtlasPage& page = pages_[std::size_t(pageIndex)];
        // Bitmap rows run top down; page rows run with t, which is drawn upward: the image's top
        // row goes to the page's highest row of the slot.
        // Small sizes get their coverage raised, so that thin strokes keep their colour instead of
        // fading into the background.
        const float gain = std::max(1.0f, 3.0f - float(pixelSize) / 12.0f);
        for (int row = 0; row < h; ++row) {
            const unsigned char* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
            // Example: with y = 1 and h = 10, bitmap row 0 lands on page row 10 and bitmap row 9
            // on page row 1.
            uint8_t* target = page.alpha.data() + std::size_t(y + h - 1 - row) * std::size_t(page.size) + x;
            // Example: at 12 pixels per em the gain is 3 - 1 = 2, so coverage 100 becomes 200 and
            // 200 clamps to 255. From 24 pixels up the gain is 1 and rows are copied unchanged.
            if (gain == 1.0f) {
                std::memcpy(target, source, std::size_t(w));
                continue;
            }
            for (int column = 0; column < w; ++column)
                target[column] = uint8_t(std::min(255.0f, float(source[column]) * gain + 0.5f));
        }
        // An empty range restarts at this image; otherwise it grows to cover both, so one upload
        // of rows dirtyTop..dirtyBottom takes every change.
        if (page.dirtyTop >= page.dirtyBottom) {
            page.dirtyTop = y;
            page.dirtyBottom = y + h;
        } else {
            page.dirtyTop = std::min(page.dirtyTop, y);
            page.dirtyBottom = std::max(page.dirtyBottom, y + h);
        }
        const float em = float(pixelSize);
        const float size = float(page.size);
        out.page = pageIndex;
        // Quad edges are FreeType's pixel offsets divided by the pixel size. Example: at 16 pixels
        // with bitmap_left 1 and width 8, x0 is 1/16 em and x1 is 9/16 em.
        out.x0 = float(face->glyph->bitmap_left) / em;
        out.x1 = float(face->glyph->bitmap_left + w) / em;
        out.y1 = float(face->glyph->bitmap_top) / em;
        out.y0 = float(face->glyph->bitmap_top - h) / em;
        out.s0 = float(x) / size;
        out.s1 = float(x + w) / size;
        // t0 is the slot's lowest page row, which holds the image's bottom row because of the
        // flip, so it pairs with y0.
        out.t0 = float(y) / size;
        out.t1 = float(y + h) / size;
    }
    // A glyph with no ink is cached too, with page -1 and a zero quad.
    return &glyphs_.emplace(key, out).first->second;
}
