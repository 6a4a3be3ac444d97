/*
 * Computes per-corner normals for a lib3ds mesh in two passes. The first pass builds each face's
 * unit normal, its three corner angles, and an index from each position to the faces touching it.
 * The second pass, for each corner, sums the angle-weighted normals of the faces listed at that
 * position whose normals lie within the angle limit of the corner's own face, then normalises the
 * sum.
 */
#include <solarsystem/MeshNormals.h>

#include <foundation/Vector3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

void lib3ds_mesh_calculate_normals_with_angle(
    const Lib3dsMesh* mesh, Lib3dsVector* normals, float angleDegrees)
{
    const std::size_t faces = mesh->faces;
    // Indices past mesh->points read as the origin rather than reading outside pointL.
    auto point = [&](unsigned index) {
        if (index >= mesh->points)
            return Vector3d();
        const float* p = mesh->pointL[index].pos;
        return Vector3d(p[0], p[1], p[2]);
    };

    // Unit face normals (zero for a face without area), the angle of each face at each of its
    // corners, and for each position the faces that have a corner there.
    std::vector<Vector3d> faceNormals(faces);
    std::vector<std::array<double, 3>> cornerAngles(faces);
    // Keyed by float position rather than point index, with exact comparison, so only bit-equal
    // positions meet.
    std::map<std::array<float, 3>, std::vector<std::size_t>> facesAt;
    auto keyOf = [&](unsigned index) {
        const Vector3d p = point(index);
        return std::array<float, 3> { float(p.x), float(p.y), float(p.z) };
    };
    for (std::size_t f = 0; f < faces; ++f) {
        const Lib3dsWord* v = mesh->faceL[f].points;
        const Vector3d n = (point(v[1]) - point(v[0])).cross(point(v[2]) - point(v[0]));
        const double length = n.length();
        faceNormals[f] = length > 0.0 ? n / length : Vector3d();
        for (int k = 0; k < 3; ++k) {
            const Vector3d e1 = point(v[(k + 1) % 3]) - point(v[k]), e2 = point(v[(k + 2) % 3]) - point(v[k]);
            const double l = e1.length() * e2.length();
            cornerAngles[f][size_t(k)] = l > 0.0 ? std::acos(std::clamp(e1.dot(e2) / l, -1.0, 1.0)) : 0.0;
        }
        for (int k = 0; k < 3; ++k) {
            std::vector<std::size_t>& list = facesAt[keyOf(v[k])];
            // Faces are visited in order, so a repeat can only be the last entry; this check keeps
            // a face with two corners at one position from being listed twice.
            if (list.empty() || list.back() != f)
                list.push_back(f);
        }
    }

    auto angleAt = [&](std::size_t g, const std::array<float, 3>& key) {
        for (int k = 0; k < 3; ++k)
            if (keyOf(mesh->faceL[g].points[k]) == key)
                return cornerAngles[g][size_t(k)];
        return 0.0;
    };
    // A face joins the sum when the dot of its normal with this face's exceeds cosLimit. At 60
    // degrees cosLimit is 0.5, so a cube's neighbouring faces (dot 0) stay out and its corners
    // keep the face normal.
    const double cosLimit = std::cos(double(angleDegrees) * 0.017453292519943295);
    for (std::size_t f = 0; f < faces; ++f) {
        const Vector3d& own = faceNormals[f];
        for (int k = 0; k < 3; ++k) {
            // Each face counts with its angle at this corner, so that how a surface is cut into
            // triangles does not tilt the normal.
            const std::array<float, 3> key = keyOf(mesh->faceL[f].points[k]);
            Vector3d sum;
            if (own.lengthSquared() > 0.0)
                for (std::size_t g : facesAt[key])
                    if (faceNormals[g].dot(own) > cosLimit)
                        sum += faceNormals[g] * angleAt(g, key);
            const double length = sum.length();
            const Vector3d n = length > 0.0 ? sum / length : Vector3d(0.0, 0.0, 1.0);
            float* out = normals[f * 3 + std::size_t(k)];
            out[0] = float(n.x);
            out[1] = float(n.y);
            out[2] = float(n.z);
        }
    }
}
