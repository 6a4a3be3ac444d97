/*
 * Makes the attached context current on a surface, or releases it for a null surface.
 */
#include <foundation/gl/GLContext.h>

#include <QOpenGLContext>

bool GLContext::makeCurrent(QSurface* surface)
{
    if (!m_context)
        return false;
    if (!surface) {
        m_context->doneCurrent();
        return true;
    }
    return m_context->makeCurrent(surface);
}
