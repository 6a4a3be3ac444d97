#include <solarsystem/SunGlintDraw.h>

#include <solarsystem/PlanetList.h>
#include <solarsystem/SunGlint.h>

#include <core/RenderContext.h>
#include <core/ScreenConfig.h>
#include <core/Settings.h>
#include <foundation/Delaunay.h>
#include <foundation/Units.h>

#include <GL/gl.h>

#include <cmath>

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

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -view.screenZ);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBegin(GL_TRIANGLES);
    for (const Triangle& t : triangleList()) {
        const GlintPoint* corner[3]
            = { &points[std::size_t(t.a)], &points[std::size_t(t.b)], &points[std::size_t(t.c)] };
        float u[3] = { corner[0]->u, corner[1]->u, corner[2]->u };
        unwrapGlintSeam(u);
        for (int i = 0; i < 3; ++i) {
            const GlintPoint& p = *corner[i];
            glColor3f(r * p.intensity, g * p.intensity, b * p.intensity);
            glTexCoord2f(u[i], p.v);
            glVertex2f(p.x, p.y);
        }
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
}
