#pragma once
// The domain of every number that a user, a script, a settings file or a peer can set. The one
// setter that all of them reach (the mouse and keys, the Lua containers, the settings reader, and
// a slave applying a received message) checks its argument here, so the stored value is always
// inside its domain, and a slave never takes a value its own setter would refuse.
//
// Out of range, a value is clamped where the input paths clamp it (the ground view's altitude, the
// zoom, the smallest font scale, the fades, the landing latitude), wrapped where a direction has
// one stored form (the landing longitude), and refused elsewhere; NaN and infinities are always
// refused. A value stored as a
// float is narrowed first and checked as the float it becomes. A refusal changes nothing and gives
// one console line naming the value and its domain, once until that domain takes a value again:
// a script loop or a drag past a limit gives one line, not one per call.
//
// GUI thread only.

#include <foundation/Units.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>

enum class OutOfRange : uint8_t {
    Clamp, // the nearest limit is stored
    Refuse, // nothing is stored
    Wrap, // wrapped into [low, high) by whole turns (both sides)
};

// The largest zoom: the width in parsecs the screen shows at the camera target.
inline constexpr double MAX_ZOOM = 2e13; // parsecs

struct ValueDomain {
    const char* name; // as the console line names the value
    const char* unit; // after the limits in that line; may be empty
    double low;
    double high;
    OutOfRange below = OutOfRange::Refuse;
    OutOfRange above = OutOfRange::Refuse;
    bool positive = false; // zero and negative values are refused whatever `below` says
};

