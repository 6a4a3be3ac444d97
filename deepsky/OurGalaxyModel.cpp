/*
 * Loads the model file into two byte maps and four star lists, builds the attenuation and bulge
 * tables, and implements the ray pipeline the drawer runs. build draws the random sample points
 * once. Each frame, makeRayPoints projects the samples in view onto the screen plane and
 * triangulates them, and marchRaysParallel marches every ray into a colour and a transmittance.
 * selectShowingTriangles then keeps the triangles that change pixels. A point's place in the
 * sorted ray points is its ray index in all these arrays. The free functions pick the ray count,
 * fade and star density for a view, and measure dust depth without maps.
 */
#include <deepsky/OurGalaxyModel.h>

#include <core/host/DataNotices.h>
#include <core/model/Settings.h>
#include <deepsky/DeepSkyFiles.h>
#include <foundation/ColorScience.h>
#include <foundation/FalloffProfile.h>
#include <foundation/Frustum.h>
#include <foundation/Random.h>
#include <foundation/Units.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMapCentreX = 256.5f;
constexpr float kMapCentreY = 295.5f;
// kMapC and kMapS form a rotation by kMapAngle scaled by kMapScale; sampleMaps applies it to
// model-frame x, y before adding the map centre.
const float kMapScale = float(std::sqrt(138.5 * 138.5 + 68.0 * 68.0) / 8000.0);
const float kMapAngle = float(std::atan2(68.0, 138.5));
const float kMapC = kMapScale * std::cos(kMapAngle);
const float kMapS = kMapScale * std::sin(kMapAngle);
constexpr float kBulgeRange = 13500.0f;
constexpr float kBulgeNorm = 3.1392f;
constexpr float kEmission = 0.0035f;

Vector3f blackbodySrgb(float kelvin)
{
    const Vector3f lin = xyzToLinearSrgb(blackbodyColor(kelvin));
    const float c[3] = { lin.x, lin.y, lin.z };
    return linearToSrgbArray(c);
}

} // namespace

OurGalaxyModel::OurGalaxyModel()
{
    // Entry i holds the red, green and blue transmittance at optical depth i/100, with green and
    // blue falling 1.33 and 1.78 times as fast as red; at depth 1 that is about 0.368, 0.264 and
    // 0.169.
    for (int i = 0; i < kAttenuationEntries; ++i) {
        const double t = i / 100.0;
        m_attenuation[size_t(3 * i)] = float(std::exp(-t));
        m_attenuation[size_t(3 * i + 1)] = float(std::exp(-1.33 * t));
        m_attenuation[size_t(3 * i + 2)] = float(std::exp(-1.78 * t));
    }
    // The bulge profile is unbounded at radius 0: entry 0 takes entry 1's value.
    for (int i = 1; i < kBulgeEntries; ++i) {
        const double r = i * double(kBulgeRange) / (kBulgeEntries - 1);
        m_bulge[size_t(i)] = float(double(kBulgeNorm) * std::exp(-7.669 * std::pow(r / 2700.0, 0.25))
            * std::pow(r / 8000.0, -0.875));
    }
    m_bulge[0] = m_bulge[1];

    m_youngColour = blackbodySrgb(10000.0f);
    m_oldColour = blackbodySrgb(3782.3833f);
    const float bv[kGalaxyStarLists] = { 0.3f, -0.5f, 0.7f, 1.7f };
    for (int k = 0; k < kGalaxyStarLists; ++k)
        m_starListColours[size_t(k)] = blackbodySrgb(colorIndexTemperature(bv[k]));
}

void OurGalaxyModel::clear()
{
    std::fill(m_brightness.begin(), m_brightness.end(), 0);
    std::fill(m_dust.begin(), m_dust.end(), 0);
    for (auto& list : m_starLists)
        list.clear();
    // A new stamp even when nothing was loaded, so drawer caches from the old data count as stale.
    m_version = nextDataStamp();
}

bool OurGalaxyModel::load(const FolderPath& folder)
{
    return loadFile(folder.makePath("ourgalaxy_model.dat"));
}

