// The textures of the planets and satellites, loaded through the texture cache once the OpenGL
// context exists. Kept apart from the records so that they include no GL header.
#include <solarsystem/Planet.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>

#include <core/Settings.h>
#include <foundation/gl/TextureCache.h>

namespace {

// The texture name of the file, -1 when it does not load.
int loadBodyTexture(const std::string& file)
{
    const GLuint id = loadTexture(file.c_str(), settings().performance.textureReduction);
    return id > 0 ? int(id) : -1;
}

} // namespace

bool Planet::loadTextures()
{
    m_textureId = loadBodyTexture(m_textureFile);
    if (!m_ringTextureFile.empty())
        m_ringTextureId = loadBodyTexture(m_ringTextureFile);
    return m_textureId > 0;
}

void SatelliteList::loadTextures()
{
    for (auto& s : m_satellites)
        s->setTextureId(loadBodyTexture(s->textureFile()));
}
