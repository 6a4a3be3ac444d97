#pragma once
// The camera target: the body, star, galaxy or place the camera looks at, named by its dotted
// target name (TargetRegistry.h), with the point the camera is placed against and the settings of
// camera moves. It changes the target at once or by a flight (an eased zoom and look position),
// keeps the camera on the surface side of the body in space, raises it by the terrain, follows its
// target whenever the scene time changes, and turns the ground view toward a named target.
//
// Positions are scene-frame parsecs; durations seconds; angles degrees. GUI thread only.

#include <core/model/CatalogLookups.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/RenderContext.h>
#include <foundation/InterpCallback.h>
#include <foundation/Vector3.h>

#include <cstdint>
#include <string>

// Zoom modes of flights (Lua vln.ZOOM_NONE, vln.ZOOM_AUTO, vln.ZOOM_ALWAYS).
inline constexpr int ZOOM_NONE = 0; // the zoom stays
inline constexpr int ZOOM_AUTO = 1; // moves out to the framing distance only when nearer
inline constexpr int ZOOM_ALWAYS = 2; // always moves to the framing distance

class vln_camera_target {
public:
    vln_camera_target() = default;
    virtual ~vln_camera_target() = default;

    Vector3d targetPosition; // the target's position at the current time
    // The point the camera is placed against: the target's position or a point of its surface;
    // moved by flights.
    Vector3d lookPosition;
    TargetRef target; // no target until start-up sets "Planet.Earth"
    double duration = 3.0; // default duration of camera moves
    int32_t zoomMode = ZOOM_ALWAYS;
    double targetScale = 30.0; // a flight ends at this many apparent radii of the target
    double takeoffScale = 7.5; // a take-off ends at this many body radii
    double modeDuration = 5.0; // landings and take-offs given a negative duration

    // Makes the named target the target at once. Refused (false) while the camera's zoom distance
    // or orientation moves, and for a name that resolves to no target.
    bool setTarget(const std::string& name);
    // Flies to the named target: the look position eases from the present one to the new
    // target's, and the zoom (by zoomMode) to apparent radius x targetScale, in log10 when it
    // changes by more than five decades. A negative duration becomes `duration` plus a third of a
    // second per decade of zoom change. Nothing for an unknown name or for the present body
    // without a place.
    void flyTo(const std::string& name, double seconds);
    // Re-reads the target's position into targetPosition and lookPosition, then update().
    void refreshPosition();
    // Recomputes lookPosition for the camera: in space the point of the body's surface (raised by
    // its terrain) that faces the camera, left alone while a flight moves it; on the ground the
    // landing point on a satellite, the target's position otherwise.
    void update();
    // The member flights drive.
    void setLookPosition(double x, double y, double z);
    // The target's full name (kind, name and place joined by dots).
    const std::string& targetName() const { return target.name(); }
    // Sets the target's place (sub-name); the place window follows.
    void setPlace(const std::string& placeName);
    // A point in space becomes the target (no catalogue target).
    void setFreePosition(const Vector3d& point);

    // Everything back to the start-up values (tests).
    void reset();
};

vln_camera_target& cameraTarget();

// A new callback on setLookPosition-like members (for an interpolator's start).
juvInterp::CBFuncMem3<vln_camera_target>* newCameraTargetCallback3(
    vln_camera_target* object, void (vln_camera_target::*member)(double, double, double));

// A flight moves the look position.
bool isCameraTargetMoving();
// A landing or take-off moves the zoom distance (setZoomDistance), or a move turns the camera
// orientation (CameraControl::setOrient).
bool isCameraInterpolating();
// Finishes a running zoom-distance move at once.
void finishCameraInterpolation();
// Ends the running zoom-distance and orientation moves where they are (no final value is set).
void stopCameraInterpolation();

// The look-up of the target's body when it is a planet or a satellite; null for other kinds.
BodyLookup* bodyLookupOf(const TargetRef& target);

// Azimuth and altitude, seen from the landing point on the target body, of the named target.
// False for a name that resolves to no target, for the present target and when the camera target
// is not a planet or satellite.
bool targetViewParameters(double& altitude, double& azimuth, const std::string& name);
// On the ground, turns the view toward the named target at once, or over the duration.
void lookAtTarget(const std::string& name);
void lookAtTargetAnimated(const std::string& name, double seconds);

// Longitude and latitude of the point of the target body under the camera; (0, 0) when the
// target is not a planet or satellite.
LonLat viewpointLonLat();

// What a frame fill needs of the camera target and the scene modes, at the current scene time.
FrameView cameraFrameView();
