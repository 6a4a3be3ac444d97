/*
 * Holds the screen's geometry, pose and stereo eye state, and derives from them the two pose
 * matrices and the near and far view volumes. Every pose change goes through setScreenPose,
 * setScreenPosition or rebuildMatrices, which keep the screen matrix and its inverse in step and
 * then publish the view up vector and negated eye offset to the optional publish target. A camera
 * file or a view rotation file is read as whitespace-separated tokens. The view volumes come
 * either from the camera file or from the screen geometry, and a cached last finite volume stands
 * in for one that is not finite.
 */
#include <core/model/ScreenConfig.h>

#include <core/model/IniFile.h>
#include <foundation/Billboard.h>
#include <foundation/RegularFile.h>

#include <cmath>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// Multiplies the angle that follows a camera file's Rotate keyword before it is passed to
// fromAxisAngle.
constexpr double kCameraFileDegrees = 0.0174532925;

// All six planes must be finite; a zero screen distance in a camera file gives infinite or NaN
// planes and so fails here.
bool isFinite(const Frustum& f)
{
    return std::isfinite(f.left) && std::isfinite(f.right) && std::isfinite(f.bottom) && std::isfinite(f.top)
        && std::isfinite(f.near) && std::isfinite(f.far);
}

// Column-major 4x4 from a row-major rotation and a translation.
void composeMatrix(const Matrix3d& r, const Vector3d& t, double m[16])
{
    // Rotation element (row, col) goes to m[col * 4 + row]; for example r(0, 1) lands in m[4], so
    // column 1 of the rotation fills m[4..6].
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            m[col * 4 + row] = r(row, col);
        // The bottom row of the upper three columns is zero and m[15] is one, so the matrix is
        // affine with the translation in m[12..14].
        m[col * 4 + 3] = 0.0;
    }
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    m[15] = 1.0;
}

// A whole whitespace-separated token as a finite float.
bool tokenToFloat(const std::string& token, double& out)
{
    // A value that fits a double but overflows a float, such as 1e300, turns infinite after the
    // cast and is refused. An accepted value is rounded to float precision.
    const std::optional<double> v = IniFile::parseDouble(token);
    if (!v || !std::isfinite(float(*v)))
        return false;
    out = float(*v);
    return true;
}

// Splits on any whitespace, so line breaks and repeated spaces separate tokens just as single
// spaces do.
std::vector<std::string> tokens(std::string_view text)
{
    std::istringstream in { std::string(text) };
    return { std::istream_iterator<std::string>(in), std::istream_iterator<std::string>() };
}

bool readFile(const std::string& path, std::string& text)
{
    return readRegularFile(path, maxTextFileBytes, text);
}

} // namespace

// Builds both matrices at once, so a new object holds identity matrices and publishes them
// straight away.
ScreenConfig::ScreenConfig(ScreenPoseSetting* publishTo)
    : m_publishTo(publishTo)
{
    rebuildMatrices();
}

// The temporary is built with no target, so neither its constructor nor the assignment publishes
// anything. The saved target is then put back and the start-up pose is published once.
void ScreenConfig::reset()
{
    ScreenPoseSetting* publishTo = m_publishTo;
    *this = ScreenConfig(nullptr);
    m_publishTo = publishTo;
    publish();
}

void ScreenConfig::setScreenPose(const Quaterniond& orientation, const Vector3d& position)
{
    const double n = orientation.norm();
    // A zero, NaN or infinite norm falls back to the identity rotation rather than dividing by it.
    m_orientation = (std::isfinite(n) && n > 0.0) ? orientation.divide(n) : Quaterniond();
    m_position = position;
    rebuildMatrices();
}

// The orientation is unchanged here, so only the translations are rewritten; the view translation
// -R(S^-1)·T matches what rebuildMatrices would compute.
void ScreenConfig::setScreenPosition(const Vector3d& position)
{
    m_position = position;
    const Matrix3d inverse = m_orientation.inverse().toMatrix();
    const Vector3d t = -(inverse * position);
    m_screenMatrix[12] = position.x;
    m_screenMatrix[13] = position.y;
    m_screenMatrix[14] = position.z;
    m_screenViewMatrix[12] = t.x;
    m_screenViewMatrix[13] = t.y;
    m_screenViewMatrix[14] = t.z;
    publish();
}

void ScreenConfig::setScreenAngle(double angleDegrees, double eyeOffset)
{
    // With an angle of 0 the rotation is the identity, the eye axis is (1, 0, 0) and T becomes
    // (eyeOffset, 0, 0).
    const Quaterniond s = Quaterniond::fromAxisAngle(-angleDegrees * kDegreesToRadians, Vector3d(0, 1, 0));
    m_eyeAxis = s.toMatrix().column(0);
    setScreenPose(s, m_eyeAxis * eyeOffset);
}

Vector3d ScreenConfig::viewUpVector() const
{
    // Elements 4 to 6 form column 1 of the column-major view matrix.
    return { m_screenViewMatrix[4], m_screenViewMatrix[5], m_screenViewMatrix[6] };
}

Vector3d ScreenConfig::eyeOffsetNegated() const
{
    return { -m_screenViewMatrix[12], -m_screenViewMatrix[13], -m_screenViewMatrix[14] };
}

// Example: a separation of 6.4 with 'L' gives x = -3.2, so the screen moves to -3.2 times the eye
// axis. Any channel other than uppercase 'L' or 'R' gives x = 0.
bool ScreenConfig::setStereoEye(float separation, char channel)
{
    if (!std::isfinite(separation))
        return false;
    m_stereoSeparation = separation;
    float x = 0.0f;
    if (channel == 'L')
        x = -0.5f * separation;
    else if (channel == 'R')
        x = 0.5f * separation;
    // The position is set, and so published, before the eye offset x is stored.
    setScreenPosition(m_eyeAxis * double(x));
    m_eyeOffsetX = x;
    return true;
}

