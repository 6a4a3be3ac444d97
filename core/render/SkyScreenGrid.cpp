#include <core/render/SkyScreenGrid.h>

#include <core/render/RenderContext.h>
#include <foundation/Matrix.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <cmath>
#include <optional>

bool SkyScreenGrid::aim(const RenderContext& ctx, double radius)
{
    m_points.clear();
    m_directions.clear();
    // The eye and its rays in the sky frame.
    const std::optional<ModelviewInverse> back = modelviewInverse(ctx.modelview);
    if (!back || !(radius > 0.0))
        return false;
    const Vector3d eye = back->point(ctx.modelview, Vector3d());
    const double eyeSquared = eye.lengthSquared();
    if (!(radius * radius > eyeSquared) || !(1.0 > eyeSquared))
        return false;
    const Frustum& f = ctx.frustum;
    constexpr int n = kCells + 1;
    m_points.reserve(std::size_t(n * n));
    m_directions.reserve(std::size_t(n * n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double x = double(f.left) + double(f.right - f.left) * i / kCells;
            const double y = double(f.bottom) + double(f.top - f.bottom) * j / kCells;
            const Vector3d onNear(x, y, -double(f.near));
            const Vector3d along = back->direction(onNear);
            const Vector3d ray = along.normalized();
            // |eye + u ray| = r, ahead of the eye: from inside, the one positive root.
            const double b = eye.dot(ray);
            const auto reach = [&](double r) { return -b + std::sqrt(b * b + r * r - eyeSquared); };
            // The model-view takes `along` to onNear: the point u along the ray is onNear times
            // u / |along| in eye space.
            m_points.push_back(onNear * (reach(radius) / along.length()));
            // Its direction is that of the sky behind it, where the stars stand.
            m_directions.push_back((eye + ray * reach(1.0)).normalized());
        }
    return true;
}

void SkyScreenGrid::draw(const std::function<SkyColour(const Vector3d&)>& colour) const
{
    constexpr int n = kCells + 1;
    if (m_points.size() != std::size_t(n * n))
        return;
    m_vertices.clear();
    m_vertices.reserve(m_points.size() * 7);
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        const SkyColour c = colour(m_directions[k]);
        const Vector3d& p = m_points[k];
        m_vertices.insert(
            m_vertices.end(), { float(p.x), float(p.y), float(p.z), c.red, c.green, c.blue, c.alpha });
    }
    // The colour array leaves the current colour undefined: set again at the end.
    GlColorScope current;
    GlMatrixScope modelview(GL_MODELVIEW);
    glLoadIdentity();
    GlClientAttribScope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 7 * sizeof(float), m_vertices.data());
    glColorPointer(4, GL_FLOAT, 7 * sizeof(float), m_vertices.data() + 3);
    static const std::vector<GLuint> strips = [] {
        // Row j + 1 and row j of each strip, column by column.
        std::vector<GLuint> indices;
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < n; ++i) {
                indices.push_back(GLuint((j + 1) * n + i));
                indices.push_back(GLuint(j * n + i));
            }
        return indices;
    }();
    for (int j = 0; j < kCells; ++j)
        glDrawElements(GL_TRIANGLE_STRIP, 2 * n, GL_UNSIGNED_INT, strips.data() + std::size_t(j) * 2 * n);
}
