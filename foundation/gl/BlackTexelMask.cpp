// Framebuffer objects are OpenGL 3.0 (and ARB_framebuffer_object): a level of the texture attached
// to one is read back in bands of rows, so that the read takes little memory beside the mask.
#define GL_GLEXT_PROTOTYPES 1
#include <foundation/gl/BlackTexelMask.h>

#include <foundation/gl/GlHelpers.h>

#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace {

// Rows read at a time.
constexpr int kBandRows = 64;

// Texels [floor(a * size) - 1, ceil(b * size)] of a side of `size` texels: every texel a bilinear
// sample at a coordinate in [a, b] reaches (it takes floor(c * size - 0.5) and the next), with
// room for the rounding of the coordinates.
void texelRange(double a, double b, int size, int& first, int& last)
{
    // For example a = 0.25, b = 0.5 on 16 texels gives first = 3 and last = 8; first can be -1 and
    // last can equal size, and anySet wraps both into the side.
    first = int(std::floor(a * size)) - 1;
    last = int(std::ceil(b * size));
}

// Restores the read framebuffer and the pixel pack buffer bound before.
class ReadBindingScope {
public:
    // Unbinding the pixel pack buffer makes glReadPixels and glGetTexImage write to the client
    // pointer instead of treating it as an offset into a buffer object.
    ReadBindingScope()
    {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_framebuffer);
        glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &m_packBuffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    // Rebinding here restores the caller's bindings on every return path of the functions that
    // hold a scope.
    ~ReadBindingScope()
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(m_framebuffer));
        glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(m_packBuffer));
    }
    ReadBindingScope(const ReadBindingScope&) = delete;
    ReadBindingScope& operator=(const ReadBindingScope&) = delete;

private:
    GLint m_framebuffer = 0, m_packBuffer = 0;
};

} // namespace

bool BlackTexelMask::Level::anySet(int x0, int x1, int y0, int y1) const
{
    // A range as wide as the side covers all of it.
    if (x1 - x0 + 1 >= width) {
        x0 = 0;
        x1 = width - 1;
    }
    if (y1 - y0 + 1 >= height) {
        y0 = 0;
        y1 = height - 1;
    }
    // Maps any index, negative ones included, into 0..n-1: wrap(-1, 16) = 15, since C++ % keeps
    // the sign of the dividend.
    const auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    // The columns as at most two ranges inside the row.
    int ranges[2][2];
    int count = 0;
    // Example: width 16, x0 = -1, x1 = 2 gives a = 15 and b = 2, so the ranges are 15..15 and
    // 0..2.
    const int a = wrap(x0, width), b = wrap(x1, width);
    if (a <= b) {
        ranges[count][0] = a;
        ranges[count++][1] = b;
    } else {
        ranges[count][0] = a;
        ranges[count++][1] = width - 1;
        ranges[count][0] = 0;
        ranges[count++][1] = b;
    }
    for (int yy = y0; yy <= y1; ++yy) {
        // Rows wrap like columns; the clamp above keeps a range of a full side or more from
        // visiting any row twice.
        const std::uint64_t* row = bits.data() + std::size_t(wrap(yy, height)) * std::size_t(words);
        for (int r = 0; r < count; ++r) {
            const int first = ranges[r][0], last = ranges[r][1];
            for (int w = first / 64; w <= last / 64; ++w) {
                // Word w holds columns 64w..64w+63 at bit x % 64; the first and last words of a
                // range are masked down to the columns inside it.
                std::uint64_t mask = ~std::uint64_t(0);
                if (w == first / 64)
                    mask &= ~std::uint64_t(0) << (first % 64);
                // A last column at bit 63 keeps the full mask, because shifting 1 by 64 is
                // undefined.
                if (w == last / 64 && last % 64 != 63)
                    mask &= (std::uint64_t(1) << (last % 64 + 1)) - 1;
                if (row[w] & mask)
                    return true;
            }
        }
    }
    return false;
}

