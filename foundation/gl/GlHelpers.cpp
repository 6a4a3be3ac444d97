#include <foundation/gl/GlHelpers.h>

#include <foundation/gl/BlackTexelMask.h>

#include <foundation/Image.h>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// Sine and cosine of every whole degree 0..360 (the polar angle uses 0..180 of them).
struct DegreeTables {
    float sine[361];
    float cosine[361];
    DegreeTables()
    {
        for (int i = 0; i <= 360; ++i) {
            const double a = i * M_PI / 180.0;
            sine[i] = float(std::sin(a));
            cosine[i] = float(std::cos(a));
        }
    }
};

const DegreeTables& degreeTables()
{
    static const DegreeTables tables;
    return tables;
}

} // namespace

void applyFrustum(const Frustum& f)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(f.left, f.right, f.bottom, f.top, f.near, f.far);
}

// ---- sphere ----------------------------------------------------------------------------------

void drawSphere(int step, bool reverseU, bool invertNormals, const SphereVertexColour* colour)
{
    if (step <= 0 || 180 % step != 0)
        return;
    const DegreeTables& t = degreeTables();
    const float du = (reverseU ? -1.0f : 1.0f) * float(step) / 360.0f;
    const float dv = -float(step) / 180.0f;
    const float h = invertNormals ? -1.0f : 1.0f;
    float v = 1.0f;
    for (int theta = 0; theta <= 179; theta += step) {
        const int theta2 = theta + step;
        float u = reverseU ? 1.0f : 0.0f;
        glBegin(GL_TRIANGLE_STRIP);
        for (int phi = 0; phi <= 360; phi += step) {
            const float x1 = t.sine[theta] * t.cosine[phi];
            const float y1 = t.sine[theta] * t.sine[phi];
            const float z1 = t.cosine[theta];
            glTexCoord2f(u, v);
            glNormal3f(h * x1, h * y1, h * z1);
            if (colour)
                (*colour)(h * x1, h * y1, h * z1);
            glVertex3f(x1, y1, z1);
            const float x2 = t.sine[theta2] * t.cosine[phi];
            const float y2 = t.sine[theta2] * t.sine[phi];
            const float z2 = t.cosine[theta2];
            glTexCoord2f(u, v + dv);
            glNormal3f(h * x2, h * y2, h * z2);
            if (colour)
                (*colour)(h * x2, h * y2, h * z2);
            glVertex3f(x2, y2, z2);
            u += du;
            if (u > 1.0f)
                u = 1.0f;
            else if (u < 0.0f)
                u = 0.0f;
        }
        glEnd();
        v += dv;
    }
}

namespace {

// How many times wider across the line of sight than the modelview's sphere the projection shows
// it (drawSphereFromAfar).
double g_sphereWidening = 1.0;

} // namespace

void drawSphereFromAfar(double sphereRadius, const Vector3d& seenFrom, const std::function<void()>& draw)
{
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const Vector3d centre(m[12], m[13], m[14]);
    const double distance = centre.length();
    const double radius = std::abs(sphereRadius) * std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    if (!(radius > kFarSphereRatio * distance) || !std::isfinite(radius) || g_sphereWidening != 1.0) {
        draw();
        return;
    }
    // Widened k times across the line u from the viewpoint, about the centre c (eye space):
    // x -> c + (k I - (k - 1) u u^T)(x - c).
    const double k = radius / (kFarSphereRatio * distance);
    const Vector3d from(m[0] * seenFrom.x + m[4] * seenFrom.y + m[8] * seenFrom.z + m[12],
        m[1] * seenFrom.x + m[5] * seenFrom.y + m[9] * seenFrom.z + m[13],
        m[2] * seenFrom.x + m[6] * seenFrom.y + m[10] * seenFrom.z + m[14]);
    const Vector3d line = centre - from;
    const double length = line.length();
    const Vector3d u = length > 0.0 && std::isfinite(length) ? line / length : centre / distance;
    const double a[3] = { u.x, u.y, u.z }, c[3] = { centre.x, centre.y, centre.z };
    double widen[16] = {};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            widen[4 * column + row] = (row == column ? k : 0.0) - (k - 1.0) * a[row] * a[column];
    for (int row = 0; row < 3; ++row)
        widen[12 + row] = c[row] - (widen[row] * c[0] + widen[4 + row] * c[1] + widen[8 + row] * c[2]);
    widen[15] = 1.0;
    GlMatrixScope projection(GL_PROJECTION);
    glMatrixMode(GL_PROJECTION);
    glMultMatrixd(widen);
    glMatrixMode(GL_MODELVIEW);
    GlMatrixScope modelview(GL_MODELVIEW);
    glScaled(1.0 / k, 1.0 / k, 1.0 / k);
    g_sphereWidening = k;
    draw();
    g_sphereWidening = 1.0;
}

