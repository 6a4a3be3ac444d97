#pragma once
// A copy of the colour of a rectangle of the framebuffer bound for drawing (or of pixels made on
// the processor), kept in a framebuffer object of its own and written back with a framebuffer blit. Writing
// back is a plain copy of pixels (the software renderer copies memory), far cheaper than drawing a textured
// screen again. GUI thread, with the context current; release() before the context goes.
//
//     FramebufferCopy copy;
//     drawBackground();
//     copy.store(0, 0, w, h);     // the background as drawn
//     ...                          // a later frame with the same view:
//     copy.restore();              // instead of drawing it again

#include <foundation/EyeCone.h>

#include <GL/gl.h>

#include <vector>

class FramebufferCopy {
public:
    FramebufferCopy() = default;
    FramebufferCopy(const FramebufferCopy&) = delete;
    FramebufferCopy& operator=(const FramebufferCopy&) = delete;

    // Copies the colour of the rectangle (window coordinates) of the framebuffer bound for drawing.
    // False, with nothing stored, when it cannot be copied exactly: an empty rectangle, a
    // multisampled framebuffer, or no framebuffer objects. The framebuffer bindings, the scissor
    // test and the colour mask are left as they were.
    bool store(int x, int y, int width, int height);
    // Stores RGBA pixels (rows bottom first, four bytes a pixel, rows packed) as the copy of the
    // rectangle: restore() then writes them to the framebuffer as glDrawPixels would, by a copy.
    bool load(int x, int y, int width, int height, const unsigned char* rgba);
    // Writes the stored colour back to the same rectangle of the framebuffer bound for drawing,
    // whatever the colour mask (the caller keeps the mask full). False when nothing is stored.
    bool restore() const;
    // restore() but for the pixels of the spans (rows [y0, y1), columns [x0, x1), window
    // coordinates), which keep their colour: the rest of the rectangle is drawn as textured
    // rectangles, each pixel from its own texel, without depth test or blending. Where the spans
    // hold much of the rectangle this costs a software renderer less than the blit. It uses texture
    // unit 0; the colour mask stays the caller's. False when nothing is stored.
    bool restoreAround(const std::vector<CoveredSpan>& spans) const;
    // Binds the copy's framebuffer for drawing and reading, as the copy of the rectangle to be: its
    // colour (RGBA, undefined until drawn) with a depth and stencil buffer of the bits of the
    // framebuffer bound before. What is drawn then lands in the copy, and a copy between two of
    // them or a read-back is a plain copy of memory (a copy into the window is not). False, with
    // nothing bound, when it cannot: as store(), or a framebuffer without a depth buffer.
    bool beginDrawing(int x, int y, int width, int height);
    // Binds the framebuffers bound before beginDrawing again; what was drawn is the stored copy.
    // Nothing when not drawing.
    void endDrawing();
    bool drawing() const { return m_drawing; }
    bool stored() const { return m_stored; }
    // Forgets the copy; its framebuffer object stays for the next store.
    void forget() { m_stored = false; }
    // Deletes the framebuffer object (with the context that made it current).
    void release();

private:
    // Forgets the copy; whether one of this size can be taken from the bound framebuffer (a blit
    // between framebuffers of different sample counts is not allowed).
    bool canTake(int width, int height);
    bool allocate(int width, int height);
    // The renderbuffer format for a depth (and stencil) buffer as deep as those of the framebuffer
    // bound for drawing; 0 when it has no depth buffer.
    static GLint boundDepthFormat();
    // The depth (and stencil) buffer of that format attached to the framebuffer for beginDrawing.
    bool allocateDepth(int width, int height, GLint format);

    GLuint m_framebuffer = 0;
    GLuint m_texture = 0;
    GLuint m_depth = 0; // renderbuffer, made by beginDrawing
    GLint m_depthFormat = 0;
    GLint m_previousRead = 0;
    GLint m_previousDraw = 0;
    bool m_drawing = false;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_stored = false;
    bool m_topFirst = false; // the copy's rows lie top first in its texture
};