void BlackTexelMask::follow(GLuint texture)
{
    const TextureSize size = textureSize(texture);
    follow(texture, size.width, size.height);
}

void BlackTexelMask::follow(GLuint texture, int width, int height)
{
    // The same texture and size keep the mask and the cached step tables; any change drops both
    // and rebuilds.
    if (texture == m_texture && width == m_width && height == m_height)
        return;
    m_texture = texture;
    m_width = width;
    m_height = height;
    m_levels.clear();
    m_steps.clear();
    // A size below 1 leaves no levels, so firstLitLevel returns 0 and firstLitLevels the empty
    // table.
    if (width <= 0 || height <= 0)
        return;

    // The level queries need the texture bound, so the caller's 2D binding is saved here and
    // restored on both paths below.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint compressed = GL_FALSE;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    // A luminance texture cannot be attached for reading: its levels are read whole instead.
    GLint luminanceBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminanceBits);
    const bool luminance = luminanceBits > 0;
    std::vector<Level> levels;
    // A compressed texture gets no levels, and the mask stays empty.
    if (!compressed) {
        // Levels are counted until a query reports a size of 0 or the 1 x 1 level is reached;
        // words is the count of 64-bit words per row, e.g. 100 texels give 2.
        for (int level = 0;; ++level) {
            Level l;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &l.width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &l.height);
            if (l.width <= 0 || l.height <= 0)
                break;
            l.words = (l.width + 63) / 64;
            levels.push_back(std::move(l));
            if (levels.back().width == 1 && levels.back().height == 1)
                break;
        }
    }
    if (luminance && !levels.empty()) {
        readLuminanceLevels(levels);
        glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        m_levels = std::move(levels);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    if (levels.empty())
        return;

    // From here the read framebuffer and pack buffer bindings are restored when the function
    // returns.
    ReadBindingScope bindings;
    PixelStoreScope pack(true);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    std::vector<std::uint8_t> band;
    // If glGenFramebuffers yields 0, nothing is read and m_levels stays empty.
    bool ok = framebuffer != 0;
    for (int level = 0; ok && level < int(levels.size()); ++level) {
        Level& l = levels[std::size_t(level)];
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        // An incomplete framebuffer at any level stops the read and discards all levels, so the
        // mask is empty rather than partly filled.
        if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            ok = false;
            break;
        }
        l.bits.assign(std::size_t(l.words) * std::size_t(l.height), 0);
        // The band holds at most kBandRows rows of RGBA, e.g. 2048 x 64 x 4 = 524288 bytes for a
        // level 2048 texels wide, not the whole level.
        band.resize(std::size_t(l.width) * std::size_t(std::min(kBandRows, l.height)) * 4);
        for (int y0 = 0; y0 < l.height; y0 += kBandRows) {
            const int rows = std::min(kBandRows, l.height - y0);
            // Rows are read upward from y0 and stored at mask row y0 + y, so mask row 0 is the
            // texture's row at v = 0.
            glReadPixels(0, y0, l.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
            for (int y = 0; y < rows; ++y) {
                const std::uint8_t* texel = band.data() + std::size_t(y) * std::size_t(l.width) * 4;
                std::uint64_t* row = l.bits.data() + std::size_t(y0 + y) * std::size_t(l.words);
                // A texel counts as lit when red, green or blue is nonzero; alpha is ignored.
                for (int x = 0; x < l.width; ++x, texel += 4)
                    if ((texel[0] | texel[1] | texel[2]) != 0)
                        row[x / 64] |= std::uint64_t(1) << (x % 64);
            }
        }
    }
    // The level is detached before the framebuffer is deleted.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    if (framebuffer != 0)
        glDeleteFramebuffers(1, &framebuffer);
    if (ok)
        m_levels = std::move(levels);
}

