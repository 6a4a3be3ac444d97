/*
 * Draws the Oort cloud's points as additive GL points of one size, centred on the given position.
 * It returns early when the view width is outside the cloud's drawn band or there are no points. A
 * change in the cloud's generation forces updateOortPoints to rebuild the cached arrays in
 * m_drawn.
 */
#include <solarsystem/OortCloudDrawer.h>

#include <core/model/ColorSettings.h>
#include <core/model/ScreenConfig.h>
#include <core/render/RenderContext.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <cmath>

void OortCloudDrawer::draw(const RenderContext& ctx, const Vector3d& position)
{
    const float width = ctx.viewWidth;
    if (!OortCloud::isDrawnAt(width) || m_cloud.points().empty())
        return;
    // Setting builtWidth to -1 makes the cached arrays look built for no real width, so the update
    // below rebuilds them from the changed points.
    if (m_generation != m_cloud.generation()) {
        m_drawn.builtWidth = -1.0f;
        m_generation = m_cloud.generation();
    }
    GlAttribScope state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    GlClientAttribScope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Additive blending, so overlapping points brighten and need no depth order.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    GlMatrixScope matrix(GL_MODELVIEW);
    glTranslated(position.x, position.y, position.z);
    // The scale is the length of the model-view's first column after the translation: a uniform
    // scale of 2 gives sqrt(4) = 2.
    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const double scale
        = std::sqrt(modelview[0] * modelview[0] + modelview[1] * modelview[1] + modelview[2] * modelview[2]);

    const ScreenGeometry& screen = screenConfig().geometry();
    const float quadFactor = screen.screenW * 6.944444444444445e-7f * width * 600.0f
        / (ctx.pixelSize * 1000.0f * screen.screenZ * float(ctx.viewportHeight));
    // Drawing happens only when the update reports at least one point.
    if (updateOortPoints(m_cloud.points(), width, colorByIndex(ColorIndex::Oort), m_drawn) > 0) {
        GlAttribScope points(GL_POINT_BIT);
        glDisable(GL_POINT_SMOOTH);
        glPointSize(oortPointSize(quadFactor, scale, ctx.pixelSize));
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, m_drawn.vertices.data());
        glColorPointer(4, GL_FLOAT, 0, m_drawn.colors.data());
        glDrawArrays(GL_POINTS, 0, m_drawn.count);
    }
}
