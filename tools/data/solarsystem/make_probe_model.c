/* Writes a simple space-probe model as a 3DS file through lib3ds: a box-shaped bus, a dish
 * antenna on top and two solar panel wings. Units are metres; z is up in the file.
 *
 *   cc make_probe_model.c -l3ds -lm -o make_probe_model && ./make_probe_model probe.3ds
 */
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

static Lib3dsMaterial* material(
    Lib3dsFile* file, const char* name, float r, float g, float b, float shininess)
{
    Lib3dsMaterial* m = lib3ds_material_new();
    strncpy(m->name, name, sizeof m->name - 1);
    m->ambient[0] = r * 0.5f;
    m->ambient[1] = g * 0.5f;
    m->ambient[2] = b * 0.5f;
    m->ambient[3] = 1;
    m->diffuse[0] = r;
    m->diffuse[1] = g;
    m->diffuse[2] = b;
    m->diffuse[3] = 1;
    m->specular[0] = m->specular[1] = m->specular[2] = 0.6f;
    m->specular[3] = 1;
    m->shininess = shininess;
    lib3ds_file_insert_material(file, m);
    return m;
}

static Lib3dsMesh* mesh(Lib3dsFile* file, const char* name, int points, int faces)
{
    Lib3dsMesh* m = lib3ds_mesh_new(name);
    lib3ds_matrix_identity(m->matrix);
    lib3ds_mesh_new_point_list(m, points);
    lib3ds_mesh_new_face_list(m, faces);
    lib3ds_file_insert_mesh(file, m);
    return m;
}

static void face(Lib3dsMesh* m, int i, int a, int b, int c, const char* mat)
{
    m->faceL[i].points[0] = a;
    m->faceL[i].points[1] = b;
    m->faceL[i].points[2] = c;
    m->faceL[i].smoothing = 1;
    strncpy(m->faceL[i].material, mat, sizeof m->faceL[i].material - 1);
}

/* An axis-aligned box from (x0, y0, z0) to (x1, y1, z1), outward faces counter-clockwise. */
static void box(Lib3dsFile* file, const char* name, const char* mat, float x0, float y0, float z0, float x1,
    float y1, float z1)
{
    static const int quads[6][4]
        = { { 0, 2, 3, 1 }, { 4, 5, 7, 6 }, { 0, 1, 5, 4 }, { 2, 6, 7, 3 }, { 0, 4, 6, 2 }, { 1, 3, 7, 5 } };
    Lib3dsMesh* m = mesh(file, name, 8, 12);
    for (int i = 0; i < 8; ++i) {
        m->pointL[i].pos[0] = (i & 1) ? x1 : x0;
        m->pointL[i].pos[1] = (i & 2) ? y1 : y0;
        m->pointL[i].pos[2] = (i & 4) ? z1 : z0;
    }
    for (int q = 0; q < 6; ++q) {
        face(m, 2 * q, quads[q][0], quads[q][1], quads[q][2], mat);
        face(m, 2 * q + 1, quads[q][0], quads[q][2], quads[q][3], mat);
    }
}

/* A shallow dish (paraboloid cap) of the given radius and depth, opening upwards from height z. */
static void dish(Lib3dsFile* file, const char* name, const char* mat, float radius, float depth, float z)
{
    enum { SEG = 24 };
    Lib3dsMesh* m = mesh(file, name, SEG + 1, 2 * SEG);
    m->pointL[0].pos[0] = 0;
    m->pointL[0].pos[1] = 0;
    m->pointL[0].pos[2] = z;
    for (int i = 0; i < SEG; ++i) {
        double a = 2 * M_PI * i / SEG;
        m->pointL[i + 1].pos[0] = (float)(radius * cos(a));
        m->pointL[i + 1].pos[1] = (float)(radius * sin(a));
        m->pointL[i + 1].pos[2] = z + depth;
    }
    for (int i = 0; i < SEG; ++i) {
        int a = i + 1, b = (i + 1) % SEG + 1;
        face(m, 2 * i, 0, a, b, mat); /* inside, seen from above */
        face(m, 2 * i + 1, 0, b, a, mat); /* back side */
    }
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s output.3ds\n", argv[0]);
        return 2;
    }
    Lib3dsFile* file = lib3ds_file_new();
    material(file, "bus", 0.85f, 0.70f, 0.30f, 0.3f);
    material(file, "panel", 0.15f, 0.20f, 0.45f, 0.6f);
    material(file, "dish", 0.90f, 0.90f, 0.88f, 0.2f);
    box(file, "bus", "bus", -0.9f, -0.9f, -0.8f, 0.9f, 0.9f, 0.8f);
    box(file, "wing1", "panel", 1.0f, -0.6f, -0.03f, 5.0f, 0.6f, 0.03f);
    box(file, "wing2", "panel", -5.0f, -0.6f, -0.03f, -1.0f, 0.6f, 0.03f);
    box(file, "boom", "bus", -1.0f, -0.05f, -0.05f, 1.0f, 0.05f, 0.05f);
    dish(file, "dish", "dish", 1.6f, 0.45f, 0.8f);
    if (!lib3ds_file_save(file, argv[1])) {
        fprintf(stderr, "cannot write %s\n", argv[1]);
        lib3ds_file_free(file);
        return 1;
    }
    lib3ds_file_free(file);
    return 0;
}
