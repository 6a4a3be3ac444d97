#include <foundation/gl/TextureCache.h>

#include <foundation/Image.h>
#include <foundation/ImageFileIo.h>
#include <foundation/ProcessMemory.h>
#include <foundation/gl/GlHelpers.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The power of two nearest to n (the lower one on a tie), at most maxSize.
int nearestPowerOfTwo(int n, int maxSize)
{
    int p = 1;
    while (p * 2 <= n)
        p *= 2;
    if (n - p > p * 2 - n)
        p *= 2;
    return std::max(1, std::min(p, maxSize));
}

// The next mipmap level: each side halved (at least 1), each pixel the mean of its 2 x 2 source
// pixels (a side of 1 repeats its one row or column).
bool halveImage(const Image& above, Image& level)
{
    const int w = std::max(1, above.width() / 2), h = std::max(1, above.height() / 2);
    const int n = above.channels();
    if (!level.allocate(w, h, n))
        return false;
    const int sw = above.width();
    const std::uint8_t* src = above.data();
    std::uint8_t* out = level.data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* r0 = src + std::size_t(std::min(2 * y, above.height() - 1)) * sw * n;
        const std::uint8_t* r1 = src + std::size_t(std::min(2 * y + 1, above.height() - 1)) * sw * n;
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, sw - 1) * n, x1 = std::min(2 * x + 1, sw - 1) * n;
            for (int c = 0; c < n; ++c)
                *out++ = std::uint8_t((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
        }
    }
    return true;
}

struct TextureJob {
    GLuint id = 0; // 0: a prefetch, kept by its path until a load takes it
    std::string path;
    int reduction = 1;
    int maxSize = 1024;
    bool compress = false; // large opaque pictures are stored block-compressed (DXT1)
    int standInSide = 0; // above 0: the stand-in, each side at most this
    TextureCache::Storage storage = TextureCache::Storage::Default;
};

// Whether the context takes DXT1 textures (asked on the GUI thread, once).
bool blockCompressionAvailable()
{
    static const bool available = glExtensionAvailable("GL_EXT_texture_compression_s3tc");
    return available;
}

// Pictures of at least this size on both sides are block-compressed when they are opaque: a
// 2048 x 1024 planet map then takes 1.3 MB with its mipmaps instead of 11 MB.
constexpr int kCompressFromSize = 256;
// A synchronous load of a decoded picture at least this large (bytes) hands the freed heap back.
constexpr std::size_t kTrimAfterDecodedBytes = std::size_t(4) << 20;

#ifndef GL_COMPRESSED_RGB_S3TC_DXT1_EXT
#define GL_COMPRESSED_RGB_S3TC_DXT1_EXT 0x83F0
#endif

// One mip level in DXT1 blocks (8 bytes per 4 x 4 pixels, rows of blocks top to bottom).
struct CompressedLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> blocks;
};

std::uint16_t to565(const int c[3])
{
    const int r = (c[0] * 31 + 127) / 255, g = (c[1] * 63 + 127) / 255, b = (c[2] * 31 + 127) / 255;
    return std::uint16_t((r << 11) | (g << 5) | b);
}

void from565(std::uint16_t v, int c[3])
{
    const int r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
    c[0] = (r << 3) | (r >> 2);
    c[1] = (g << 2) | (g >> 4);
    c[2] = (b << 3) | (b >> 2);
}

