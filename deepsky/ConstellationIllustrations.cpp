// Reading the constellation pictures: one little-endian file per constellation in the folder
// "constellations" of the data folder, a set of 2-D polylines placed around a centre direction.

#include <deepsky/ConstellationSet.h>

#include <deepsky/DeepSkyFiles.h>
#include <foundation/Matrix.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <strings.h>

// Takes the file name after the last slash or backslash and drops everything from its last dot, so
// "constellations/Ori.cab" gives "Ori". The stems "serh" and "sert", in any letter case, both
// become "ser". Two picture files can then belong to one constellation, because findAbbreviation
// matches the stem without regard to case.
std::string illustrationStem(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    std::string stem(name);
    if (strcasecmp(stem.c_str(), "serh") == 0 || strcasecmp(stem.c_str(), "sert") == 0)
        stem = "ser";
    return stem;
}

// Each negative index closes the current polyline, and any other index k appends point k with x
// negated, y kept and z zero. For example {0,1,-1,2,3} gives two lines of two points each. Two
// separators in a row give an empty line, which drawIllusts skips. Trailing points with no
// separator after them still form a final line.
std::vector<std::vector<Vector3f>> illustrationPolylines(
    const std::vector<float>& xy, const std::vector<int32_t>& indices)
{
    std::vector<std::vector<Vector3f>> polylines;
    std::vector<Vector3f> current;
    for (int32_t k : indices) {
        if (k < 0) {
            polylines.push_back(std::move(current));
            current.clear();
        } else {
            current.emplace_back(-xy[std::size_t(k) * 2], xy[std::size_t(k) * 2 + 1], 0.0f);
        }
    }
    if (!current.empty())
        polylines.push_back(std::move(current));
    return polylines;
}

// Places a picture on the unit sky in this order: turn by angle about z, scale by 2·scale, apply
// the rotation matrix, move to the centre, then turn by the tilt about x. This matches the matrix
// stack drawIllusts builds when R is 1. Each pair of neighbouring points becomes one segment of
// two vertices, so an n-point line adds 2(n−1) vertices and a one-point line adds none.
void illustrationSegments(const ConstellationIllustration& picture, std::vector<float>& out)
{
    const double a = double(picture.angle) * kDegreesToRadians;
    const double ca = std::cos(a), sa = std::sin(a);
    const double tilt = -23.4 * kDegreesToRadians;
    const double ct = std::cos(tilt), st = std::sin(tilt);
    const double s = 2.0 * double(picture.scale);
    const Matrix4f turn = picture.rotation.toMatrix4(); // read column-major, as GL multiplies it
    const float* m = turn.data();
    const Vector3d centre(picture.centre);
    const auto place = [&](const Vector3f& v) {
        const double x = s * (ca * double(v.x) - sa * double(v.y));
        const double y = s * (sa * double(v.x) + ca * double(v.y));
        const double z = s * double(v.z);
        const Vector3d p(centre.x + m[0] * x + m[4] * y + m[8] * z, centre.y + m[1] * x + m[5] * y + m[9] * z,
            centre.z + m[2] * x + m[6] * y + m[10] * z);
        out.insert(out.end(), { float(p.x), float(ct * p.y - st * p.z), float(st * p.y + ct * p.z) });
    };
    for (const auto& line : picture.polylines)
        for (std::size_t i = 1; i < line.size(); ++i) {
            place(line[i - 1]);
            place(line[i]);
        }
}

// The axis is the normalised sum of the directions, and the reach is the chord from that axis to
// the direction farthest from it. All directions equal give a reach of 0, and one direction at 90°
// gives √2. If the sum nearly cancels (for example two opposite directions) or is not finite, the
// axis is zero and the reach is 2, the chord across the whole sphere.
void skyBall(const std::vector<Vector3d>& directions, Vector3f& axis, float& reach)
{
    Vector3d sum;
    for (const Vector3d& d : directions)
        sum += d;
    const double length = sum.length();
    if (!(length > 1e-9 * double(directions.size())) || !std::isfinite(length)) {
        axis = Vector3f();
        reach = 2.0f;
        return;
    }
    const Vector3d a = sum / length;
    double lowest = 1.0;
    for (const Vector3d& d : directions)
        lowest = std::min(lowest, d.dot(a));
    axis = Vector3f(a);
    reach = float(std::sqrt(std::max(0.0, 2.0 - 2.0 * lowest)));
}

