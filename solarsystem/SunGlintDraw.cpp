#include <solarsystem/SunGlintDraw.h>

#include <solarsystem/PlanetList.h>
#include <solarsystem/SunGlint.h>

#include <core/RenderContext.h>
#include <core/ScreenConfig.h>
#include <core/Settings.h>
#include <foundation/Delaunay.h>
#include <foundation/Units.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

void drawSunGlint(const RenderContext& ctx, int planetIndex, float r, float g, float b)
{
    const Planet* planet = planetList().planetAt(unsigned(planetIndex));
    if (!planet)
        return;
    const Vector3d centre = planet->position();
    const double radius = planetList().scaledRadiusAt(unsigned(planetIndex)) * double(INV_PC_KM);
    const Vector3d eye = ctx.eyePoint();
    const double distance = (eye - centre).length();
    if (!(distance > radius) || std::asin(radius / distance) < 0.005)
        return;

    const Matrix3d& body = planet->orientation();
    GlintView view;
    view.eyeToBody = body * ctx.eyeToSceneRotation();
    view.eye = body * (eye - centre);
    view.sun = body * (-centre).normalized();
    view.mirror = body * (mirrorPoint(eye, centre, radius, Vector3d(0, 0, 0)) - centre);
    view.radius = radius;
    view.frustum = ctx.frustum;
    view.screenZ = screenConfig().geometry().screenZ;
    view.shininess = settings().earth.shininess;
    static std::vector<GlintPoint> points;
    sampleSunGlint(view, points);
    if (points.empty())
        return;
    clearTrianglePoints();
    for (const GlintPoint& p : points)
        addTrianglePoint(p.x, p.y);
    if (triangulatePoints() == 0)
        return;

    // Corners at most this bright add nothing to the 8-bit picture under additive blending: a
    // triangle of such corners only is left out.
    const float faint = 0.5f / 255.0f / std::max({ r, g, b, 1e-12f });
    static std::vector<GLfloat> xy, colours, texCoords;
    xy.clear();
    colours.clear();
    texCoords.clear();
    for (const Triangle& t : triangleList()) {
        const GlintPoint* corner[3]
            = { &points[std::size_t(t.a)], &points[std::size_t(t.b)], &points[std::size_t(t.c)] };
        if (corner[0]->intensity < faint && corner[1]->intensity < faint && corner[2]->intensity < faint)
            continue;
        float u[3] = { corner[0]->u, corner[1]->u, corner[2]->u };
        unwrapGlintSeam(u);
        for (int i = 0; i < 3; ++i) {
            const GlintPoint& p = *corner[i];
            colours.insert(colours.end(), { r * p.intensity, g * p.intensity, b * p.intensity });
            texCoords.insert(texCoords.end(), { u[i], p.v });
            xy.insert(xy.end(), { p.x, p.y });
        }
    }
    if (xy.empty())
        return;

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -view.screenZ);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy.data());
    glColorPointer(3, GL_FLOAT, 0, colours.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(xy.size() / 2));
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}
