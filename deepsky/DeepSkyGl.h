#pragma once
// Scoped saving of the fixed-function state the deep-sky drawers change: the enables, blending,
// depth, colour, point, texture and lighting attributes, the vertex-array client state and the
// model-view matrix. GUI thread, GL context current.

#include <GL/gl.h>

class DeepSkyGlScope {
public:
    // `extra`: more attribute groups saved with these in the same push (Mesa's llvmpipe does not
    // restore the enables of an outer push after a nested push and pop).
    explicit DeepSkyGlScope(GLbitfield extra = 0)
    {
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_POINT_BIT
            | GL_TEXTURE_BIT | GL_LIGHTING_BIT | extra);
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    ~DeepSkyGlScope()
    {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopClientAttrib();
        glPopAttrib();
    }
    DeepSkyGlScope(const DeepSkyGlScope&) = delete;
    DeepSkyGlScope& operator=(const DeepSkyGlScope&) = delete;
};
