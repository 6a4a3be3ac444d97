/*
 * Loads the globular cluster catalogue and the star model of M13 from little-endian binary files.
 * It also holds the pure functions the drawers use to fade, window and dust-colour clusters.
 * GlobularClusterSet::loadFile reads 40-byte records, places each cluster in the scene, gives it a
 * colour from its B-V, registers it as a target and remembers M13 and Omega Cen.
 * ClusterModel::load takes its scale from M13's size, so the cluster set must be loaded first; a
 * built GlareTable is also needed. Each model star goes either to the bright sprite list or to a
 * colour bin by B-V. New data stamps tell the drawers to upload again.
 */
#include <deepsky/GlobularClusters.h>

#include <core/host/DataNotices.h>
#include <core/host/TranslatedText.h>
#include <core/registries/TargetRegistry.h>
#include <deepsky/DeepSkyFiles.h>
#include <deepsky/GalaxyCatalog.h>
#include <deepsky/GlareTable.h>
#include <foundation/ColorScience.h>
#include <foundation/FalloffProfile.h>
#include <foundation/Random.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

// All zero until buildGalaxyColorTable fills it; galaxyColorTable returns it as it stands.
std::array<Vector3f, kClusterColourBins> colourTable {};

Vector3f blackbodySrgb(float kelvin)
{
    return linearToSrgb(xyzToLinearSrgb(blackbodyColor(kelvin)));
}

// Linear sRGB of the blackbody of T = 7300 / (bv + 0.73) for the model stars: tabulated over B-V in
// steps of 0.001 and interpolated (a smooth function: the table differs from the exact colour by
// far less than one 8-bit step); B-V outside the table is computed directly.
class BlackbodyByColourIndex {
public:
    // The table is built with 2 entries beyond the span, so index i + 1 stays inside for a bv just
    // below kHigh.
    static constexpr float kLow = -0.6f, kHigh = 3.0f, kStep = 0.001f;
    Vector3f operator()(float bv)
    {
        // The negated test also sends NaN to the direct computation.
        if (!(bv >= kLow && bv < kHigh))
            return xyzToLinearSrgb(blackbodyColor(colorIndexTemperature(bv)));
        // The table is built on the first in-range call and kept for this instance; loadFile makes
        // a new instance for each load.
        if (m_table.empty()) {
            const int n = int((kHigh - kLow) / kStep) + 2;
            m_table.reserve(size_t(n));
            for (int i = 0; i < n; ++i)
                m_table.push_back(
                    xyzToLinearSrgb(blackbodyColor(colorIndexTemperature(kLow + float(i) * kStep))));
        }
        // Worked example: bv = 0.6505 gives x = 1250.5, so the result is the mean of entries 1250
        // and 1251.
        const float x = (bv - kLow) / kStep;
        const int i = int(x);
        const float f = x - float(i);
        return m_table[size_t(i)] * (1.0f - f) + m_table[size_t(i) + 1] * f;
    }

private:
    std::vector<Vector3f> m_table;
};

} // namespace

// ---- Catalogue ----

void GlobularClusterSet::clear()
{
    m_clusters.clear();
    m_m13Index = 0;
    m_m13Position = Vector3d();
    m_omegaPosition = Vector3d();
    m_m13Size = 0;
}

Vector3f clusterColour(float bv)
{
    const Vector3f c = blackbodySrgb(colorIndexTemperature(bv));
    const float m = std::max({ c.x, c.y, c.z });
    // The largest channel is scaled to 1, so (0.8, 0.4, 0.2) becomes (1, 0.5, 0.25); a colour
    // whose channels are all at or below 0 is returned as it is.
    return m > 0.0f ? c / m : c;
}

bool GlobularClusterSet::load(const FolderPath& folder)
{
    return loadFile(folder.makePath("globular_cluster.dat"));
}