int sphereStepForApparentSize(double d2, double r2, bool reverseU)
{
    if (g_sphereWidening != 1.0) {
        // The radius shown is k times the one drawn: the angle it takes, atan(k r / d), seen as a
        // sphere's asin.
        const double shown = g_sphereWidening * g_sphereWidening * r2;
        r2 = shown;
        d2 += shown;
    }
    if (d2 - r2 <= 0.0 && !reverseU)
        return 0;
    const double a = std::asin(std::sqrt(r2 / d2));
    if (!(a < 0.7853982))
        return 3; // large, inside the sphere, or not a number
    // pi/16 divided by the angular radius.
    const double m = a > 0.0 ? std::trunc(0.19634954084936207 / a) : 1e9;
    // Smallest m for each step, coarsest first.
    static constexpr struct {
        double leastM;
        int step;
    } kSteps[]
        = { { 86, 60 }, { 46, 45 }, { 31, 30 }, { 21, 20 }, { 16, 15 }, { 11, 10 }, { 6, 5 }, { 5, 4 } };
    for (const auto& s : kSteps)
        if (m >= s.leastM)
            return s.step;
    return 3;
}

void drawSphereByApparentSize(bool reverseU, bool invertNormals, const SphereVertexColour* colour)
{
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const double d2 = double(m[12]) * m[12] + double(m[13]) * m[13] + double(m[14]) * m[14];
    const double r2 = double(m[0]) * m[0] + double(m[1]) * m[1] + double(m[2]) * m[2];
    const int step = sphereStepForApparentSize(d2, r2, reverseU);
    if (step > 0)
        drawSphere(step, reverseU, invertNormals, colour);
}

namespace {

// The unit sphere of drawSphere(step, false, invertNormals) as arrays: vertex (row, column) at
// row x (360 / step + 1) + column, rows from the north pole.
struct SphereArrays {
    int step = 0;
    bool invertNormals = false;
    std::vector<GLfloat> vertices, normals, texCoords;
};

const SphereArrays& sphereArrays(int step, bool invertNormals)
{
    static SphereArrays a;
    if (a.step == step && a.invertNormals == invertNormals)
        return a;
    a.step = step;
    a.invertNormals = invertNormals;
    a.vertices.clear();
    a.normals.clear();
    a.texCoords.clear();
    const DegreeTables& t = degreeTables();
    const float du = float(step) / 360.0f;
    const float dv = -float(step) / 180.0f;
    const float h = invertNormals ? -1.0f : 1.0f;
    // The coordinates are accumulated as drawSphere accumulates them, so both give the same values.
    float v = 1.0f;
    for (int theta = 0; theta <= 180; theta += step) {
        float u = 0.0f;
        for (int phi = 0; phi <= 360; phi += step) {
            const float p[3]
                = { t.sine[theta] * t.cosine[phi], t.sine[theta] * t.sine[phi], t.cosine[theta] };
            a.vertices.insert(a.vertices.end(), p, p + 3);
            a.normals.insert(a.normals.end(), { h * p[0], h * p[1], h * p[2] });
            a.texCoords.insert(a.texCoords.end(), { u, v });
            u += du;
            if (u > 1.0f)
                u = 1.0f;
        }
        v += dv;
    }
    return a;
}

// Which triangles GL is sure to throw away whole, told from the eye positions of their corners:
// those facing the culled side and those wholly beyond an enabled clip plane. A triangle seen within
// about half a degree of edge-on, or reaching within rounding of a plane, is left to GL.
class SureDiscards {
public:
    // Reads the face culling and the clip planes in force; `projection` is the projection matrix.
    explicit SureDiscards(const double projection[16])
    {
        const double* p = projection;
        // Facing is told from eye space only for a projection of eye coordinates alone (a
        // perspective, as glFrustum makes), whose x, y and w part keeps or turns the winding.
        const double det = p[0] * (p[5] * p[11] - p[9] * p[7]) - p[4] * (p[1] * p[11] - p[9] * p[3])
            + p[8] * (p[1] * p[7] - p[5] * p[3]);
        if (glIsEnabled(GL_CULL_FACE) && p[12] == 0.0 && p[13] == 0.0 && p[15] == 0.0 && det != 0.0) {
            GLint mode = 0, front = 0;
            glGetIntegerv(GL_CULL_FACE_MODE, &mode);
            glGetIntegerv(GL_FRONT_FACE, &front);
            m_cullsCounterClockwise = mode == GL_FRONT_AND_BACK || (mode == GL_BACK) == (front == GL_CW);
            m_cullsClockwise = mode == GL_FRONT_AND_BACK || (mode == GL_BACK) == (front == GL_CCW);
            m_windingSign = det > 0.0 ? 1.0 : -1.0;
        }
        for (int i = 0; i < kPlanes; ++i)
            if (glIsEnabled(GLenum(GL_CLIP_PLANE0 + i)))
                glGetClipPlane(GLenum(GL_CLIP_PLANE0 + i), m_planes[m_planeCount++]);
        m_eyes.clear();
        m_beyond.clear();
    }