namespace domains {

// The ground view (the mouse and wheel paths' ranges).
inline constexpr ValueDomain fieldOfView { "Field of view", "degrees", 0.01, 180.0 };
// From one metre (chosen: the smallest thing the scene frames is a spacecraft) to the largest zoom.
inline constexpr ValueDomain zoom { "Zoom", "parsecs", 1.0 / PC_M, MAX_ZOOM, OutOfRange::Clamp,
    OutOfRange::Clamp, true };
// The stored azimuth (the mouse and the inertia wrap it into 0 .. 360; scripts may turn through the
// numbers, so the setter keeps it within a hundred turns, chosen).
inline constexpr ValueDomain viewAzimuth { "View azimuth", "degrees", -36000.0, 36000.0 };
inline constexpr ValueDomain viewAltitude { "View altitude", "degrees", 0.0, 90.0, OutOfRange::Clamp,
    OutOfRange::Clamp };
// The simulated time: 1 January of the year -9999 to 1 January 10000 (chosen: the four-digit
// years that the date display and the time window show).
inline constexpr ValueDomain julianDay { "Julian Day", "", -1930999.5, 5373484.5 };
// Either way up to the largest step unit, 100 years (chosen).
inline constexpr ValueDomain timeStepValue { "Time step", "days", -36500.0, 36500.0 };
// The clock's speed, a multiple of the step length a second: the time window offers -10 .. 10; a
// script may go five decades further (chosen: at the smallest step, ten seconds, a million is
// about four months a second; at the default step, ten minutes, about nineteen years).
inline constexpr ValueDomain timeSpeed { "Time speed", "", -1e6, 1e6, OutOfRange::Clamp, OutOfRange::Clamp };
// Six decades either way of the default 1 (chosen: beyond them every star is white or none shows).
inline constexpr ValueDomain starBrightness { "Star brightness", "", 1e-6, 1e6 };
// After the one turn the setter adds or takes away.
inline constexpr ValueDomain menuAngle { "Menu angle", "degrees", 0.0, 360.0 };
inline constexpr ValueDomain fade { "Fade", "", 0.0, 1.0, OutOfRange::Clamp, OutOfRange::Clamp };
// The settings reader raises sizes up to 0.1 to 0.1; the option window offers up to 3.0.
inline constexpr ValueDomain fontScale { "Font scale", "", 0.1, 3.0, OutOfRange::Clamp, OutOfRange::Refuse };
// The option window's ranges.
inline constexpr ValueDomain stereoSeparation { "Stereo separation", "", 0.0, 1000.0 };
// The option window's upper limit; below one apparent radius the camera would stand inside the
// body (the window's own lower limit, 1.5, is its spin box's).
inline constexpr ValueDomain targetScale { "Target scale", "", 1.0, 100.0 };
inline constexpr ValueDomain takeoffScale { "Take-off scale", "", 1.0, 100.0 };
// The option window's magnitude; a negative speed turns the control round.
inline constexpr ValueDomain inputSpeed { "Input speed", "", -100.0, 100.0 };
inline constexpr ValueDomain inertiaThreshold { "Inertia threshold", "ms", 0.0, 1000.0 };
inline constexpr ValueDomain zoomMode { "Zoom mode", "", 0.0, 2.0 };
// From 0 (a move that ends at its first update) to an hour (chosen: the option window offers 0.1 ..
// 100 s for the defaults, but a script's flight hands its own duration to them as well).
inline constexpr ValueDomain moveDuration { "Camera move duration", "seconds", 0.0, 3600.0 };
// True size up to ten times the largest preset (chosen).
inline constexpr ValueDomain planetScale { "Planet scale", "", 1.0, 10000.0 };
inline constexpr ValueDomain landingLongitude { "Landing longitude", "degrees", -180.0, 180.0,
    OutOfRange::Wrap, OutOfRange::Wrap };
inline constexpr ValueDomain landingLatitude { "Landing latitude", "degrees", -90.0, 90.0, OutOfRange::Clamp,
    OutOfRange::Clamp };
// The size of place labels (chosen: ten times the default [Color] LocationNameSize). A place's
// longitude and latitude are refused by the places store itself, which says which file line it skipped.
inline constexpr ValueDomain placeLabelSize { "Place label size", "", 0.0, 32.0 };
// The on-screen pointer's turn and tilt, within a hundred turns (chosen; its distance is clamped
// to 0 .. FarZ by a domain the setter makes from the screen).
inline constexpr ValueDomain pointerAngle { "Pointer angle", "degrees", -36000.0, 36000.0 };
// A coordinate of the free target point (parsecs; chosen: the largest zoom).
inline constexpr ValueDomain freeTargetCoordinate { "Free target coordinate", "parsecs", -MAX_ZOOM,
    MAX_ZOOM };
// Frames of the title and playback countdowns (the int messages' range, not negative).
inline constexpr ValueDomain frameCount { "Frame count", "", 0.0, 2147483647.0 };

} // namespace domains

// The value to store, or none (reported) when the domain refuses it. Refusals are reported once per
// domain name until a value of that name is stored again.
std::optional<double> checkedValue(const ValueDomain& domain, double value);
// The same for a value stored as a float: narrowed first (a double beyond the float range counts
// as infinite), then checked against the limits as floats.
std::optional<float> checkedFloat(const ValueDomain& domain, double value);
// checkedValue (checkedFloat for storeChecked<float>), then `store` with the value to store when
// there is one; whether it was stored.
template <typename Stored = double, typename Store>
bool storeChecked(const ValueDomain& domain, double value, Store&& store)
{
    static_assert(std::is_same_v<Stored, double> || std::is_same_v<Stored, float>);
    std::optional<Stored> checked;
    if constexpr (std::is_same_v<Stored, float>)
        checked = checkedFloat(domain, value);
    else
        checked = checkedValue(domain, value);
    if (checked)
        store(*checked);
    return checked.has_value();
}
// Whether every value is inside the domain as it is (no clamp or wrap needed); one console line for
// the first that is not.
bool allInside(const ValueDomain& domain, std::initializer_list<double> values);

// Every domain may report its next refusal again (the process state's reset).
void forgetRefusedValues();

// A double narrowed to float, infinite beyond the float range (the plain conversion of such a value
// is undefined behaviour).
float narrowToFloat(double value);
