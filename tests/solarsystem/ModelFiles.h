// 3DS models written by the tests through lib3ds: a cube of shared corners and an open cylinder
// of shared rim points, each one mesh without a node hierarchy.
#pragma once

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>

#include <cmath>
#include <cstring>
#include <string>

namespace sstest {

inline Lib3dsMesh* newMesh(Lib3dsFile* file, const char* name, int points, int faces)
{
    Lib3dsMesh* m = lib3ds_mesh_new(name);
    lib3ds_matrix_identity(m->matrix);
    lib3ds_mesh_new_point_list(m, Lib3dsDword(points));
    lib3ds_mesh_new_face_list(m, Lib3dsDword(faces));
    lib3ds_file_insert_mesh(file, m);
    return m;
}

inline void setFace(Lib3dsMesh* m, int i, int a, int b, int c, const char* material)
{
    m->faceL[i].points[0] = Lib3dsWord(a);
    m->faceL[i].points[1] = Lib3dsWord(b);
    m->faceL[i].points[2] = Lib3dsWord(c);
    std::strncpy(m->faceL[i].material, material, sizeof m->faceL[i].material - 1);
}

inline void addMaterial(Lib3dsFile* file, const char* name, float r, float g, float b)
{
    Lib3dsMaterial* m = lib3ds_material_new();
    std::strncpy(m->name, name, sizeof m->name - 1);
    m->ambient[0] = m->diffuse[0] = r;
    m->ambient[1] = m->diffuse[1] = g;
    m->ambient[2] = m->diffuse[2] = b;
    m->ambient[3] = m->diffuse[3] = 1.0f;
    m->shininess = 0.2f;
    lib3ds_file_insert_material(file, m);
}

// A cube from (x0, y0, z0) to (x0 + side, ...), outward faces counter-clockwise.
inline void addCube(
    Lib3dsFile* file, const char* name, float x0, float y0, float z0, float side, const char* material)
{
    static const int quads[6][4]
        = { { 0, 2, 3, 1 }, { 4, 5, 7, 6 }, { 0, 1, 5, 4 }, { 2, 6, 7, 3 }, { 0, 4, 6, 2 }, { 1, 3, 7, 5 } };
    Lib3dsMesh* m = newMesh(file, name, 8, 12);
    for (int i = 0; i < 8; ++i) {
        m->pointL[i].pos[0] = x0 + ((i & 1) ? side : 0.0f);
        m->pointL[i].pos[1] = y0 + ((i & 2) ? side : 0.0f);
        m->pointL[i].pos[2] = z0 + ((i & 4) ? side : 0.0f);
    }
    for (int q = 0; q < 6; ++q) {
        setFace(m, 2 * q, quads[q][0], quads[q][1], quads[q][2], material);
        setFace(m, 2 * q + 1, quads[q][0], quads[q][2], quads[q][3], material);
    }
}

// An open cylinder of radius 1 about z from z = -1 to 1, `segments` sides (outward).
inline void addCylinder(Lib3dsFile* file, const char* name, int segments)
{
    Lib3dsMesh* m = newMesh(file, name, 2 * segments, 2 * segments);
    for (int i = 0; i < segments; ++i) {
        const double a = 2.0 * M_PI * i / segments;
        for (int k = 0; k < 2; ++k) {
            float* p = m->pointL[2 * i + k].pos;
            p[0] = float(std::cos(a));
            p[1] = float(std::sin(a));
            p[2] = k ? 1.0f : -1.0f;
        }
    }
    for (int i = 0; i < segments; ++i) {
        const int a0 = 2 * i, a1 = 2 * i + 1, b0 = 2 * ((i + 1) % segments), b1 = b0 + 1;
        setFace(m, 2 * i, a0, b0, b1, "");
        setFace(m, 2 * i + 1, a0, b1, a1, "");
    }
}

// Saves and frees the file; false when lib3ds cannot write it.
inline bool saveModel(Lib3dsFile* file, const std::string& path)
{
    const bool ok = lib3ds_file_save(file, path.c_str());
    lib3ds_file_free(file);
    return ok;
}

} // namespace sstest
