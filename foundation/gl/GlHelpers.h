// Small fixed-function OpenGL services shared by the drawing code: the projection from a
// Frustum, a textured unit sphere, image uploads with and without mipmaps, framebuffer reads and
// a 2-D overlay mode in window pixels. Everything runs on the GUI thread with the view's context
// current; the view draws into a framebuffer object, so reads take the framebuffer that is bound.
#pragma once

#include <foundation/Frustum.h>
#include <foundation/Matrix.h>
#include <foundation/Vector3.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <memory>

class BlackTexelMask;
class Image;

// Selects GL_PROJECTION, loads the identity and multiplies by glFrustum; the matrix mode stays
// GL_PROJECTION.
void applyFrustum(const Frustum& frustum);

// What a sphere's drawer calls before each vertex with its normal (object space, unit length), to
// set the vertex's colour.
using SphereVertexColour = std::function<void(float nx, float ny, float nz)>;
// Unit sphere with its pole on +z, drawn as one triangle strip per band of stepDegrees, with
// texture coordinates (u along the longitude, v = 1 at the north pole) and normals (pointing in
// when invertNormals), and the colours of `colour` when given. stepDegrees must divide 180; other
// steps draw nothing.
void drawSphere(
    int stepDegrees, bool reverseU, bool invertNormals, const SphereVertexColour* colour = nullptr);
// Compiles `cells` display lists from `base`: list i draws the unit square (-1..1 in x and y, z 0)
// textured with cell i of a strip of `cells` equal cells side by side along u.
void compileStripCellQuads(unsigned base, int cells);
// drawSphere with a step that follows the apparent size of the sphere under the current modelview
// matrix (a scaled unit sphere). Draws nothing when the eye is inside the sphere, unless reverseU
// is set (the sphere is then seen from inside).
void drawSphereByApparentSize(bool reverseU, bool invertNormals, const SphereVertexColour* colour = nullptr);
// Calls `draw` for a sphere of `sphereRadius` (current modelview units) at the modelview's origin,
// drawn as it shows from afar: a far sphere's disc across, as a picture of its facing half, as seen
// from `seenFrom` (current modelview coordinates; the planetarium sky's centre, whose sight the sky
// shows). One whose radius is more than kFarSphereRatio of its distance from the eye (a disc of the
// planetarium sky magnified at a narrow field, which the eye may even stand inside) is drawn that
// small at its place, lit and culled as such, and the projection widens it about its centre across
// the line from `seenFrom` back to its size: a disc lying on the sky there, which the eye, off the
// sky's centre, sees as it sees the stars about it (widened across the eye's own line of sight the
// disc stood askew to the sky off the view's middle and showed out of its place). The
// apparent-size steps of the spheres drawn meanwhile follow the size shown.
inline constexpr double kFarSphereRatio = 0.02;
void drawSphereFromAfar(double sphereRadius, const Vector3d& seenFrom, const std::function<void()>& draw);
// drawSphereByApparentSize(false, invertNormals) with the same triangles, texture coordinates and
// normals, from vertex arrays, for the texture bound to GL_TEXTURE_2D: the cells where it is
// magnified or 1:1 all over (level 0 texels per pixel at most 1 at every corner, foreshortening
// and the crowding of texels toward the poles counted) go first with GL_LINEAR minification, which
// gives the same picture without the level-of-detail work; the others follow with the texture's own
// filter, which is then restored. With a mask (which follows the bound texture first), the cells
// whose texels are black at every level their sampling uses are left out: under additive blending
// with GL_MODULATE they add nothing to the picture. Triangles that GL would throw away whole (culled
// faces, or beyond an enabled clip plane) are not handed to it. Returns the triangles drawn.
int drawTexturedSphereByApparentSize(bool invertNormals, BlackTexelMask* mask = nullptr);

// GL_LINEAR minification for the textures it is applied to (each bound at the time); each gets its
// own filter back when the scope ends, and the binding is kept.
class LinearMinification {
public:
    LinearMinification();
    ~LinearMinification();
    LinearMinification(const LinearMinification&) = delete;
    LinearMinification& operator=(const LinearMinification&) = delete;
    void apply(GLuint texture);
};

// Sets the pack (pack true) or unpack layout to tightly packed rows (alignment 1, no row length or
// skips) and restores the caller's on exit.
class PixelStoreScope {
public:
    explicit PixelStoreScope(bool pack)
        : m_names(pack ? kPackNames : kUnpackNames)
    {
        for (int i = 0; i < 4; ++i)
            glGetIntegerv(m_names[i], &m_saved[i]);
        glPixelStorei(m_names[0], 1);
        for (int i = 1; i < 4; ++i)
            glPixelStorei(m_names[i], 0);
    }
    ~PixelStoreScope()
    {
        for (int i = 0; i < 4; ++i)
            glPixelStorei(m_names[i], m_saved[i]);
    }
    PixelStoreScope(const PixelStoreScope&) = delete;
    PixelStoreScope& operator=(const PixelStoreScope&) = delete;

private:
    static constexpr GLenum kPackNames[4]
        = { GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS };
    static constexpr GLenum kUnpackNames[4]
        = { GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS };
    const GLenum* m_names;
    GLint m_saved[4] = {};
};

