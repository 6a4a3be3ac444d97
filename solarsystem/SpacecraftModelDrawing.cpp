// OpenGL side of the spacecraft models: display lists per mesh, materials and textures.
#include <solarsystem/SpacecraftModel.h>

#include <solarsystem/MeshNormals.h>

#include <foundation/RegularFile.h>
#include <foundation/gl/GlScopes.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <QImage>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr float kSmoothingAngle = 35.0f; // degrees
// The largest texture file of a model read: far more than a model's picture takes.
constexpr std::size_t kMaxTextureFileBytes = std::size_t(64) << 20;

void applyMaterial(const Lib3dsMaterial* m)
{
    GLfloat ambient[4] = { 0.35f, 0.35f, 0.35f, 1.0f };
    GLfloat diffuse[4] = { 0.7f, 0.7f, 0.7f, 1.0f };
    GLfloat specular[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    float shininess = 32.0f; // 2^5
    if (m) {
        for (int k = 0; k < 3; ++k) {
            ambient[k] = m->diffuse[k] * 0.5f;
            diffuse[k] = m->diffuse[k];
            specular[k] = m->specular[k];
        }
        diffuse[3] = m->diffuse[3];
        specular[3] = m->specular[3];
        shininess = std::min(128.0f, std::pow(2.0f, m->shininess * 10.0f));
    }
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
}

} // namespace

// Returns the GL texture name of a material's first texture map and uploads the map on first use.
// The name is cached in texture1_map.user.d, so 0 there means not yet uploaded. A return of 0
// means no texture: no map name, a file that can't be read, or data QImage cannot decode. drawNode
// calls this before compiling a display list.
unsigned SpacecraftModel::textureOf(Lib3dsMaterial* material)
{
    if (!material || material->texture1_map.name[0] == '\0')
        return 0;
    if (material->texture1_map.user.d != 0)
        return material->texture1_map.user.d;
    // The name comes from the model file: only a regular file is read.
    std::string bytes;
    QImage image;
    if (readRegularFile(m_folder + "/" + material->texture1_map.name, kMaxTextureFileBytes, bytes))
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
    if (image.isNull())
        return 0;
    // Rows bottom first, as OpenGL reads them.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888).mirrored();
    GLuint id = 0;
    glGenTextures(1, &id);
    {
        // The attribute scope restores the texture binding that was current before, so the upload
        // leaves the caller's bound texture unchanged.
        GlAttribScope state(GL_TEXTURE_BIT);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
            rgba.constBits());
    }
    // Later calls for the same material return this name without reading the file again.
    material->texture1_map.user.d = id;
    return id;
}

// Draws every top-level node of the loaded model and draws nothing before a file is loaded. The
// scopes restore enable, lighting, texture, polygon and modelview state on return. GL_MODULATE
// multiplies the texture by the lit material colour.
void SpacecraftModel::draw()
{
    if (!m_file)
        return;
    GlAttribScope state(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT | GL_POLYGON_BIT);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    GlMatrixScope matrix(GL_MODELVIEW);
    // The turn of -90 degrees about x carries the model's +z axis onto +y. The scale by 1/m_extent
    // brings the model to unit size: an extent of 20 gives a scale of 0.05.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    const float s = 1.0f / m_extent;
    glScalef(s, s, s);
    for (Lib3dsNode* node = m_file->nodes; node; node = node->next)
        drawNode(node);
}

// Draws a node's children first, then the node's own mesh. Each node multiplies its own matrix
// inside a matrix scope, so no parent transform is carried into its children here. Nodes named
// $$$DUMMY and object nodes without a mesh draw nothing.
void SpacecraftModel::drawNode(Lib3dsNode* node)
{
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        drawNode(child);
    if (node->type != LIB3DS_OBJECT_NODE || std::strcmp(node->name, "$$$DUMMY") == 0)
        return;
    // The mesh is found by the node's instance name, and failing that by the node's own name.
    Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(m_file, node->data.object.instance);
    if (!mesh)
        mesh = lib3ds_file_mesh_by_name(m_file, node->name);
    if (!mesh)
        return; // an object node without a mesh draws nothing

    // mesh->user.d holds the mesh's compiled display list, with 0 meaning none yet. Each mesh is
    // compiled once, and every later node using the same mesh only calls the list.
    if (mesh->user.d == 0) {
        // Textures first: an upload inside a display list being compiled would be recorded in it.
        std::vector<Lib3dsMaterial*> materials(mesh->faces, nullptr);
        for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
            const char* name = mesh->faceL[f].material;
            if (name[0] != '\0')
                materials[f] = lib3ds_file_material_by_name(m_file, name);
            textureOf(materials[f]);
        }
        // There are three normals per face, one per corner, read below at index f * 3 + k.
        std::vector<Lib3dsVector> normals(std::size_t(mesh->faces) * 3);
        lib3ds_mesh_calculate_normals_with_angle(mesh, normals.data(), kSmoothingAngle);

        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        // The list first applies the inverse of the mesh's matrix, which takes the stored points
        // back to the mesh's own frame. The node matrix and pivot are then applied around the
        // call.
        Lib3dsMatrix inverse;
        lib3ds_matrix_copy(inverse, mesh->matrix);
        lib3ds_matrix_inv(inverse);
        glMultMatrixf(&inverse[0][0]);
        Lib3dsMaterial* previous = nullptr;
        for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
            Lib3dsMaterial* material = materials[f];
            // Material state is set only when the material differs from the previous face's, and
            // always for the first face. Face culling stays off for every face in the list.
            if (f == 0 || material != previous) {
                glDisable(GL_CULL_FACE);
                applyMaterial(material);
                previous = material;
            }
            const GLuint texture = material ? material->texture1_map.user.d : 0;
            // A face is textured only when its material has an uploaded texture and the mesh has
            // texture coordinates. Texturing is switched on just around that face, so untextured
            // faces stay plain.
            const bool textured = texture != 0 && mesh->texels > 0;
            if (textured) {
                glEnable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            glBegin(GL_TRIANGLES);
            for (int k = 0; k < 3; ++k) {
                const Lib3dsWord index = mesh->faceL[f].points[k];
                glNormal3fv(normals[std::size_t(f) * 3 + std::size_t(k)]);
                if (textured && index < mesh->texels)
                    glTexCoord2f(mesh->texelL[index][1], mesh->texelL[index][0]);
                if (index < mesh->points)
                    glVertex3fv(mesh->pointL[index].pos);
            }
            glEnd();
            if (textured)
                glDisable(GL_TEXTURE_2D);
        }
        glEndList();
        mesh->user.d = list;
    }

    // At call time the node matrix is applied and then the pivot is subtracted, so the mesh's
    // pivot lands at the node matrix's origin.
    GlMatrixScope matrix(GL_MODELVIEW);
    glMultMatrixf(&node->matrix[0][0]);
    const float* pivot = node->data.object.pivot;
    glTranslatef(-pivot[0], -pivot[1], -pivot[2]);
    glCallList(mesh->user.d);
}
