/*
 * Converts between Euler angles and quaternions by Shoemake's scheme. decode unpacks an order code
 * into axis indices and flags. eulerToQuat builds the quaternion from half-angle sines and
 * cosines. quatToEuler builds a rotation matrix and passes it to matrixToEuler. The degree
 * wrappers fix the order to kCameraEulerOrder and negate the third angle in both directions.
 */
#include <foundation/Euler.h>

#include <cmath>
#include <numbers>
#include <utility>

namespace {

struct Order {
    int i, j, k; // first, second and third axis
    bool odd; // parity
    bool repeated;
    bool rotating; // frame
};

// Code 17 (binary 10001): rotating, not repeated, even, first axis (17 >> 3) & 3 = 2, so i = z, j
// = kNext[2] = x, k = kNext[3] = y. Odd parity swaps j and k; code 4 gives i = x, j = z, k = y.
Order decode(int code)
{
    static constexpr int kFirstAxis[4] = { 0, 1, 2, 0 };
    static constexpr int kNext[4] = { 1, 2, 0, 1 };
    Order o;
    o.rotating = code & 1;
    o.repeated = (code >> 1) & 1;
    o.odd = (code >> 2) & 1;
    o.i = kFirstAxis[(code >> 3) & 3];
    o.j = kNext[o.i + (o.odd ? 1 : 0)];
    o.k = kNext[o.i + 1 - (o.odd ? 1 : 0)];
    return o;
}

constexpr double kThreshold = 1.9073486e-6; // 16 times the float epsilon
constexpr double kRadiansToDegrees = 57.29577951308232;

} // namespace

EulerAngles eulerToQuat(EulerAngles angles)
{
    const Order o = decode(int(angles.w));
    // A rotating frame is handled by swapping the first and third angles, and odd parity by
    // negating the second.
    if (o.rotating)
        std::swap(angles.x, angles.z);
    if (o.odd)
        angles.y = -angles.y;
    const double ti = angles.x * 0.5, tj = angles.y * 0.5, th = angles.z * 0.5;
    const double ci = std::cos(ti), cj = std::cos(tj), ch = std::cos(th);
    const double si = std::sin(ti), sj = std::sin(tj), sh = std::sin(th);
    const double cc = ci * ch, cs = ci * sh, sc = si * ch, ss = si * sh;
    double a[3];
    double w;
    // Repeated orders such as XYX use the repeated-axis formulas; otherwise the
    // three-distinct-axis formulas apply.
    if (o.repeated) {
        a[o.i] = cj * (cs + sc);
        a[o.j] = sj * (cc + ss);
        a[o.k] = sj * (cs - sc);
        w = cj * (cc - ss);
    } else {
        a[o.i] = cj * sc - sj * cs;
        a[o.j] = cj * ss + sj * cc;
        a[o.k] = cj * cs - sj * sc;
        w = cj * cc + sj * ss;
    }
    if (o.odd)
        a[o.j] = -a[o.j];
    // The vector part goes in x, y, z by axis index, and the scalar goes in w.
    return { float(a[0]), float(a[1]), float(a[2]), float(w) };
}

EulerAngles matrixToEuler(const double m[4][4], int order)
{
    const Order o = decode(order);
    const int i = o.i, j = o.j, k = o.k;
    EulerAngles e;
    double x, y, z;
    if (o.repeated) {
        const double sy = std::sqrt(m[i][j] * m[i][j] + m[i][k] * m[i][k]);
        // Near gimbal lock (sy or cy at most kThreshold) the first and third axes coincide. The
        // third angle is then set to 0 and the whole turn is put into the first.
        if (sy > kThreshold) {
            x = std::atan2(m[i][j], m[i][k]);
            y = std::atan2(sy, m[i][i]);
            z = std::atan2(m[j][i], -m[k][i]);
        } else {
            x = std::atan2(-m[j][k], m[j][j]);
            y = std::atan2(sy, m[i][i]);
            z = 0;
        }
    } else {
        const double cy = std::sqrt(m[i][i] * m[i][i] + m[j][i] * m[j][i]);
        if (cy > kThreshold) {
            x = std::atan2(m[k][j], m[k][k]);
            y = std::atan2(-m[k][i], cy);
            z = std::atan2(m[j][i], m[i][i]);
        } else {
            x = std::atan2(-m[j][k], m[j][j]);
            y = std::atan2(-m[k][i], cy);
            z = 0;
        }
    }
    // Undoes parity and frame in the reverse order of eulerToQuat.
    if (o.odd) {
        x = -x;
        y = -y;
        z = -z;
    }
    if (o.rotating)
        std::swap(x, z);
    e.x = float(x);
    e.y = float(y);
    e.z = float(z);
    e.w = float(order);
    return e;
}

EulerAngles quatToEuler(EulerAngles q, int order)
{
    const double nq = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
    // Dividing by the squared norm gives a non-unit quaternion the matrix of its normalised
    // rotation. A zero quaternion gives s = 0 and so the identity matrix.
    const double s = nq > 0.0 ? 2.0 / nq : 0.0;
    const double xs = q.x * s, ys = q.y * s, zs = q.z * s;
    const double wx = q.w * xs, wy = q.w * ys, wz = q.w * zs;
    const double xx = q.x * xs, xy = q.x * ys, xz = q.x * zs;
    const double yy = q.y * ys, yz = q.y * zs, zz = q.z * zs;
    const double m[4][4] = {
        { 1.0 - (yy + zz), xy - wz, xz + wy, 0.0 },
        { xy + wz, 1.0 - (xx + zz), yz - wx, 0.0 },
        { xz - wy, yz + wx, 1.0 - (xx + yy), 0.0 },
        { 0.0, 0.0, 0.0, 1.0 },
    };
    return matrixToEuler(m, order);
}

EulerAngles eulerDegreesToQuat(const Vector3f& degrees)
{
    // a * pi / 180 - trunc(a / 360) * 2 pi: whole turns removed towards zero, sign kept.
    auto reduce = [](float a) {
        // For -370: -370 pi/180 - trunc(-1.03) * 2 pi = -370 pi/180 + 2 pi, which is -10 degrees
        // in radians.
        return double(a) * (std::numbers::pi / 180.0)
            - std::trunc(double(a) / 360.0) * 2.0 * std::numbers::pi;
    };
    EulerAngles angles;
    angles.x = float(reduce(degrees.x));
    angles.y = float(reduce(degrees.y));
    angles.z = float(-reduce(degrees.z));
    angles.w = float(kCameraEulerOrder);
    return eulerToQuat(angles);
}

Vector3f quatToEulerDegrees(EulerAngles q)
{
    const EulerAngles e = quatToEuler(q, kCameraEulerOrder);
    // Back to degrees, with the same negation of the third angle as eulerDegreesToQuat.
    return { float(e.x * kRadiansToDegrees), float(e.y * kRadiansToDegrees),
        float(-(e.z * kRadiansToDegrees)) };
}
