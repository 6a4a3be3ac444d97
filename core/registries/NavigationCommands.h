#pragma once
// The navigation commands that move the observer between the two views of the scene: landing on
// the camera target's body (the planetarium, CameraMode 0), taking off from it (free flight,
// CameraMode 1), standing at a point of it, returning home, and zooming to the target. Each
// mirrors itself to the slaves and leaves the view in a state the slaves reproduce from the
// mirrored camera record, view angles and landing point.
//
// Durations are seconds: 0 means at once, a negative one the camera target's mode duration (for
// landing and take-off) or its move duration. Longitudes and latitudes are degrees. GUI thread
// only.

#include <core/model/CatalogLookups.h>

#include <cstddef>
#include <cstdint>

// Lands on the camera target's planet or satellite. On a master or without network: nothing for
// another kind of target and, unless forced, when the zoom is more than 1.1 x the larger of the
// target and take-off scales in body radii. At once (duration 0): command 18, then the observer
// stands at the point under the camera. Otherwise the zoom eases to 0 and the zoom-landing check
// lands the camera on the way. On a slave the checks are skipped (the master decided). A duration
// that is not finite is refused.
void landOnBody(bool force, double duration);
// Leaves the ground: command 17, free flight; unless forced, with a planet or satellite target the
// camera looks down at the landing point (its up toward the view azimuth) from 0.01 body radii and,
// unless at once, then eases out to the take-off scale in body radii. The scene is set to the
// current time again and the ecliptic grid goes off (not mirrored: each slave does the same on
// command 17). A duration that is not finite is refused.
void takeOff(bool force, double duration);
// Stands at the point of the current body: the planetarium view, the place there named in the
// camera target (empty when none), the view azimuth that continues the space orientation, field of
// view 45. Mirrored as the landing point (raw option 4), the camera record and the view angles.
// Refused (false) when storeLandingPoint refuses the point.
bool setLandingPosition(double longitude, double latitude);
bool setLandingPosition(const LonLat& point);
// Moves the standing point on the ground; the camera mode, place name and view angles stay.
// Mirrored like setLandingPosition. Refused (false) when storeLandingPoint refuses the point.
bool setLandingLonLat(double longitude, double latitude);
// Only stores the landing point (degrees east and north; the settings' start point): the longitude
// wrapped into -180 .. 180, the latitude clamped to -90 .. 90, as floats; false, and nothing
// changes, when a value is no finite float.
bool storeLandingPoint(double longitude, double latitude);
// This evening's time, command 19, then the camera's running zoom and orientation moves end, the
// target becomes "Planet.Earth" and the observer stands at [Landing] Lon and Lat.
void jumpToHome();
// When a target is set, the zoom at once (or over the duration) to its apparent radius x the target
// scale, through the camera's zoom setters.
void jumpToTarget();
void jumpToTargetAnimated(double duration);

// The zoom in body radii below which a zoom landing happens.
inline constexpr double ZOOM_LANDING_RADII = 0.005;
// The check the view parameters run whenever the zoom is set: in space, with a planet or satellite
// target and the zoom below ZOOM_LANDING_RADII body radii, command 18 and the observer stands at the
// point under the camera; answers whether it landed.
bool zoomLandingCheck(double zoom);
void installZoomLandingCheck();

// The landing point message (raw option 4): longitude and latitude as float32 and the flag byte
// (1 lands, 0 moves on the ground).
inline constexpr std::size_t LANDING_POSITION_SIZE = 9;
// Applies a received landing point: setLandingPosition or setLandingLonLat by the flag byte. False,
// and nothing changes, for a point they refuse.
bool applyLandingPosition(const void* bytes);

// Makes the camera target (core/registries/CameraTarget.h), with the navigation commands above, the camera
// services of SceneServices.h, and installs the zoom-landing check of the view parameters (start-up).
void installCameraTarget();
