// The rendering-context record of a window. The view (shell/QKivoraWidget) owns the program's real
// context, so the program's record is never given one: its makeCurrent does nothing and drawing
// goes to whatever context is current. A context can be attached for other surfaces (it is not
// owned by the record).
#pragma once

class QOpenGLContext;
class QSurface;

class GLContext {
public:
    void setContext(QOpenGLContext* context) { m_context = context; }
    QOpenGLContext* context() const { return m_context; }

    // False when the record has no context; otherwise makes it current on surface (a null surface
    // releases it) and tells whether that succeeded.
    bool makeCurrent(QSurface* surface);

private:
    QOpenGLContext* m_context = nullptr;
};