bool OurGalaxyModel::loadFile(const std::string& path)
{
    // Clearing first means a failed load never leaves part of an older file behind.
    clear();
    std::vector<unsigned char> bytes;
    constexpr const char* lack = "the Galaxy is drawn without its maps and stars";
    if (!readDeepSkyFile(path, bytes) || bytes.empty()) {
        noteDataFile(path, 0, lack);
        return false;
    }
    LittleEndianReader reader(bytes.data(), bytes.size());
    const auto readMap = [&](std::vector<uint8_t>& map, bool brightness) {
        int32_t w, h;
        if (!reader.readInt32(w) || !reader.readInt32(h))
            return false;
        // The float count is the fixed map size, and it is checked before reading so that a short
        // file fails.
        if (reader.remaining() < map.size() * 4)
            return false;
        for (uint8_t& byte : map) {
            float v = 0;
            reader.readFloat(v);
            // Brightness is remapped to 0.3..1 and dust capped at 1, then truncated to a byte: a
            // brightness of 0.5 gives 0.65 and byte 165.
            const float value = brightness ? std::min(0.7f * v + 0.3f, 1.0f) : std::min(v, 1.0f);
            // Values below 0 (and values that are not numbers) give 0.
            byte = value > 0.0f ? uint8_t(int(value * 255.0f)) : 0;
        }
        return true;
    };
    bool ok = readMap(m_brightness, true) && readMap(m_dust, false);
    DroppedRecords dropped;
    for (int k = 0; ok && k < kGalaxyStarLists; ++k) {
        int32_t n = 0;
        // Each star is three floats (12 bytes), so a count larger than the rest of the file could
        // hold is malformed rather than reserved.
        if (!reader.readInt32(n) || n < 0 || size_t(n) > reader.remaining() / 12) {
            ok = false;
            break;
        }
        m_starLists[size_t(k)].reserve(size_t(n));
        for (int32_t i = 0; i < n; ++i) {
            float f[3];
            bool finite = true;
            // Stars with a non-finite coordinate are skipped and counted; they do not make the
            // file malformed.
            readFloats(reader, f, 3, finite);
            if (finite)
                m_starLists[size_t(k)].emplace_back(f[0], f[1], f[2]);
            else
                ++dropped.nonFinite;
        }
    }
    if (!ok) {
        reportDataNotice(path, "is malformed (a count goes beyond the end of the file)", lack);
        // Drops what was read before the bad count and changes the stamp again.
        clear();
        return false;
    }
    reportDroppedRecords(path, dropped);
    return true;
}

void GalaxyRays::freeBuffers()
{
    for (auto* v : { &m_rayColours, &m_rayTransmittances }) {
        v->clear();
        v->shrink_to_fit();
    }
    m_samples.clear();
    m_samples.shrink_to_fit();
    m_rayPoints.clear();
    m_rayPoints.shrink_to_fit();
    m_triangles.clear();
    m_triangles.shrink_to_fit();
    m_needsBuild = true;
}

void GalaxyRays::build(int rayNum, float stepLength, int starNum)
{
    freeBuffers();
    m_rayNum = std::clamp(rayNum, 500, 100000);
    m_stepLength = stepLength;
    m_starNum = starNum;
    m_samples.reserve(size_t(m_rayNum));
    m_rayPoints.reserve(size_t(m_rayNum) + 3);
    m_triangles.reserve(size_t(m_rayNum) * 3);
    // One slot per possible ray, starting with no glow and full transmittance; makeRayPoints never
    // yields more than rayNum points.
    m_rayColours.assign(size_t(m_rayNum) * 4, 0.0f);
    m_rayTransmittances.assign(size_t(m_rayNum) * 3, 1.0f);

    // Sample points: 14 parts disc, 1 part bulge surface, 1 part outer surface.
    const double p1 = 14.0 / 16.0, p2 = 15.0 / 16.0;
    for (int i = 0; i < m_rayNum; ++i) {
        const double u = randomUniform();
        Vector3d g;
        if (u < p1) {
            // The radius is uniform in 0..20000, so disc points crowd toward the centre per unit
            // area; the height is exponential with scale 1050 and a random sign. Adding 8000 to x
            // places the model origin at the galactic centre.
            const double radius = randomUniform() * 20000.0;
            double h = 1050.0 * randomUnitExponential();
            if (randomUniform() > 0.5)
                h = -h;
            const double angle = randomRange(0.0, kTwoPi);
            g = Vector3d(radius * std::cos(angle) + 8000.0, radius * std::sin(angle), h);
        } else {
            const bool bulge = u < p2;
            // A uniform cosine spreads points evenly over a sphere before z is squeezed. The bulge
            // squeeze is 0.84. The outer shell's 0.3, times the stretch of 3.3333, makes it about
            // a sphere of radius 18000 in the stretched frame.
            const double c = randomRange(-1.0, 1.0);
            const double angle = randomRange(0.0, kTwoPi);
            const double r = bulge ? 2700.0 : 18000.0;
            const double s = std::sqrt(1.0 - c * c) * r;
            g = Vector3d(s * std::cos(angle) + 8000.0, s * std::sin(angle), c * r * (bulge ? 0.84 : 0.3));
        }
        m_samples.emplace_back(galacticToSceneMatrix * g);
    }
    m_needsBuild = false;
}

