#include <solarsystem/AtmosphereShellDraw.h>

#include <solarsystem/AtmosphereScattering.h>
#include <solarsystem/AtmosphereShell.h>
#include <solarsystem/BodyLayerBuffers.h>

#include <foundation/SystemInfo.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <vector>

namespace {

// The grids of `params` from the cache, computed into its least recently used entry when no entry
// holds them.
const ShellGrids& shellGridsFor(ShellGridCache& cache, const ShellParameters& params)
{
    const unsigned uses = ++cache.uses;
    const unsigned generation = atmosphereTableGeneration();
    ComputedShell* oldest = &cache.shells[0];
    for (ComputedShell& s : cache.shells) {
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

// Whether a vertex's colour adds nothing to an 8-bit frame under blending one, one: every colour
// channel below half a step. (Its alpha is left out: the frame's alpha is cleared to 1 and only
// grows.)
bool faint(const float colour[4])
{
    constexpr float kHalfStep = 0.5f / 255.0f;
    return colour[0] < kHalfStep && colour[1] < kHalfStep && colour[2] < kHalfStep;
}

// The grid's rows k x step as triangle strips; with `skipFaint` the strips' triangles whose three
// corners are faint (colours interpolated between them stay below half a step) are left out and
// the others drawn as one indexed list from the grid's arrays, each with its corners in the order
// the strip gives them (`indices` is the list's scratch).
void drawGrid(const ShellGrid& grid, int step, bool skipFaint, std::vector<unsigned>& indices)
{
    if (!skipFaint) {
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
        return;
    }
    indices.clear();
    const auto node = [](int k, int j) { return unsigned(k * ShellGrid::kColumns + j); };
    for (int k = 0; k + step < ShellGrid::kRows; k += step) {
        const int b = k + step; // the strip's second row
        for (int j = 0; j + step < ShellGrid::kColumns; j += step) {
            const int n = j + step;
            const bool a0 = faint(grid.colour[k][j]), a1 = faint(grid.colour[k][n]);
            const bool b0 = faint(grid.colour[b][j]), b1 = faint(grid.colour[b][n]);
            // The strip's vertices a_j, b_j, a_n, b_n give the triangles (a_j, b_j, a_n) and, its
            // second one wound back, (a_n, b_j, b_n).
            if (!(a0 && b0 && a1))
                indices.insert(indices.end(), { node(k, j), node(b, j), node(k, n) });
            if (!(a1 && b0 && b1))
                indices.insert(indices.end(), { node(k, n), node(b, j), node(b, n) });
        }
    }
    if (indices.empty())
        return;
    GlClientAttribScope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, &grid.vertex[0][0][0]);
    glColorPointer(4, GL_FLOAT, 0, &grid.colour[0][0][0]);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, indices.data());
}

} // namespace

void drawAtmosphereShell(ShellGridCache& cache, double R, double H, double c, double N0, double intensity,
    bool multiple, bool skipFaint)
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
    const ShellGrids& grids = shellGridsFor(cache, *params);

    GlAttribScope state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_MODELVIEW);
    GlMatrixScope matrix(GL_MODELVIEW);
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
    drawGrid(grids.limb, params->rowStep, skipFaint, cache.indices);
    drawGrid(grids.disc, params->rowStep, skipFaint, cache.indices);
}
