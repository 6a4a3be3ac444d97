#pragma once
// Shared pieces of the drawing checks of the committed sky pictures and landscapes: a textured
// image, directions from equatorial coordinates, and a camera looking along a direction.

#include <foundation/GlHelpers.h>
#include <foundation/Image.h>
#include <foundation/Vector3.h>

#include <GL/gl.h>

#include <cmath>
#include <string>

namespace skydraw {

constexpr double kDeg = M_PI / 180.0;

// A texture of a committed picture, with mipmaps and linear filtering; 0 when it does not load.
inline GLuint textureOf(const std::string& path)
{
    Image image;
    if (!image.load(path))
        return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    uploadImageTexture(GL_TEXTURE_2D, image, 1);
    return id;
}

inline Vector3d normalised(const Vector3d& v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return { v.x / n, v.y / n, v.z / n };
}

inline Vector3d cross(const Vector3d& a, const Vector3d& b)
{
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}

inline double dot(const Vector3d& a, const Vector3d& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Loads a symmetric perspective of the given full field of view (degrees) and a modelview that
// looks from the origin along `forward` with `up` above.
inline void lookAlong(const Vector3d& forward, const Vector3d& up, double fovDeg)
{
    const double n = 0.1, half = n * std::tan(fovDeg * kDeg / 2);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-half, half, -half, half, n, 100.0);
    const Vector3d f = normalised(forward);
    const Vector3d r = normalised(cross(f, up));
    const Vector3d u = cross(r, f);
    const double m[16] = { r.x, u.x, -f.x, 0, r.y, u.y, -f.y, 0, r.z, u.z, -f.z, 0, 0, 0, 0, 1 };
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m);
}

} // namespace skydraw