GalaxyMapSample OurGalaxyModel::sampleMaps(float x, float y) const
{
    // The model origin lands at (256.5, 295.5), which is pixel column 256, row 295.
    const float px = kMapC * x - kMapS * y + kMapCentreX;
    const float py = kMapS * x + kMapC * y + kMapCentreY;
    GalaxyMapSample s;
    // Outside the map the defaults stay; inside, dust ranges from 0.004 to 0.0064 with the byte.
    if (px >= 0.0f && px < kGalaxyMapSize && py >= 0.0f && py < kGalaxyMapSize) {
        const size_t index = size_t(int(px) + int(py) * kGalaxyMapSize);
        s.brightness = m_brightness[index] / 255.0f;
        s.dust = 0.004f + 0.0024f * m_dust[index] / 255.0f;
    }
    return s;
}

float OurGalaxyModel::computeRaySegment(const Vector3f& start, const Vector3f& dir, float length,
    float maxDepth, float baseStep, float rgb[3]) const
{
    const float tauMax = std::min(maxDepth, 5.0f);
    // The step grows with height and with the ray's slant, up to 1/0.3 times. The two weights sum
    // to 1, so a vertical ray in the plane with base step 40 takes a 31 pc step.
    const float a = 1.0f / std::max(std::fabs(dir.z), 0.3f);
    float ds = a * (0.22480619f * std::fabs(start.z) + 0.7751938f * baseStep);
    float tau = 0.0f, s = 0.0f;
    float sum[3] = { 0, 0, 0 };
    Vector3f p = start;
    while (s < length) {
        const GalaxyMapSample m = sampleMaps(p.x, p.y);
        const float R = std::sqrt(p.x * p.x + p.y * p.y);
        const float h = std::fabs(p.z);
        const float young = m.brightness * ds * fastExp(R / 3800.0f + h / 350.0f);
        // Height is divided by 0.84 (0.7056 is its square), matching the bulge of build. Radius
        // 2700 reads entry 600, and radii past the table read the last entry.
        const float rb = std::sqrt(R * R + h * h / 0.7056f);
        const float bulge
            = m_bulge[size_t(std::min(int(rb * float(kBulgeEntries) / kBulgeRange), kBulgeEntries - 1))];
        const float old = (0.019f * fastExp(R / 3800.0f + h / 900.0f) + bulge) * ds;
        // tau is at most tauMax (no more than 5) here, because a larger value breaks the loop
        // first, so the index stays inside the 501 entries.
        const float* A = &m_attenuation[size_t(3 * int(100.0f * tau))];
        sum[0] += (old * m_oldColour.x + young * m_youngColour.x) * A[0];
        sum[1] += (old * m_oldColour.y + young * m_youngColour.y) * A[1];
        sum[2] += (old * m_oldColour.z + young * m_youngColour.z) * A[2];
        tau += m.dust * ds * fastExp(R / 3800.0f + h / 186.0f);
        if (tau > tauMax)
            break;
        p += dir * ds;
        s += ds;
        ds = a * (0.22480619f * h + 0.7751938f * baseStep);
    }
    // The incoming rgb is dimmed with the table's channel factors 1, 1.33 and 1.78, and the ray's
    // own emission is added.
    rgb[0] = rgb[0] * fastExp(tau) + sum[0];
    rgb[1] = rgb[1] * fastExp(1.33f * tau) + sum[1];
    rgb[2] = rgb[2] * fastExp(1.78f * tau) + sum[2];
    return tau;
}