// DXT1 of an RGB image: per block, the two end colours are the pixels furthest apart along the
// block's colour range, every pixel takes the nearest of the four colours between them.
CompressedLevel compressDxt1(const Image& image)
{
    CompressedLevel out;
    out.width = image.width();
    out.height = image.height();
    const int bw = (out.width + 3) / 4, bh = (out.height + 3) / 4;
    out.blocks.resize(size_t(bw) * size_t(bh) * 8);
    std::uint8_t* dst = out.blocks.data();
    const std::uint8_t* src = image.data();
    for (int by = 0; by < bh; ++by) {
        for (int bx = 0; bx < bw; ++bx, dst += 8) {
            int px[16][3];
            int lo[3] = { 255, 255, 255 }, hi[3] = { 0, 0, 0 };
            for (int i = 0; i < 16; ++i) {
                const int x = std::min(bx * 4 + i % 4, out.width - 1);
                const int y = std::min(by * 4 + i / 4, out.height - 1);
                const std::uint8_t* p = src + (size_t(y) * size_t(out.width) + size_t(x)) * 3;
                for (int c = 0; c < 3; ++c) {
                    px[i][c] = p[c];
                    lo[c] = std::min(lo[c], int(p[c]));
                    hi[c] = std::max(hi[c], int(p[c]));
                }
            }
            const int axis[3] = { hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2] };
            int minI = 0, maxI = 0, minT = 1 << 30, maxT = -1;
            for (int i = 0; i < 16; ++i) {
                const int t = px[i][0] * axis[0] + px[i][1] * axis[1] + px[i][2] * axis[2];
                if (t < minT) {
                    minT = t;
                    minI = i;
                }
                if (t > maxT) {
                    maxT = t;
                    maxI = i;
                }
            }
            std::uint16_t c0 = to565(px[maxI]), c1 = to565(px[minI]);
            if (c0 < c1)
                std::swap(c0, c1);
            std::uint32_t indices = 0;
            if (c0 != c1) {
                int palette[4][3];
                from565(c0, palette[0]);
                from565(c1, palette[1]);
                for (int c = 0; c < 3; ++c) {
                    palette[2][c] = (2 * palette[0][c] + palette[1][c]) / 3;
                    palette[3][c] = (palette[0][c] + 2 * palette[1][c]) / 3;
                }
                for (int i = 0; i < 16; ++i) {
                    int best = 0, bestD = 1 << 30;
                    for (int k = 0; k < 4; ++k) {
                        const int dr = px[i][0] - palette[k][0], dg = px[i][1] - palette[k][1],
                                  db = px[i][2] - palette[k][2];
                        const int d = dr * dr + dg * dg + db * db;
                        if (d < bestD) {
                            bestD = d;
                            best = k;
                        }
                    }
                    indices |= std::uint32_t(best) << (2 * i);
                }
            }
            dst[0] = std::uint8_t(c0 & 0xff);
            dst[1] = std::uint8_t(c0 >> 8);
            dst[2] = std::uint8_t(c1 & 0xff);
            dst[3] = std::uint8_t(c1 >> 8);
            for (int k = 0; k < 4; ++k)
                dst[4 + k] = std::uint8_t(indices >> (8 * k));
        }
    }
    return out;
}

// The RGB pixels a DXT1 level stands for: the compressor's own palette (the four-colour form: the
// end colours and the two between them). Renderers round the colours between by their own rules,
// within one level of these.
void decodeDxt1(const CompressedLevel& level, Image& image)
{
    if (!image.allocate(level.width, level.height, 3))
        return;
    const int bw = (level.width + 3) / 4, bh = (level.height + 3) / 4;
    const std::uint8_t* block = level.blocks.data();
    std::uint8_t* dst = image.data();
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx, block += 8) {
            int palette[4][3];
            from565(std::uint16_t(block[0] | (block[1] << 8)), palette[0]);
            from565(std::uint16_t(block[2] | (block[3] << 8)), palette[1]);
            for (int c = 0; c < 3; ++c) {
                palette[2][c] = (2 * palette[0][c] + palette[1][c]) / 3;
                palette[3][c] = (palette[0][c] + 2 * palette[1][c]) / 3;
            }
            const std::uint32_t indices = std::uint32_t(block[4]) | (std::uint32_t(block[5]) << 8)
                | (std::uint32_t(block[6]) << 16) | (std::uint32_t(block[7]) << 24);
            for (int i = 0; i < 16; ++i) {
                const int x = bx * 4 + i % 4, y = by * 4 + i / 4;
                if (x >= level.width || y >= level.height)
                    continue;
                const int* colour = palette[(indices >> (2 * i)) & 3];
                std::uint8_t* p = dst + (std::size_t(y) * std::size_t(level.width) + std::size_t(x)) * 3;
                for (int c = 0; c < 3; ++c)
                    p[c] = std::uint8_t(colour[c]);
            }
        }
}