    // The next vertex, at eye position e.
    void add(const double e[3])
    {
        m_eyes.insert(m_eyes.end(), e, e + 3);
        if (m_planeCount == 0)
            return;
        std::uint8_t beyond = 0;
        const double length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        for (int i = 0; i < m_planeCount; ++i) {
            const double* q = m_planes[i];
            const double d = q[0] * e[0] + q[1] * e[1] + q[2] * e[2] + q[3];
            const double scale
                = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]) * length + std::fabs(q[3]);
            if (d < -1e-5 * scale)
                beyond |= std::uint8_t(1u << i);
        }
        m_beyond.push_back(beyond);
    }

    // Whether the triangle of the vertices a, b, c (in this winding) is sure to be thrown away.
    bool discarded(GLuint a, GLuint b, GLuint c) const
    {
        if (m_planeCount > 0 && (m_beyond[a] & m_beyond[b] & m_beyond[c]) != 0)
            return true;
        if (!m_cullsCounterClockwise && !m_cullsClockwise)
            return false;
        const double* e0 = &m_eyes[3 * std::size_t(a)];
        const double* e1 = &m_eyes[3 * std::size_t(b)];
        const double* e2 = &m_eyes[3 * std::size_t(c)];
        const double u[3] = { e1[0] - e0[0], e1[1] - e0[1], e1[2] - e0[2] };
        const double v[3] = { e2[0] - e0[0], e2[1] - e0[1], e2[2] - e0[2] };
        const double n[3]
            = { u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0] };
        // The normal against the ray to a corner, signed by the projection: positive where the
        // triangle winds counter-clockwise on screen. Over the lengths of the two it is the sine of
        // the angle at which the eye sees the triangle's plane, compared here squared.
        const double facing = m_windingSign * (n[0] * e0[0] + n[1] * e0[1] + n[2] * e0[2]);
        if (!(facing > 0.0 ? m_cullsCounterClockwise : m_cullsClockwise))
            return false;
        constexpr double kSureSine = 0.01;
        return facing * facing > kSureSine * kSureSine * (n[0] * n[0] + n[1] * n[1] + n[2] * n[2])
            * (e0[0] * e0[0] + e0[1] * e0[1] + e0[2] * e0[2]);
    }

private:
    static constexpr int kPlanes = 6;
    bool m_cullsCounterClockwise = false;
    bool m_cullsClockwise = false;
    double m_windingSign = 1.0;
    double m_planes[kPlanes][4] = {};
    int m_planeCount = 0;
    // Kept between draws, so that a frame allocates nothing once they have grown.
    static inline std::vector<double> m_eyes;
    static inline std::vector<std::uint8_t> m_beyond;
};

} // namespace

