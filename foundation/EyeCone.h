// A cone of directions from the eye (eye space: the eye at the origin, looking along -z) and the
// pixels of a viewport its image covers. The frame hands the far pass the cone of the sky that a
// planet of the near pass hides: what the far pass would draw there is drawn over.
#pragma once

#include <foundation/Vector3.h>

#include <vector>

struct EyeCone {
    Vector3d axis; // unit
    double cosHalfAngle = 2.0; // above 1: empty

    // The directions within the angle `halfAngle` (radians) of `axis` (any length).
    static EyeCone around(const Vector3d& axis, double halfAngle);
    // The directions of the points of a sphere (eye space); empty with the eye in it.
    static EyeCone ofSphere(const Vector3d& centre, double radius);

    bool empty() const { return !(cosHalfAngle <= 1.0); }
    // Whether the direction of p (not the origin) lies in the cone.
    bool contains(const Vector3d& p) const { return !empty() && p.dot(axis) >= cosHalfAngle * p.length(); }
};

// Rows [y0, y1) of a viewport (window coordinates) with the columns [x0, x1) whose pixel centres
// lie in a cone's image on every one of those rows; x0 == x1 when there are none.
struct CoveredSpan {
    int y0 = 0, y1 = 0;
    int x0 = 0, x1 = 0;
};

// The viewport's rows in bands of `bandRows` (the last one shorter), each with its span inside the
// image of the cone under the projection (column-major 4 x 4). The image is taken from a polygon
// inscribed in the cone, so every pixel of a span is inside the cone's image. Empty when the cone is
// empty or reaches to the eye plane (its image is then no bounded region), or for an empty viewport.
std::vector<CoveredSpan> coveredSpans(
    const EyeCone& cone, const double projection[16], const int viewport[4], int bandRows);