// The picture as one channel when it has three and every pixel is grey; otherwise unchanged.
void keepGreyAsOneChannel(Image& image)
{
    if (image.channels() != 3)
        return;
    const std::size_t pixels = std::size_t(image.width()) * std::size_t(image.height());
    const std::uint8_t* p = image.data();
    for (std::size_t i = 0; i < pixels; ++i, p += 3)
        if (p[0] != p[1] || p[1] != p[2])
            return;
    Image grey;
    if (!grey.allocate(image.width(), image.height(), 1))
        return;
    p = image.data();
    for (std::size_t i = 0; i < pixels; ++i)
        grey.data()[i] = p[3 * i];
    image = std::move(grey);
}

// A decoded image with its mipmap chain, base level first; empty when the file did not load.
struct PreparedTexture {
    GLuint id = 0;
    std::vector<Image> levels;
    std::vector<CompressedLevel> compressed; // instead of levels when compressed
    bool standIn = false; // a stand-in smaller than the full picture
    bool empty() const { return levels.empty() && compressed.empty(); }
};

void buildLevels(
    Image& source, int bw, int bh, bool compress, TextureCache::Storage storage, PreparedTexture& out);
void fullSize(const TextureJob& job, int width, int height, int& bw, int& bh);

// Reads the file and builds the mipmaps the way the synchronous upload does: each side reduced,
// then scaled to the nearest power of two, then halved by a box filter down to one pixel.
PreparedTexture prepareTexture(const TextureJob& job)
{
    PreparedTexture out;
    out.id = job.id;
    Image source;
    if (!source.load(job.path) || source.width() <= 0 || source.height() <= 0)
        return out;
    int bw = 0;
    int bh = 0;
    fullSize(job, source.width(), source.height(), bw, bh);
    // Small pictures and those with alpha stay uncompressed.
    const bool compress
        = job.compress && bw >= kCompressFromSize && bh >= kCompressFromSize && source.channels() == 3;
    buildLevels(source, bw, bh, compress, job.storage, out);
    return out;
}

// The base level of bw x bh resampled from source (which is then released), its mipmaps halved by
// a box filter down to one pixel, compressed as the job says and kept as `storage` says; out stays
// empty on failure.
void buildLevels(
    Image& source, int bw, int bh, bool compress, TextureCache::Storage storage, PreparedTexture& out)
{
    if (storage == TextureCache::Storage::Grey)
        keepGreyAsOneChannel(source);
    Image base;
    if (bw == source.width() && bh == source.height()) {
        base = std::move(source);
    } else {
        if (!base.allocate(bw, bh, source.channels()))
            return;
        base.resample(source, 0.0f, 0.0f, float(source.width()), float(source.height()));
        source.release();
    }
    out.levels.push_back(std::move(base));
    while (out.levels.back().width() > 1 || out.levels.back().height() > 1) {
        const Image& above = out.levels.back();
        Image level;
        if (!halveImage(above, level)) {
            out.levels.clear();
            return;
        }
        out.levels.push_back(std::move(level));
    }
    if (compress && storage == TextureCache::Storage::Decoded && out.levels.front().channels() == 3) {
        for (Image& level : out.levels)
            decodeDxt1(compressDxt1(level), level);
        return;
    }
    if (compress && out.levels.front().channels() == 3) {
        for (Image& level : out.levels) {
            out.compressed.push_back(compressDxt1(level));
            level.release();
        }
        out.levels.clear();
    }
}

// The size of the full picture's base level for a source of width x height.
void fullSize(const TextureJob& job, int width, int height, int& bw, int& bh)
{
    const int reduction = std::clamp(job.reduction, 1, 16);
    const int w = reduction > 1 ? reducedTextureSize(width, reduction) : width;
    const int h = reduction > 1 ? reducedTextureSize(height, reduction) : height;
    bw = nearestPowerOfTwo(w, job.maxSize);
    bh = nearestPowerOfTwo(h, job.maxSize);
}

