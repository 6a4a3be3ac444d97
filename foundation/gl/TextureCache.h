// OpenGL textures of image files, shared by file name. Names are resolved in the texture folder;
// each file is read once, mipmapped and reduced in size by the caller's reduction factor. The
// texture name 0 means "no texture": it is what a failed load gives and is never cached, so a
// later request tries the file again. GUI thread only, with the view's context current.
#pragma once

#include <foundation/FolderPath.h>

#include <GL/gl.h>

#include <map>
#include <string>

class TextureCache {
public:
    // The process-wide cache behind setTextureFolder, loadTexture and releaseTexture.
    static TextureCache& instance();

    void setFolder(const FolderPath& folder) { m_folder = folder; }
    const FolderPath& folder() const { return m_folder; }

    // The cached texture of fileName (compared byte-wise, as passed), 0 when there is none.
    GLuint find(const char* fileName) const;
    bool contains(const char* fileName) const { return find(fileName) != 0; }

    // The cached texture, or a new one read from the folder with mipmaps at reduction (1..16;
    // only the first load's factor counts). 0 when the file cannot be read or uploaded. The
    // texture binding of GL_TEXTURE_2D is left as it was.
    GLuint load(const char* fileName, int reduction);

    // Deletes the texture and forgets its name; 0 and textures that are not cached are ignored.
    void release(GLuint id);

private:
    std::map<std::string, GLuint> m_textures;
    FolderPath m_folder;
};

void setTextureFolder(const FolderPath& folder);
GLuint loadTexture(const char* fileName, int reduction);
void releaseTexture(GLuint id);
