#pragma once
// Billboards: model-view matrices whose rotation turns an object's x, y and z axes to face the
// eye, used for labels, markers and sprites. The computation; loading the matrix into OpenGL is
// foundation/gl/BillboardDraw.h.
//
// The eye is the undisplaced one: the origin of the screen pose, before stereo and screen offsets,
// so that both eyes of a stereo pair turn a billboard alike. The screen pose is owned by the core;
// it copies the two vectors billboards need into ScreenPoseSetting whenever the pose changes.

#include <foundation/Vector3.h>

struct ScreenPoseSetting {
    // R(S^-1) T of the screen pose (S orientation, T position): added to an eye-space point it
    // gives the vector from the undisplaced eye to that point.
    Vector3d eyeOffsetNegated { 0, 0, 0 };
    // The screen's up vector in eye space.
    Vector3d viewUp { 0, 1, 0 };
};

// The process-wide setting read by loadBillboardMatrix (foundation/gl/BillboardDraw.h; GUI thread
// only).
ScreenPoseSetting& screenPoseSetting();

// Replaces the rotation part of the column-major model-view matrix m, whose translation column
// (m[12..14]) is the object's position in eye space, with a frame facing the eye; the translation
// and m[15] are kept and m[3], m[7], m[11] become 0. With v = translation + eyeOffsetNegated (the
// point seen from the undisplaced eye), the z axis points from v - offset back towards the eye,
// x = normalise(up x z) and y = z x x. Returns |v|, the object's distance from the eye.
// A pure function; `offset` is an eye-space shift of the point the billboard turns to.
double billboardMatrix(const Vector3d& offset, double m[16], const ScreenPoseSetting& pose);
