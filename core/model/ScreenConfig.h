#pragma once
// The physical screen the program draws for: its distance and width seen from the eye, the clip
// distances, the pose of the screen relative to the observer (from the settings or a camera file),
// the extra view rotation of a master screen, the per-eye offsets of stereo pairs, and the near and
// far view volumes.
//
// Lengths are in the unit of the settings file's [Configuration] values (the "GL units" of the
// eye space); the pose's position T is in the same unit.

#include <foundation/Frustum.h>
#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <string>
#include <string_view>

struct ScreenPoseSetting;

// The [Configuration] distances.
struct ScreenGeometry {
    // [Configuration] ObjZ: how far beyond the screen the camera target is shown.
    static constexpr float defaultObjZ = 400.0f;

    float screenZ = 217.3f; // eye to screen
    float screenW = 217.3f; // screen width
    float nearZ = 30.0f; // near clip distance
    float midZ = 25000.0f; // between the near and far passes
    float farZ = 2e8f; // far clip distance
    float objZ = defaultObjZ + screenZ; // ObjZ + ScreenZ: where the camera target is shown
};

class ScreenConfig {
public:
    // The stereo separation at start (and the one the setup screen restores), GL units.
    static constexpr float defaultStereoSeparation = 6.4f;

    // `publishTo` (may be null) receives the view up vector and the negated eye offset whenever the
    // pose changes: the process-wide instance publishes them for the billboards.
    explicit ScreenConfig(ScreenPoseSetting* publishTo = nullptr);

    // Everything back to the start-up state (identity pose, default geometry, no camera file).
    void reset();

    const ScreenGeometry& geometry() const { return m_geometry; }
    void setGeometry(const ScreenGeometry& geometry) { m_geometry = geometry; }

    // --- Screen pose ---
    // Stores S (normalised; identity when it has no finite, non-zero norm) and T and rebuilds both
    // matrices.
    void setScreenPose(const Quaterniond& orientation, const Vector3d& position);
    // Replaces T and the translations of both matrices only.
    void setScreenPosition(const Vector3d& position);
    // S = rotation by -angle degrees about +y; eye axis = first column of S; T = eyeOffset x axis.
    void setScreenAngle(double angleDegrees, double eyeOffset);
    Quaterniond screenOrientation() const { return m_orientation; }
    Vector3d screenPosition() const { return m_position; }
    // Column-major: rotation of S with translation T.
    const double* screenMatrix() const { return m_screenMatrix; }
    // Column-major inverse of the screen matrix: rotation of S^-1, translation -R(S^-1) T.
    const double* screenViewMatrix() const { return m_screenViewMatrix; }
    // Second column of the screen view matrix.
    Vector3d viewUpVector() const;
    // Minus the translation of the screen view matrix: R(S^-1) T.
    Vector3d eyeOffsetNegated() const;
    // Unit vector along which stereo eyes are separated: (cos Angle, 0, sin Angle).
    Vector3d eyeAxis() const { return m_eyeAxis; }

    // --- Eyes ---
    // Stores the separation; x = -separation/2 for 'L', +separation/2 for 'R', 0 otherwise;
    // screen position = x x eye axis; eye offset x = x. A separation that is not finite is refused
    // (false) and nothing changes.
    bool setStereoEye(float separation, char channel);
    float stereoSeparation() const { return m_stereoSeparation; }
    float eyeOffsetX() const { return m_eyeOffsetX; }
    void setEyeOffsetX(float x) { m_eyeOffsetX = x; }
    float screenOffsetX() const { return m_screenOffsetX; }
    void setScreenOffsetX(float x) { m_screenOffsetX = x; }
    // 'C', 'L' or 'R'.
    char eyeChannel() const { return m_eyeChannel; }
    // The first character of text, either case: 'L', 'R', or 'C' for anything else.
    void setEyeChannel(char c);
    float captureEyeSeparation() const { return m_captureEyeSeparation; }
    void setCaptureEyeSeparation(float separation) { m_captureEyeSeparation = separation; }

    // --- View rotation of a master screen ---
    void setViewRotation(const Quaterniond& rotation) { m_viewRotation = rotation; }
    Quaterniond viewRotation() const { return m_viewRotation; }
    // Text "w x y z": normalised and stored; false (nothing changed) unless four finite numbers
    // with a non-zero norm are read.
    bool readViewRotation(std::string_view text);
    bool readViewRotationFile(const std::string& path);

    // --- Camera file ---
    // Reads the keywords Translate, Rotate and Frustum (Offset, Scale, Lens and every other token
    // skipped) and applies the accumulated pose. Always succeeds.
    void readCameraConfig(std::string_view text, float nearZ, float midZ, float farZ);
    // readCameraConfig on the file's text; false (nothing changed) when it does not open.
    bool readCameraConfigFile(const std::string& path, float nearZ, float midZ, float farZ);
    bool hasCameraFrustum() const { return m_hasCameraFrustum; }

    // --- View volumes for a viewport of width x height pixels ---
    // Near [NearZ, MidZ] and far [MidZ, FarZ]: the camera file's, or else the off-axis volume of
    // the screen for the eye offset x - screen offset x. A volume that would not be finite (zero
    // screen distance) is replaced by the last finite one.
    Frustum screenFrustum(int width, int height) const;
    Frustum farScreenFrustum(int width, int height) const;

private:
    void rebuildMatrices();
    void publish() const;
    Frustum volume(
        int width, int height, float near, float far, const Frustum& fromFile, Frustum& lastValid) const;

    ScreenPoseSetting* m_publishTo = nullptr;
    ScreenGeometry m_geometry;
    Quaterniond m_orientation;
    Vector3d m_position;
    double m_screenMatrix[16] {};
    double m_screenViewMatrix[16] {};
    Vector3d m_eyeAxis { 1, 0, 0 };
    float m_eyeOffsetX = 0.0f;
    char m_eyeChannel = 'C';
    float m_screenOffsetX = 0.0f;
    float m_stereoSeparation = defaultStereoSeparation;
    float m_captureEyeSeparation = 30.0f;
    Quaterniond m_viewRotation;
    Frustum m_cameraNear;
    Frustum m_cameraFar;
    bool m_hasCameraFrustum = false;
    mutable Frustum m_lastNear;
    mutable Frustum m_lastFar;
};

// The process-wide screen configuration (GUI thread), a member of the scene model
// (ProcessState.h); it publishes its pose to the billboards.
ScreenConfig& screenConfig();
