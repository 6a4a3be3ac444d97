/*
 * Builds and releases the star catalogue's GL textures and sprite lists, and draws single sprites,
 * sprite batches and marker squares. The single-sprite and marker drawers move the origin to the
 * star and load a billboard matrix from there. They scale a unit quad or square by a half-size
 * derived from the distance that call returns, inside a scope that restores the model-view.
 */
#include <deepsky/StarSprites.h>

#include <core/model/ScreenConfig.h>
#include <core/render/RenderContext.h>
#include <deepsky/GlareTable.h>
#include <deepsky/StarCatalog.h>
#include <deepsky/StarGeometry.h>
#include <foundation/Image.h>
#include <foundation/Matrix.h>
#include <foundation/gl/BillboardDraw.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// m translated by p.
void translated(const double m[16], const float p[3], double out[16])
{
    // The translation column is replaced by p taken through m, so the origin of the result lies
    // where p lies under m while m's rotation and scale stay.
    std::copy(m, m + 16, out);
    const Vector3d t = transformPoint(m, Vector3d(p[0], p[1], p[2]));
    out[12] = t.x;
    out[13] = t.y;
    out[14] = t.z;
}

} // namespace

void createStarTexture(StarCatalog& catalog, const GlareTable& glare, int reduction)
{
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint ids[3] = {};
    glGenTextures(3, ids);
    Image picture;
    glare.renderStrip(picture, 128, 0.35f, 4.0f);
    applyTextureParameters(ids[0], picture, reduction);
    renderGlowPicture(picture, 64);
    applyTextureParameters(ids[1], picture, reduction);
    renderWhiteSprite(picture, 128, 4.0f);
    applyTextureParameters(ids[2], picture, reduction);
    // The binding read before the uploads is put back, so the caller's texture stays bound.
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    catalog.setTextureId(ids[0]);
    catalog.setGlowTextureId(ids[1]);
    catalog.setPointTextureId(ids[2]);
}

void renderGlowPicture(Image& image, int side)
{
    if (side <= 0 || !image.allocate(side, side, 1))
        return;
    const float half = float(side) / 2.0f;
    for (int j = 0; j < side; ++j)
        for (int k = 0; k < side; ++k) {
            // Pixel centres, so that the picture is symmetric about the middle of the square.
            const float x = (float(k) + 0.5f - half) / half;
            const float y = (float(j) + 0.5f - half) / half;
            // Clamped at 0 so the corners outside the inscribed circle stay black, instead of a
            // negative f brightening again once squared.
            const float f = std::max(1.0f - (x * x + y * y), 0.0f);
            image.data()[std::size_t(j) * std::size_t(side) + std::size_t(k)]
                = uint8_t(std::lround(255.0f * f * f));
        }
}

void buildStarSpriteLists(StarCatalog& catalog, const GlareTable& glare)
{
    const int n = glare.classCount();
    const GLuint base = glGenLists(n);
    compileStripCellQuads(base, n);
    catalog.setSpriteListBase(base);
}

void releaseStarGraphics(StarCatalog& catalog, const GlareTable& glare)
{
    // A zero id is skipped and every id is zeroed afterwards, so a second release, or one before
    // creation, deletes nothing.
    for (const GLuint texture : { catalog.textureId(), catalog.glowTextureId(), catalog.pointTextureId() })
        if (texture != 0)
            glDeleteTextures(1, &texture);
    if (catalog.spriteListBase() != 0)
        glDeleteLists(catalog.spriteListBase(), glare.classCount());
    catalog.setTextureId(0);
    catalog.setGlowTextureId(0);
    catalog.setPointTextureId(0);
    catalog.setSpriteListBase(0);
}

void drawStarSprite(const RenderContext& ctx, const float position[3], float size, int colourClass,
    const double modelview[16], uint32_t listBase)
{
    // Written as a negated comparison so that a NaN size also draws nothing.
    if (!(size > 1.0f))
        return;
    double m[16];
    translated(modelview, position, m);
    GlMatrixScope matrix(GL_MODELVIEW);
    const double distance = loadBillboardMatrix(Vector3d(0, 0, 0), m);
    const double q = spriteHalfSize(distance, size, screenConfig().geometry());
    glScaled(q, q, 1.0);
    // colourClass must be below the glare class count, or a list outside the built range is
    // called.
    glCallList(GLuint(listBase) + GLuint(colourClass));
}

void drawSpriteQuads(const std::vector<float>& vertices)
{
    if (vertices.empty())
        return;
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Each vertex is five floats, position then texture coordinate; 20 floats give 4 vertices, one
    // quad.
    glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float), vertices.data() + 3);
    glDrawArrays(GL_QUADS, 0, GLsizei(vertices.size() / 5));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void drawMarkerSquare(const float position[3], float size)
{
    double current[16];
    // With no matrix passed in, the current model-view is read and the square is placed through
    // it.
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    double m[16];
    translated(current, position, m);
    GlMatrixScope matrix(GL_MODELVIEW);
    const double distance = loadBillboardMatrix(Vector3d(0, 0, 0), m);
    const double h = markerHalfSize(distance, size, screenConfig().geometry());
    // The unit square -1..1 scaled by h gives an outline 2h wide around the star.
    glScaled(h, h, 1.0);
    glBegin(GL_LINE_LOOP);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
}

void drawBinaryMarker(
    const RenderContext& ctx, const float position[3], const StarRecord& star, float size, float alpha)
{
    if (!star.binaryMark())
        return;
    glColor4f(0.0f, 1.0f, 0.0f, alpha);
    glLineWidth(binaryMarkerLineWidth(ctx.pixelSize));
    drawMarkerSquare(position, size);
}

void drawExoplanetMarker(const RenderContext& ctx, const float position[3], const StarRecord& star,
    float size, float alpha, const StarCatalog& catalog)
{
    if (!catalog.isExoplanetHost(star.hip))
        return;
    glColor4f(1.0f, 0.9f, 0.0f, alpha);
    glLineWidth(exoplanetMarkerLineWidth(ctx.pixelSize));
    // Clamped to 1 so a star too faint for a sprite still gets a square of the size-1 half-size.
    drawMarkerSquare(position, std::max(size, 1.0f));
}
