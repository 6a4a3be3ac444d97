#include <foundation/Image.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/TextureCache.h>

#include "tests/support/GlFixture.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class TextureCacheGl : public kvtest::GlFixture {
protected:
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        m_folder.set(m_dir.path().toStdString());
        m_cache.setFolder(m_folder);
        writePicture("earth.png", 40, 20);
    }

    void writePicture(const std::string& name, int width, int height)
    {
        Image image;
        ASSERT_TRUE(image.allocate(width, height, 3));
        std::memset(image.data(), 120, std::size_t(image.size()));
        ASSERT_TRUE(image.save(m_folder.makePath(name)));
    }

    static GLint boundTexture()
    {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        return bound;
    }

    QTemporaryDir m_dir;
    FolderPath m_folder;
    TextureCache m_cache;
};

TEST_F(TextureCacheGl, SameNameGivesTheSameTextureAndReadsTheFileOnce)
{
    const GLuint id = m_cache.load("earth.png", 1);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(glIsTexture(id));
    EXPECT_EQ(boundTexture(), 0); // the caller's binding is left alone
    EXPECT_EQ(m_cache.find("earth.png"), id);
    EXPECT_TRUE(m_cache.contains("earth.png"));
    // Once cached, the file is not read again (and the second factor does not count).
    std::filesystem::remove(m_folder.makePath("earth.png"));
    EXPECT_EQ(m_cache.load("earth.png", 4), id);

    // Its mipmaps were built: the smallest level exists.
    glBindTexture(GL_TEXTURE_2D, id);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_GT(width, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TextureCacheGl, OtherSpellingsAreOtherTextures)
{
    const GLuint plain = m_cache.load("earth.png", 1);
    // makePath drops the folder part, so this reads the same file under another key.
    const GLuint withFolder = m_cache.load("maps/earth.png", 1);
    ASSERT_NE(plain, 0u);
    ASSERT_NE(withFolder, 0u);
    EXPECT_NE(plain, withFolder);
    EXPECT_EQ(m_cache.load("EARTH.png", 1), 0u); // no such file: names are case-sensitive
}

TEST_F(TextureCacheGl, FailedLoadsGiveZeroAndAreRetried)
{
    GLuint busy = 0;
    glGenTextures(1, &busy);
    glBindTexture(GL_TEXTURE_2D, busy);
    EXPECT_EQ(m_cache.load("missing.png", 1), 0u);
    EXPECT_EQ(m_cache.load(nullptr, 1), 0u);
    std::ofstream(m_folder.makePath("broken.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
    EXPECT_EQ(m_cache.load("broken.png", 1), 0u);
    EXPECT_FALSE(m_cache.contains("broken.png"));
    EXPECT_EQ(boundTexture(), GLint(busy));
    // Nothing was cached, so once the file is there it loads.
    writePicture("broken.png", 8, 8);
    EXPECT_NE(m_cache.load("broken.png", 2), 0u);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &busy);
}

TEST_F(TextureCacheGl, ReleaseForgetsTheTexture)
{
    const GLuint id = m_cache.load("earth.png", 1);
    ASSERT_NE(id, 0u);
    m_cache.release(0);
    m_cache.release(id + 1000); // not ours: ignored
    EXPECT_EQ(m_cache.find("earth.png"), id);
    m_cache.release(id);
    EXPECT_FALSE(glIsTexture(id));
    EXPECT_FALSE(m_cache.contains("earth.png"));
    // The next load reads the file again: without it, there is no texture.
    std::filesystem::remove(m_folder.makePath("earth.png"));
    EXPECT_EQ(m_cache.load("earth.png", 1), 0u);
}

TEST_F(TextureCacheGl, GlobalFunctionsUseTheFolder)
{
    setTextureFolder(m_folder);
    const GLuint id = loadTexture("earth.png", 1);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(loadTexture("earth.png", 1), id);
    releaseTexture(id);
    EXPECT_FALSE(TextureCache::instance().contains("earth.png"));
    setTextureFolder(FolderPath());
}

} // namespace

namespace {

// A prefetched picture is what the later load uploads, even when the file is gone by then; a file
// that cannot be read prefetches nothing, and a picture that does not decode loads as 0.
TEST_F(TextureCacheGl, LoadTakesThePrefetchedPicture)
{
    writePicture("milkyway.png", 64, 32);
    m_cache.prefetch(m_folder, "milkyway.png", 1);
    m_cache.prefetch(m_folder, "missing.png", 1);
    std::ofstream(m_folder.makePath("broken.png")) << "not a picture";
    m_cache.prefetch(m_folder, "broken.png", 1);
    m_cache.finishRequests();
    std::filesystem::remove(m_folder.makePath("milkyway.png"));

    const GLuint id = m_cache.load("milkyway.png", 1);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(boundTexture(), 0);
    glBindTexture(GL_TEXTURE_2D, id);
    GLint width = 0;
    GLint smallest = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 6, GL_TEXTURE_WIDTH, &smallest);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(smallest, 1) << "the mipmaps down to one pixel";
    EXPECT_EQ(m_cache.load("missing.png", 1), 0u);
    EXPECT_EQ(m_cache.load("broken.png", 1), 0u);
}

// A PNG whose sides are powers of two goes to the texture in bands of rows: every level is what
// the picture read whole gives, upright; a file cut short gives no texture.
TEST_F(TextureCacheGl, PngReadInBandsGivesTheWholePicturesLevels)
{
    Image picture;
    ASSERT_TRUE(picture.allocate(32, 64, 4));
    for (int i = 0; i < picture.size(); ++i)
        picture.data()[i] = std::uint8_t((i * 131 + i / 128 * 7) % 253);
    ASSERT_TRUE(picture.save(m_folder.makePath("bands.png")));
    std::ifstream in(m_folder.makePath("bands.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(m_folder.makePath("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);

    const GLuint banded = m_cache.load("bands.png", 1);
    ASSERT_NE(banded, 0u);
    EXPECT_EQ(m_cache.load("cut.png", 1), 0u);
    GLuint whole = 0;
    glGenTextures(1, &whole);
    glBindTexture(GL_TEXTURE_2D, whole);
    ASSERT_TRUE(uploadImageTexture(GL_TEXTURE_2D, picture, 1));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (GLint level = 0; level <= 6; ++level) {
        std::vector<std::uint8_t> texels[2];
        for (int t = 0; t < 2; ++t) {
            glBindTexture(GL_TEXTURE_2D, t == 0 ? banded : whole);
            texels[t].resize(std::size_t(std::max(1, 32 >> level)) * std::size_t(64 >> level) * 4);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels[t].data());
        }
        EXPECT_EQ(texels[0], texels[1]) << "level " << level;
        if (level == 0)
            EXPECT_EQ(0, std::memcmp(texels[0].data(), picture.data(), texels[0].size())) << "upright";
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &whole);
}

} // namespace

