#pragma once
// The drawers of the spacecraft (SpacecraftList.h): their models turned towards the Earth with
// their labels, and their trajectories up to the current time. Each draws nothing for a spacecraft
// that is hidden or has no samples.

#include <core/render/DrawPasses.h>

class ModelCache;
class SpacecraftList;

// The models (from the model cache) and the labels; nothing when the spacecraft and the label
// flags are both off. The near space pass.
class SpacecraftDrawer final : public Drawer {
public:
    SpacecraftDrawer(const SpacecraftList& spacecraft, const ModelCache& models)
        : m_spacecraft(spacecraft)
        , m_models(models)
    {
    }
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "spacecraft"; }

private:
    const SpacecraftList& m_spacecraft;
    const ModelCache& m_models;
};

// The trajectories, when their flag is on. The far and the near space pass.
class TrajectoryDrawer final : public Drawer {
public:
    explicit TrajectoryDrawer(const SpacecraftList& spacecraft)
        : m_spacecraft(spacecraft)
    {
    }
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "trajectories"; }

private:
    const SpacecraftList& m_spacecraft;
};
