#include <foundation/Image.h>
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

} // namespace
