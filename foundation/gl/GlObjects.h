#pragma once
// Owners of OpenGL object names: a texture, a display list or a buffer object belongs to exactly
// one owner, which deletes it when it goes. Owners move (the source is left empty) and never copy.
// They are made, moved and destroyed on the GUI thread with the context that made the name
// current; an owner that outlives its context must be reset (or released) before the context goes.
//
//     GlTexture texture = GlTexture::create();
//     glBindTexture(GL_TEXTURE_2D, texture.id());
//     ...                                // deleted when `texture` goes out of scope

#include <GL/gl.h>

#include <utility>

// One owned name of the object kind Kind, which supplies static create() -> GLuint (0 when the
// driver gives none) and destroy(GLuint).
template <typename Kind> class GlName {
public:
    GlName() = default;
    // Takes ownership of an existing name (0 for none).
    explicit GlName(GLuint adopted)
        : m_id(adopted)
    {
    }
    ~GlName() { reset(); }
    GlName(GlName&& other) noexcept
        : m_id(std::exchange(other.m_id, 0))
    {
    }
    GlName& operator=(GlName&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_id, 0));
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    // A new name of the kind (empty when the driver gives none).
    static GlName create() { return GlName(Kind::create()); }

    GLuint id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }

    // Gives the name up without deleting it; the owner is empty afterwards.
    GLuint release() { return std::exchange(m_id, 0); }
    // Deletes the name held (if any) and holds `adopted` instead.
    void reset(GLuint adopted = 0)
    {
        if (m_id != 0 && m_id != adopted)
            Kind::destroy(m_id);
        m_id = adopted;
    }

private:
    GLuint m_id = 0;
};

struct GlTextureKind {
    static GLuint create();
    static void destroy(GLuint id);
};
struct GlDisplayListKind {
    static GLuint create();
    static void destroy(GLuint id);
};
// Buffer objects (vertex and index arrays), OpenGL 1.5.
struct GlBufferKind {
    static GLuint create();
    static void destroy(GLuint id);
};

using GlTexture = GlName<GlTextureKind>;
using GlDisplayList = GlName<GlDisplayListKind>;
using GlBuffer = GlName<GlBufferKind>;
