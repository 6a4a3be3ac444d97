#pragma once
// What the deep-sky drawers share of GL: the scoped saving of the fixed-function state they change
// (the enables, blending, depth, colour, point, texture and lighting attributes, the vertex-array
// client state and the model-view matrix; the matrix mode is GL_MODELVIEW inside) and the filling
// of their buffer objects. GUI thread, GL context current.

#include <foundation/gl/GlObjects.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <cstddef>

// Fills the buffer object (made when empty) with `bytes` bytes of `data` for `target`
// (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER): static data, or data that changes now and then
// (`dynamic`). The target's binding is 0 afterwards. False, the buffer empty, when the driver
// gives no buffer.
bool fillBuffer(GlBuffer& buffer, GLenum target, const void* data, std::size_t bytes, bool dynamic = false);

class DeepSkyGlScope {
public:
    // `extra`: more attribute groups saved with these.
    explicit DeepSkyGlScope(GLbitfield extra = 0)
        : m_state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_POINT_BIT
            | GL_TEXTURE_BIT | GL_LIGHTING_BIT | extra)
        , m_arrays(GL_CLIENT_VERTEX_ARRAY_BIT)
        , m_matrix(GL_MODELVIEW)
    {
        glMatrixMode(GL_MODELVIEW);
    }
    DeepSkyGlScope(const DeepSkyGlScope&) = delete;
    DeepSkyGlScope& operator=(const DeepSkyGlScope&) = delete;

private:
    GlAttribScope m_state;
    GlClientAttribScope m_arrays;
    GlMatrixScope m_matrix;
};
