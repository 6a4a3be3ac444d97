// Shared pieces of the deep-sky tests: the program's glare table, the program's target and pick
// registries read back, and writers of small binary fixtures.
#pragma once

#include <core/registries/PickRegistry.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/RenderContext.h>
#include <deepsky/DeepSkyModel.h>
#include <foundation/Vector3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dstest {

// The program's glare table, from a deep-sky model kept to the end of the tests.
inline const GlareTable& glare()
{
    static const DeepSkyModel model;
    return model.glare;
}

struct RecordedTarget {
    int kind = 0;
    std::string name;
    int index = 0;
    float size = 0;
    Vector3d position;
};

// The program's target and pick registries, emptied for a test (and again after it), and read
// back: the targets the catalogues registered and the rectangles the drawers registered.
class Registries {
public:
    Registries() { clear(); }
    ~Registries() { clear(); }
    Registries(const Registries&) = delete;
    Registries& operator=(const Registries&) = delete;

    static void clear()
    {
        TargetRegistry::instance().clear();
        PickRegistry::instance().reset();
    }
    // The targets of the catalogue kinds (planets to globular clusters), by kind, in the order added.
    static std::vector<RecordedTarget> targets() { return kinds(TARGET_PLANET, TARGET_GC); }
    // The Other targets.
    static std::vector<RecordedTarget> others() { return kinds(TARGET_OTHER, TARGET_OTHER); }
    // This frame's pick rectangles.
    static std::vector<PickEntry> picks()
    {
        const PickRegistry& r = PickRegistry::instance();
        std::vector<PickEntry> out;
        for (int i = 0; i < r.entryCount(); ++i)
            out.push_back(r.entryAt(i));
        return out;
    }
    static std::vector<PickEntry> picks(int kind, int index)
    {
        std::vector<PickEntry> out;
        for (const PickEntry& e : picks())
            if (e.kind == kind && e.index == index)
                out.push_back(e);
        return out;
    }
    // The first rectangle under a pointer at (x, y from the top), as {kind, index}: what a click
    // there selects.
    static std::optional<std::pair<int, int>> pickAt(double x, double y)
    {
        for (const PickEntry& e : picks())
            if (e.contains(float(x), float(y)))
                return std::make_pair(int(e.kind), int(e.index));
        return std::nullopt;
    }
    static void select(int kind, int index)
    {
        PickRegistry::instance().select(TargetRef(kind, "Selected", index, 1.0f));
    }

private:
    static std::vector<RecordedTarget> kinds(int first, int last)
    {
        const TargetRegistry& r = TargetRegistry::instance();
        std::vector<RecordedTarget> out;
        for (int kind = first; kind <= last; ++kind)
            for (int i = 0; i < r.count(kind); ++i) {
                const TargetRef t = r.entryAt(kind, i);
                out.push_back({ kind, t.name(), int(t.index()), t.size(), t.fixedPosition() });
            }
        return out;
    }
};

// Window position (y from the top) of an eye-relative point under the context's matrices.
inline bool projectToWindow(const RenderContext& ctx, const Vector3d& p, double& x, double& y, double& depth)
{
    const double* m = ctx.modelview;
    const double* P = ctx.projection;
    double e[4], c[4];
    for (int r = 0; r < 4; ++r)
        e[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
    for (int r = 0; r < 4; ++r)
        c[r] = P[r] * e[0] + P[4 + r] * e[1] + P[8 + r] * e[2] + P[12 + r] * e[3];
    if (!(c[3] > 0.0))
        return false;
    x = ctx.viewport[0] + ctx.viewport[2] * (c[0] / c[3] + 1.0) * 0.5;
    y = ctx.viewport[3] - (ctx.viewport[1] + ctx.viewport[3] * (c[1] / c[3] + 1.0) * 0.5);
    depth = -e[2];
    return true;
}

// Little-endian record writer for fixtures.
struct Bytes {
    std::vector<unsigned char> data;
    Bytes& f32(float v)
    {
        unsigned char b[4];
        std::memcpy(b, &v, 4);
        data.insert(data.end(), b, b + 4);
        return *this;
    }
    Bytes& i32(int32_t v)
    {
        for (int k = 0; k < 4; ++k)
            data.push_back(static_cast<unsigned char>(uint32_t(v) >> (8 * k)));
        return *this;
    }
    Bytes& u8(unsigned v)
    {
        data.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    Bytes& text(const char* s, size_t width)
    {
        for (size_t k = 0; k < width; ++k)
            data.push_back(k < std::strlen(s) ? static_cast<unsigned char>(s[k]) : 0);
        return *this;
    }
    bool write(const std::string& path) const
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return false;
        const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
        return std::fclose(f) == 0 && ok;
    }
};

inline bool writeText(const std::string& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(text.data(), 1, text.size(), f);
    return std::fclose(f) == 0;
}

inline std::string runtimeData(const char* file)
{
    return std::string(KIVORA_RUNTIME_DIR) + "/data/" + file;
}

} // namespace dstest
