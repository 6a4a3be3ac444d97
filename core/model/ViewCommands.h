#pragma once
// The mirrored view commands: zoom and field of view, the camera target, the view rotation of a
// master screen, the stereo separation, the camera record, and the zoom-crossing image triggers.
// The values themselves are kept by ViewParameters, the camera target (CameraServices) and
// ScreenConfig. GUI thread only.

#include <foundation/Quaternion.h>

#include <array>
#include <cstdint>
#include <string>

// Keeps the zoom before the change for the zoom triggers, sets the zoom (parsecs) inside its domain,
// re-aims the camera target and sends the zoom read back. Refused when the view parameters refuse
// it.
bool setZoom(double zoom);
// Degrees, stored as a float; refused when the view parameters refuse it (outside 0.01 .. 180).
bool setFieldOfViewMirrored(double degrees);
// The zoom of preset n (ViewParameters::zoomPresetDistance); nothing for n outside 0..16.
void zoomToPreset(int n);
// In the planetarium view only: the field of view back to 45 degrees.
void resetFieldOfView();

// The camera target's settings of moves, each stored through the camera services when it lies
// inside its domain (core/model/ValueDomains.h; false and a console line otherwise): the default duration
// of camera moves and the duration of animated landings and take-offs (seconds), the zoom mode of
// target flights (vln.ZOOM_NONE 0 .. vln.ZOOM_ALWAYS 2), and the target and take-off scales
// (apparent radii). The scripting layer, the option window's statements and a slave's apply side
// all set them here.
bool setCameraMoveDuration(double seconds);
bool setCameraModeDuration(double seconds);
bool setCameraZoomMode(int mode);
bool setCameraTargetScale(double scale);
bool setCameraTakeoffScale(double scale);

// The size factors of the bodies (BodyServices::setPlanetScale): planetSpace, sunSpace,
// planetPlanetarium, sunMoonPlanetarium. Stores them, sends them, then pulls the zoom out to the
// camera target's apparent radius x target scale when it is nearer (through setZoom). Refused
// (false) unless every factor lies in 1 .. 10000.
bool setPlanetScale(const std::array<float, 4>& scale);

// Sent only when the camera target took the name.
bool setCameraTarget(const std::string& name);
// Sends the duration, the zoom mode and the name, stores duration and zoom mode in the camera
// target and starts a flight with them.
void setCameraTargetAnimated(const std::string& name, double duration, int zoomMode);
// Scene coordinates (parsecs), each within the largest zoom of the origin; refused otherwise.
bool setFreeTargetPosition(double x, double y, double z);
void setViewRotation(const Quaterniond& rotation);
// The stereo eye of the current channel with this separation (0 .. 1000, the option window's
// range; refused otherwise).
bool setStereoSeparation(double separation);

// Recomputes the camera target and viewpoint and sends the camera record.
void mirrorView();
// Sends the view azimuth and altitude.
void mirrorViewAngles();
// Damping of rotation input near a large camera target, 0..1.
float rotationSpeedFactor();

// --- Zoom-crossing triggers ---
// An image shown when the zoom crosses a threshold (parsecs).
struct ZoomTrigger {
    bool armed = false;
    double threshold = 0.0;
    uint8_t action = 1; // 1: show an image item
    uint8_t imageIndex = 0;
};
struct ZoomTriggers {
    // 10 AU (image 0) and 3 parsecs (image 1), disarmed.
    ZoomTriggers();
    std::array<ZoomTrigger, 2> triggers;
    double zoomBeforeChange = 0.0; // the zoom before the last setZoom
    bool zoomBeforeKnown = false;
};
ZoomTriggers& zoomTriggerState();
std::array<ZoomTrigger, 2>& zoomTriggers();
// The first armed trigger whose threshold the zoom crossed at the last setZoom, or -1.
int zoomCrossingTrigger();
void fireZoomTrigger(int index);
// Arms both triggers (thresholds 10 AU and 3 parsecs) or disarms them.
void armZoomTriggers(bool armed);
