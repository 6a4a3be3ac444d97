#pragma once
// The drawer of the orbit lines (OrbitLines.h): every line whose object shows its orbit, faded by
// its size, lighting off, blending on. Registered in the far and the near space pass.

#include <core/render/DrawPasses.h>

class OrbitLineList;

class OrbitLineDrawer final : public Drawer {
public:
    explicit OrbitLineDrawer(const OrbitLineList& lines)
        : m_lines(lines)
    {
    }
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "orbit lines"; }

private:
    const OrbitLineList& m_lines;
};