// The stand-in: the full picture's size halved until each side is at most job.standInSide. A
// JPEG is decoded at the smallest fraction (1/8 up to 1/1) that still covers it; a picture no
// larger than a stand-in is prepared whole (standIn false).
PreparedTexture prepareStandIn(const TextureJob& job)
{
    PreparedTexture out;
    out.id = job.id;
    Image source;
    const bool jpeg = imageio::lowerExtension(job.path) == "jpg";
    for (int scale = jpeg ? 8 : 1;; scale /= 2) {
        if (!source.load(job.path, scale) || source.width() <= 0 || source.height() <= 0)
            return out;
        // A JPEG read at 1/scale: its full size is about scale times as large.
        const int s = jpeg ? scale : 1;
        int bw = 0;
        int bh = 0;
        fullSize(job, source.width() * s, source.height() * s, bw, bh);
        int tw = bw;
        int th = bh;
        while (tw > job.standInSide || th > job.standInSide) {
            tw = std::max(1, tw / 2);
            th = std::max(1, th / 2);
        }
        if (tw == bw && th == bh)
            return prepareTexture(job);
        if (s > 1 && (source.width() < tw || source.height() < th))
            continue; // too coarse: read it at the next larger fraction
        buildLevels(source, tw, th, job.compress, job.storage, out);
        out.standIn = !out.empty();
        return out;
    }
}

// More levels than any texture of the cache has (a side of 32768 texels).
constexpr GLint kMaxTextureLevels = 16;

// Uploads the image and its mipmaps into the bound 2-D texture.
void uploadLevels(const PreparedTexture& prepared)
{
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    for (size_t level = 0; level < prepared.compressed.size(); ++level) {
        const CompressedLevel& c = prepared.compressed[level];
        glCompressedTexImage2D(GL_TEXTURE_2D, GLint(level), GL_COMPRESSED_RGB_S3TC_DXT1_EXT, c.width,
            c.height, 0, GLsizei(c.blocks.size()), c.blocks.data());
    }
    for (size_t level = 0; level < prepared.levels.size(); ++level) {
        const Image& image = prepared.levels[level];
        const GLenum format = glFormatForChannels(image.channels());
        glTexImage2D(GL_TEXTURE_2D, GLint(level), GLint(image.channels()), image.width(), image.height(), 0,
            format, GL_UNSIGNED_BYTE, image.data());
    }
    // A texture re-specified smaller keeps its larger picture's smallest levels: they are left out,
    // and emptied, since the driver keeps the larger picture's whole storage while any of its
    // levels is still defined.
    const size_t levels = std::max(prepared.compressed.size(), prepared.levels.size());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels > 0 ? levels - 1 : 0));
    for (GLint level = GLint(levels); level < kMaxTextureLevels; ++level) {
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        if (width == 0)
            break;
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGB, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    glPopClientAttrib();
}

// The width of the prepared base level.
int baseWidth(const PreparedTexture& prepared)
{
    if (!prepared.compressed.empty())
        return prepared.compressed.front().width;
    return prepared.levels.empty() ? 0 : prepared.levels.front().width();
}

// What the bound 2-D texture holds: the size of level 0 and the bytes of all its levels (an
// uncompressed RGB texel counted as 4 bytes, as drivers store it).
void describeBoundTexture(TextureCache::TextureInfo& info)
{
    GLint width = 0;
    GLint height = 0;
    GLint compressed = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    GLint maxLevel = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    info.width = width;
    info.height = height;
    info.compressed = compressed == GL_TRUE;
    info.bytes = 0;
    for (GLint level = 0; level <= std::min(maxLevel, 20); ++level) {
        GLint w = 0;
        GLint h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        if (w <= 0 || h <= 0)
            break;
        if (info.compressed) {
            GLint size = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
            info.bytes += size_t(size);
        } else {
            GLint format = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_INTERNAL_FORMAT, &format);
            const size_t texel = (format == 1 || format == GL_LUMINANCE || format == GL_ALPHA
                                     || format == GL_LUMINANCE8 || format == GL_ALPHA8)
                ? 1
                : (format == 2 || format == GL_LUMINANCE_ALPHA || format == GL_LUMINANCE8_ALPHA8) ? 2
                                                                                                  : 4;
            info.bytes += size_t(w) * size_t(h) * texel;
        }
    }
}

