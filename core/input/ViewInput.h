#pragma once
// The mouse in the view, acting on the scene directly: a left drag turns the camera (a virtual
// trackball in space, azimuth and altitude on the ground) and lets it coast after the release; a
// right drag and the wheel zoom (the distance in space, the field of view on the ground); a double
// click flies to the selection or turns the camera to the clicked point of the target's surface.
// Core (core/frame/Core.h) owns the drags and calls these pieces from its mouse entry points.
//
// Window points are device pixels of the view, origin top left, y downward; times are multimedia
// clock milliseconds (FrameLoop.h); angles degrees; zooms parsecs. GUI thread only.

#include <core/model/CatalogLookups.h>
#include <foundation/Quaternion.h>
#include <foundation/Trackball.h>
#include <foundation/Vector3.h>

#include <cstdint>

struct RenderContext;

// --- The view window ---
// The view's trackball: radius 0.8, gain 1, sized 1 x 1 with its centre at (0, 0) until the first
// size is set.
Trackball& viewTrackball();
// The view's size: the trackball's size (w, h) and centre (w / 2, h / 2, integer halves). Ignored
// when either side is 0.
void setViewWindowSize(int width, int height);
int viewWindowWidth();
int viewWindowHeight();
// The trackball and the size back to their start.
void resetViewWindow();

// --- The left drag ---
// Which pair of on-screen buttons a left press hit.
enum class ButtonPair : uint8_t { None, Time, Zoom };

struct LeftDrag {
    bool active = false;
    bool turning = false; // the press started a camera turn (no button, no flight)
    ButtonPair pair = ButtonPair::None;
    uint32_t lastTime = 0; // of the last drag event, ms
    // Space: the orientation at the press, the last drag rotation and the angular velocity (rad/s).
    Quaterniond orientation;
    Quaternionf lastRotation;
    Vector3f velocity;
    // Ground: the press point, the view angles at the press (as stored), the last offsets from them
    // and their velocities (degrees per second).
    int pressX = 0;
    int pressY = 0;
    double azimuth = 0.0;
    double altitude = 0.0;
    double azimuthOffset = 0.0;
    double altitudeOffset = 0.0;
    float azimuthVelocity = 0.0f;
    float altitudeVelocity = 0.0f;
};

// The press: tells the selection that the button is held; a press on an on-screen button marks
// its pair (the time pair first) and does not move the camera; otherwise, unless the camera
// target flies, the turn starts (space: the trackball from (x, y), the trackball filter stopped;
// ground: the view angles kept, the ground turn filters stopped). The drag is active in any case.
void startLeftDrag(LeftDrag& drag, int x, int y);
// A move of a turning drag while the target does not fly: the camera turns, the velocity is
// measured over the time since the last event (at least 1 ms), and the view and view angles are
// mirrored.
void continueLeftDrag(LeftDrag& drag, int x, int y);
// The release: the selection's button is released; a pressed button pair goes back to normal;
// otherwise the velocity goes to the inertia filters, or 0 when the last move is older than the
// inertia threshold, so that the camera coasts. The drag ends.
void endLeftDrag(LeftDrag& drag);

// The rotation of the trackball from the press to (x, y): identity for no movement; in space the
// angle is reversed and damped near a large target (rotationSpeedFactor).
Quaternionf trackballPoint(int x, int y);

// Ground turn by a drag of (dx, dy) pixels from the view angles azimuth0, altitude0 (as stored):
// k = field of view x min(view width, height) / 45000; the azimuth moves by k dx 0.05 (wrapped once
// into 0..360), the altitude by k dy 0.05 (clamped to 0..90 by its setter); both are set. Returns
// the offsets.
struct AngleOffsets {
    double azimuth = 0.0;
    double altitude = 0.0;
};
AngleOffsets dragToAzimuthAltitude(double dx, double dy, double azimuth0, double altitude0);

// --- The zoom drag (right button) ---
struct ZoomDrag {
    bool active = false;
    uint32_t lastTime = 0;
    double zoom = 0.0; // at the press
    double fieldOfView = 0.0;
    int pressY = 0;
    double offset = 0.0; // the last lever value
    float velocity = 0.0f;
};

// Ignored on an on-screen button or while the camera target flies; otherwise keeps the zoom and
// field of view and stops the space zoom lever or the ground field-of-view lever.
void startZoomDrag(ZoomDrag& drag, int x, int y);
// Lever value (y - press y) x 0.001 (negated by [Mouse] ZoomReverse) applied to the kept zoom or
// field of view (zoomByLever); its velocity measured; the view and view angles mirrored.
void continueZoomDrag(ZoomDrag& drag, int x, int y);
// Unless the target flies: the view mirrored and the velocity (0 past the inertia threshold) handed
// to the lever, so that the zoom coasts. The drag ends in any case.
void endZoomDrag(ZoomDrag& drag);

// --- Wheel and double click ---
// Ignored for a zero delta, while the camera target flies or a camera move runs. Only the sign
// counts: the space zoom lever's velocity becomes ±navigationSpeed() x 20 / its friction, the
// ground field-of-view lever's ±navigationSpeed() x 20 x 0.7 / its friction.
void wheelZoom(int delta);
// Ignored on an on-screen button or while the target flies. In space: a selection other than the
// target is flown to (mirrored, with the target's duration and zoom mode); with no selection or the
// target selected, a planet or satellite target that looks at least 2 degrees large and is hit
// under (x, y) turns the camera to the local horizon there. On the ground: a selection of another
// name turns the view toward it over 3 seconds.
void doubleClickAt(int x, int y);

// The point of the camera target's body (a planet or satellite) under the window point (x, y):
// the ray from the context's eye through the pixel, against the sphere of `radius` (parsecs) about
// the target's position; false when it misses (or the sphere lies behind the eye).
bool pickUnderCursor(double radius, const RenderContext& ctx, int x, int y, LonLat& where);