void GalaxyRays::marchRays(const OurGalaxyModel& model, int first, int last, const GalaxyMarchArgs& args)
{
    const float* M = args.modelview;
    const float F = args.fade;
    const Vector3d e(args.eye.x, args.eye.y, double(args.eye.z) * kGalaxyStretch);
    const double e2 = e.lengthSquared();
    for (int i = first; i < last; ++i) {
        const float u = m_rayPoints[size_t(i)].x, v = m_rayPoints[size_t(i)].y, z = -m_screenZ;
        // The screen-plane point is taken back through the transpose of the model-view's rotation
        // part (its inverse when there is no scale), then into the galactic frame. A direction
        // needs no shift.
        const Vector3d d = Vector3d(
            M[0] * u + M[1] * v + M[2] * z, M[4] * u + M[5] * v + M[6] * z, M[8] * u + M[9] * v + M[10] * z)
                               .normalized();
        const Vector3d g = ECL_TO_GAL * d;
        const Vector3d w = Vector3d(g.x, g.y, g.z * kGalaxyStretch).normalized();
        float* colour = &m_rayColours[size_t(4 * i)];
        float* trans = &m_rayTransmittances[size_t(3 * i)];
        // With unit w, |e + t w|^2 = R^2 gives t = -b ± root. No real root, or a far root at or
        // behind the eye, misses the model; such a ray neither glows nor dims.
        const double b = e.dot(w);
        const double disc = b * b - (e2 - double(kGalaxySphere2));
        const double root = disc > 0.0 ? std::sqrt(disc) : 0.0;
        if (disc <= 0.0 || root - b <= 0.0) {
            colour[0] = colour[1] = colour[2] = 0.0f;
            colour[3] = F;
            trans[0] = trans[1] = trans[2] = 1.0f;
            continue;
        }
        const double t0 = -b - root;
        Vector3d start, chord;
        // A near root at or behind the eye means the eye is inside the model, so the march starts
        // at the eye.
        if (t0 <= 0.0) {
            start = e;
            chord = w * (root - b);
        } else {
            start = e + w * t0;
            chord = w * (2.0 * root);
        }
        // Multiplying z by 0.3 undoes the stretch; L is the chord length in the model frame (0.09
        // is 0.3 squared).
        start.z *= 0.3;
        const double L = std::sqrt(chord.x * chord.x + chord.y * chord.y + 0.09 * chord.z * chord.z);
        float rgb[3] = { 0, 0, 0 };
        const float tau
            = model.computeRaySegment(Vector3f(start), Vector3f(g), float(L), 4.0f, m_stepLength, rgb);
        colour[0] = std::min(kEmission * rgb[0], 1.0f);
        colour[1] = std::min(kEmission * rgb[1], 1.0f);
        colour[2] = std::min(kEmission * rgb[2], 1.0f);
        colour[3] = F;
        // The fade blends transmittance toward 1. With F = 0.5 and tau = 1, red becomes 1 - 0.5 +
        // 0.5 * 0.368 = 0.684.
        const float* A
            = &model.attenuationTable()[size_t(3 * std::min(int(100.0f * tau), kAttenuationEntries - 1))];
        for (int c = 0; c < 3; ++c)
            trans[c] = 1.0f - F + F * A[c];
    }
}

void selectShowingTriangles(const std::vector<Triangle>& all, const std::vector<float>& transmittances,
    const std::vector<float>& colours, std::vector<Triangle>& dust, std::vector<Triangle>& glow)
{
    constexpr float halfLevel = 0.5f / 255.0f;
    const auto dims = [&](int i) {
        const float* t = &transmittances[size_t(3 * i)];
        return std::min({ t[0], t[1], t[2] }) <= 1.0f - halfLevel;
    };
    const auto glows = [&](int i) {
        const float* c = &colours[size_t(4 * i)];
        return std::max({ c[0], c[1], c[2] }) * c[3] >= halfLevel;
    };
    dust.clear();
    glow.clear();
    // A triangle can land in both lists or in neither.
    for (const Triangle& t : all) {
        if (dims(t.a) || dims(t.b) || dims(t.c))
            dust.push_back(t);
        if (glows(t.a) || glows(t.b) || glows(t.c))
            glow.push_back(t);
    }
}

