// Framebuffer objects are OpenGL 3.0 (and ARB_framebuffer_object); the library exports them, the
// header declares them only on request.
#define GL_GLEXT_PROTOTYPES 1
#include <foundation/gl/FramebufferCopy.h>

#include <foundation/gl/GlHelpers.h>

#include <GL/glext.h>

#include <algorithm>

namespace {

// Puts back the framebuffer bindings and the scissor test when it ends.
class BindingKeeper {
public:
    BindingKeeper()
    {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_read);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_draw);
        m_scissor = glIsEnabled(GL_SCISSOR_TEST);
        if (m_scissor)
            glDisable(GL_SCISSOR_TEST);
    }
    ~BindingKeeper()
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(m_read));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(m_draw));
        if (m_scissor)
            glEnable(GL_SCISSOR_TEST);
    }
    BindingKeeper(const BindingKeeper&) = delete;
    BindingKeeper& operator=(const BindingKeeper&) = delete;

    GLuint draw() const { return GLuint(m_draw); }

private:
    GLint m_read = 0;
    GLint m_draw = 0;
    GLboolean m_scissor = GL_FALSE;
};

// Whether the framebuffer bound for drawing keeps its rows top first in memory, as the window
// system's framebuffers of Mesa do (its extension lets a framebuffer object do the same). The
// software renderer rasterises and interpolates from that edge: a copy drawn in the other order
// would differ from the window in the last bit here and there.
bool boundKeepsTopRowFirst()
{
    if (!glExtensionAvailable("GL_MESA_framebuffer_flip_y"))
        return false;
    GLint draw = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    if (draw == 0)
        return true;
    GLint topFirst = 0;
    glGetFramebufferParameteriv(GL_DRAW_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, &topFirst);
    return topFirst != 0;
}

// The row order of the framebuffer object bound for drawing (where the extension is there). A blit
// between framebuffers of one order is a plain copy; rows given as a texture are bottom first.
void setBoundRowOrder(bool topFirst)
{
    if (glExtensionAvailable("GL_MESA_framebuffer_flip_y"))
        glFramebufferParameteri(
            GL_DRAW_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, topFirst ? GL_TRUE : GL_FALSE);
}

} // namespace