// Reads each level whole with glGetTexImage, one luminance byte per texel; it needs the texture
// bound, which follow does before calling it.
void BlackTexelMask::readLuminanceLevels(std::vector<Level>& levels)
{
    ReadBindingScope bindings;
    PixelStoreScope pack(true);
    std::vector<std::uint8_t> texels;
    for (int level = 0; level < int(levels.size()); ++level) {
        Level& l = levels[std::size_t(level)];
        l.bits.assign(std::size_t(l.words) * std::size_t(l.height), 0);
        texels.resize(std::size_t(l.width) * std::size_t(l.height));
        glGetTexImage(GL_TEXTURE_2D, level, GL_LUMINANCE, GL_UNSIGNED_BYTE, texels.data());
        const std::uint8_t* texel = texels.data();
        for (int y = 0; y < l.height; ++y) {
            std::uint64_t* row = l.bits.data() + std::size_t(y) * std::size_t(l.words);
            for (int x = 0; x < l.width; ++x, ++texel)
                if (*texel != 0)
                    row[x / 64] |= std::uint64_t(1) << (x % 64);
        }
    }
}

// Scans from the finest level and returns the first where a lit texel lies within reach of
// bilinear samples in the u, v rectangle; the level count means black at every level.
int BlackTexelMask::firstLitLevel(double u0, double u1, double v0, double v1) const
{
    for (int level = 0; level < int(m_levels.size()); ++level) {
        const Level& l = m_levels[std::size_t(level)];
        int x0, x1, y0, y1;
        texelRange(u0, u1, l.width, x0, x1);
        texelRange(v0, v1, l.height, y0, y1);
        if (l.anySet(x0, x1, y0, y1))
            return level;
    }
    return int(m_levels.size());
}

int BlackTexelMask::coarsestLevelSampled(double texelsPerPixel, bool mipmapped) const
{
    // Without mipmaps, or at one texel per pixel or fewer, only level 0 is taken.
    if (!mipmapped || texelsPerPixel <= 1.0)
        return 0;
    const int last = std::max(levels() - 1, 0);
    // An infinite or NaN ratio picks the last level.
    if (!std::isfinite(texelsPerPixel))
        return last;
    // Example: 6 texels per pixel gives floor(log2 6) + 2 = 4, capped at the last level.
    return std::min(last, int(std::floor(std::log2(texelsPerPixel))) + 2);
}

// Builds once per step, and caches until follow rebuilds the mask, the first lit level of each
// step-by-step-degree cell: 180 / step rows from the top of the texture, 360 / step columns.
const std::vector<std::uint8_t>& BlackTexelMask::firstLitLevels(int step)
{
    static const std::vector<std::uint8_t> none;
    // A step that does not divide 180, such as 7, returns the shared empty table; 360 / step is
    // then whole as well.
    if (m_levels.empty() || step <= 0 || 180 % step != 0)
        return none;
    for (const StepCells& s : m_steps)
        if (s.step == step)
            return s.levels;
    const int rows = 180 / step, columns = 360 / step;
    StepCells cells;
    cells.step = step;
    // Each cell starts at the level count, the value for no lit level.
    cells.levels.assign(std::size_t(rows) * std::size_t(columns), std::uint8_t(m_levels.size()));
    for (int i = 0; i < rows; ++i) {
        // Row i spans v from 1 - (i + 1) step / 180 to 1 - i step / 180.
        const double v0 = 1.0 - (i + 1) * step / 180.0, v1 = 1.0 - i * step / 180.0;
        for (int j = 0; j < columns; ++j) {
            // Example: step 10 gives 18 rows and 36 columns; cell (0, 0) covers u 0..1/36 and v
            // 17/18..1, the top edge.
            const double u0 = j * step / 360.0, u1 = (j + 1) * step / 360.0;
            cells.levels[std::size_t(i) * std::size_t(columns) + std::size_t(j)]
                = std::uint8_t(firstLitLevel(u0, u1, v0, v1));
        }
    }
    // The returned reference points into m_steps; a later call that adds a step can reallocate the
    // vector and leave it dangling.
    m_steps.push_back(std::move(cells));
    return m_steps.back().levels;
}