// A new texture name with the cache's wrapping and filtering, filled by `upload` while it is bound
// (the binding before is restored); 0 when no name was made or the upload failed.
template <class Upload> GLuint makeTexture(Upload&& upload)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    if (id == 0)
        return 0;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    const bool uploaded = upload();
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    if (!uploaded || !glIsTexture(id)) {
        glDeleteTextures(1, &id);
        return 0;
    }
    return id;
}

// Rows of a picture read at a time where it goes to the texture in bands.
constexpr int kBandRows = 16;

// Reads the picture file at path into the bound 2-D texture with its mipmaps at reduction, and
// sets decodedBytes to its decoded size. A PNG whose sides are powers of two goes in bands of
// rows straight into the texture (its pixels are never held whole: a panorama's 8 MB); others
// are read whole first. False when the file cannot be read or uploaded.
bool uploadPictureFile(const std::string& path, int reduction, std::size_t& decodedBytes)
{
    if (reduction == 1 && imageio::lowerExtension(path) == "png") {
        std::optional<MipmapUpload> upload;
        bool whole = false;
        const bool read = Image::readPngBands(
            path, kBandRows,
            [&](int width, int height, int channels) {
                decodedBytes = std::size_t(width) * std::size_t(height) * std::size_t(channels);
                if (!MipmapUpload::fits(width, height)) {
                    whole = true;
                    return false;
                }
                upload.emplace(GL_TEXTURE_2D, width, height, channels);
                return upload->ok();
            },
            [&](int y, int count, const std::uint8_t* rows) { upload->addRows(y, count, rows); });
        if (!whole)
            return read && upload->finish();
    }
    Image image;
    if (!image.load(path))
        return false;
    decodedBytes = std::size_t(image.width()) * std::size_t(image.height()) * std::size_t(image.channels());
    return uploadImageTexture(GL_TEXTURE_2D, image, reduction);
}

// The job that reads path for texture id (0: a prefetch).
TextureJob textureJob(GLuint id, std::string path, int reduction)
{
    GLint maxSize = 1024;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return { id, std::move(path), reduction, std::max(1, int(maxSize)), blockCompressionAvailable() };
}

} // namespace

// One thread that decodes the requested files in request order.
struct TextureCache::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<TextureJob> jobs;
    std::deque<PreparedTexture> ready;
    int busy = 0; // jobs taken but not yet in ready
    GLuint current = 0; // the texture of the job being read
    std::vector<GLuint> cancelled; // released while being read: not uploaded
    // The prefetched images by path, each with whether the worker has read it.
    std::map<std::string, std::pair<bool, PreparedTexture>> prefetched;
    bool stop = false;
    std::thread thread;

    Worker()
        : thread([this] { run(); })
    {
    }
    ~Worker()
    {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        thread.join();
    }

    // The image prefetched from path, after waiting for the worker to read it (moved ahead of
    // the other requests); false when there is none.
    bool takePrefetched(const std::string& path, PreparedTexture& out)
    {
        std::unique_lock lock(mutex);
        const auto it = prefetched.find(path);
        if (it == prefetched.end())
            return false;
        const auto queued = std::find_if(
            jobs.begin(), jobs.end(), [&](const TextureJob& job) { return job.id == 0 && job.path == path; });
        if (queued != jobs.end() && queued != jobs.begin()) {
            TextureJob job = std::move(*queued);
            jobs.erase(queued);
            jobs.push_front(std::move(job));
        }
        finished.wait(lock, [&] { return it->second.first; });
        out = std::move(it->second.second);
        prefetched.erase(it);
        return true;
    }

    void run()
    {
        // Decoding and compressing give way to the frames.
        lowerCurrentThreadPriority();
        for (;;) {
            TextureJob job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stop || !jobs.empty(); });
                if (stop)
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
                ++busy;
                current = job.id;
            }
            PreparedTexture prepared = job.standInSide > 0 ? prepareStandIn(job) : prepareTexture(job);
            if (job.id == 0) {
                {
                    std::lock_guard lock(mutex);
                    prefetched[job.path] = { true, std::move(prepared) };
                    --busy;
                }
                finished.notify_all();
                continue;
            }
            {
                std::lock_guard lock(mutex);
                const auto c = std::find(cancelled.begin(), cancelled.end(), job.id);
                if (c == cancelled.end())
                    ready.push_back(std::move(prepared));
                else
                    cancelled.erase(c);
                --busy;
                current = 0;
            }
            finished.notify_all();
        }
    }
};