int drawTexturedSphereByApparentSize(bool invertNormals, BlackTexelMask* mask)
{
    double m[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const double r2 = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    // The same step as drawSphereByApparentSize (which reads the matrix as floats).
    const auto f = [](double x) { return double(float(x)); };
    const int step
        = sphereStepForApparentSize(f(m[12]) * f(m[12]) + f(m[13]) * f(m[13]) + f(m[14]) * f(m[14]),
            f(m[0]) * f(m[0]) + f(m[1]) * f(m[1]) + f(m[2]) * f(m[2]), false);
    if (step <= 0)
        return 0;
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const TextureSize size = textureSize(GLuint(bound));
    const int columns = 360 / step + 1, rows = 180 / step + 1;
    const SphereArrays& a = sphereArrays(step, invertNormals);
    const std::vector<std::uint8_t>* firstLit = nullptr;
    if (mask) {
        mask->follow(GLuint(bound), size.width, size.height);
        if (mask->texture() == GLuint(bound))
            firstLit = &mask->firstLitLevels(step);
    }

    // Pixels per radian of arc at every vertex: the radius over the distance, the projection's
    // pixels per radian (its vertical scale, a perspective view), shortened by the slant to the
    // eye; 0 where the surface faces away.
    const double r = std::sqrt(r2);
    const double pixelsPerRadian = 0.5 * double(viewport[3]) * projection[5];
    static std::vector<double> pixels;
    pixels.resize(std::size_t(rows) * std::size_t(columns));
    SureDiscards discards(projection);
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        const GLfloat* p = &a.vertices[3 * k];
        const double n[3] = { (m[0] * p[0] + m[4] * p[1] + m[8] * p[2]) / r,
            (m[1] * p[0] + m[5] * p[1] + m[9] * p[2]) / r, (m[2] * p[0] + m[6] * p[1] + m[10] * p[2]) / r };
        const double e[3] = { r * n[0] + m[12], r * n[1] + m[13], r * n[2] + m[14] };
        const double distance = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        const double slant = distance > 0.0 ? -(n[0] * e[0] + n[1] * e[1] + n[2] * e[2]) / distance : 0.0;
        pixels[k] = slant > 0.0 && projection[11] < 0.0 ? r / distance * pixelsPerRadian * slant : 0.0;
        discards.add(e);
    }

    // The two triangles of every cell, as the band's triangle strip gives them, but for those GL
    // would throw away.
    static std::vector<GLuint> magnified, others;
    magnified.clear();
    others.clear();
    const DegreeTables& t = degreeTables();
    const double texelsAlongV = double(size.height) / M_PI;
    for (int i = 0; i + 1 < rows; ++i) {
        // Texels crowd toward the poles along u: the band's sine nearest to a pole counts.
        const double sine = std::min(t.sine[i * step], t.sine[(i + 1) * step]);
        const double texels
            = sine > 1e-6 ? std::max(double(size.width) / (2.0 * M_PI * sine), texelsAlongV) : HUGE_VAL;
        for (int j = 0; j + 1 < columns; ++j) {
            const GLuint c = GLuint(i * columns + j), below = c + GLuint(columns);
            const double fewest = std::min({ pixels[c], pixels[c + 1], pixels[below], pixels[below + 1] });
            const bool isMagnified = size.width > 0 && fewest > 0.0 && texels <= fewest;
            if (firstLit && !firstLit->empty()) {
                // Every level is sampled where the cell is seen edge-on.
                const double texelsPerPixel = isMagnified ? 1.0
                    : fewest > 0.0 && texels < HUGE_VAL   ? texels / fewest
                                                          : HUGE_VAL;
                if (mask->coarsestLevelSampled(texelsPerPixel)
                    < int((*firstLit)[std::size_t(i * (columns - 1) + j)]))
                    continue;
            }
            std::vector<GLuint>& list = isMagnified ? magnified : others;
            if (!discards.discarded(c, below, c + 1))
                list.insert(list.end(), { c, below, c + 1 });
            if (!discards.discarded(c + 1, below, below + 1))
                list.insert(list.end(), { c + 1, below, below + 1 });
        }
    }

    GlClientAttribScope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, a.vertices.data());
    glNormalPointer(GL_FLOAT, 0, a.normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, a.texCoords.data());
    if (!magnified.empty()) {
        LinearMinification linear;
        linear.apply(GLuint(bound));
        glDrawElements(GL_TRIANGLES, GLsizei(magnified.size()), GL_UNSIGNED_INT, magnified.data());
    }
    if (!others.empty())
        glDrawElements(GL_TRIANGLES, GLsizei(others.size()), GL_UNSIGNED_INT, others.data());
    return int((magnified.size() + others.size()) / 3);
}

