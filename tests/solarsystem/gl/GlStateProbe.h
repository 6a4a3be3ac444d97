#pragma once
// The fixed-function state the body drawers change, read back to check that a drawer leaves it as
// it found it.
#include <GL/gl.h>

#include <array>

struct GlStateProbe {
    std::array<GLboolean, 9> enables {};
    GLboolean depthMask = 0;
    GLint blendSrc = 0, blendDst = 0, matrixMode = 0, modelviewDepth = 0;
    GLfloat pointSize = 0, lineWidth = 0;
    std::array<GLfloat, 4> colour {};
    std::array<GLdouble, 16> modelview {};

    void read()
    {
        const GLenum caps[] = { GL_DEPTH_TEST, GL_BLEND, GL_TEXTURE_2D, GL_LIGHTING, GL_CULL_FACE,
            GL_NORMALIZE, GL_LIGHT0, GL_POINT_SMOOTH, GL_POLYGON_OFFSET_FILL };
        for (std::size_t i = 0; i < enables.size(); ++i)
            enables[i] = glIsEnabled(caps[i]);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_BLEND_SRC, &blendSrc);
        glGetIntegerv(GL_BLEND_DST, &blendDst);
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);
        glGetFloatv(GL_POINT_SIZE, &pointSize);
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        glGetFloatv(GL_CURRENT_COLOR, colour.data());
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview.data());
    }
    bool operator==(const GlStateProbe&) const = default;
};

// Keeps a test's drawing from leaving state behind for the next test of the program: the whole
// attribute stack is saved for the life of the object.
class KeptGlState {
public:
    KeptGlState() { glPushAttrib(GL_ALL_ATTRIB_BITS); }
    ~KeptGlState() { glPopAttrib(); }
    KeptGlState(const KeptGlState&) = delete;
    KeptGlState& operator=(const KeptGlState&) = delete;
};
