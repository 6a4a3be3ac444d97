#pragma once
// Vertex normals of a lib3ds mesh smoothed by angle (stock lib3ds 1.3 smooths by smoothing groups
// only): the normal at each corner of a face averages the unit normals of the faces that meet at
// that corner's position (each weighted by its angle there) and turn from this face's normal by
// less than the given angle, so that
// edges sharper than the angle stay sharp (a cube is flat-shaded) while gently curved surfaces
// come out smooth (a cylinder's side).

#include <lib3ds/mesh.h>

// Writes 3 x mesh->faces unit normals, three for each face in face order. A face without area
// gives its corners (0, 0, 1). Corners meet when their points are at the same position, so
// duplicated points (texture seams) are smoothed across too.
void lib3ds_mesh_calculate_normals_with_angle(
    const Lib3dsMesh* mesh, Lib3dsVector* normals, float angleDegrees);
