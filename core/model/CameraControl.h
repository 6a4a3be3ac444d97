#pragma once
// The camera operations that moves and flights drive: zoom, logarithmic zoom, ground-view azimuth
// and altitude, field of view, and the space-view orientation (also as Euler angles), each with its
// timed move ("To"), and the move durations. One process-wide object: every interpolator of these values
// binds to a member of it, so a flight, a landing, a probe asking whether the camera moves and the scripting
// layer's Camera container (a facade over this object) all see the same callbacks.
//
// The zoom is in parsecs; angles in degrees; durations in seconds (a negative one means the camera
// target's default duration). Azimuths here are those scripts see: the view parameters store
// 180 more. Changes of the orientation and of the ground-view angles are mirrored to the slaves
// (the camera record, the azimuth and altitude). GUI thread only.

#include <foundation/InterpCallback.h>
#include <foundation/Vector3.h>

class CameraControl {
public:
    // --- Plain setters: the targets of the moves ---
    // Stops running moves of the zoom (setZoom and setZoomLog); when the value differs from the
    // zoom, sets it through the mirrored zoom setter (the camera target follows) and requests a
    // redraw. A move's own updates never stop it. A zoom that is not positive and finite is
    // refused (nothing stops, nothing changes).
    void setZoom(double zoom);
    // setZoom of 10 to the power `exponent`.
    void setZoomLog(double exponent);
    // Stops a running azimuth move; when the value differs, the view azimuth becomes degrees + 180;
    // requests a redraw.
    void setAzimuth(double degrees);
    // The same for the altitude (stored as given).
    void setAltitude(double degrees);
    // The space-view orientation (w, x, y, z), normalised; the camera target follows; requests a
    // redraw. A quaternion without a finite, non-zero norm is refused. Does not stop a running
    // orientation move.
    void setOrient(float x, float y, float z, float w);
    // Stops a running field-of-view move; when the value (as a float) differs, sets it through the
    // mirrored setter and requests a redraw (a value the view refuses changes nothing).
    void setFov(double degrees);
    // Stops a running Euler move; the orientation of the camera's Euler angles (degrees, order 17
    // of foundation/Euler.h), unless it is the present one; then as setOrient.
    void setEuler(float a, float b, float c);

    double getZoom() const;
    double getAzimuth() const;
    double getAltitude() const;
    double getFov() const;
    // The present orientation (x, y, z, w; w the real part), rounded to floats.
    void getOrient(float& x, float& y, float& z, float& w) const;
    // The Euler angles of the present orientation, degrees.
    Vector3f getEuler() const;

    // --- Moves: a cosine-eased interpolation from the present value, nothing when equal ---
    // A zoom that is not positive and finite is refused.
    void setZoomTo(double zoom, double duration);
    // The same in log10 of the zoom (the zoom moves geometrically); a negative duration becomes
    // |log10(present) - log10(zoom)| / 3 + the default duration. A zoom that is not positive and
    // finite is refused.
    void setZoomLogTo(double zoom, double duration);
    // Straight through the numbers (no wrap at 360).
    void setAzimuthTo(double degrees, double duration);
    void setAltitudeTo(double degrees, double duration);
    void setFovTo(double degrees, double duration);
    // To the Euler angles (a, b, c), through setEuler; nothing when they are the present ones.
    void setEulerTo(float a, float b, float c, double duration);
    // To the orientation (x, y, z, w), normalised, spherically along the shorter arc, through
    // setOrient; nothing when it is the present one (compared as floats) or has no finite,
    // non-zero norm.
    void setOrientTo(float x, float y, float z, float w, double duration);

    // --- Durations ---
    // The default duration of camera moves (the camera target's).
    double getDuration() const;
    // The duration of animated landings and take-offs given a negative duration (5 at start).
    double getModeDuration() const;
    // setCameraModeDuration.
    void setModeDuration(double seconds);

private:
    // A negative duration: the default one.
    double durationOr(double duration) const;
};

CameraControl& cameraControl();

// New callbacks on the camera (for an interpolator's start, which takes ownership).
juvInterp::CBFuncMem1<CameraControl>* newCameraCallback1(
    CameraControl* camera, void (CameraControl::*member)(double));
juvInterp::CBFuncMemQuat<CameraControl>* newCameraCallbackQuat(
    CameraControl* camera, void (CameraControl::*member)(float, float, float, float));
juvInterp::CBFuncMem3<CameraControl>* newCameraCallback3(
    CameraControl* camera, void (CameraControl::*member)(float, float, float));

// The zoom setter of landings and take-offs, as a free function for their interpolators: the view
// parameters' setZoomDistance (the clamp and the landing check), nothing else.
void setZoomDistance(double zoom);
