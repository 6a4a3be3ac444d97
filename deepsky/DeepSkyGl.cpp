// The buffer-object functions are OpenGL 1.5; the header declares them only on request.
#define GL_GLEXT_PROTOTYPES 1

#include <deepsky/DeepSkyGl.h>

#include <GL/glext.h>

bool fillBuffer(GlBuffer& buffer, GLenum target, const void* data, std::size_t bytes, bool dynamic)
{
    if (!buffer)
        buffer = GlBuffer::create();
    if (!buffer)
        return false;
    glBindBuffer(target, buffer.id());
    glBufferData(target, GLsizeiptr(bytes), data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return true;
}