void GalaxyRays::marchRaysParallel(
    const OurGalaxyModel& model, int n, const GalaxyMarchArgs& args, int slices)
{
    // Slice i covers [i*n/slices, (i+1)*n/slices): for n = 1000 and 3 slices, 0..333, 333..666 and
    // 666..1000. No two threads write the same ray's entries.
    slices = std::clamp(slices, 1, 10);
    std::vector<std::thread> workers;
    workers.reserve(size_t(slices - 1));
    for (int i = 1; i < slices; ++i)
        workers.emplace_back([this, &model, i, n, slices, &args] {
            marchRays(model, i * n / slices, (i + 1) * n / slices, args);
        });
    marchRays(model, 0, n / slices, args);
    // Joining before returning keeps model and args, which the workers capture by reference,
    // alive.
    for (std::thread& t : workers)
        t.join();
}

int GalaxyRays::makeRayPoints(
    const Vector3d& eye, const double M[16], const Frustum& volume, float screenZ, int n, bool grid)
{
    m_screenZ = screenZ;
    m_rayPoints.clear();
    m_triangles.clear();
    const int samples = std::min(n, int(m_samples.size()));
    for (int i = 0; i < samples; ++i) {
        const Vector3d v = Vector3d(m_samples[size_t(i)]) - eye;
        const double qx = M[0] * v.x + M[4] * v.y + M[8] * v.z + M[12];
        const double qy = M[1] * v.x + M[5] * v.y + M[9] * v.z + M[13];
        // z is the distance in front of the eye after the column-major model-view, translation
        // included.
        const double z = -(M[2] * v.x + M[6] * v.y + M[10] * v.z + M[14]);
        // Only the far plane is ignored, so samples beyond it still become rays.
        if (frustumOutcode(volume, qx, qy, z) & ~OUTCODE_FAR)
            continue;
        m_rayPoints.push_back({ float(qx * screenZ / z), float(qy * screenZ / z) });
    }
    if (m_rayPoints.empty())
        return 0;
    // The grid is added only while the total stays below rayNum, the size of the ray buffers. It
    // spans the near-plane rectangle scaled to depth screenZ and widened by 2%.
    if (grid && int(m_rayPoints.size()) < m_rayNum - 900) {
        const float s = screenZ * 1.02f / volume.near;
        const float left = volume.left * s, right = volume.right * s;
        const float bottom = volume.bottom * s, top = volume.top * s;
        for (int a = 0; a < 30; ++a)
            for (int b = 0; b < 30; ++b)
                m_rayPoints.push_back(
                    { left + (right - left) * float(b) / 29.0f, bottom + (top - bottom) * float(a) / 29.0f });
    }
    // A point's index after this sort is its ray index for marchRays and the triangles.
    std::sort(m_rayPoints.begin(), m_rayPoints.end(),
        [](const DelaunayPoint& l, const DelaunayPoint& r) { return l.x < r.x; });
    triangulate(m_rayPoints, m_triangles);
    return int(m_rayPoints.size());
}

// ---- Free functions ----

GalaxyDetail galaxyDetail(double dc, int rayNum)
{
    GalaxyDetail d;
    d.rays = rayNum;
    // Only for a centre beyond 21000 pc, where alpha is the apparent half-angle. Under half a
    // degree the model is a single point; under ten degrees the ray count falls with alpha
    // squared. For example, dc 200000 and 6000 rays give alpha 0.1002 and 1976 rays.
    if (dc > 21000.0) {
        const double alpha = std::asin(20000.0 / dc);
        if (alpha < 0.008726646) {
            d.point = true;
            d.rays = 0;
        } else if (alpha < 0.17453292) {
            d.reduced = true;
            const double r = alpha / 0.17453292;
            d.rays = std::min(std::max(int(rayNum * r * r), 1000), rayNum);
        }
    }
    return d;
}

