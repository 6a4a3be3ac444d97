#include <foundation/Billboard.h>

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
    const Vector3d forward = -(v - offset).normalized(); // from the object towards the eye
    const Vector3d right = pose.viewUp.cross(forward).normalized();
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