namespace {

// The full pictures of streamed textures kept beyond their use: about six 2048 x 1024 maps with
// their mipmaps, block-compressed (the Earth's four layers and a few bodies close by).
constexpr std::size_t kDefaultStreamingBudget = std::size_t(9) << 20;
// Frames a full picture stays after it was last drawn large, whatever the budget.
constexpr int kDefaultIdleFrames = int(kIdleReleaseFrames);

} // namespace

// What the cache knows of each of its textures: what GL holds, and for a streamed one where its
// full picture comes from and its stand-in.
struct TextureCache::Records {
    struct Record {
        TextureInfo info;
        std::string path; // of a streamed texture
        int reduction = 1;
        bool streamed = false; // has a stand-in smaller than its picture
        bool loadingFull = false;
        long lastUse = 0; // frame of the last use that needed the full picture
        int standInWidth = 0;
        PreparedTexture standIn;
    };
    std::map<GLuint, Record> byId;
    std::map<std::string, Storage> storage; // by file name, as set
    long frame = 0;
    std::size_t budget = kDefaultStreamingBudget;
    int idleFrames = kDefaultIdleFrames;
};

TextureCache::TextureCache()
    : m_records(std::make_unique<Records>())
{
}
TextureCache::~TextureCache() = default;

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

GLuint TextureCache::request(const char* fileName, int reduction)
{
    return startRequest(fileName, reduction, false);
}

GLuint TextureCache::requestStreamed(const char* fileName, int reduction)
{
    return startRequest(fileName, reduction, true);
}

GLuint TextureCache::startRequest(const char* fileName, int reduction, bool streamed)
{
    if (!fileName)
        return 0;
    if (const GLuint cached = find(fileName))
        return cached;
    // A file that is not there gives no name at once; one that fails to decode leaves its name
    // empty.
    const std::string path = m_folder.makePath(fileName);
    if (::access(path.c_str(), R_OK) != 0)
        return 0;
    const GLuint id = makeTexture([] { return true; });
    if (id == 0)
        return 0;
    m_textures.emplace(fileName, id);
    Records::Record& record = m_records->byId[id];
    record.info.id = id;
    record.info.file = fileName;
    if (streamed) {
        record.path = path;
        record.reduction = reduction;
    }
    queueJob(id, path, reduction, streamed ? kStandInSide : 0, false);
    return id;
}

void TextureCache::queueJob(GLuint id, const std::string& path, int reduction, int standInSide, bool first)
{
    TextureJob job = textureJob(id, path, reduction);
    job.standInSide = standInSide;
    if (const auto record = m_records->byId.find(id); record != m_records->byId.end()) {
        const auto storage = m_records->storage.find(record->second.info.file);
        if (storage != m_records->storage.end())
            job.storage = storage->second;
    }
    if (!m_worker)
        m_worker = std::make_unique<Worker>();
    {
        std::lock_guard lock(m_worker->mutex);
        if (first)
            m_worker->jobs.push_front(std::move(job));
        else
            m_worker->jobs.push_back(std::move(job));
    }
    m_worker->wake.notify_one();
}

void TextureCache::use(GLuint id, float pixelsAcross)
{
    const auto it = m_records->byId.find(id);
    if (it == m_records->byId.end() || !it->second.streamed)
        return;
    Records::Record& record = it->second;
    // Drawn no larger than the stand-in: its texels are at least as fine as the screen's pixels.
    if (!(pixelsAcross > float(record.standInWidth)))
        return;
    record.lastUse = m_records->frame;
    if (record.info.standIn && !record.loadingFull) {
        record.loadingFull = true;
        // Ahead of the stand-ins still waiting: this one is on the screen.
        queueJob(id, record.path, record.reduction, 0, true);
    }
}

