#include <foundation/Billboard.h>

#include <cmath>

namespace {

// Squared length of up x forward below which the two count as parallel.
constexpr double kParallelLimit = 1e-18;

} // namespace

ScreenPoseSetting& screenPoseSetting()
{
    static ScreenPoseSetting setting;
    return setting;
}

double billboardMatrix(const Vector3d& offset, double m[16], const ScreenPoseSetting& pose)
{
    const Vector3d t(m[12], m[13], m[14]);
    const Vector3d v = t + pose.eyeOffsetNegated;
    const double distance = v.length();
    // From the object towards the eye; an object at the aim point faces the viewer (+z).
    const Vector3d toEye = -(v - offset);
    const double toEyeLength = toEye.length();
    const Vector3d forward
        = toEyeLength > 0.0 && std::isfinite(toEyeLength) ? toEye / toEyeLength : Vector3d(0, 0, 1);
    Vector3d right = pose.viewUp.cross(forward);
    if (!(right.dot(right) > kParallelLimit)) {
        // Looking along the up vector: level the frame with the eye-space axis least along forward.
        const Vector3d axes[3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
        const Vector3d* axis = &axes[0];
        for (const Vector3d& a : axes)
            if (std::abs(a.dot(forward)) < std::abs(axis->dot(forward)))
                axis = &a;
        right = axis->cross(forward);
    }
    right = right.normalized();
    const Vector3d up = forward.cross(right);
    const Vector3d* columns[3] = { &right, &up, &forward };
    for (int c = 0; c < 3; ++c) {
        m[c * 4 + 0] = columns[c]->x;
        m[c * 4 + 1] = columns[c]->y;
        m[c * 4 + 2] = columns[c]->z;
        m[c * 4 + 3] = 0.0;
    }
    return distance;
}