// Keeps only non-directory entries whose names end in ".cab" in any case. They are sorted so
// loading order, and so each picture's vertex range, does not depend on directory order. A missing
// folder ends the scan through the error code. The result is true whenever a file was found, even
// if every one was rejected.
bool ConstellationSet::loadIllusts(const FolderPath& dataFolder)
{
    m_illustrations.clear();
    m_illustrationVertices.clear();

    const std::string folder = dataFolder.dir + "constellations/";
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".cab") != 0)
            continue;
        std::error_code typeError;
        if (!it->is_directory(typeError))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        loadIllust(folder + name);
    return !names.empty();
}

// Reads five floats (centre x, y and z, then scale, then angle), a point count with that many x
// and y pairs, and an index count with that many 32-bit indices. Finiteness of every float is
// gathered and checked once after reading. Any failure reports the file and adds nothing.
bool ConstellationSet::loadIllust(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!readDeepSkyFile(path, bytes))
        return false;
    LittleEndianReader reader(bytes.data(), bytes.size());
    const auto skip = [&path](const char* why) {
        reportMalformedFile(path, why);
        return false;
    };

    float head[5];
    bool finite = true;
    int32_t points = 0;
    if (!readFloats(reader, head, 5, finite) || !reader.readInt32(points))
        return skip("the file ends inside its header");
    // Checked against the bytes left before allocating, at 8 bytes per point.
    if (points < 0 || std::size_t(points) > reader.remaining() / 8)
        return skip("the point count runs beyond the file");
    std::vector<float> xy(std::size_t(points) * 2);
    if (!readFloats(reader, xy.data(), int(xy.size()), finite))
        return skip("the point count runs beyond the file");
    int32_t entries = 0;
    // Each index needs 4 bytes, so a count larger than the rest of the file is refused before
    // allocation.
    if (!reader.readInt32(entries) || entries < 0 || std::size_t(entries) > reader.remaining() / 4)
        return skip("the index count runs beyond the file");
    std::vector<int32_t> indices(static_cast<std::size_t>(entries));
    for (int32_t& k : indices) {
        reader.readInt32(k);
        // Negative indices pass here because they are separators.
        if (k >= points)
            return skip("an index lies beyond the points");
    }
    if (!finite)
        return skip("a value is not finite");
    const Vector3f centre(head[0], head[1], head[2]);
    const float length = centre.length();
    // The centre is normalised next, so a zero or non-finite length is refused.
    if (!(length > 0.0f) || !std::isfinite(length))
        return skip("the centre direction is zero");

    ConstellationIllustration k;
    // This is -1 when no abbreviation matches; drawIllusts then finds no record and skips the
    // picture.
    k.constellation = findAbbreviation(illustrationStem(path));
    k.centre = centre / length;
    k.rotation = Quaternionf::rotationBetween(Vector3f(0.0f, 0.0f, 1.0f), k.centre).inverse();
    k.scale = head[3];
    k.angle = head[4];
    k.polylines = illustrationPolylines(xy, indices);
    // extent is the largest distance of any point from the picture origin; drawIllusts uses it for
    // the culling reach.
    for (const auto& line : k.polylines)
        for (const Vector3f& v : line)
            k.extent = std::max(k.extent, v.length());
    // Both values count vertices of three floats each in m_illustrationVertices.
    k.firstVertex = int(m_illustrationVertices.size() / 3);
    illustrationSegments(k, m_illustrationVertices);
    k.vertexCount = int(m_illustrationVertices.size() / 3) - k.firstVertex;
    m_illustrations.push_back(std::move(k));
    return true;
}