void TextureCache::setStorage(const char* fileName, Storage storage)
{
    if (fileName)
        m_records->storage[fileName] = storage;
}

void TextureCache::setStreamingBudget(std::size_t budgetBytes, int idleFrames)
{
    m_records->budget = budgetBytes;
    m_records->idleFrames = std::max(0, idleFrames);
}

std::vector<TextureCache::TextureInfo> TextureCache::textures() const
{
    std::vector<TextureInfo> out;
    for (const auto& [name, id] : m_textures) {
        const auto it = m_records->byId.find(id);
        if (it != m_records->byId.end())
            out.push_back(it->second.info);
    }
    return out;
}

std::size_t TextureCache::textureBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [id, record] : m_records->byId)
        bytes += record.info.bytes;
    return bytes;
}

void TextureCache::evictIdle()
{
    std::size_t full = 0;
    for (const auto& [id, record] : m_records->byId)
        if (record.streamed && !record.info.standIn)
            full += record.info.bytes;
    GLint previous = 0;
    bool bound = false;
    while (full > m_records->budget) {
        Records::Record* oldest = nullptr;
        for (auto& [id, record] : m_records->byId) {
            if (record.streamed && !record.info.standIn
                && m_records->frame - record.lastUse > m_records->idleFrames
                && (!oldest || record.lastUse < oldest->lastUse))
                oldest = &record;
        }
        if (!oldest)
            break;
        if (!bound) {
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
            bound = true;
        }
        full -= std::min(full, oldest->info.bytes);
        glBindTexture(GL_TEXTURE_2D, oldest->info.id);
        uploadLevels(oldest->standIn);
        describeBoundTexture(oldest->info);
        oldest->info.standIn = true;
    }
    if (bound) {
        glBindTexture(GL_TEXTURE_2D, GLuint(previous));
        releaseFreedMemory();
    }
}

int TextureCache::uploadReady(int maxCount)
{
    const int uploaded = uploadPrepared(maxCount);
    ++m_records->frame;
    evictIdle();
    return uploaded;
}

int TextureCache::uploadPrepared(int maxCount)
{
    if (!m_worker)
        return 0;
    int uploaded = 0;
    GLint previous = 0;
    bool bound = false;
    while (uploaded < maxCount) {
        PreparedTexture prepared;
        {
            std::lock_guard lock(m_worker->mutex);
            if (m_worker->ready.empty())
                break;
            prepared = std::move(m_worker->ready.front());
            m_worker->ready.pop_front();
        }
        ++uploaded;
        // A texture released while its file was read, or a file that did not load, stays empty.
        const auto record = m_records->byId.find(prepared.id);
        if (record == m_records->byId.end())
            continue;
        const bool full = record->second.loadingFull;
        record->second.loadingFull = false;
        if (prepared.empty() || !glIsTexture(prepared.id)) {
            // The full picture did not load after all: the stand-in stays for good.
            if (full)
                record->second.streamed = false;
            continue;
        }
        if (!bound) {
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
            bound = true;
        }
        glBindTexture(GL_TEXTURE_2D, prepared.id);
        uploadLevels(prepared);
        describeBoundTexture(record->second.info);
        record->second.info.standIn = prepared.standIn;
        if (prepared.standIn) {
            record->second.streamed = true;
            record->second.standInWidth = baseWidth(prepared);
            record->second.standIn = std::move(prepared);
        } else if (full) {
            record->second.lastUse = m_records->frame;
        }
    }
    if (bound)
        glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    // Once the last requested picture is in, the decoding buffers' pages go back to the system.
    if (uploaded > 0 && pendingRequests() == 0)
        releaseFreedMemory();
    return uploaded;
}

void TextureCache::finishRequests()
{
    if (!m_worker)
        return;
    {
        std::unique_lock lock(m_worker->mutex);
        m_worker->finished.wait(lock, [this] { return m_worker->jobs.empty() && m_worker->busy == 0; });
    }
    while (uploadPrepared(1 << 30) > 0) { }
}