float galaxyEyeFade(double e)
{
    if (e < 1000.0)
        return 0.0f;
    // Linear between 1000 and 2700 pc: e = 1850 gives 0.5.
    return e < 2700.0 ? float((e - 1000.0) / 1700.0) : 1.0f;
}

GalaxyStarDensity galaxyStarDensity(double dc, float pixelSize, int starNum)
{
    GalaxyStarDensity s;
    const double q = std::asin(std::min(8000.0 / dc, 1.0)) * (0.001 / double(pixelSize)) * 2.2918312549591064;
    s.count = starNum;
    // Below q = 1, alpha is q squared. While alpha is under 0.02, the count halves and alpha
    // doubles: q = 0.05 with 2000 stars gives alpha 0.02 and 250 stars. Down to one star, none is
    // drawn. From q = 1 on, q is the point size.
    if (q < 1.0) {
        s.alpha = float(q * q);
        while (s.alpha < 0.02f && s.count > 1) {
            s.alpha *= 2.0f;
            s.count /= 2;
        }
        if (s.count <= 1)
            s.count = 0;
    } else {
        s.size = float(q);
    }
    return s;
}

Vector3d sceneToModel(const Vector3d& scene)
{
    return ECL_TO_GAL * scene - Vector3d(8000.0, 0.0, 0.0);
}

float dustOpticalDepth(const Vector3f& a, const Vector3f& b, float limit, float stepLength)
{
    // This is marchRays' sphere test with t measured along the segment from a, clipped to [0, Ls].
    // A zero-length segment, a miss, or a sphere wholly past b gives 0.
    const Vector3d as(a.x, a.y, double(a.z) * kGalaxyStretch);
    const Vector3d bs(b.x, b.y, double(b.z) * kGalaxyStretch);
    const double Ls = (bs - as).length();
    if (!(Ls > 0.0))
        return 0.0f;
    const Vector3d w = (bs - as) / Ls;
    const double bq = as.dot(w);
    const double disc = bq * bq - (as.lengthSquared() - double(kGalaxySphere2));
    if (disc <= 0.0)
        return 0.0f;
    const double root = std::sqrt(disc);
    const double nearRoot = -bq - root;
    if (nearRoot > Ls)
        return 0.0f;
    const double t1 = std::min(-bq + root, Ls), t0 = std::max(nearRoot, 0.0);
    if (!(t1 - t0 > 0.0))
        return 0.0f;
    Vector3d p = as + w * t0;
    p.z *= 0.3;
    const double L = (t1 - t0) * std::sqrt(w.x * w.x + w.y * w.y + 0.09 * w.z * w.z);
    const Vector3d dir = Vector3d(b - a).normalized();
    const double k = 1.0 / std::max(std::fabs(dir.z), 0.3);
    // Dust density is the constant 0.004 of an empty map cell, and the step weights sum to 1 as in
    // computeRaySegment. The do-while always takes at least one step.
    double step = k * (0.21259843 * std::fabs(p.z) + 0.78740156 * stepLength);
    double tau = 0.0, marched = 0.0;
    do {
        const double R = std::sqrt(p.x * p.x + p.y * p.y);
        tau += step * 0.004 * fastExp(float(R / 3800.0 + std::fabs(p.z) / 186.0));
        if (tau > limit)
            break;
        p += dir * step;
        marched += step;
        step = k * (0.21259843 * std::fabs(p.z) + 0.78740156 * stepLength);
    } while (marched < L);
    return float(tau);
}

float dustOpticalDepthBetween(const Vector3d& a, const Vector3d& b, float limit)
{
    return dustOpticalDepth(Vector3f(sceneToModel(a)), Vector3f(sceneToModel(b)), limit,
        settings().performance.galaxyRayStepLength);
}

bool projectToScreen(const Frustum& volume, const Vector3f& p, const double M[16])
{
    const double x = M[0] * p.x + M[4] * p.y + M[8] * p.z + M[12];
    const double y = M[1] * p.x + M[5] * p.y + M[9] * p.z + M[13];
    const double z = -(M[2] * p.x + M[6] * p.y + M[10] * p.z + M[14]);
    // A zero outcode means inside all six planes, far included, unlike makeRayPoints.
    return frustumOutcode(volume, x, y, z) == 0;
}
