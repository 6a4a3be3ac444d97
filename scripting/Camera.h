#pragma once
// The Camera container (Lua global Camera): the camera mode (on the ground or in free flight),
// the landing view mode, the orientation, zoom, ground-view azimuth and altitude, field of view,
// the camera target, the settings of camera moves, the head light and the view information panel.
//
// A facade without settings of its own: the values live in the core. Its setters and timed moves
// ("To") forward to the core's camera operations (core/model/CameraControl.h), whose members every
// interpolator of the camera binds to, so that the core's flights, looks and the probes of running
// camera moves see the same moves; targets, landings, take-offs, jumps and looks go through the
// mirrored setters of the scene state and the camera services. Its state text restores the view.
//
// Units: the zoom in parsecs (the distance to the camera target), angles in degrees, durations in
// seconds; a duration of -1 stands for the default one. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <core/model/DisplayOptions.h>
#include <core/model/ScreenModes.h>
#include <core/model/ViewCommands.h>
#include <core/registries/CameraTarget.h>

#include <string>

namespace juvInterp {
class Interp1;
class Interp3;
class InterpQuat;
} // namespace juvInterp

namespace vln {

// Lua constants: camera modes, landing modes and the zoom modes of flights.
inline constexpr int PLANETARIUM = CAMERA_PLANETARIUM;
inline constexpr int HIPPARCOS = CAMERA_HIPPARCOS;
inline constexpr int HORIZONTAL = LANDING_HORIZONTAL;
inline constexpr int SURFACEVIEW = LANDING_SURFACEVIEW;
inline constexpr int ZOOM_NONE = ::ZOOM_NONE;
inline constexpr int ZOOM_AUTO = ::ZOOM_AUTO;
inline constexpr int ZOOM_ALWAYS = ::ZOOM_ALWAYS;

class Camera final : public SingleContainer<Camera> {
public:
    // The new camera becomes the instance.
    Camera() = default;
    ~Camera() = default;

    // Nine lines: target, mode, orientation, zoom, azimuth, altitude, field of view, head light,
    // view information.
    std::string getState() override;
    // The view alone: orientation and zoom in space, azimuth and altitude on the ground, then the
    // field of view.
    std::string getCameraState();

    // --- Mode: PLANETARIUM (land) or HIPPARCOS (take off); refused while a camera move runs ---
    // At once, the landing even when too far, the take-off without moving the viewpoint.
    void forceMode(int mode);
    void setMode(int mode);
    // Animated over `duration` (negative: the mode duration; 0: at once).
    void setModeTo(int mode, double duration = -1);
    int getMode() const;
    void toggleMode();
    void toggleModeTo(double duration = -1);
    double getModeDuration() const;
    void setModeDuration(double seconds);

    // --- Landing view: HORIZONTAL or SURFACEVIEW ---
    void setLandingMode(int mode);
    int getLandingMode() const;
    void toggleLandingMode();

    // --- Orientation: x, y, z, w with w the real part ---
    void setOrient(float x, float y, float z, float w);
    // Orientation = orientation x (w, x, y, z).
    void addOrient(float x, float y, float z, float w);
    void getOrient(float* x, float* y, float* z, float* w) const;
    void setOrientTo(float x, float y, float z, float w, double duration = -1);
    // Starts the script's interpolator on the orientation (nothing for null).
    void setOrientTo(juvInterp::InterpQuat* interp);
    // Euler angles in degrees (the camera's order).
    void setEuler(float a, float b, float c);
    void addEuler(float a, float b, float c);
    void getEuler(float* a, float* b, float* c) const;
    void setEulerTo(float a, float b, float c, double duration = -1);
    void setEulerTo(juvInterp::Interp3* interp);
    void addEulerTo(float a, float b, float c, double duration = -1);

    // --- Zoom, ground view and field of view ---
    void setZoom(double zoom);
    double getZoom() const;
    void setZoomTo(double zoom, double duration = -1);
    void setZoomTo(juvInterp::Interp1* interp);
    // The zoom as its decimal logarithm; the log move takes a third of a second per decade more
    // than the default duration.
    void setZoomLog(double exponent);
    double getZoomLog() const;
    void setZoomLogTo(double zoom, double duration = -1);
    void setZoomLogTo(juvInterp::Interp1* interp);
    void setAzimuth(double degrees);
    double getAzimuth() const;
    void setAzimuthTo(double degrees, double duration = -1);
    void setAzimuthTo(juvInterp::Interp1* interp);
    void setAltitude(double degrees);
    double getAltitude() const;
    void setAltitudeTo(double degrees, double duration = -1);
    void setAltitudeTo(juvInterp::Interp1* interp);
    void setFov(double degrees);
    double getFov() const;
    void setFovTo(double degrees, double duration = -1);
    void setFovTo(juvInterp::Interp1* interp);

    // --- Target (dotted names such as "Planet.Earth"; unknown names change nothing) ---
    void setTarget(const std::string& name);
    std::string getTarget() const;
    // In space a flight with the present zoom mode; on the ground at once.
    void setTargetTo(const std::string& name, double duration = -1);
    // On the ground, turns the view toward the target.
    void look(const std::string& name);
    void lookTo(const std::string& name, double duration = -1);
    // Zooms to the present target's framing distance: over the duration when it is positive after
    // the default is applied, else at once.
    void jumpToTarget(double duration = -1);
    void jumpToHome();

    // --- Settings of camera moves (no redraw) ---
    void setDuration(double seconds);
    double getDuration() const;
    void setZoomMode(int mode);
    int getZoomMode() const;
    void setTargetScale(double scale);
    double getTargetScale() const;
    void setTakeoffScale(double scale);
    double getTakeoffScale() const;

    // --- Head light and view information panel ---
    void setHeadLight(bool on);
    bool getHeadLight() const;
    void toggleHeadLight();
    void setViewInfo(bool on);
    bool getViewInfo() const;
    void toggleViewInfo();

private:
    // A negative duration: the default one.
    double durationOr(double duration) const;
};

} // namespace vln
