#include <foundation/Delaunay.h>

#include <algorithm>
#include <cmath>

namespace {

// Circumcircles are computed in double, and the in-circle test is the determinant form, which
// stays accurate for triangles with a far super-triangle corner (the test from the centre and
// radius loses everything to cancellation there).
struct WorkTriangle {
    int a, b, c;
    double cx, cy; // circumcentre
    double r2; // squared radius
    double xRight; // cx + r * 1.0001: no point right of this can fall inside
    bool degenerate; // collinear corners: no finite circumcircle
    bool counterClockwise;
};

struct Edge {
    int from, to;
};

struct Point2 {
    double x, y;
};

WorkTriangle makeTriangle(const std::vector<Point2>& p, int a, int b, int c)
{
    WorkTriangle t { a, b, c, 0, 0, 0, 0, false, true };
    const Point2& pa = p[a];
    const Point2& pb = p[b];
    const Point2& pc = p[c];
    const double dx1 = pb.x - pa.x, dy1 = pb.y - pa.y;
    const double dx2 = pc.x - pa.x, dy2 = pc.y - pa.y;
    const double s = (dx2 * (pc.x - pb.x) + dy2 * (pc.y - pb.y)) / (dx1 * dy2 - dy1 * dx2) / 2;
    t.cx = pa.x + dx1 / 2 - dy1 * s;
    t.cy = pa.y + dy1 / 2 + dx1 * s;
    const double ex = t.cx - pa.x, ey = t.cy - pa.y;
    t.r2 = ex * ex + ey * ey;
    t.xRight = t.cx + std::sqrt(t.r2) * 1.0001;
    // A zero denominator (collinear corners) leaves no circumcircle. Such a triangle is taken as
    // containing every later point, so that the next insertion replaces it.
    t.degenerate = !std::isfinite(t.cx) || !std::isfinite(t.cy) || !std::isfinite(t.r2);
    t.counterClockwise = dx1 * dy2 - dy1 * dx2 >= 0;
    return t;
}

// Whether p lies inside or on the circumcircle of t.
bool inCircumcircle(const std::vector<Point2>& pts, const WorkTriangle& t, const Point2& p)
{
    if (t.degenerate)
        return true;
    const double adx = pts[t.a].x - p.x, ady = pts[t.a].y - p.y;
    const double bdx = pts[t.b].x - p.x, bdy = pts[t.b].y - p.y;
    const double cdx = pts[t.c].x - p.x, cdy = pts[t.c].y - p.y;
    const double det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy)
        + (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy)
        + (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
    return t.counterClockwise ? det >= 0 : det <= 0;
}

void addCavityEdge(std::vector<Edge>& edges, int from, int to)
{
    for (Edge& e : edges) {
        if (e.from == to && e.to == from) {
            e.from = -1; // shared by two cavity triangles: not on the cavity's boundary
            return;
        }
    }
    edges.push_back({ from, to });
}

} // namespace

int triangulate(std::span<const DelaunayPoint> points, std::vector<Triangle>& out)
{
    out.clear();
    // Points with a non-finite coordinate take no part; `index` maps back to the input.
    std::vector<Point2> p;
    std::vector<int> index;
    p.reserve(points.size() + 3);
    index.reserve(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (std::isfinite(points[k].x) && std::isfinite(points[k].y)) {
            p.push_back({ points[k].x, points[k].y });
            index.push_back(static_cast<int>(k));
        }
    }
    const int n = static_cast<int>(p.size());
    if (n < 3)
        return 0;

    double xmin = p[0].x, xmax = p[0].x, ymin = p[0].y, ymax = p[0].y;
    for (const Point2& q : p) {
        xmin = std::min(xmin, q.x);
        xmax = std::max(xmax, q.x);
        ymin = std::min(ymin, q.y);
        ymax = std::max(ymax, q.y);
    }
    // Super triangle, counter-clockwise, around the bounding box. Its corners must lie outside
    // the circumcircle of every hull triangle, or that triangle is never made; slivers along the
    // hull have huge circumcircles, hence corners a million box sizes away.
    double size = std::max(xmax - xmin, ymax - ymin);
    if (!(size > 0))
        size = 1;
    constexpr double kFar = 1e6;
    const double midX = (xmin + xmax) / 2, midY = (ymin + ymax) / 2;
    p.push_back({ midX - kFar * size, midY - kFar * size });
    p.push_back({ midX + kFar * size, midY - kFar * size });
    p.push_back({ midX, midY + kFar * size });

    auto isReal = [n](const WorkTriangle& t) { return t.a < n && t.b < n && t.c < n; };
    auto emit = [&](const WorkTriangle& t) {
        if (isReal(t) && !t.degenerate)
            out.push_back({ index[t.a], index[t.b], index[t.c] });
    };

    std::vector<WorkTriangle> work;
    work.reserve(static_cast<std::size_t>(3) * n + 1);
    work.push_back(makeTriangle(p, n, n + 1, n + 2));
    std::vector<Edge> edges;
    edges.reserve(1000);

    for (int i = 0; i < n; ++i) {
        const double x = p[i].x;
        edges.clear();
        std::size_t k = 0;
        while (k < work.size()) {
            const WorkTriangle& t = work[k];
            if (inCircumcircle(p, t, p[i])) {
                addCavityEdge(edges, t.a, t.b);
                addCavityEdge(edges, t.b, t.c);
                addCavityEdge(edges, t.c, t.a);
            } else if (t.xRight < x) {
                emit(t); // the sweep has passed its circumcircle
            } else {
                ++k;
                continue;
            }
            work[k] = work.back(); // the last triangle takes its place and is examined next
            work.pop_back();
        }
        for (const Edge& e : edges) {
            if (e.from >= 0)
                work.push_back(makeTriangle(p, e.from, e.to, i));
        }
    }
    for (const WorkTriangle& t : work)
        emit(t);
    return static_cast<int>(out.size());
}

Triangulator::Triangulator()
{
    m_points.reserve(kMaxTrianglePoints);
}

void Triangulator::clear()
{
    m_points.clear();
}

void Triangulator::add(float x, float y)
{
    if (static_cast<int>(m_points.size()) >= kMaxTrianglePoints)
        return;
    m_points.push_back({ static_cast<int>(m_points.size()), x, y });
}

int Triangulator::triangulate()
{
    m_sorted.assign(m_points.begin(), m_points.end());
    // NaN x goes last: compared with plain <, one NaN would leave the finite points unsorted
    // around it (and triangles missing); triangulate() leaves the NaN points out.
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [](const TrianglePoint& l, const TrianglePoint& r) {
        return std::isnan(r.x) ? !std::isnan(l.x) : l.x < r.x;
    });
    m_xy.clear();
    m_xy.reserve(m_sorted.size());
    for (const TrianglePoint& q : m_sorted)
        m_xy.push_back({ q.x, q.y });
    const int count = ::triangulate(m_xy, m_triangles);
    for (Triangle& t : m_triangles) {
        t.a = m_sorted[t.a].id;
        t.b = m_sorted[t.b].id;
        t.c = m_sorted[t.c].id;
    }
    return count;
}