bool GlobularClusterSet::loadFile(const std::string& path)
{
    constexpr const char* lack = "the sky has no globular clusters";
    std::vector<unsigned char> bytes;
    if (!readDeepSkyFile(path, bytes)) {
        noteDataFile(path, 0, lack);
        return false;
    }
    LittleEndianReader reader(bytes.data(), bytes.size());
    DroppedRecords dropped;
    // Each record is a 12-byte name followed by 7 floats of 4 bytes, 40 bytes in all.
    while (reader.remaining() >= 40) {
        GlobularClusterRecord k;
        reader.readBytes(k.name, 12);
        // The 12 bytes read carry no terminator of their own, so one is written after them.
        k.name[12] = 0;
        float f[7];
        bool finite = true;
        readFloats(reader, f, 7, finite);
        if (!finite) {
            // A dropped record is not stored, so later clusters keep indices that count only the
            // kept records.
            ++dropped.nonFinite;
            continue;
        }
        k.ra = f[0];
        k.dec = f[1];
        k.distance = f[2];
        k.extra1 = f[3];
        k.size = f[4];
        k.bv = f[5];
        k.extra2 = f[6];
        k.position = equatorialToScene(k.ra, k.dec, k.distance);
        k.colour = clusterColour(k.bv);
        // The index is taken before push_back, so it equals this cluster's clusterAt index, the
        // one given to the registry.
        const int index = count();
        const Vector3d position(k.position);
        // The match ignores case. M13 is also registered a second time, as an extra target.
        if (strcasecmp(k.name, "NGC 6205") == 0) {
            m_m13Index = index;
            m_m13Position = position;
            m_m13Size = k.size;
            k.special = 1;
            TargetRegistry::instance().addOther(
                "M13", translatedText("Labels", "Globular Cluster M13"), 151.69821f, position);
        }
        if (strcasecmp(k.name, "NGC 5139") == 0) {
            k.special = 2;
            m_omegaPosition = position;
        }
        TargetRegistry::instance().add(TARGET_GC, k.name, index, k.size, position);
        m_clusters.push_back(k);
    }
    // Leftover bytes, fewer than 40, are reported as a short tail.
    dropped.shortTail = int(reader.remaining());
    reportDroppedRecords(path, dropped);
    noteDataFile(path, m_clusters.size(), lack);
    // A readable file returns true even if every record was dropped.
    return true;
}

const GlobularClusterRecord* GlobularClusterSet::clusterAt(int i) const
{
    // An out-of-range index gives nullptr; the accessors below turn that into "", an untouched
    // output or 0.
    return (i >= 0 && i < count()) ? &m_clusters[size_t(i)] : nullptr;
}

const char* GlobularClusterSet::nameAt(int i) const
{
    const GlobularClusterRecord* k = clusterAt(i);
    return k ? k->name : "";
}

void GlobularClusterSet::positionOf(Vector3d& out, int i) const
{
    if (const GlobularClusterRecord* k = clusterAt(i))
        out = Vector3d(k->position);
}

float GlobularClusterSet::sizeOf(int i) const
{
    const GlobularClusterRecord* k = clusterAt(i);
    return k ? k->size : 0.0f;
}

void GlobularClusterSet::initPoints()
{
    // The new stamp makes GlobularClusterDrawer refill its ball buffer.
    m_ballStamp = nextDataStamp();
    m_ball.clear();
    m_ball.reserve(kClusterBallPoints);
    for (int i = 0; i < kClusterBallPoints; ++i) {
        const double angle = randomRange(0.0, 6.2831854820251465);
        const double u = randomRange(-1.0, 1.0);
        const double a = randomNormal(0.0, 1.0);
        const double s = std::sqrt(1.0 - u * u);
        // The angle and u pick a uniform direction on the sphere. The distance along it is normal
        // with mean 0 and sd 1, and a negative value points the other way, so the points crowd
        // toward the centre.
        m_ball.emplace_back(float(a * s * std::cos(angle)), float(a * s * std::sin(angle)), float(a * u));
    }
}

// ---- Star model of M13 ----

void buildGalaxyColorTable()
{
    for (int n = 0; n < kClusterColourBins; ++n)
        colourTable[size_t(n)] = blackbodySrgb(colorIndexTemperature(kClusterBinBounds[n]));
}

const std::array<Vector3f, kClusterColourBins>& galaxyColorTable()
{
    return colourTable;
}

int clusterColourBin(float bv)
{
    // The scan runs from the top bin down and returns the highest bin whose bound lies below bv;
    // anything at or below bound 1 lands in bin 0.
    for (int n = kClusterColourBins - 1; n > 0; --n)
        if (kClusterBinBounds[n] < bv)
            return n;
    return 0;
}

void ClusterModel::clear()
{
    m_bright.clear();
    for (auto& b : m_bins)
        b.clear();
    for (auto& p : m_packed)
        p.clear();
    // The new stamp makes ClusterModelDrawer upload the bins again.
    m_stamp = nextDataStamp();
}

int ClusterModel::starCount() const
{
    size_t n = m_bright.size();
    for (const auto& b : m_bins)
        n += b.size();
    return int(n);
}

bool ClusterModel::load(const FolderPath& folder, const GlobularClusterSet& clusters, const GlareTable& glare)
{
    return loadFile(folder.makePath("GC_model.dat"), clusters.m13Size(), glare);
}

