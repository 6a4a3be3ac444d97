#pragma once
// An easing curve that scripts use to shape their own motions: a movement over `distance` in
// `duration` with a trapezoidal speed profile (constant acceleration for `ramp`, cruising, then the
// same deceleration for `ramp`). Units are whatever the script uses; single precision. For
// 0 < ramp <= duration / 2 both answers are continuous; other ramps give non-finite or jumping
// values (not checked).

namespace vln {

class Ease {
public:
    Ease(float distance, float duration, float ramp);

    // Distance covered at time t (0 before the start, the whole distance after the end).
    float getValue(float t) const;
    // Speed at time t (0 outside the movement).
    float getVelocity(float t) const;

    float getAcceleration() const { return m_acceleration; }

private:
    float m_distance;
    float m_duration;
    float m_ramp;
    float m_acceleration; // distance / (ramp (duration - ramp))
};

} // namespace vln
