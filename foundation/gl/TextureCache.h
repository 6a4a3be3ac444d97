// OpenGL textures of image files, shared by file name. Names are resolved in the texture folder;
// each file is read once, mipmapped and reduced in size by the caller's reduction factor. The
// texture name 0 means "no texture": it is what a failed load gives and is never cached, so a
// later request tries the file again. GUI thread only, with the view's context current.
//
// A request (`request`) gives the texture name at once and reads the file on a worker thread: the
// decoded image and its mipmaps are uploaded by `uploadReady` on the GUI thread (the frame calls
// it before drawing). Until then, and for good when the file cannot be read, the name holds no
// image: bound with texturing on, it leaves the surface untextured. An opaque picture of at least
// 256 x 256 pixels read this way is stored block-compressed (DXT1, an eighth of the memory and a
// fast upload) when the context takes such textures.
#pragma once

#include <foundation/FolderPath.h>

#include <GL/gl.h>

#include <map>
#include <memory>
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

    // The cached texture, or a new empty one whose image the worker reads from the folder (mipmaps
    // at reduction, as load). 0 when the file cannot be read or no texture name can be made.
    GLuint request(const char* fileName, int reduction);
    // Starts reading fileName of `folder` on the worker (mipmaps at reduction, as load), so that
    // a later load of the same name in the same folder takes the decoded image instead of reading
    // the file itself (the start-up reads pictures while the catalogues load). A prefetch of a
    // cached or already prefetched name does nothing.
    void prefetch(const FolderPath& folder, const char* fileName, int reduction);
    // Uploads at most maxCount images the worker has finished; returns how many it uploaded.
    int uploadReady(int maxCount);
    // Waits for every request and uploads all of them (start-up end, tests).
    void finishRequests();
    // Requests not yet uploaded.
    int pendingRequests() const;

    // Deletes the texture and forgets its name; 0 and textures that are not cached are ignored.
    void release(GLuint id);

    TextureCache();
    ~TextureCache();

private:
    struct Worker;
    std::map<std::string, GLuint> m_textures;
    FolderPath m_folder;
    std::unique_ptr<Worker> m_worker;
};

void setTextureFolder(const FolderPath& folder);
GLuint loadTexture(const char* fileName, int reduction);
// TextureCache::instance().request.
GLuint requestTexture(const char* fileName, int reduction);
void releaseTexture(GLuint id);
