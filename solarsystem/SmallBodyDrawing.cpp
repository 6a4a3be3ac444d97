// OpenGL side of the small-body point cloud and of the labelled small bodies.
#include <solarsystem/SmallBodyCloud.h>

#include <core/model/ColorSettings.h>
#include <core/model/SceneModel.h>
#include <core/model/Settings.h>
#include <core/render/RenderContext.h>
#include <foundation/Units.h>
#include <foundation/gl/GlScopes.h>
#include <solarsystem/SolarSystemLinks.h>

#include <GL/gl.h>

#include <cmath>

// Draws m_quads quads from the vertex and colour arrays, four vertices each, with three floats of
// position and four of colour per vertex. The client-attribute scope restores the client-array
// state on return, so the two arrays enabled here stay off for later passes.
void PointCloudArrays::draw() const
{
    // With no quads (zero or negative), nothing is bound or drawn.
    if (m_quads <= 0)
        return;
    GlClientAttribScope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_vertices.data());
    glColorPointer(4, GL_FLOAT, 0, m_colors.data());
    glDrawArrays(GL_QUADS, 0, m_quads * 4);
}

// Light 0 for a small body is the head light when the scene state asks for it. Otherwise it is the
// Sun's light falling on the body's heliocentric position p.
void lightSmallBody(const RenderContext& ctx, const Vector3d& p)
{
    if (sceneState().headLight)
        solarSystemLinks().setupLights(ctx);
    else
        solarSystemLinks().sunLightAt(p);
}

// Sets the body on the sky around the eye along its direction from the eye. It draws the body as a
// sphere when it is wide enough, and writes its label when labels is set, adding a pick area for
// each. applyMaterial does the material and sphere inside the scaled frame.
void drawPlanetariumSkyBody(const RenderContext& ctx, const SkyBody& body, bool labels,
    std::string_view label, const std::function<void()>& applyMaterial)
{
    SolarSystemLinks& links = solarSystemLinks();
    const Vector3d d = body.position - ctx.eyePosition();
    const double dist = d.length();
    // A body at the eye, or one at a NaN distance, has no direction, so nothing is drawn for it.
    if (!(dist > 0.0))
        return;
    const Vector3d onSky = d * (1.0023 / dist);
    // Apparent radius in radians, which is also the radius on the unit sky sphere.
    const float R = float(double(body.radiusKm[0]) * double(INV_PC_KM) / dist);

    GlMatrixScope matrix(GL_MODELVIEW);
    glTranslated(onSky.x, onSky.y, onSky.z);
    // The sphere is drawn only when its apparent diameter 2R reaches the pixel size. For example,
    // R = 0.001 needs a pixelSize of at most 0.002. A smaller body gets only its label.
    if (2.0f * R >= ctx.pixelSize) {
        {
            // An inner scope, so the scale of R is gone again before the label offset is applied.
            GlMatrixScope sphere(GL_MODELVIEW);
            lightSmallBody(ctx, body.position);
            glScalef(R, R, R);
            applyMaterial();
        }
        links.addProjectedSphere(body.pickKind, body.pickKey, ctx, Vector3f(onSky), R);
    }
    if (labels) {
        GlMatrixScope offset(GL_MODELVIEW);
        // Moves the label origin out past the disc, by 1.2 times the sky radius times R, at 45
        // degrees.
        links.applyLabelOffset(ctx.skyRadius * R * 1.2f, 45.0f, settings().color.objectName * ctx.textScale,
            1.0f, false, nullptr, nullptr);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        // A selected body takes the selection colour and any other body the object-name colour,
        // both at alpha 0.8.
        const bool selected = links.isSelected(body.pickKind, body.pickKey);
        const Vector3f c = colorByIndex(selected ? ColorIndex::Selected : ColorIndex::NameObject);
        glColor4f(c.x, c.y, c.z, 0.8f);
        links.drawLabelText(label);
        float width = 0.0f, height = 0.0f;
        links.measureLabelText(label, width, height);
        // The label's pick rectangle comes from the measured text width and height.
        links.addProjectedOrigin(body.pickKind, body.pickKey, ctx, width, height);
    }
}

// The registry's drawer: (x, y, z) is the body relative to the eye in GL units and scale is GL
// units per scene unit. The body is drawn as an ellipsoid of its three radii.
void drawRegistrySkyBody(const RenderContext& ctx, const SkyBody& body, double x, double y, double z,
    double scale, const std::function<void()>& applyMaterial)
{
    // A first radius of 0 means no size, so the body is neither drawn nor pickable.
    if (body.radiusKm[0] == 0.0f)
        return;
    // k turns km into GL units: km to parsecs (scene units) by INV_PC_KM, then times scale.
    const double k = double(INV_PC_KM) * scale;
    const double R = double(body.radiusKm[0]) * k;
    const double distance = std::sqrt(x * x + y * y + z * z);
    // The body is skipped when its apparent diameter 2R/distance falls below the pixel size. A NaN
    // ratio skips it too, because the test is negated.
    if (!(double(ctx.pixelSize) <= 2.0 * R / distance))
        return;
    {
        GlMatrixScope matrix(GL_MODELVIEW);
        glTranslated(x, y, z);
        lightSmallBody(ctx, body.position);
        // The three radii stretch applyMaterial's sphere into an ellipsoid, while the pick sphere
        // below uses only the first radius R.
        glScaled(body.radiusKm[0] * k, body.radiusKm[1] * k, body.radiusKm[2] * k);
        applyMaterial();
    }
    solarSystemLinks().addProjectedSphere(
        body.pickKind, body.pickKey, ctx, Vector3f(float(x), float(y), float(z)), float(R));
}
