#pragma once
// Planar Delaunay triangulation of scattered 2-D samples, by incremental insertion of x-sorted
// points into a super triangle (Bowyer-Watson with a sweep: a triangle is retired as soon as the
// sweep has passed its circumcircle).
//
// triangulate() is a pure function. A Triangulator collects points in any order and keeps the
// triangles of its last run; each user owns its own (one thread at a time).

#include <span>
#include <vector>

struct DelaunayPoint {
    float x = 0;
    float y = 0;
};

// One output triangle: three point indices, counter-clockwise.
struct Triangle {
    int a = 0;
    int b = 0;
    int c = 0;
};

// Triangulates the points, which must be sorted by ascending x (unsorted input can miss
// triangles). Writes the triangles whose three corners are input points into `out` (cleared
// first) and returns their number. Points with a NaN or infinite coordinate are left out (the
// indices of the others are kept). Collinear and coincident points do not hang or crash; a set
// without three points off one line gives no triangle.
int triangulate(std::span<const DelaunayPoint> points, std::vector<Triangle>& out);

// A point collected by a Triangulator: its id is its position in the order of add().
struct TrianglePoint {
    int id = 0;
    float x = 0;
    float y = 0;
};

constexpr int kMaxTrianglePoints = 10000;

class Triangulator {
public:
    Triangulator();

    // Forgets the collected points.
    void clear();
    // Appends a point with id = the number of points held; ignored when kMaxTrianglePoints are held.
    void add(float x, float y);
    // Sorts the collected points by x, triangulates them into triangles() and turns every index
    // into the id of the point; returns the number of triangles.
    int triangulate();
    // The triangles of the last triangulate() (point ids).
    const std::vector<Triangle>& triangles() const { return m_triangles; }
    // The collected points, in the order they were added.
    std::span<const TrianglePoint> points() const { return m_points; }

private:
    std::vector<TrianglePoint> m_points;
    std::vector<Triangle> m_triangles;
    // Scratch of triangulate(): the points sorted by x and their coordinates.
    std::vector<TrianglePoint> m_sorted;
    std::vector<DelaunayPoint> m_xy;
};
