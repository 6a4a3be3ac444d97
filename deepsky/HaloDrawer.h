#pragma once
// The drawer of the dark-matter halos of the Virgo Cluster's central galaxy: the shell glow and the
// two point clouds, drawn by the galaxy drawer where that galaxy stands in its depth order. It reads
// the halo model as made at start-up; the shell mesh it fills each frame is its own. With the
// context current, GUI thread only.

#include <core/render/DrawPasses.h>
#include <deepsky/DarkMatterHalos.h>

#include <string>

class HaloDrawer : public Drawer {
public:
    // The model must outlive the drawer.
    explicit HaloDrawer(const HaloModel& model);

    // Draws nothing by itself: the galaxy drawer calls drawAt.
    void draw(const RenderContext&) override { }
    std::string name() const override { return "halos"; }

    // Draws the shell and the clouds with the GL matrix translated to the halo centre, which lies at
    // `centreFromEye` (scene frame, parsecs) from the eye; registers the pick sphere of the Virgo
    // Cluster galaxy (galaxy `virgoIndex`) there.
    void drawAt(const RenderContext& ctx, const Vector3d& centreFromEye, int virgoIndex);

private:
    const HaloModel& m_model;
    HaloShell m_shell; // refilled every frame
};