// Width and height of level 0 of the texture (0 x 0 for texture 0); the binding is kept.
struct TextureSize {
    int width = 0, height = 0;
};
TextureSize textureSize(GLuint texture);

// Multiplies the current GL matrix by the 4 x 4 matrix whose upper 3 x 3 block is m (m's columns
// are its first three columns), the rest identity.
void multiplyMatrix3dGL(const Matrix3d& m);
// The step drawSphereByApparentSize takes for the squared eye distance d2 and squared radius r2
// (eye units); 0 means nothing is drawn.
int sphereStepForApparentSize(double d2, double r2, bool reverseU);

// The diameter in window pixels of a sphere of `radius` (current object units) at the origin of
// the current modelview matrix, from the current projection and viewport: the view's height when
// the eye is inside it, 0 when it is behind the eye.
double projectedSphereDiameter(double radius);

// GL pixel format by channel count: 1 GL_LUMINANCE, 2 GL_LUMINANCE_ALPHA, 4 GL_RGBA, else GL_RGB.
GLenum glFormatForChannels(int channels);

// A picture whose sides are powers of two, at most the texture size limit, uploaded into the bound
// texture with its mipmaps down to 1 x 1 as the GL utility library builds them (each texel the
// rounded mean of the 2 x 2 above it; along a side of one, the mean of two rounded down), from its
// rows given in bands: besides a band only the first mipmap level is held, halved in place for the
// next. Level 0 is defined at construction (the driver's storage of the whole chain is made then).
class MipmapUpload {
public:
    // Whether a picture of this size takes this path.
    static bool fits(int width, int height);
    MipmapUpload(GLenum target, int width, int height, int channels);
    // False when the picture does not fit or the first level could not be allocated.
    bool ok() const { return !m_failed; }
    // Rows [y, y + count) of level 0, row y first, tightly packed; y and count even, except for a
    // picture one row high. Bands come in any order, each row once.
    void addRows(int y, int count, const std::uint8_t* rows);
    // Uploads the levels below level 0; false when something failed on the way.
    bool finish();

private:
    GLenum m_target;
    GLenum m_format;
    int m_width;
    int m_height;
    int m_channels;
    std::unique_ptr<std::uint8_t[]> m_level; // level 1, then each next level in its first bytes
    bool m_failed = false;
};

// Mipmaps of the image into the texture bound to target. With reduction > 1 the image is first
// scaled to reducedTextureSize of each side. False when the image is empty.
bool buildMipmaps(GLenum target, GLenum format, const Image& image, int reduction);
bool uploadImageTexture(GLenum target, const Image& image, int reduction);
// Side of the scaled image for a reduction: (size / reduction) rounded up to a multiple of 4,
// plus 4.
int reducedTextureSize(int size, int reduction);

// Binds the texture to GL_TEXTURE_2D, sets the wrap in s and t to GL_REPEAT, magnification
// GL_LINEAR and minification GL_LINEAR_MIPMAP_LINEAR, and uploads the image with its mipmaps
// (uploadImageTexture with the reduction factor, [Performance] TextureReduction). The texture stays
// bound. False when the image is empty.
bool applyTextureParameters(GLuint texture, const Image& image, int reduction);

// A single level without mipmaps; sides that are not powers of two are first resampled to the
// next powers of two, each at most 1024. False when the image is empty.
bool uploadTexture(GLenum target, const Image& image);
bool isPowerOfTwo(int n);
// Smallest power of two not below n; 0 (and any n <= 0) gives 0.
int nextPowerOfTwo(int n);
// Whether the current context's extension string names `extension` (a whole name, not a prefix
// of a longer one).
bool glExtensionAvailable(const char* extension);

// Reads the rectangle of the bound framebuffer into the image (w x h, keeping its channel count,
// 3 when it has none), bottom row first. False, with the image released, for an empty rectangle.
bool readFramebufferRect(Image& image, int x, int y, int w, int h);
// readFramebufferRect of the whole current viewport.
bool readFramebuffer(Image& image);
// The whole current viewport as four bytes a pixel in the order blue, green, red, alpha (the
// order of the software renderer's window, read without a conversion), bottom row first. False,
// with the image released, for an empty viewport.
bool readFramebufferBgra(Image& image);

// 2-D drawing in window pixels, y growing downwards, over the current viewport, while the scope
// lives: the projection and modelview matrices and the enable and texture state are saved, and
// depth test, face culling and lighting turned off; the matrix mode is GL_MODELVIEW. When it ends
// they are restored, and the matrix mode is GL_MODELVIEW.
class Overlay2DScope {
public:
    Overlay2DScope();
    ~Overlay2DScope();
    Overlay2DScope(const Overlay2DScope&) = delete;
    Overlay2DScope& operator=(const Overlay2DScope&) = delete;

private:
    GlMatrixScope m_projection { GL_PROJECTION };
    GlMatrixScope m_modelview { GL_MODELVIEW };
    GlAttribScope m_state { GL_ENABLE_BIT | GL_TEXTURE_BIT };
};
