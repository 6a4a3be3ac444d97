/*
 * Renders one frame of a stereo cube-map movie. For each of six faces and both eyes it poses the
 * screen, calls the caller's drawFrame, reads the framebuffer back and writes a TGA under
 * cubic_movie/<face>_<eye>/. ScreenPoseKeeper saves the view rotation, screen pose and eye offset
 * on entry and restores them on every return, so a capture that fails part-way still leaves the
 * live view as it was. Folders are created on demand, and write failures are reported through
 * reportFailedMovieWrite with an errno-style code.
 */
#include <core/recorder/CubeCapture.h>

#include <core/host/ConsoleLine.h>
#include <core/host/TranslatedText.h>
#include <core/model/ScreenConfig.h>
#include <foundation/Image.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

const std::array<CubeFace, 6>& cubeFaces()
{
    static const std::array<CubeFace, 6> faces { {
        { "LFT", { -1, 0, 0 }, { 0, 1, 0 } },
        { "RGT", { 1, 0, 0 }, { 0, 1, 0 } },
        { "TOP", { 0, 1, 0 }, { 0, 0, 1 } },
        { "BTM", { 0, -1, 0 }, { 0, 0, -1 } },
        { "CTR", { 0, 0, -1 }, { 0, 1, 0 } },
        { "BCK", { 0, 0, 1 }, { 0, 1, 0 } },
    } };
    return faces;
}

Quaterniond domeTilt()
{
    // The squared norm of (0.985, −0.174) is 0.970225 + 0.030276 = 1.000501, so dividing both by
    // its root gives a unit quaternion turning about the x axis.
    const double n = std::sqrt(1.000501);
    return Quaterniond(0.985 / n, -0.174 / n, 0.0, 0.0);
}

Quaterniond cubeEyeOrientation(const CubeFace& face, char eye)
{
    constexpr double kEyeTurn = 0.0069987704; // radians: the two eyes converge
    // (0, 0.94, 0.342) has squared length 1.000564, so normalizing changes it only slightly.
    const Vector3d axis = Vector3d(0.0, 0.94, 0.342).normalized();
    // The eye turn is applied after the face orientation. The left eye turns by the negative angle
    // and the right eye by the positive one.
    const Quaterniond turn = Quaterniond::fromAxisAngle(eye == 'L' ? -kEyeTurn : kEyeTurn, axis);
    return turn * Quaterniond::fromAxes(face.forward, face.up);
}

Vector3d cubeEyePosition(char eye)
{
    // Only 'L' is tested, so any other character gets the +3.5 position.
    return { eye == 'L' ? -3.5 : 3.5, 0.0, 0.0 };
}

std::string cubeFaceFolder(const CubeFace& face, char eye)
{
    return std::string("cubic_movie/") + face.name + "_" + eye;
}

std::string cubeFaceFileName(const std::string& baseName, const CubeFace& face, char eye, int64_t frame)
{
    char number[32];
    // The frame number is zero-padded to five digits and never truncated. For example, base
    // "shot", face CTR, eye L and frame 42 give "cubic_movie/CTR_L/shot_CTR_L_00042.tga".
    std::snprintf(number, sizeof number, "%05" PRId64, frame);
    return cubeFaceFolder(face, eye) + "/" + baseName + "_" + face.name + "_" + eye + "_" + number + ".tga";
}

namespace {

// The view rotation, screen pose and eye offset of the screen, restored when the scope ends.
class ScreenPoseKeeper {
public:
    // All four values are captured when the keeper is built, before the capture changes any of
    // them.
    ScreenPoseKeeper()
        : m_rotation(screenConfig().viewRotation())
        , m_orientation(screenConfig().screenOrientation())
        , m_position(screenConfig().screenPosition())
        , m_eyeOffset(screenConfig().eyeOffsetX())
    {
    }
    ~ScreenPoseKeeper()
    {
        ScreenConfig& screen = screenConfig();
        screen.setViewRotation(m_rotation);
        screen.setScreenPose(m_orientation, m_position);
        screen.setEyeOffsetX(m_eyeOffset);
    }
    ScreenPoseKeeper(const ScreenPoseKeeper&) = delete;
    ScreenPoseKeeper& operator=(const ScreenPoseKeeper&) = delete;

private:
    Quaterniond m_rotation;
    Quaterniond m_orientation;
    Vector3d m_position;
    float m_eyeOffset;
};

// Success is judged by is_directory afterwards, so an existing folder passes. If
// create_directories reported an error, that error is passed on. Otherwise a non-directory in the
// way is reported as ENOTDIR.
bool makeFolder(const std::string& folder)
{
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::error_code looked;
    if (std::filesystem::is_directory(folder, looked))
        return true;
    reportFailedMovieWrite(folder, made ? made.value() : ENOTDIR);
    return false;
}

} // namespace

void reportFailedMovieWrite(const std::string& path, int error)
{
    reportFailedWrite(path, error, translatedText("Message", "The movie could not be recorded."));
}

bool captureCubeMovieFrame(const std::string& baseName, double t, int64_t frameNumber, int width, int height,
    const std::function<void(double t)>& drawFrame)
{
    // Bad sizes and a failed top folder return before the screen pose is touched.
    if (width <= 0 || height <= 0 || !makeFolder("cubic_movie"))
        return false;
    ScreenPoseKeeper keeper;
    ScreenConfig& screen = screenConfig();
    // The tilt is set once for all twelve views and is restored by the keeper.
    screen.setViewRotation(domeTilt());
    Image image;
    if (!image.allocate(width, height, 3))
        return false;
    // The viewport matches the rectangle read back below.
    glViewport(0, 0, width, height);
    for (const CubeFace& face : cubeFaces()) {
        for (const char eye : { 'L', 'R' }) {
            if (!makeFolder(cubeFaceFolder(face, eye)))
                return false;
            screen.setScreenPose(cubeEyeOrientation(face, eye), cubeEyePosition(eye));
            {
                // The modelview is saved around drawFrame so each face and eye starts from the
                // same matrix.
                GlMatrixScope matrix(GL_MODELVIEW);
                drawFrame(t);
            }
            const std::string file = cubeFaceFileName(baseName, face, eye, frameNumber);
            if (!readFramebufferRect(image, 0, 0, width, height))
                return false;
            if (!image.saveTga(file)) {
                // The errno left by the failed save is passed on to the report.
                reportFailedMovieWrite(file, errno);
                return false;
            }
        }
    }
    return true;
}
