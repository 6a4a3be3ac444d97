#include <solarsystem/AtmosphereShellDraw.h>

#include <solarsystem/AtmosphereScattering.h>
#include <solarsystem/AtmosphereShell.h>

#include <foundation/SystemInfo.h>

#include <GL/gl.h>

namespace {

// The grids of the last two shells drawn (the Earth's and Mars's may both be in view) with what
// they were computed from; a shell whose parameters and table are unchanged is drawn from them.
struct ComputedShell {
    ShellParameters params;
    unsigned tableGeneration = 0;
    unsigned lastUse = 0;
    bool valid = false;
    ShellGrids grids;
};

const ShellGrids& shellGridsFor(const ShellParameters& params)
{
    static ComputedShell shells[2];
    static unsigned uses = 0;
    ++uses;
    const unsigned generation = atmosphereTableGeneration();
    ComputedShell* oldest = &shells[0];
    for (ComputedShell& s : shells) {
        if (s.valid && s.params == params && s.tableGeneration == generation) {
            s.lastUse = uses;
            return s.grids;
        }
        if (!s.valid || s.lastUse < oldest->lastUse)
            oldest = &s;
    }
    buildShellTables(params, processorCount(), oldest->grids);
    oldest->params = params;
    oldest->tableGeneration = generation;
    oldest->lastUse = uses;
    oldest->valid = true;
    return oldest->grids;
}

void drawGrid(const ShellGrid& grid, int step)
{
    for (int k = 0; k + step < ShellGrid::kRows; k += step) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < ShellGrid::kColumns; j += step) {
            glColor4fv(grid.colour[k][j]);
            glVertex3fv(grid.vertex[k][j]);
            glColor4fv(grid.colour[k + step][j]);
            glVertex3fv(grid.vertex[k + step][j]);
        }
        glEnd();
    }
}

} // namespace

void drawAtmosphereShell(double R, double H, double c, double N0, double intensity, bool multiple)
{
    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    GLfloat light[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, light);
    ShellFrame frame;
    const auto params = shellParameters(
        modelview, R, H, c, N0, intensity, multiple, Vector3d(light[0], light[1], light[2]), frame);
    if (!params)
        return;
    const ShellGrids& grids = shellGridsFor(*params);

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const double frameMatrix[16] = { frame.x.x, frame.x.y, frame.x.z, 0, frame.y.x, frame.y.y, frame.y.z, 0,
        frame.z.x, frame.z.y, frame.z.z, 0, frame.centre.x, frame.centre.y, frame.centre.z, 1 };
    glLoadMatrixd(frameMatrix);
    glDepthMask(GL_FALSE);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    if (params->inside)
        glDisable(GL_CULL_FACE);
    drawGrid(grids.limb, params->rowStep);
    drawGrid(grids.disc, params->rowStep);
    glPopMatrix();
    glPopAttrib();
}