bool ClusterModel::loadFile(const std::string& path, float scale, const GlareTable& glare)
{
    clear();
    m_scale = scale;
    constexpr const char* lack = "the globular cluster M13 has no stars of its own";
    std::vector<unsigned char> bytes;
    if (!readDeepSkyFile(path, bytes) || bytes.empty()) {
        noteDataFile(path, 0, lack);
        return false;
    }
    LittleEndianReader reader(bytes.data(), bytes.size());
    int32_t count = 0;
    // Each star takes 5 floats, 20 bytes, so a count beyond remaining / 20 or below 0 is rejected;
    // the model stays cleared.
    if (!reader.readInt32(count) || count < 0 || size_t(count) > reader.remaining() / 20) {
        reportDataNotice(path, "is malformed (the star count goes beyond the end of the file)", lack);
        return false;
    }
    DroppedRecords dropped;
    BlackbodyByColourIndex blackbody;
    for (int32_t i = 0; i < count; ++i) {
        float f[5];
        bool finite = true;
        readFloats(reader, f, 5, finite);
        if (!finite) {
            ++dropped.nonFinite;
            continue;
        }
        ClusterStar star;
        const float m = f[3];
        star.bv = f[4];
        const float t = colorIndexTemperature(star.bv);
        const Vector3f linear = blackbody(star.bv);
        star.colour = linearToSrgb(linear);
        // Worked example: m = 19 gives b = 1 and size 1; m = 14 gives b ≈ 7.39 and size ≈ 2.72,
        // which is still binned. A star counts as bright only for b > 9, that is m below about
        // 13.5.
        const float b = std::exp(0.4f * (19.0f - m));
        star.size = b < 1.0f ? 1.0f : std::sqrt(b);
        star.position = Vector3f(f[0], f[1], f[2]) * scale;
        StarColor look;
        // Only temperature and maxChannel are set here, the two fields appearance reads.
        look.temperature = t;
        look.maxChannel = std::max({ linear.x, linear.y, linear.z });
        glare.appearance(look, b);
        star.colourClass = look.colourClass;
        star.spriteSize = look.size;
        // Bright stars become sprites; the rest go as points into the bin for their B-V.
        if (star.size > 3.0f)
            m_bright.push_back(star);
        else
            m_bins[size_t(clusterColourBin(star.bv))].push_back(star);
    }
    reportDroppedRecords(path, dropped);
    std::size_t stars = m_bright.size();
    for (const auto& bin : m_bins)
        stars += bin.size();
    noteDataFile(path, stars, lack);
    // Each bin's positions are flattened into x, y, z triples.
    for (int n = 0; n < kClusterColourBins; ++n) {
        m_packed[size_t(n)].reserve(m_bins[size_t(n)].size() * 3);
        for (const ClusterStar& s : m_bins[size_t(n)])
            m_packed[size_t(n)].insert(
                m_packed[size_t(n)].end(), { s.position.x, s.position.y, s.position.z });
    }
    return true;
}

// ---- Pure parts ----

ClusterModelLook clusterModelLook(double V, float pixelSize)
{
    ClusterModelLook look;
    // Outside a view width of 4 to 30000 the look is returned without draw being set.
    if (V < 4.0 || V > 30000.0)
        return look;
    double a = 1.0;
    // a falls linearly from 1 at 15000 to 0 at 30000, then above 100 is divided by (V/100)²; for V
    // = 1000 that gives a = 0.01.
    if (V > 15000.0)
        a = (30000.0 - V) * 0.00006666667;
    if (V / 100.0 > 1.0)
        a /= (V / 100.0) * (V / 100.0);
    if (!(a > 0.0))
        return look;
    // p is the same point size the cluster drawer derives from pixelSize. Below 1 pixel the point
    // stays 1 pixel and alpha is scaled down instead.
    const double p = 1.0 / (double(pixelSize) * 1000.0);
    double alpha = a;
    look.pointSize = 1.0f;
    if (p < 1.0)
        alpha = a * p;
    else
        look.pointSize = float(p);
    // The stride k is the first whose summed alpha reaches 0.03: alpha + (k - 1) a >= 0.03.
    const double steps = std::max(0.0, std::ceil((0.03 - alpha) / a));
    const double k = std::min(1.0 + steps, 1e9);
    look.stride = int(k);
    look.alpha = float(alpha + (k - 1.0) * a);
    look.draw = true;
    return look;
}

float clusterEyeFade(double e)
{
    if (e < 4000.0)
        return 0.0f;
    // The fade rises linearly from 0 at 4000 to about 1 at 50000.
    return e > 50000.0 ? 1.0f : float((e - 4000.0) * 0.00002173913);
}

bool clusterInWindow(float distance, double eyeDistance)
{
    const double r = double(distance) / eyeDistance;
    // The window is relative to the eye's distance: clusters from 0.003 to 2 times that distance
    // pass.
    return r >= 0.003 && r <= 2.0;
}

bool clusterDustColour(const Vector3f& c, float tau, Vector3f& out)
{
    // Dust deeper than 3 hides the cluster. Green and blue are looked up at 1.33 and 1.78 times
    // the depth of red.
    if (tau > 3.0f)
        return false;
    out = Vector3f(c.x * float(falloffProfile(tau)), c.y * float(falloffProfile(1.33 * tau)),
        c.z * float(falloffProfile(1.78 * tau)));
    return true;
}
