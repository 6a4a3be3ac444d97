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

// glPushAttrib now, glPopAttrib when the scope ends. The push takes `mask` and the groups of the
// scopes around this one (on this thread), so that what changes inside it is put back when it
// ends, even in a group only an outer scope saved; and with GL_CURRENT_BIT among them the current
// colour is set again after the pop. Mesa 22 needs both: its glPopAttrib restores only the groups
// changed since the matching push and forgets what changed in the others, and it can lose a
// restored colour (a colour set before a nested push, or before an array draw, came back after
// the pop). Without them a blend function set inside a nested scope that saves only the enables,
// or a label's colour, would stay for the rest of the frame.
class GlAttribScope {
public:
    explicit GlAttribScope(GLbitfield mask)
        : m_outer(s_saved)
    {
        s_saved |= mask;
        glGetFloatv(GL_CURRENT_COLOR, m_colour);
        glPushAttrib(s_saved);
    }
    ~GlAttribScope()
    {
        glPopAttrib();
        if (s_saved & GL_CURRENT_BIT)
            glColor4fv(m_colour);
        s_saved = m_outer;
    }
    GlAttribScope(const GlAttribScope&) = delete;
    GlAttribScope& operator=(const GlAttribScope&) = delete;

private:
    GLbitfield m_outer;
    GLfloat m_colour[4];
    // The groups the live scopes of this thread saved.
    static inline thread_local GLbitfield s_saved = 0;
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