namespace {

// The textures whose minification a LinearMinification changed, with their own filters; kept
// between uses, so that a frame allocates nothing once it has grown.
std::vector<std::pair<GLuint, GLint>>& changedFilters()
{
    static std::vector<std::pair<GLuint, GLint>> list;
    return list;
}

int linearScopes = 0;

} // namespace

LinearMinification::LinearMinification()
{
    if (linearScopes++ == 0)
        changedFilters().clear();
}

LinearMinification::~LinearMinification()
{
    if (--linearScopes > 0 || changedFilters().empty())
        return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    for (const auto& [texture, filter] : changedFilters()) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    }
    changedFilters().clear();
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

void LinearMinification::apply(GLuint texture)
{
    if (texture == 0)
        return;
    for (const auto& changed : changedFilters())
        if (changed.first == texture)
            return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    if (filter != GL_LINEAR) {
        changedFilters().emplace_back(texture, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

TextureSize textureSize(GLuint texture)
{
    TextureSize size;
    if (texture == 0)
        return size;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.height);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return size;
}

double projectedSphereDiameter(double radius)
{
    GLdouble m[16];
    GLdouble p[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The centre and the radius in eye coordinates (the modelview's first column gives its scale).
    const double cx = m[12], cy = m[13], cz = m[14];
    const double r = std::abs(radius) * std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const double d = std::sqrt(cx * cx + cy * cy + cz * cz);
    const double height = double(viewport[3]);
    if (!(d > r))
        return std::isfinite(d) ? height : 0.0;
    // p[5] scales eye y to clip y: cot(fovy / 2) in perspective, 2 / (top - bottom) in ortho.
    if (p[15] != 0.0 && p[11] == 0.0)
        return 2.0 * r * p[5] * height * 0.5;
    if (cz >= 0.0)
        return 0.0;
    const double angle = 2.0 * std::asin(r / d);
    return std::min(height, std::tan(angle * 0.5) * 2.0 * p[5] * height * 0.5);
}

// ---- textures --------------------------------------------------------------------------------

GLenum glFormatForChannels(int channels)
{
    switch (channels) {
    case 1:
        return GL_LUMINANCE;
    case 2:
        return GL_LUMINANCE_ALPHA;
    case 4:
        return GL_RGBA;
    default:
        return GL_RGB;
    }
}

int reducedTextureSize(int size, int reduction)
{
    if (reduction < 1)
        reduction = 1;
    return (size / reduction + 3) / 4 * 4 + 4;
}

namespace {

// One row of the next mipmap level from rows r0 and r1 of a level w texels wide (r1 == r0 for a
// level one row high), n channels: out may be r0 itself or lie before it.
void halveRows(const std::uint8_t* r0, const std::uint8_t* r1, int w, bool oneRow, int n, std::uint8_t* out)
{
    if (w == 1 || oneRow) {
        // Along a side of one, pairs of texels: on the row, or down the column.
        const std::size_t step = w == 1 ? 0 : std::size_t(n);
        const int count = std::max(1, w / 2);
        for (int x = 0; x < count; ++x) {
            const std::uint8_t* a = r0 + std::size_t(2 * x) * std::size_t(n);
            const std::uint8_t* b = (w == 1 ? r1 : a + step);
            for (int c = 0; c < n; ++c)
                *out++ = std::uint8_t((a[c] + b[c]) / 2);
        }
        return;
    }
    for (int x = 0; x < w / 2; ++x) {
        const std::size_t at = std::size_t(2 * x) * std::size_t(n);
        for (int c = 0; c < n; ++c) {
            const std::size_t i = at + std::size_t(c);
            *out++ = std::uint8_t((r0[i] + r0[i + std::size_t(n)] + r1[i] + r1[i + std::size_t(n)] + 2) / 4);
        }
    }
}

GLint maxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

} // namespace

bool MipmapUpload::fits(int width, int height)
{
    const GLint limit = maxTextureSize();
    return isPowerOfTwo(width) && isPowerOfTwo(height) && width <= limit && height <= limit;
}

MipmapUpload::MipmapUpload(GLenum target, int width, int height, int channels)
    : m_target(target)
    , m_format(glFormatForChannels(channels))
    , m_width(width)
    , m_height(height)
    , m_channels(channels)
{
    if (channels < 1 || channels > 4 || !fits(width, height)) {
        m_failed = true;
        return;
    }
    glTexImage2D(target, 0, channels, width, height, 0, m_format, GL_UNSIGNED_BYTE, nullptr);
    if (width > 1 || height > 1) {
        const std::size_t bytes = std::size_t(std::max(1, width / 2)) * std::size_t(std::max(1, height / 2))
            * std::size_t(channels);
        m_level.reset(new (std::nothrow) std::uint8_t[bytes]);
        m_failed = !m_level;
    }
}

void MipmapUpload::addRows(int y, int count, const std::uint8_t* rows)
{
    if (m_failed || count <= 0 || y < 0 || y + count > m_height)
        return;
    PixelStoreScope unpack(false);
    glTexSubImage2D(m_target, 0, 0, y, m_width, count, m_format, GL_UNSIGNED_BYTE, rows);
    if (!m_level)
        return;
    const std::size_t rowBytes = std::size_t(m_width) * std::size_t(m_channels);
    const std::size_t halfRowBytes = std::size_t(std::max(1, m_width / 2)) * std::size_t(m_channels);
    const bool oneRow = m_height == 1;
    for (int i = 0; i < count; i += oneRow ? 1 : 2) {
        const std::uint8_t* r0 = rows + std::size_t(i) * rowBytes;
        const std::uint8_t* r1 = oneRow ? r0 : r0 + rowBytes;
        halveRows(
            r0, r1, m_width, oneRow, m_channels, m_level.get() + std::size_t((y + i) / 2) * halfRowBytes);
    }
}

bool MipmapUpload::finish()
{
    if (m_failed)
        return false;
    PixelStoreScope unpack(false);
    int w = m_width;
    int h = m_height;
    for (GLint level = 1; w > 1 || h > 1; ++level) {
        if (level > 1) {
            // The level above is in the buffer's first bytes: each of its row pairs gives a row of
            // this one, written over what was already read.
            const std::size_t rowBytes = std::size_t(w) * std::size_t(m_channels);
            const std::size_t halfRowBytes = std::size_t(std::max(1, w / 2)) * std::size_t(m_channels);
            for (int y = 0; y < std::max(1, h / 2); ++y) {
                const std::uint8_t* r0 = m_level.get() + std::size_t(h == 1 ? y : 2 * y) * rowBytes;
                halveRows(r0, h == 1 ? r0 : r0 + rowBytes, w, h == 1, m_channels,
                    m_level.get() + std::size_t(y) * halfRowBytes);
            }
        }
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        glTexImage2D(m_target, level, m_channels, w, h, 0, m_format, GL_UNSIGNED_BYTE, m_level.get());
    }
    m_level.reset();
    return true;
}

bool buildMipmaps(GLenum target, GLenum format, const Image& image, int reduction)
{
    if (image.empty() || image.width() <= 0 || image.height() <= 0)
        return false;
    const GLint components = image.channels();
    if (reduction <= 1 && format == glFormatForChannels(components)
        && MipmapUpload::fits(image.width(), image.height())) {
        MipmapUpload upload(target, image.width(), image.height(), components);
        upload.addRows(0, image.height(), image.data());
        return upload.finish();
    }
    if (reduction <= 1) {
        PixelStoreScope unpack(false);
        return gluBuild2DMipmaps(
                   target, components, image.width(), image.height(), format, GL_UNSIGNED_BYTE, image.data())
            == 0;
    }
    const int w = reducedTextureSize(image.width(), reduction);
    const int h = reducedTextureSize(image.height(), reduction);
    std::unique_ptr<std::uint8_t[]> scaled(new (std::nothrow) std::uint8_t[std::size_t(w) * h * components]);
    if (!scaled)
        return false;
    // gluScaleImage reads with the unpack and writes with the pack layout.
    PixelStoreScope unpack(false);
    PixelStoreScope pack(true);
    if (gluScaleImage(format, image.width(), image.height(), GL_UNSIGNED_BYTE, image.data(), w, h,
            GL_UNSIGNED_BYTE, scaled.get())
        != 0)
        return false;
    return gluBuild2DMipmaps(target, components, w, h, format, GL_UNSIGNED_BYTE, scaled.get()) == 0;
}

bool uploadImageTexture(GLenum target, const Image& image, int reduction)
{
    return buildMipmaps(target, glFormatForChannels(image.channels()), image, reduction);
}

bool applyTextureParameters(GLuint texture, const Image& image, int reduction)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    return uploadImageTexture(GL_TEXTURE_2D, image, reduction);
}

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

int nextPowerOfTwo(int n)
{
    if (n <= 0)
        return 0;
    int p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

bool glExtensionAvailable(const char* extension)
{
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::size_t length = std::strlen(extension);
    if (!list || length == 0)
        return false;
    for (const char* at = std::strstr(list, extension); at; at = std::strstr(at + 1, extension))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

bool uploadTexture(GLenum target, const Image& image)
{
    if (image.empty() || image.width() <= 0 || image.height() <= 0)
        return false;
    const GLenum format = glFormatForChannels(image.channels());
    PixelStoreScope unpack(false);
    if (isPowerOfTwo(image.width()) && isPowerOfTwo(image.height())) {
        glTexImage2D(target, 0, GLint(format), image.width(), image.height(), 0, format, GL_UNSIGNED_BYTE,
            image.data());
        return true;
    }
    const int w = nextPowerOfTwo(image.width()) > 1024 ? 1024 : nextPowerOfTwo(image.width());
    const int h = nextPowerOfTwo(image.height()) > 1024 ? 1024 : nextPowerOfTwo(image.height());
    Image resized;
    if (!resized.allocate(w, h, image.channels()))
        return false;
    resized.resample(image, 0.0f, 0.0f, float(image.width()), float(image.height()));
    glTexImage2D(target, 0, GLint(format), w, h, 0, format, GL_UNSIGNED_BYTE, resized.data());
    return true;
}

// ---- framebuffer reads -----------------------------------------------------------------------

namespace {

// Reads the rectangle into image as channels bytes a pixel in the given format.
bool readPixelsInto(Image& image, int x, int y, int w, int h, int channels, GLenum format)
{
    if (w <= 0 || h <= 0 || !image.allocate(w, h, channels)) {
        image.release();
        return false;
    }
    PixelStoreScope pack(true);
    glReadPixels(x, y, w, h, format, GL_UNSIGNED_BYTE, image.data());
    return true;
}

} // namespace

bool readFramebufferRect(Image& image, int x, int y, int w, int h)
{
    const int channels = image.channels() > 0 ? image.channels() : 3;
    return readPixelsInto(image, x, y, w, h, channels, glFormatForChannels(channels));
}

bool readFramebuffer(Image& image)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return readFramebufferRect(image, viewport[0], viewport[1], viewport[2], viewport[3]);
}

bool readFramebufferBgra(Image& image)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return readPixelsInto(image, viewport[0], viewport[1], viewport[2], viewport[3], 4, GL_BGRA);
}

// ---- 2-D overlay -----------------------------------------------------------------------------

Overlay2DScope::Overlay2DScope()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double x = viewport[0];
    const double y = viewport[1];
    const double w = viewport[2];
    const double h = viewport[3];
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(x, x + w, y + h - 1.0, y, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
}

Overlay2DScope::~Overlay2DScope()
{
    // The matrix guards below pop their stacks and come back to this mode.
    glMatrixMode(GL_MODELVIEW);
}

void multiplyMatrix3dGL(const Matrix3d& m)
{
    const double g[16] = { m(0, 0), m(1, 0), m(2, 0), 0.0, m(0, 1), m(1, 1), m(2, 1), 0.0, m(0, 2), m(1, 2),
        m(2, 2), 0.0, 0.0, 0.0, 0.0, 1.0 };
    glMultMatrixd(g);
}

void compileStripCellQuads(unsigned base, int cells)
{
    for (int i = 0; i < cells; ++i) {
        const float u0 = float(i) / float(cells);
        const float u1 = float(i + 1) / float(cells);
        glNewList(base + GLuint(i), GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(u1, 1.0f);
        glVertex3f(1.0f, 1.0f, 0.0f);
        glTexCoord2f(u0, 1.0f);
        glVertex3f(-1.0f, 1.0f, 0.0f);
        glTexCoord2f(u0, 0.0f);
        glVertex3f(-1.0f, -1.0f, 0.0f);
        glTexCoord2f(u1, 0.0f);
        glVertex3f(1.0f, -1.0f, 0.0f);
        glEnd();
        glEndList();
    }
}
