#include <foundation/gl/TextureCache.h>

#include <foundation/Image.h>
#include <foundation/gl/GlHelpers.h>

#include <algorithm>

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

GLuint TextureCache::find(const char* fileName) const
{
    if (!fileName)
        return 0;
    const auto it = m_textures.find(fileName);
    return it == m_textures.end() ? 0 : it->second;
}

GLuint TextureCache::load(const char* fileName, int reduction)
{
    if (!fileName)
        return 0;
    if (const GLuint cached = find(fileName))
        return cached;

    Image image;
    if (!image.load(m_folder.makePath(fileName)))
        return 0;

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
    const bool uploaded = uploadImageTexture(GL_TEXTURE_2D, image, std::clamp(reduction, 1, 16));
    image.release();
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));

    if (!uploaded || !glIsTexture(id)) {
        glDeleteTextures(1, &id);
        return 0;
    }
    m_textures.emplace(fileName, id);
    return id;
}

void TextureCache::release(GLuint id)
{
    if (id == 0)
        return;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == id) {
            glDeleteTextures(1, &id);
            m_textures.erase(it);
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

void releaseTexture(GLuint id)
{
    TextureCache::instance().release(id);
}
