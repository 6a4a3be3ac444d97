// Drawing of the named NGC objects on the planetarium sky; labels the ground hides are skipped.

#include <deepsky/NgcDrawer.h>

#include <deepsky/NgcCatalog.h>

#include <core/model/SceneModel.h>
#include <core/model/ScreenConfig.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <deepsky/DeepSkyGl.h>
#include <deepsky/StarGeometry.h>
#include <foundation/Matrix.h>
#include <foundation/Vector3.h>
#include <foundation/gl/BillboardDraw.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

NgcDrawer::NgcDrawer(const NgcCatalog& catalog)
    : m_catalog(catalog)
{
}

void NgcDrawer::draw(const RenderContext& ctx)
{
    const std::vector<float>& points = m_catalog.namedPoints();
    const std::vector<std::string>& labels = m_catalog.namedLabels();
    if (labels.empty())
        return;
    double M[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, M);
    const Vector3d eyeOffset(M[12], M[13], M[14]);
    // Eye units per sky unit (the least), for the labels the ground hides.
    const double skyScale = matrixStretch(M).least;
    const ScreenGeometry& screen = screenConfig().geometry();
    const double size = double(screen.screenW) * double(ctx.fieldOfViewFactor()) * 3.0 / 180.0;

    DeepSkyGlScope scope;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.2f, 0.9f, 0.5f, 0.8f);
    if (sceneState().largePointsOption)
        glPointSize(3.5f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, points.data());
    glDrawArrays(GL_POINTS, 0, GLsizei(labels.size()));
    glDisableClientState(GL_VERTEX_ARRAY);

    if (m_measuredVersion != m_catalog.namedVersion() || m_labelReach.size() != labels.size()) {
        // Width plus height of each label in label units, measured once a load.
        m_measuredVersion = m_catalog.namedVersion();
        m_labelReach.clear();
        for (const std::string& text : labels) {
            float width = 0.0f, height = 0.0f;
            measureLabelText(text, width, height);
            m_labelReach.push_back(width + height);
        }
    }
    LabelBatch batch; // the glyphs go out in one draw at the end
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float* p = &points[i * 3];
        double m[16];
        std::copy(M, M + 16, m);
        for (int row = 0; row < 3; ++row)
            m[12 + row] = M[row] * p[0] + M[4 + row] * p[1] + M[8 + row] * p[2] + M[12 + row];
        // A label wholly outside the view is not drawn (it starts at its point).
        const Vector3d t(m[12], m[13], m[14]);
        const double reach = t.length() / double(screen.screenZ) * size * m_labelReach[i];
        if (sphereOutsideFrustum(ctx.frustum, t, reach)
            || ctx.ground.hides(Vector3d(p[0], p[1], p[2]), reach / skyScale))
            continue;
        const double q = loadBillboardMatrix(eyeOffset, m) / double(screen.screenZ) * size;
        glScaled(q, q, q);
        drawLabelText(labels[i]);
    }
}