bool FramebufferCopy::allocate(int width, int height)
{
    // The names are checked too: a context made anew (the view moved to another window) has none.
    if (m_framebuffer != 0 && width == m_width && height == m_height && glIsFramebuffer(m_framebuffer)
        && glIsTexture(m_texture))
        return true;
    if (m_framebuffer != 0 && !glIsFramebuffer(m_framebuffer))
        m_framebuffer = m_texture = m_depth = 0; // not ours to delete any more
    release();
    glGenFramebuffers(1, &m_framebuffer);
    glGenTextures(1, &m_texture);
    if (m_framebuffer == 0 || m_texture == 0) {
        release();
        return false;
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        release();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

GLint FramebufferCopy::boundDepthFormat()
{
    GLint depthBits = 0;
    GLint stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (depthBits <= 0)
        return 0;
    return stencilBits > 0 ? GL_DEPTH24_STENCIL8
        : depthBits > 24   ? GL_DEPTH_COMPONENT32
        : depthBits > 16   ? GL_DEPTH_COMPONENT24
                           : GL_DEPTH_COMPONENT16;
}

bool FramebufferCopy::allocateDepth(int width, int height, GLint format)
{
    // allocate() made the colour for this size (and dropped a depth buffer of another size).
    if (m_depth != 0 && m_depthFormat == format && glIsRenderbuffer(m_depth))
        return true;
    if (m_depth != 0 && glIsRenderbuffer(m_depth))
        glDeleteRenderbuffers(1, &m_depth);
    m_depth = 0;
    glGenRenderbuffers(1, &m_depth);
    if (m_depth == 0)
        return false;
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GLenum(format), width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, GLuint(bound));
    m_depthFormat = format;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (format == GL_DEPTH24_STENCIL8)
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    return glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool FramebufferCopy::canTake(int width, int height)
{
    m_stored = false;
    if (width <= 0 || height <= 0)
        return false;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    return samples == 0;
}

bool FramebufferCopy::store(int x, int y, int width, int height)
{
    if (!canTake(width, height))
        return false;
    const bool topFirst = boundKeepsTopRowFirst();
    BindingKeeper keeper;
    if (!allocate(width, height))
        return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keeper.draw());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    setBoundRowOrder(topFirst);
    glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    m_x = x;
    m_y = y;
    m_stored = true;
    m_topFirst = topFirst;
    return true;
}

bool FramebufferCopy::load(int x, int y, int width, int height, const unsigned char* rgba)
{
    if (!canTake(width, height) || !rgba)
        return false;
    {
        BindingKeeper keeper;
        if (!allocate(width, height))
            return false;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
        setBoundRowOrder(false);
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    glPopClientAttrib();
    m_x = x;
    m_y = y;
    m_stored = true;
    m_topFirst = false;
    return true;
}

bool FramebufferCopy::beginDrawing(int x, int y, int width, int height)
{
    if (m_drawing || !canTake(width, height))
        return false;
    const GLint depthFormat = boundDepthFormat();
    if (depthFormat == 0)
        return false;
    // Drawn in the row order of the framebuffer it stands in for, so that it rasterises as that one.
    const bool topFirst = boundKeepsTopRowFirst();
    GLint read = 0;
    GLint draw = 0;
    {
        BindingKeeper keeper;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        if (!allocate(width, height) || !allocateDepth(width, height, depthFormat)) {
            release();
            return false;
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
        setBoundRowOrder(topFirst);
    }
    m_previousRead = read;
    m_previousDraw = draw;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    m_x = x;
    m_y = y;
    m_drawing = true;
    m_topFirst = topFirst;
    return true;
}

void FramebufferCopy::endDrawing()
{
    if (!m_drawing)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(m_previousRead));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(m_previousDraw));
    m_drawing = false;
    m_stored = true;
}

bool FramebufferCopy::restore() const
{
    if (!m_stored)
        return false;
    BindingKeeper keeper;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keeper.draw());
    glBlitFramebuffer(
        0, 0, m_width, m_height, m_x, m_y, m_x + m_width, m_y + m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return true;
}

bool FramebufferCopy::restoreAround(const std::vector<CoveredSpan>& spans) const
{
    if (!m_stored)
        return false;
    // The rectangles around the spans, rows of the copy outside every span whole.
    struct Rect {
        int x0, y0, x1, y1;
    };
    std::vector<Rect> rects;
    const int left = m_x, right = m_x + m_width, bottom = m_y, top = m_y + m_height;
    int row = bottom;
    std::vector<CoveredSpan> sorted = spans;
    std::sort(
        sorted.begin(), sorted.end(), [](const CoveredSpan& a, const CoveredSpan& b) { return a.y0 < b.y0; });
    for (const CoveredSpan& span : sorted) {
        const int y0 = std::max(span.y0, bottom), y1 = std::min(span.y1, top);
        if (y0 >= y1)
            continue;
        if (y0 > row)
            rects.push_back({ left, row, right, y0 });
        const int x0 = std::clamp(span.x0, left, right), x1 = std::clamp(span.x1, left, right);
        if (x0 < x1) {
            rects.push_back({ left, y0, x0, y1 });
            rects.push_back({ x1, y0, right, y1 });
        } else {
            rects.push_back({ left, y0, right, y1 });
        }
        row = std::max(row, y1);
    }
    if (row < top)
        rects.push_back({ left, row, right, top });

    GlAttribScope state(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT
        | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_TRANSFORM_BIT);
    GlMatrixScope projection(GL_PROJECTION);
    GlMatrixScope texture(GL_TEXTURE);
    GlMatrixScope modelview(GL_MODELVIEW);
    for (GLenum mode : { GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW }) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    // Window coordinates over the copy's rectangle.
    glMatrixMode(GL_PROJECTION);
    glOrtho(left, right, bottom, top, -1.0, 1.0);
    glViewport(m_x, m_y, m_width, m_height);
    for (GLenum cap : { GL_DEPTH_TEST, GL_LIGHTING, GL_BLEND, GL_CULL_FACE, GL_ALPHA_TEST, GL_STENCIL_TEST,
             GL_FOG, GL_SCISSOR_TEST, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_COLOR_MATERIAL })
        glDisable(cap);
    for (GLenum plane = GL_CLIP_PLANE0; plane <= GL_CLIP_PLANE5; ++plane)
        glDisable(plane);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Each pixel's centre samples its own texel; the rows lie in the texture as the copy took them.
    const double su = 1.0 / m_width, sv = 1.0 / m_height;
    auto corner = [&](int x, int y) {
        const double v = (y - bottom) * sv;
        glTexCoord2d((x - left) * su, m_topFirst ? 1.0 - v : v);
        glVertex2i(x, y);
    };
    glBegin(GL_QUADS);
    for (const Rect& r : rects) {
        if (r.x0 >= r.x1 || r.y0 >= r.y1)
            continue;
        corner(r.x0, r.y0);
        corner(r.x1, r.y0);
        corner(r.x1, r.y1);
        corner(r.x0, r.y1);
    }
    glEnd();
    return true;
}

void FramebufferCopy::release()
{
    if (m_framebuffer != 0)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
    if (m_depth != 0)
        glDeleteRenderbuffers(1, &m_depth);
    m_framebuffer = 0;
    m_texture = 0;
    m_depth = 0;
    m_depthFormat = 0;
    m_drawing = false;
    m_width = 0;
    m_height = 0;
    m_stored = false;
}