namespace {

// A large opaque picture read on the worker is stored block-compressed where the driver takes it;
// its colours come back within the compression's rounding, gradients included.
TEST_F(TextureCacheGl, LargeOpaquePicturesAreCompressedAndKeepTheirColours)
{
    Image picture;
    ASSERT_TRUE(picture.allocate(256, 256, 3));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* p = picture.data() + (y * 256 + x) * 3;
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(y);
            p[2] = std::uint8_t(x < 128 ? 200 : 30);
        }
    ASSERT_TRUE(picture.save(m_folder.makePath("gradient.png")));
    const GLuint id = m_cache.request("gradient.png", 1);
    ASSERT_NE(id, 0u);
    m_cache.finishRequests();

    glBindTexture(GL_TEXTURE_2D, id);
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    GLint compressed = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    if (extensions && std::strstr(extensions, "GL_EXT_texture_compression_s3tc"))
        EXPECT_EQ(compressed, GL_TRUE);
    std::vector<std::uint8_t> back(256 * 256 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    int worst = 0;
    for (size_t i = 0; i < back.size(); ++i)
        worst = std::max(worst, std::abs(int(back[i]) - int(picture.data()[i])));
    EXPECT_LE(worst, 12) << "largest channel difference";
    const GLint levelPixel = back[(100 * 256 + 20) * 3 + 2];
    EXPECT_NEAR(levelPixel, 200, 8) << "the blue half stays blue up to its edge";
}

// The storage set for a file: Decoded holds, uncompressed, the texels the compressed form gives
// back (every level, within the renderer's rounding); Grey holds a grey picture's own pixels in one channel
// and leaves a tinted one as the default stores it.
TEST_F(TextureCacheGl, StorageKeepsThePicture)
{
    Image colours, grey, tinted;
    ASSERT_TRUE(colours.allocate(256, 256, 3));
    ASSERT_TRUE(grey.allocate(256, 256, 3));
    ASSERT_TRUE(tinted.allocate(256, 256, 3));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int v = (x * 7 + y * 13 + (x * y) % 31) & 255;
            colours.setRgb(x, y, std::uint8_t(x), std::uint8_t(v), std::uint8_t((y * 3) & 255));
            grey.setRgb(x, y, std::uint8_t(v), std::uint8_t(v), std::uint8_t(v));
            tinted.setRgb(x, y, std::uint8_t(v), std::uint8_t(v), std::uint8_t(x == 5 && y == 9 ? v ^ 1 : v));
        }
    for (const char* name : { "default.png", "decoded.png" })
        ASSERT_TRUE(colours.save(m_folder.makePath(name)));
    ASSERT_TRUE(grey.save(m_folder.makePath("grey.png")));
    ASSERT_TRUE(tinted.save(m_folder.makePath("tinted.png")));
    m_cache.setStorage("decoded.png", TextureCache::Storage::Decoded);
    m_cache.setStorage("grey.png", TextureCache::Storage::Grey);
    m_cache.setStorage("tinted.png", TextureCache::Storage::Grey);
    const GLuint plain = m_cache.request("default.png", 1), decoded = m_cache.request("decoded.png", 1),
                 greyId = m_cache.request("grey.png", 1), tintedId = m_cache.request("tinted.png", 1);
    m_cache.finishRequests();

    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool s3tc = extensions && std::strstr(extensions, "GL_EXT_texture_compression_s3tc");
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const auto texels = [](GLuint id, GLint level, GLenum format, int channels) {
        glBindTexture(GL_TEXTURE_2D, id);
        const int side = 256 >> level;
        std::vector<std::uint8_t> out(std::size_t(side * side * channels));
        glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, out.data());
        return out;
    };
    const auto isCompressed = [](GLuint id) {
        GLint compressed = 0;
        glBindTexture(GL_TEXTURE_2D, id);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
        return compressed == GL_TRUE;
    };
    EXPECT_FALSE(isCompressed(decoded));
    EXPECT_FALSE(isCompressed(greyId));
    EXPECT_EQ(isCompressed(tintedId), s3tc);
    for (const GLint level : { 0, 1, 4 }) {
        const std::vector<std::uint8_t> a = texels(plain, level, GL_RGB, 3),
                                        b = texels(decoded, level, GL_RGB, 3);
        int worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        EXPECT_LE(worst, 1) << "level " << level; // the renderer's rounding of the colours between
    }

    GLint format = 0;
    glBindTexture(GL_TEXTURE_2D, greyId);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_TRUE(format == 1 || format == GL_LUMINANCE || format == GL_LUMINANCE8) << format;
    const std::vector<std::uint8_t> back = texels(greyId, 0, GL_LUMINANCE, 1);
    int worst = 0;
    for (std::size_t i = 0; i < back.size(); ++i)
        worst = std::max(worst, std::abs(int(back[i]) - int(grey.data()[3 * i])));
    EXPECT_EQ(worst, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace

namespace {

class StreamedTextures : public TextureCacheGl {
protected:
    // A picture whose left half is red and right half blue, as a JPEG.
    void writeJpeg(const std::string& name, int width, int height)
    {
        Image image;
        ASSERT_TRUE(image.allocate(width, height, 3));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setRgb(x, y, x < width / 2 ? 220 : 20, 40, x < width / 2 ? 20 : 220);
        ASSERT_TRUE(image.save(m_folder.makePath(name)));
    }

    // The width of level 0 of the texture now.
    static GLint widthOf(GLuint id, GLint level = 0)
    {
        GLint width = 0;
        glBindTexture(GL_TEXTURE_2D, id);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glBindTexture(GL_TEXTURE_2D, 0);
        return width;
    }

    TextureCache::TextureInfo infoOf(GLuint id) const
    {
        for (const TextureCache::TextureInfo& t : m_cache.textures())
            if (t.id == id)
                return t;
        return {};
    }

    // Frames in which only the given textures are drawn large.
    void drawFrames(int count, std::initializer_list<GLuint> drawnLarge)
    {
        for (int i = 0; i < count; ++i) {
            for (const GLuint id : drawnLarge)
                m_cache.use(id, 5000.0f);
            m_cache.uploadReady(100);
        }
    }
};

// A streamed picture holds its stand-in until it is drawn larger than the stand-in; then its full
// picture replaces it on the same name. A picture no larger than a stand-in is read whole at once.
TEST_F(StreamedTextures, StandInFirstThenTheFullPictureOnUse)
{
    writeJpeg("moon.jpg", 1024, 512);
    writeJpeg("small.jpg", 200, 100);
    const GLuint moon = m_cache.requestStreamed("moon.jpg", 1);
    const GLuint small = m_cache.requestStreamed("small.jpg", 1);
    ASSERT_NE(moon, 0u);
    ASSERT_NE(small, 0u);
    EXPECT_EQ(m_cache.requestStreamed("moon.jpg", 1), moon);
    m_cache.finishRequests();
    EXPECT_EQ(widthOf(moon), TextureCache::kStandInSide);
    EXPECT_TRUE(infoOf(moon).standIn);
    EXPECT_EQ(infoOf(moon).file, "moon.jpg");
    EXPECT_EQ(widthOf(small), 256) << "200 pixels: the nearest power of two, whole";
    EXPECT_FALSE(infoOf(small).standIn);

    // Drawn no larger than the stand-in: nothing more is read.
    m_cache.use(moon, 250.0f);
    m_cache.use(small, 5000.0f);
    EXPECT_EQ(m_cache.pendingRequests(), 0);

    const std::size_t before = m_cache.textureBytes();
    m_cache.use(moon, 600.0f);
    m_cache.use(moon, 600.0f); // asked once
    EXPECT_EQ(m_cache.pendingRequests(), 1);
    m_cache.finishRequests();
    EXPECT_EQ(widthOf(moon), 1024);
    EXPECT_FALSE(infoOf(moon).standIn);
    EXPECT_GT(m_cache.textureBytes(), before);
    EXPECT_EQ(m_cache.find("moon.jpg"), moon);

    // The stand-in and the full picture show the same colours: red left, blue right.
    glBindTexture(GL_TEXTURE_2D, moon);
    std::vector<std::uint8_t> pixels(1024 * 512 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const std::uint8_t* left = &pixels[(256 * 1024 + 100) * 4];
    const std::uint8_t* right = &pixels[(256 * 1024 + 900) * 4];
    EXPECT_NEAR(left[0], 220, 12);
    EXPECT_NEAR(right[2], 220, 12);
}

// Beyond the budget, the full pictures not drawn large for longer than the idle frames go back to
// their stand-ins, least recently drawn first; those drawn now stay, whatever the budget. A stand-in
// leaves no level of the full picture defined beyond its own (the driver would keep the full
// picture's storage for them).
TEST_F(StreamedTextures, IdleFullPicturesGoBackToStandInsLeastRecentFirst)
{
    const std::vector<std::string> files = { "a.jpg", "b.jpg", "c.jpg" };
    std::vector<GLuint> ids;
    for (const std::string& f : files) {
        writeJpeg(f, 1024, 512);
        ids.push_back(m_cache.requestStreamed(f.c_str(), 1));
    }
    m_cache.finishRequests();
    const GLuint a = ids[0], b = ids[1], c = ids[2];
    drawFrames(1, { a, b, c });
    m_cache.finishRequests();
    const std::size_t full = infoOf(a).bytes;
    ASSERT_FALSE(infoOf(a).standIn);
    ASSERT_FALSE(infoOf(c).standIn);

    m_cache.setStreamingBudget(2 * full, 3);
    drawFrames(2, { b, c }); // a idle, but not yet for more than 3 frames
    EXPECT_FALSE(infoOf(a).standIn);
    drawFrames(1, { c }); // b last drawn before c
    drawFrames(3, { c }); // a now idle long enough, and three are over the budget
    EXPECT_TRUE(infoOf(a).standIn);
    EXPECT_EQ(widthOf(a), TextureCache::kStandInSide);
    // The stand-in's levels end at 1 x 1 (level 8 of 256 x 128), the full picture's at level 10.
    EXPECT_EQ(widthOf(a, 8), 1);
    EXPECT_EQ(widthOf(a, 9), 0);
    EXPECT_EQ(widthOf(a, 10), 0);
    EXPECT_FALSE(infoOf(b).standIn) << "two fit in the budget";

    m_cache.setStreamingBudget(0, 3);
    drawFrames(5, { c });
    EXPECT_TRUE(infoOf(b).standIn);
    EXPECT_FALSE(infoOf(c).standIn) << "drawn large now";
    EXPECT_EQ(m_cache.find("a.jpg"), a);

    // Drawn large again: the full picture comes back on the same name.
    drawFrames(1, { a });
    m_cache.finishRequests();
    EXPECT_EQ(widthOf(a), 1024);
}

// A missing file gives no name; one that does not decode keeps an empty name; a full picture that
// can no longer be read leaves the stand-in for good (asked once); a released texture is dropped
// even while its full picture is read.
TEST_F(StreamedTextures, FailuresAndRelease)
{
    EXPECT_EQ(m_cache.requestStreamed("missing.jpg", 1), 0u);
    std::ofstream(m_folder.makePath("broken.jpg"), std::ios::binary) << "not a picture";
    const GLuint broken = m_cache.requestStreamed("broken.jpg", 1);
    writeJpeg("gone.jpg", 1024, 512);
    const GLuint gone = m_cache.requestStreamed("gone.jpg", 1);
    writeJpeg("kept.jpg", 1024, 512);
    const GLuint released = m_cache.requestStreamed("kept.jpg", 1);
    m_cache.finishRequests();
    ASSERT_NE(broken, 0u);
    EXPECT_EQ(widthOf(broken), 0);
    m_cache.use(broken, 5000.0f);
    EXPECT_EQ(m_cache.pendingRequests(), 0);

    std::filesystem::remove(m_folder.makePath("gone.jpg"));
    m_cache.use(gone, 5000.0f);
    m_cache.finishRequests();
    EXPECT_EQ(widthOf(gone), TextureCache::kStandInSide);
    m_cache.use(gone, 5000.0f);
    EXPECT_EQ(m_cache.pendingRequests(), 0) << "not read again";

    m_cache.use(released, 5000.0f);
    m_cache.release(released);
    m_cache.finishRequests();
    EXPECT_FALSE(glIsTexture(released));
    EXPECT_FALSE(m_cache.contains("kept.jpg"));
    for (const TextureCache::TextureInfo& t : m_cache.textures())
        EXPECT_NE(t.id, released);
    m_cache.use(released, 5000.0f); // a forgotten name is ignored
    EXPECT_EQ(m_cache.pendingRequests(), 0);
}

} // namespace
