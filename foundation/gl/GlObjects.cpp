// The buffer-object functions are OpenGL 1.5; the library exports them, the header declares them
// only on request.
#define GL_GLEXT_PROTOTYPES 1
#include <foundation/gl/GlObjects.h>

#include <GL/glext.h>

GLuint GlTextureKind::create()
{
    GLuint id = 0;
    glGenTextures(1, &id);
    return id;
}

void GlTextureKind::destroy(GLuint id)
{
    glDeleteTextures(1, &id);
}

GLuint GlDisplayListKind::create()
{
    return glGenLists(1);
}

void GlDisplayListKind::destroy(GLuint id)
{
    glDeleteLists(id, 1);
}

GLuint GlBufferKind::create()
{
    GLuint id = 0;
    glGenBuffers(1, &id);
    return id;
}

void GlBufferKind::destroy(GLuint id)
{
    glDeleteBuffers(1, &id);
}
