// Immediate-mode drawing of triangle meshes: normals reach the lighting, texture coordinates
// and the choice between face and vertex normals follow the mesh.

#include <foundation/TriangleMesh.h>
#include <foundation/gl/TriangleMeshDraw.h>

#include <tests/support/GlFixture.h>

#include <GL/gl.h>

using kvtest::GlFixture;

namespace {

// Two unit squares side by side in z = 0: the left one wound to face +z, the right one -z.
TriangleMesh twoSquares()
{
    TriangleMesh mesh;
    mesh.vertices = { { -0.9f, -0.4f, 0 }, { -0.1f, -0.4f, 0 }, { -0.1f, 0.4f, 0 }, { -0.9f, 0.4f, 0 },
        { 0.1f, -0.4f, 0 }, { 0.9f, -0.4f, 0 }, { 0.9f, 0.4f, 0 }, { 0.1f, 0.4f, 0 } };
    mesh.faces = { { 0, 1, 2 }, { 0, 2, 3 }, { 4, 6, 5 }, { 4, 7, 6 } };
    mesh.texCoords
        = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0.25f, 0.75f } };
    mesh.computeNormals();
    return mesh;
}

class TriangleMeshGl : public GlFixture { };

TEST_F(TriangleMeshGl, FaceNormalsLightTheSideFacingTheLight)
{
    const TriangleMesh mesh = twoSquares();
    const QImage image = render(64, 64, [&] {
        const GLfloat direction[] = { 0, 0, 1, 0 };
        const GLfloat white[] = { 1, 1, 1, 1 };
        const GLfloat black[] = { 0, 0, 0, 1 };
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
        drawTriangles(mesh, 0, 4, false);
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
    });
    GlFixture::savePng(image, "triangle_mesh_lit_squares");
    EXPECT_GT(GlFixture::pixel(image, 16, 32).red(), 150) << "facing the light";
    EXPECT_LT(GlFixture::pixel(image, 48, 32).red(), 20) << "facing away";
    EXPECT_LT(GlFixture::pixel(image, 32, 5).red(), 20) << "background";
}

TEST_F(TriangleMeshGl, RangeNormalsAndTextureCoordinates)
{
    TriangleMesh mesh = twoSquares();
    // Fold vertex 7 so that its vertex normal differs from the face normal.
    mesh.vertexNormals[7] = Vector3f(0, 1, 0);
    GLfloat normal[4] = {};
    GLfloat texCoord[4] = {};
    const QImage image = render(64, 64, [&] {
        glColor3f(1, 1, 1);
        drawTriangles(mesh, 3, 100, true); // clamped to the last face (4, 7, 6)
        glGetFloatv(GL_CURRENT_NORMAL, normal);
        drawTriangles(mesh, 3, 1, false);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
        drawTriangles(mesh, -5, 0, true); // nothing
    });
    GlFixture::savePng(image, "triangle_mesh_range");
    // The last vertex drawn is 6; its own vertex normal is -z like its face.
    EXPECT_FLOAT_EQ(normal[2], -1.0f);
    EXPECT_FLOAT_EQ(texCoord[0], 1.0f);
    EXPECT_FLOAT_EQ(texCoord[1], 1.0f);
    // Only the upper-left triangle of the right square was drawn: on the middle row it reaches
    // from x = 0.1 to the diagonal at x = 0.5.
    EXPECT_GT(GlFixture::pixel(image, 40, 32).red(), 200);
    EXPECT_LT(GlFixture::pixel(image, 56, 32).red(), 20);
    EXPECT_LT(GlFixture::pixel(image, 16, 32).red(), 20);

    GLfloat smoothNormal[4] = {};
    render(8, 8, [&] {
        mesh.faces[3] = Vector3i(4, 6, 7); // end on vertex 7
        drawTriangles(mesh, 3, 1, true);
        glGetFloatv(GL_CURRENT_NORMAL, smoothNormal);
    });
    EXPECT_FLOAT_EQ(smoothNormal[1], 1.0f) << "vertex normal used when smoothing";
}

} // namespace
