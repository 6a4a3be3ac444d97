#pragma once
// Scoped saving of the fixed-function state the deep-sky drawers change: the enables, blending,
// depth, colour, point, texture and lighting attributes, the vertex-array client state and the
// model-view matrix (the matrix mode is GL_MODELVIEW inside). GUI thread, GL context current.

#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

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
