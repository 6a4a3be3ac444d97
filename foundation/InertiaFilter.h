#pragma once
// Inertia filters: input drives a damped velocity that keeps moving after the input stops and
// dies away by friction. InertiaFilter smooths one value (zoom and field-of-view levers, ground
// turning); InertiaFilter3 a rotation (the trackballs). Both take the frame time in seconds and
// use at most 0.1 s of it, so one long frame cannot throw the velocity out of bounds.

#include <foundation/Quaternion.h>

// Longest time step a filter integrates, in seconds.
constexpr float kInertiaMaxStep = 0.1f;

struct InertiaFilter {
    float velocity = 0;
    float mass = 1;
    float friction = 0;
    float delta = 0; // displacement of the last step

    // velocity += (input - friction * velocity) * t / mass with t = min(dt, 0.1); sets delta to
    // t * velocity and returns the velocity. A non-positive mass leaves the velocity unchanged.
    float update(float dt, float input);
};

struct InertiaFilter3 {
    float vx = 0, vy = 0, vz = 0; // angular velocity, radians per second
    float mass = 1;
    float friction = 0;
    Quaternionf rotation; // rotation of the last step; identity at rest

    // The input (dx, dy, dz) is the angular-velocity target (-dy, dx, dz), approached at the rate
    // 5 / mass against friction over t = min(dt, 0.1). Returns the angle turned in this step (0
    // with the identity rotation below 1e-4 rad/s) and sets `rotation`.
    float update(float dt, float dx, float dy, float dz);
};