int TextureCache::pendingRequests() const
{
    if (!m_worker)
        return 0;
    std::lock_guard lock(m_worker->mutex);
    return int(m_worker->jobs.size() + m_worker->ready.size()) + m_worker->busy;
}

GLuint TextureCache::find(const char* fileName) const
{
    if (!fileName)
        return 0;
    const auto it = m_textures.find(fileName);
    return it == m_textures.end() ? 0 : it->second;
}

void TextureCache::prefetch(const FolderPath& folder, const char* fileName, int reduction)
{
    if (!fileName || find(fileName))
        return;
    const std::string path = folder.makePath(fileName);
    if (::access(path.c_str(), R_OK) != 0)
        return;
    TextureJob job = textureJob(0, path, reduction);
    if (!m_worker)
        m_worker = std::make_unique<Worker>();
    {
        std::lock_guard lock(m_worker->mutex);
        if (!m_worker->prefetched.emplace(path, std::pair<bool, PreparedTexture> {}).second)
            return;
        // Ahead of the requests: a synchronous load will wait for it.
        m_worker->jobs.push_front(std::move(job));
    }
    m_worker->wake.notify_one();
}

void TextureCache::remember(const char* fileName, GLuint id, const TextureInfo& info)
{
    m_textures.emplace(fileName, id);
    Records::Record& record = m_records->byId[id];
    record.info = info;
    record.info.id = id;
    record.info.file = fileName;
}

GLuint TextureCache::load(const char* fileName, int reduction)
{
    if (!fileName)
        return 0;
    if (const GLuint cached = find(fileName))
        return cached;

    PreparedTexture prepared;
    if (m_worker && m_worker->takePrefetched(m_folder.makePath(fileName), prepared)) {
        if (prepared.empty())
            return 0;
        TextureInfo info;
        const GLuint id = makeTexture([&] {
            uploadLevels(prepared);
            describeBoundTexture(info);
            return true;
        });
        if (id != 0)
            remember(fileName, id, info);
        return id;
    }

    std::size_t decodedBytes = 0;
    TextureInfo info;
    const GLuint id = makeTexture([&] {
        const bool uploaded
            = uploadPictureFile(m_folder.makePath(fileName), std::clamp(reduction, 1, 16), decodedBytes);
        describeBoundTexture(info);
        return uploaded;
    });
    // The reading and mipmap buffers of a large picture (a few MB for a panorama, its whole
    // pixels where it is not read in bands) go back to the system instead of staying resident in
    // the heap; small ones are not worth walking the heap for.
    if (decodedBytes >= kTrimAfterDecodedBytes)
        releaseFreedMemory();
    if (id != 0)
        remember(fileName, id, info);
    return id;
}

void TextureCache::release(GLuint id)
{
    if (id == 0)
        return;
    // A request of this texture still on the worker is dropped: its name may be made again.
    if (m_worker) {
        std::lock_guard lock(m_worker->mutex);
        Worker& w = *m_worker;
        std::erase_if(w.jobs, [id](const TextureJob& job) { return job.id == id; });
        std::erase_if(w.ready, [id](const PreparedTexture& t) { return t.id == id; });
        if (w.current == id)
            w.cancelled.push_back(id);
    }
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == id) {
            glDeleteTextures(1, &id);
            m_textures.erase(it);
            m_records->byId.erase(id);
            return;
        }
    }
}

void setTextureFolder(const FolderPath& folder)
{
    TextureCache::instance().setFolder(folder);
}

GLuint loadTexture(const char* fileName, int reduction)
{
    return TextureCache::instance().load(fileName, reduction);
}

GLuint requestTexture(const char* fileName, int reduction)
{
    return TextureCache::instance().request(fileName, reduction);
}

GLuint requestStreamedTexture(const char* fileName, int reduction)
{
    return TextureCache::instance().requestStreamed(fileName, reduction);
}

void useTexture(GLuint id, float pixelsAcross)
{
    TextureCache::instance().use(id, pixelsAcross);
}

void releaseTexture(GLuint id)
{
    TextureCache::instance().release(id);
}
