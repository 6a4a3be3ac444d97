/*
 * Fills a glFrustum-style view volume, either directly or from a physical screen and an eye
 * offset. It then tests eye-space points and spheres against that volume. The point test
 * multiplies each comparison out instead of dividing by depth.
 */
#include <foundation/Frustum.h>

void Frustum::set(float left_, float right_, float bottom_, float top_, float near_, float far_)
{
    left = left_;
    right = right_;
    bottom = bottom_;
    top = top_;
    near = near_;
    far = far_;
}

void Frustum::setFromScreen(
    int width, int height, float screenDistance, float screenSize, float near_, float far_, float eyeOffset)
{
    // A viewport with no area becomes 1 x 1, so the aspect ratio never divides by zero.
    if (width <= 0 || height <= 0)
        width = height = 1;
    const float half = screenSize / 2.0f;
    float l;
    float b;
    // For example, 1600 x 900 with screenSize 2 gives l = -1.78 and b = -1, so the shorter side
    // spans the screen size.
    if (height < width) {
        l = -half * float(width) / float(height);
        b = -half;
    } else {
        l = -half;
        b = -half * float(height) / float(width);
    }
    const float r = -l;
    const float t = -b;
    // Similar triangles scale the screen rectangle down to the near plane. The eye offset moves
    // both side edges by the same amount.
    const float scale = near_ / screenDistance;
    left = scale * (l - eyeOffset);
    right = scale * (r - eyeOffset);
    bottom = scale * b;
    top = scale * t;
    near = near_;
    far = far_;
}

uint8_t frustumOutcode(const Frustum& f, double x, double y, double depth)
{
    const double n = f.near;
    uint8_t code = 0;
    if (x * n < depth * f.left)
        code |= OUTCODE_LEFT;
    if (x * n > depth * f.right)
        code |= OUTCODE_RIGHT;
    if (depth * f.bottom > y * n)
        code |= OUTCODE_BELOW;
    if (depth * f.top < y * n)
        code |= OUTCODE_ABOVE;
    if (depth < n)
        code |= OUTCODE_NEAR;
    if (depth > f.far)
        code |= OUTCODE_FAR;
    return code;
}

bool sphereOutsideFrustum(const Frustum& f, const Vector3d& c, double radius)
{
    // The eye looks down -z, so depth is -z.
    const double depth = -c.z;
    if (depth < double(f.near) - radius || depth > double(f.far) + radius)
        return true;
    // The side planes pass through the eye; each normal points into the volume.
    const double n = f.near;
    // For the left plane, n x + left z is 0 on the plane and positive inside. The sphere is
    // outside when that signed distance is below -radius.
    const Vector3d normals[4]
        = { { n, 0, f.left }, { -n, 0, -double(f.right) }, { 0, n, f.bottom }, { 0, -n, -double(f.top) } };
    for (const Vector3d& normal : normals)
        if (normal.dot(c) < -radius * normal.length())
            return true;
    return false;
}
