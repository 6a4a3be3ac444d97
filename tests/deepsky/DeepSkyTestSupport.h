// Shared pieces of the deep-sky tests: a core link that records targets, pick squares and labels
// instead of reaching the core, and writers of small binary fixtures.
#pragma once

#include <core/RenderContext.h>
#include <deepsky/PendingSeams.h>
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

struct RecordedTarget {
    int kind = 0;
    std::string name;
    int index = 0;
    float size = 0;
    Vector3d position;
};

// A square of the pick registry, window pixels with y from the top.
struct PickSquare {
    int kind = 0;
    int index = 0;
    double x = 0, y = 0, half = 0;
};

class RecordingLink : public pending::CoreLink {
public:
    std::vector<RecordedTarget> targets;
    std::vector<RecordedTarget> others;
    std::vector<PickSquare> squares;
    std::vector<std::string> labels;
    std::string fallbackName;
    int selectedKind = -1;
    int selectedIndex = -1;

    void addTarget(
        int kind, const std::string& name, int index, float size, const Vector3d& position) override
    {
        targets.push_back({ kind, name, index, size, position });
    }
    void addOtherTarget(
        const std::string& key, const std::string&, float size, const Vector3d& position) override
    {
        others.push_back({ pending::TARGET_OTHER, key, int(others.size()), size, position });
    }
    int otherTargetIndex(const std::string& key) const override
    {
        for (const auto& t : others)
            if (t.name == key)
                return t.index;
        return -1;
    }
    void pickSphere(int kind, int index, const RenderContext& ctx, const Vector3d& p, double radius) override
    {
        addSquare(kind, index, ctx, p, radius, 0.0);
    }
    void pickPoint(int kind, int index, const RenderContext& ctx, const Vector3d& p, double r) override
    {
        addSquare(kind, index, ctx, p, 0.0, r * 217.3 / 180.0);
    }
    void pickByName(const std::string& name, float, float, float, float) override { fallbackName = name; }
    bool isSelected(int kind, int index) const override
    {
        return kind == selectedKind && index == selectedIndex;
    }
    void drawLabelText(const std::string& text) override { labels.push_back(text); }
    void measureLabelText(const std::string&, float& w, float& h) override { w = h = 1.0f; }

    // The first square that holds the point, as {kind, index}.
    std::optional<std::pair<int, int>> pickAt(double x, double y) const
    {
        for (const PickSquare& s : squares)
            if (std::fabs(x - s.x) <= s.half && std::fabs(y - s.y) <= s.half)
                return std::make_pair(s.kind, s.index);
        return std::nullopt;
    }
    // Window position (y from the top) of an eye-relative point under the context's matrices.
    static bool project(const RenderContext& ctx, const Vector3d& p, double& x, double& y, double& depth)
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

private:
    void addSquare(
        int kind, int index, const RenderContext& ctx, const Vector3d& p, double radius, double half)
    {
        double x, y, depth;
        if (!project(ctx, p, x, y, depth))
            return;
        if (radius > 0.0) {
            const double* m = ctx.modelview;
            const double s = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
            half = radius * s / depth * ctx.projection[5] * ctx.viewport[3] * 0.5 * 217.3 / 180.0;
        }
        squares.push_back({ kind, index, x, y, half });
    }
};

// Installs a recording link for the life of the object.
struct InstalledLink {
    RecordingLink link;
    InstalledLink() { pending::setCoreLink(&link); }
    ~InstalledLink() { pending::setCoreLink(nullptr); }
};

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
