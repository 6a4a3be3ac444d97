/*
 * Draws each spacecraft's 3DS model and label, and in a separate drawer its trajectory, at the
 * position interpolated from its samples for the frame's time. Every vertex and translation is
 * given relative to the eye position. The model is turned into a frame whose z axis points from
 * the Earth to the spacecraft, and it is drawn only when its apparent size passes a threshold.
 * Labels and trajectories fade by the spacecraft's distance from the origin against the view
 * width, and drawn items register projected regions with the solar-system links.
 */
#include <solarsystem/SpacecraftDrawer.h>

#include <core/model/ColorSettings.h>
#include <core/model/FadeFunctions.h>
#include <core/render/RenderContext.h>
#include <foundation/Units.h>
#include <foundation/gl/GlScopes.h>
#include <solarsystem/SmallBodyCloud.h>
#include <solarsystem/SolarSystemLinks.h>
#include <solarsystem/SpacecraftList.h>
#include <solarsystem/SpacecraftModel.h>

#include <GL/gl.h>

namespace {

// The model frame: v from the Earth to the spacecraft, u perpendicular to v in the ecliptic
// plane (another axis when v lies along the ecliptic pole), w = v x u. Columns u, w, v.
void modelFrame(const Vector3d& p, double m[16])
{
    Vector3d earth;
    // When the Earth's position is unavailable, the frame is measured from the origin instead.
    if (!solarSystemLinks().planetPosition("Earth", earth))
        earth = Vector3d();
    Vector3d v = p - earth;
    // A spacecraft at the Earth's position gets v along the z axis, so no zero-length vector is
    // normalized.
    v = v.lengthSquared() > 0.0 ? v.normalized() : Vector3d(0.0, 0.0, 1.0);
    Vector3d u = Vector3d(0.0, 0.0, 1.0).cross(v);
    // When v is nearly parallel to the z axis the cross product vanishes, so the x axis is used
    // instead.
    if (u.length() < 1e-9)
        u = Vector3d(1.0, 0.0, 0.0).cross(v);
    u = u.normalized();
    const Vector3d w = v.cross(u).normalized();
    // Stored column after column, as glMultMatrixd expects, with no translation part.
    const Vector3d columns[3] = { u, w, v };
    for (int c = 0; c < 3; ++c) {
        m[c * 4 + 0] = columns[c].x;
        m[c * 4 + 1] = columns[c].y;
        m[c * 4 + 2] = columns[c].z;
        m[c * 4 + 3] = 0.0;
    }
    m[12] = m[13] = m[14] = 0.0;
    m[15] = 1.0;
}

// One spacecraft's model and label; nothing unless it is visible and has samples.
void drawSpacecraft(const RenderContext& ctx, const Spacecraft& s, const ModelCache& models, bool listVisible,
    bool labelsVisible)
{
    if (!s.visible || s.samples.empty())
        return;
    const int index = s.index;
    const std::vector<TrajectorySample>& samples = s.samples;
    SolarSystemLinks& links = solarSystemLinks();
    const Vector3d p = s.positionAt(ctx.jd);
    const Vector3d d = p - ctx.eyePosition();

    // Both scopes restore the attributes and the model-view matrix when the function returns.
    GlAttribScope state(GL_ALL_ATTRIB_BITS);
    GlMatrixScope matrix(GL_MODELVIEW);
    lightSmallBody(ctx, p);
    glTranslated(d.x, d.y, d.z);
    double frame[16];
    modelFrame(p, frame);
    glMultMatrixd(frame);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glDisable(GL_BLEND);
    const double k = double(INV_PC_KM) * 100.0;
    glScaled(k, k, k);

    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Squared length of the first matrix column (the scale) over the squared eye distance of the
    // origin; the ratio grows with the model's apparent size, so the model is drawn only when it
    // exceeds the threshold.
    const double column = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    const double translation = m[12] * m[12] + m[13] * m[13] + m[14] * m[14];
    if (listVisible && column / translation > 7.607716e-7) {
        if (SpacecraftModel* model = models.modelAt(s.modelIndex)) {
            GlMatrixScope modelMatrix(GL_MODELVIEW);
            glScalef(3.0f, 3.0f, 3.0f);
            glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
            model->draw();
            glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        }
        // The projected sphere is added even when the model index has no loaded model.
        links.addProjectedSphere(LinkTarget::Spacecraft, index, ctx, Vector3f(d), float(INV_PC_KM) * 80.0f);
    }

    // No label is drawn before the first sample's time.
    if (labelsVisible && samples.front().jd <= ctx.jd) {
        const float alpha = fadeInRange(float(p.length()), ctx.viewWidth, 0.015f, 0.03f);
        if (alpha > 0.0f) {
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_LIGHTING);
            glEnable(GL_BLEND);
            if (links.isSelected(LinkTarget::Spacecraft, index)) {
                const Vector3f c = colorByIndex(ColorIndex::Selected);
                glColor4f(c.x, c.y, c.z, alpha);
            } else {
                glColor4f(0.65f, 0.65f, 0.7f, alpha);
            }
            links.applyLabelOffset(float(INV_PC_KM) * 100.0f * 1.4f, 45.0f, ctx.textScale * 2.5f,
                float(ctx.scale), false, nullptr, nullptr);
            links.drawLabelText(s.displayName);
            float width = 0.0f, height = 0.0f;
            links.measureLabelText(s.displayName, width, height);
            links.addProjectedOrigin(LinkTarget::Spacecraft, index, ctx, width, height);
        }
    }
}

// One spacecraft's trajectory up to the current time.
void drawTrajectory(const RenderContext& ctx, const Spacecraft& s)
{
    const std::vector<TrajectorySample>& samples = s.samples;
    if (!s.visible || samples.empty() || ctx.jd < samples.front().jd)
        return;
    const Vector3d p = s.positionAt(ctx.jd);
    const float alpha = fadeInRange(float(p.length()), ctx.viewWidth, 0.015f, 0.03f);
    if (alpha <= 0.0f)
        return;
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    // Yellow while samples remain ahead of the current time; a dimmer orange once the last sample
    // is past.
    if (samples.back().jd >= ctx.jd)
        glColor4f(1.0f, 1.0f, 0.0f, alpha);
    else
        glColor4f(0.7f, 0.5f, 0.0f, alpha); // the trajectory has ended
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glLineWidth(1.5f / (ctx.pixelSize * 1000.0f));
    const Vector3d& eye = ctx.eyePosition();
    glBegin(GL_LINE_STRIP);
    // Samples are strictly ascending, so the first one past the current time ends the strip.
    for (const TrajectorySample& sample : samples) {
        if (sample.jd > ctx.jd)
            break;
        glVertex3d(sample.x - eye.x, sample.y - eye.y, sample.z - eye.z);
    }
    // Ends the strip at the interpolated position, so the line reaches the spacecraft between
    // samples.
    glVertex3d(p.x - eye.x, p.y - eye.y, p.z - eye.z);
    glEnd();
}

} // namespace

void SpacecraftDrawer::draw(const RenderContext& ctx)
{
    // The loop still runs when only labels are on; the models then stay hidden because listVisible
    // is false.
    const bool visible = m_spacecraft.visible(), labels = m_spacecraft.labelsVisible();
    if (!visible && !labels)
        return;
    for (const auto& s : m_spacecraft.bodies())
        drawSpacecraft(ctx, *s, m_models, visible, labels);
}

void TrajectoryDrawer::draw(const RenderContext& ctx)
{
    if (!m_spacecraft.trajectoriesVisible())
        return;
    for (const auto& s : m_spacecraft.bodies())
        drawTrajectory(ctx, *s);
}
