/*
 * Draws one body's eclipse shadow on another with immediate-mode GL. It first rejects an eye
 * inside or too far from the receiver, and geometry without a shadow cone. Then shadowRegion fills
 * the caller's buffers with samples and triangles, and shadowOutlines fills them with outline
 * points. Both are sent in the receiver's unit-sphere frame under the turned modelview set here,
 * each point passing through vertexOn.
 */
#include <solarsystem/EclipseShadowDraw.h>

#include <solarsystem/BodyLayerBuffers.h>
#include <solarsystem/EclipseShadow.h>

#include <core/model/SceneModel.h>
#include <core/render/RenderContext.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <cmath>

namespace {

// Each caller passes an offset already scaled to the receiver's unit sphere; the rotation takes it
// from scene axes into the body's axes.
void vertexOn(const Matrix3d& rotation, const Vector3d& offset)
{
    const Vector3d v = rotation * offset;
    glVertex3d(v.x, v.y, v.z);
}

} // namespace

void drawEclipseShadow(const RenderContext& ctx, EclipseShadowBuffers& buffers,
    const Vector3d& receiverCentre, double R, const Vector3d& pole, double flattening,
    const Vector3d& occulterCentre, double occulterRadius, const Vector3d& sunCentre, double sunRadius,
    const Matrix3d& rotation, double smallestAngle, int rings, int pointsPerRing, bool drawRegion,
    bool drawOutlines, const Vector3f& umbraLight)
{
    const double distance = (ctx.eyePoint() - receiverCentre).length();
    // Written as !(distance > R) so that a NaN distance also returns; past that test R / distance
    // is below 1, so asin gives the angular radius, e.g. a distance of 2R gives 0.524 rad.
    if (!(distance > R) || std::asin(R / distance) < smallestAngle)
        return;
    const ShadowCone cone
        = shadowCone(receiverCentre, R, occulterCentre, occulterRadius, sunCentre, sunRadius);
    if (!cone.valid)
        return;
    const Spheroid receiver { receiverCentre, R, pole, flattening };

    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    GlMatrixScope matrix(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    if (drawRegion) {
        // This reference aliases buffers.samples, which shadowRegion refills just below, so the
        // loop reads the new samples.
        const std::vector<ShadowSample>& samples = buffers.samples;
        if (shadowRegion(receiver, occulterCentre, occulterRadius, sunCentre, sunRadius, rings, pointsPerRing,
                buffers.samples, buffers.triangulator)
            > 0) {
            // An umbra with light in it: what lies there times the light left. A black one: black at
            // the hidden fraction's opacity, blended as the caller has it.
            const bool lightInUmbra = umbraLight.x > 0.0f || umbraLight.y > 0.0f || umbraLight.z > 0.0f;
            glEnable(GL_BLEND);
            // Multiplicative blend, the framebuffer colour times the vertex colour: with a red
            // umbraLight of 0.3, coverage 0.5 gives 1 - 0.5 x 0.7 = 0.65 and coverage 1 gives 0.3.
            if (lightInUmbra)
                glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            // The triangles are chords between points on the surface and lie just inside it, so
            // the depth test would hide them.
            glDisable(GL_DEPTH_TEST);
            glBegin(GL_TRIANGLES);
            for (const Triangle& t : buffers.triangulator.triangles())
                for (int index : { t.c, t.b, t.a }) {
                    const ShadowSample& s = samples[std::size_t(index)];
                    if (lightInUmbra)
                        glColor3f(1.0f - s.coverage * (1.0f - umbraLight.x),
                            1.0f - s.coverage * (1.0f - umbraLight.y),
                            1.0f - s.coverage * (1.0f - umbraLight.z));
                    else
                        glColor4f(0.0f, 0.0f, 0.0f, s.coverage);
                    vertexOn(rotation, (s.position - receiverCentre) / R);
                }
            glEnd();
            glEnable(GL_DEPTH_TEST);
        }
    }
    if (drawOutlines) {
        ShadowOutlines& outlines = buffers.outlines;
        shadowOutlines(cone, receiver, occulterRadius, outlines);
        // Outline points sit 0.4 per cent above the unit sphere so that the surface does not hide
        // them under a depth test.
        const double lift = 1.004 / R;
        glColor3f(1.0f, 0.5f, 0.0f);
        glLineWidth(1.5f);
        // GL_LINES pairs successive points and leaves the gaps between pairs undrawn, giving the
        // dashes: 50 points make 25 dashes.
        glBegin(outlines.umbraConnected ? GL_LINE_STRIP : GL_LINES);
        for (const Vector3d& p : outlines.umbra)
            vertexOn(rotation, (p - receiverCentre) * lift);
        glEnd();
        glBegin(GL_LINE_STRIP);
        for (const Vector3d& p : outlines.penumbra)
            vertexOn(rotation, (p - receiverCentre) * lift);
        glEnd();
        if (outlines.centre) {
            glColor3f(1.0f, 0.0f, 0.0f);
            if (sceneState().largePointsOption)
                glPointSize(5.0f);
            glBegin(GL_POINTS);
            vertexOn(rotation, (*outlines.centre - receiverCentre) * lift);
            glEnd();
        }
    }
}
