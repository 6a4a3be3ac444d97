#pragma once
// Scope guards for fixed-function OpenGL state: what a drawer changes is put back when the guard
// goes, however the scope ends. Use them instead of bare push/pop pairs:
//
//     void MyDrawer::draw(const RenderContext& ctx)
//     {
//         GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
//         GlMatrixScope matrix(GL_MODELVIEW);
//         glDisable(GL_LIGHTING);
//         ...
//     }
//
// GUI thread, with the view's context current.

#include <GL/gl.h>

// glPushAttrib(mask) now, glPopAttrib when the scope ends.
class GlAttribScope {
public:
    explicit GlAttribScope(GLbitfield mask) { glPushAttrib(mask); }
    ~GlAttribScope() { glPopAttrib(); }
    GlAttribScope(const GlAttribScope&) = delete;
    GlAttribScope& operator=(const GlAttribScope&) = delete;
};

// glPushClientAttrib(mask) now (vertex array state), glPopClientAttrib when the scope ends.
class GlClientAttribScope {
public:
    explicit GlClientAttribScope(GLbitfield mask) { glPushClientAttrib(mask); }
    ~GlClientAttribScope() { glPopClientAttrib(); }
    GlClientAttribScope(const GlClientAttribScope&) = delete;
    GlClientAttribScope& operator=(const GlClientAttribScope&) = delete;
};

// The current colour (GL_CURRENT_COLOR) now, set again when the scope ends. An attribute scope of
// GL_CURRENT_BIT should restore it as well, but after text (vertex arrays with colours) Mesa can
// lose the colour a glPopAttrib restores: declare this scope before the attribute scope, so that it
// sets the colour after the pop.
class GlColorScope {
public:
    GlColorScope() { glGetFloatv(GL_CURRENT_COLOR, m_colour); }
    ~GlColorScope() { glColor4fv(m_colour); }
    GlColorScope(const GlColorScope&) = delete;
    GlColorScope& operator=(const GlColorScope&) = delete;

private:
    GLfloat m_colour[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
};

// Pushes the matrix stack of `mode` (GL_MODELVIEW, GL_PROJECTION or GL_TEXTURE) now and pops it
// when the scope ends. The guard itself leaves the current matrix mode as it finds it, at both
// ends.
class GlMatrixScope {
public:
    explicit GlMatrixScope(GLenum mode = GL_MODELVIEW)
        : m_mode(mode)
    {
        onStack([] { glPushMatrix(); });
    }
    ~GlMatrixScope()
    {
        onStack([] { glPopMatrix(); });
    }
    GlMatrixScope(const GlMatrixScope&) = delete;
    GlMatrixScope& operator=(const GlMatrixScope&) = delete;

private:
    template <typename F> void onStack(F operation) const
    {
        GLint current = GL_MODELVIEW;
        glGetIntegerv(GL_MATRIX_MODE, &current);
        if (GLenum(current) != m_mode)
            glMatrixMode(m_mode);
        operation();
        if (GLenum(current) != m_mode)
            glMatrixMode(GLenum(current));
    }

    GLenum m_mode;
};
