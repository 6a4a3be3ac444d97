/*
 * Draws each orbit line as a closed line strip around the eye. It skips empty lines, lines whose
 * object hides its orbit, and lines whose fade fails orbitLineDrawn. Colour comes from the line's
 * colour index, with the fade as alpha.
 */
#include <solarsystem/OrbitLineDrawer.h>

#include <solarsystem/BodyFormulas.h>
#include <solarsystem/OrbitLines.h>

#include <core/model/ColorSettings.h>
#include <core/render/RenderContext.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

void OrbitLineDrawer::draw(const RenderContext& ctx)
{
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Vector3d eye = ctx.eyePosition();
    for (const OrbitLine& line : m_lines.lines()) {
        // The empty check also keeps the front() read on the closing vertex valid.
        if (line.points.empty() || !line.ref.isOrbitVisible())
            continue;
        const float fade = line.ref.orbitFade(ctx);
        if (!orbitLineDrawn(fade))
            continue;
        const Vector3f c = colorByIndex(line.colour);
        glColor4f(c.x, c.y, c.z, fade);
        glLineWidth(orbitLineWidth(line.width, ctx.pixelSize));
        glBegin(GL_LINE_STRIP);
        for (const Vector3d& p : line.points)
            glVertex3d(p.x - eye.x, p.y - eye.y, p.z - eye.z);
        const Vector3d& first = line.points.front();
        // Repeating the first point closes the loop, since a line strip does not join its ends.
        glVertex3d(first.x - eye.x, first.y - eye.y, first.z - eye.z);
        glEnd();
    }
}
