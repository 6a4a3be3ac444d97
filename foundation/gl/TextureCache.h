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
//
// A streamed request (`requestStreamed`) is for pictures drawn at any size, such as the maps of
// bodies: the name first holds a stand-in (at most kStandInSide texels on a side, read from a
// JPEG at a fraction of its size), kept for good; the full picture is read on the worker once a
// drawer reports it drawn large (`use`), and gives way to the stand-in again when it has not
// been drawn large for a while and the full pictures together exceed the budget (least recently
// used first). The texture name never changes. A picture no larger than a stand-in is read whole.
#pragma once

#include <foundation/FolderPath.h>

#include <GL/gl.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TextureCache {
public:
    // Largest side of a stand-in.
    static constexpr int kStandInSide = 256;

    // What a texture of the cache holds in GL now.
    struct TextureInfo {
        GLuint id = 0;
        std::string file;
        int width = 0; // level 0; 0 while nothing is uploaded
        int height = 0;
        bool compressed = false;
        bool standIn = false; // the stand-in of a larger picture
        std::size_t bytes = 0; // every level as the driver stores it (RGB as 4 bytes a texel)
    };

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
    // As request, streamed: the name takes the stand-in first and the full picture only on `use`.
    GLuint requestStreamed(const char* fileName, int reduction);
    // The drawer draws texture id with its width spread over about pixelsAcross window pixels in
    // this frame: a streamed texture drawn larger than its stand-in gets its full picture (read on
    // the worker, uploaded by uploadReady). Other textures are ignored.
    void use(GLuint id, float pixelsAcross);
    // The full pictures of streamed textures are kept while together they take at most
    // budgetBytes; beyond it, those not drawn large in the last idleFrames frames (uploadReady
    // calls) go back to their stand-ins.
    void setStreamingBudget(std::size_t budgetBytes, int idleFrames);
    // How the picture of fileName is held in GL; set before its first request (a stand-in too).
    enum class Storage {
        Default, // block-compressed when large and opaque, as above
        // Where it would be block-compressed: the texels its compressed form decodes to, stored
        // uncompressed: the same picture at eight times the memory, much cheaper to sample for a
        // software renderer.
        Decoded,
        // Three channels all grey in every pixel: one channel of its own pixels, uncompressed
        // (twice the memory of the compressed form, cheaper to sample); otherwise as Default.
        Grey,
    };
    void setStorage(const char* fileName, Storage storage);
    // Every texture of the cache in name order, and the bytes of all of them.
    std::vector<TextureInfo> textures() const;
    std::size_t textureBytes() const;

    // Starts reading fileName of `folder` on the worker (mipmaps at reduction, as load), so that
    // a later load of the same name in the same folder takes the decoded image instead of reading
    // the file itself (the start-up reads pictures while the catalogues load). A prefetch of a
    // cached or already prefetched name does nothing.
    void prefetch(const FolderPath& folder, const char* fileName, int reduction);
    // Uploads at most maxCount images the worker has finished and returns how many it uploaded;
    // then full pictures beyond the streaming budget go back to their stand-ins. Once a frame.
    int uploadReady(int maxCount);
    // Waits for every request and uploads all of them (start-up end, tests); counts no frame.
    void finishRequests();
    // Requests not yet uploaded.
    int pendingRequests() const;

    // Deletes the texture and forgets its name; 0 and textures that are not cached are ignored.
    void release(GLuint id);

    TextureCache();
    ~TextureCache();

private:
    struct Worker;
    struct Records;
    GLuint startRequest(const char* fileName, int reduction, bool streamed);
    void queueJob(GLuint id, const std::string& path, int reduction, int standInSide, bool first);
    int uploadPrepared(int maxCount); // uploadReady without counting a frame
    void evictIdle();
    void remember(const char* fileName, GLuint id, const TextureInfo& info);
    std::map<std::string, GLuint> m_textures;
    FolderPath m_folder;
    std::unique_ptr<Worker> m_worker;
    std::unique_ptr<Records> m_records;
};

void setTextureFolder(const FolderPath& folder);
GLuint loadTexture(const char* fileName, int reduction);
// TextureCache::instance().request.
GLuint requestTexture(const char* fileName, int reduction);
// TextureCache::instance().requestStreamed and use.
GLuint requestStreamedTexture(const char* fileName, int reduction);
void useTexture(GLuint id, float pixelsAcross);
void releaseTexture(GLuint id);
