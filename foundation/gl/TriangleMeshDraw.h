#pragma once
// Drawing of the triangle meshes of foundation/TriangleMesh.h (which stays free of OpenGL).

#include <foundation/TriangleMesh.h>

// Draws faces [first, first + count) (clamped to the mesh) as immediate-mode triangles with
// normals and, when the mesh has them, texture coordinates. smooth: vertex normals where valid,
// else face normals. Changes no GL state besides the current normal and texture coordinate.
void drawTriangles(const TriangleMesh& mesh, int first, int count, bool smooth);
