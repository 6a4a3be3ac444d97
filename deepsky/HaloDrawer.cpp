// Drawing of the dark-matter halos: the shell glow and the two point clouds.

#include <deepsky/HaloDrawer.h>

#include <core/registries/PickRegistry.h>
#include <core/render/RenderContext.h>
#include <foundation/ColorScience.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// The point size follows ratio, the shell radius over its distance. Below one pixel the size is
// held at 1 and the fade becomes the square of the size, so 0.5 px draws 1 px wide at alpha 0.25.
// Under 0.1 px (alpha below 0.01) nothing is drawn, and the size never exceeds 2.
void drawHaloPoints(const RenderContext& ctx, const HaloModel& h, double ratio)
{
    float size = float(ratio * 0.9090909090909091 / (double(ctx.pixelSize) * 1000.0));
    float alpha = 1.0f;
    if (size < 1.0f) {
        alpha = size * size;
        size = 1.0f;
    }
    size = std::min(size, 2.0f);
    if (alpha < 0.01f)
        return;
    glPointSize(size);
    for (int cloud = 0; cloud < 2; ++cloud) {
        const std::vector<Vector3d>& points = cloud == 0 ? h.cloud1 : h.cloud2;
        if (points.empty())
            continue;
        // glColor3f sets alpha to 1, so the fade is carried by the linear colour, scaled before
        // its sRGB conversion.
        const Vector3f c = linearToSrgb((cloud == 0 ? h.colour1 : h.colour2) * alpha);
        glColor3f(c.x, c.y, c.z);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_DOUBLE, 0, points.data());
        glDrawArrays(GL_POINTS, 0, GLsizei(points.size()));
        glDisableClientState(GL_VERTEX_ARRAY);
    }
}

// The shell arrays are row-major, kHaloColumns entries to a row.
void shellVertex(const HaloShell& shell, int i, int j)
{
    const size_t k = size_t(i * kHaloColumns + j);
    glColor3fv(&shell.colours[k].x);
    glVertex3fv(&shell.vertices[k].x);
}

} // namespace

HaloDrawer::HaloDrawer(const HaloModel& model)
    : m_model(model)
{
}

void HaloDrawer::drawAt(const RenderContext& ctx, const Vector3d& centreFromEye, int virgoIndex)
{
    // The translation column of the model-view is the halo centre in eye space, and X is its
    // distance. h is the shell radius times the scale of the first column. An eye at the centre
    // gives a huge ratio, so the clouds still draw.
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const Vector3d t(m[12], m[13], m[14]);
    const double X = t.length();
    const double h = kHaloShellRadius * std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const double ratio = X > 0.0 ? h / X : 1e30;
    if (ratio < 0.01)
        return;
    GlAttribScope state(
        GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
    GlClientAttribScope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDepthMask(GL_FALSE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    if (X > 0.0) {
        // The shell in a frame whose z axis points from the halo centre to the eye.
        HaloShell& shell = m_shell;
        buildHaloShell(X / h, h, haloRowStep(ratio), haloColumnStep(ratio), m_model.shellColour, shell);
        // Builds a right-handed frame whose z runs from the centre toward the eye. The helper axis
        // is switched when z lies near the x axis, so the cross product does not vanish.
        const Vector3d z = -t / X;
        const Vector3d helper = std::fabs(z.x) < 0.9 ? Vector3d(1, 0, 0) : Vector3d(0, 1, 0);
        const Vector3d x = helper.cross(z).normalized();
        const Vector3d y = z.cross(x);
        // The matrix is column-major: the columns x, y, z and t replace the model-view until the
        // matrix scope closes, so the clouds below use the original one.
        const double frame[16] = { x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1 };
        GlMatrixScope matrix(GL_MODELVIEW);
        glLoadMatrixd(frame);
        glBlendFunc(GL_ONE, GL_ONE);
        const int rs = shell.rowStep, cs = shell.columnStep;
        // The cap is a fan from vertex (0, 0) around row rs, taking every cs-th column and closed
        // by repeating column 0. The strips then join each pair of rows rs apart.
        glBegin(GL_TRIANGLE_FAN);
        shellVertex(shell, 0, 0);
        for (int j = 0; j <= kHaloColumns - 1 - cs; j += cs)
            shellVertex(shell, rs, j);
        shellVertex(shell, rs, 0);
        glEnd();
        for (int k = 0; (k + 1) * rs < kHaloRows; ++k) {
            glBegin(GL_TRIANGLE_STRIP);
            for (int j = 0; j <= kHaloColumns - 1 - cs; j += cs) {
                shellVertex(shell, k * rs, j);
                shellVertex(shell, (k + 1) * rs, j);
            }
            shellVertex(shell, k * rs, 0);
            shellVertex(shell, (k + 1) * rs, 0);
            glEnd();
        }
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    drawHaloPoints(ctx, m_model, ratio);
    // The pick sphere has radius 10200 around the centre and is registered even when the clouds
    // are too faint to draw.
    PickRegistry::instance().addProjectedSphere(
        TARGET_GALAXY, virgoIndex, ctx, centreFromEye.x, centreFromEye.y, centreFromEye.z, 10200.0);
}