void ScreenConfig::setEyeChannel(char c)
{
    if (c == 'l' || c == 'L')
        m_eyeChannel = 'L';
    else if (c == 'r' || c == 'R')
        m_eyeChannel = 'R';
    else
        m_eyeChannel = 'C';
}

// Only the first four tokens are read, and any further tokens are ignored. Nothing is stored
// unless all four are finite floats and their norm is non-zero.
bool ScreenConfig::readViewRotation(std::string_view text)
{
    const std::vector<std::string> t = tokens(text);
    double v[4];
    if (t.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!tokenToFloat(t[i], v[i]))
            return false;
    const Quaterniond q(v[0], v[1], v[2], v[3]);
    const double n = q.norm();
    if (!std::isfinite(n) || n == 0.0)
        return false;
    m_viewRotation = q.divide(n);
    return true;
}

bool ScreenConfig::readViewRotationFile(const std::string& path)
{
    std::string text;
    return readFile(path, text) && readViewRotation(text);
}

void ScreenConfig::readCameraConfig(std::string_view text, float nearZ, float midZ, float farZ)
{
    const std::vector<std::string> t = tokens(text);
    Quaterniond orientation;
    Vector3d position;
    // The numbers behind a keyword; false when any of the n tokens is not a number.
    auto numbers = [&](size_t at, int n, double* out) {
        if (at + n > t.size())
            return false;
        for (int k = 0; k < n; ++k)
            if (!tokenToFloat(t[at + k], out[k]))
                return false;
        return true;
    };
    // Tokens that are not keywords are skipped one at a time. If a keyword appears again, a later
    // Translate replaces the position and a later valid Frustum replaces both volumes.
    for (size_t i = 0; i < t.size();) {
        const std::string& word = t[i++];
        double v[6];
        if (word == "Translate") {
            if (numbers(i, 3, v)) {
                // The three Translate numbers are scaled by 100 before being stored as the
                // position.
                position = Vector3d(v[0], v[1], v[2]) * 100.0;
                i += 3;
            }
        } else if (word == "Rotate") {
            if (numbers(i, 4, v)) {
                const Quaterniond r
                    = Quaterniond::fromAxisAngle(v[0] * kCameraFileDegrees, Vector3d(v[1], v[2], v[3]));
                // Each Rotate is multiplied on the left, so it is applied after the rotations read
                // before it.
                orientation = r * orientation;
                i += 4;
            }
        } else if (word == "Frustum") {
            if (numbers(i, 6, v)) {
                i += 6;
                // v: left, right, bottom, top, screen distance, (unused).
                const double kNear = nearZ / v[4];
                const double kFar = midZ / v[4];
                Frustum nearVolume;
                Frustum farVolume;
                nearVolume.set(float(v[0] * kNear), float(v[1] * kNear), float(v[2] * kNear),
                    float(v[3] * kNear), nearZ, midZ);
                farVolume.set(float(v[0] * kFar), float(v[1] * kFar), float(v[2] * kFar), float(v[3] * kFar),
                    midZ, farZ);
                // A zero screen distance gives no volume: the keyword is ignored.
                if (isFinite(nearVolume) && isFinite(farVolume)) {
                    m_cameraNear = nearVolume;
                    m_cameraFar = farVolume;
                    m_hasCameraFrustum = true;
                }
            }
        }
    }
    // setScreenPose normalises, and falls back to identity for a degenerate accumulated rotation.
    setScreenPose(orientation, position);
}

bool ScreenConfig::readCameraConfigFile(const std::string& path, float nearZ, float midZ, float farZ)
{
    std::string text;
    if (!readFile(path, text))
        return false;
    readCameraConfig(text, nearZ, midZ, farZ);
    return true;
}

// When a camera file supplied a frustum, the viewport size is not used. The cache is mutable so
// that this const query can record the last finite volume; before any finite volume it returns a
// default-constructed Frustum.
Frustum ScreenConfig::volume(
    int width, int height, float near, float far, const Frustum& fromFile, Frustum& lastValid) const
{
    Frustum f;
    if (m_hasCameraFrustum)
        f = fromFile;
    else
        f.setFromScreen(
            width, height, m_geometry.screenZ, m_geometry.screenW, near, far, m_eyeOffsetX - m_screenOffsetX);
    if (!isFinite(f))
        return lastValid;
    lastValid = f;
    return f;
}

Frustum ScreenConfig::screenFrustum(int width, int height) const
{
    // Each volume has its own cache, so a failing near volume never replaces the far one.
    return volume(width, height, m_geometry.nearZ, m_geometry.midZ, m_cameraNear, m_lastNear);
}

Frustum ScreenConfig::farScreenFrustum(int width, int height) const
{
    return volume(width, height, m_geometry.midZ, m_geometry.farZ, m_cameraFar, m_lastFar);
}

void ScreenConfig::rebuildMatrices()
{
    const Matrix3d r = m_orientation.toMatrix();
    const Matrix3d inverse = m_orientation.inverse().toMatrix();
    composeMatrix(r, m_position, m_screenMatrix);
    composeMatrix(inverse, -(inverse * m_position), m_screenViewMatrix);
    publish();
}

// Without a target nothing is published, which is the case for the temporary built by reset.
void ScreenConfig::publish() const
{
    if (!m_publishTo)
        return;
    m_publishTo->viewUp = viewUpVector();
    m_publishTo->eyeOffsetNegated = eyeOffsetNegated();
}
