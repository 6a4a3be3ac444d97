#pragma once
// The drawers of the minor bodies (MinorBodyCatalog.h) and the comets (CometList.h), each reading
// its catalogue: the bodies as points of the small-body cloud (SmallBodyCloud.h) in the near space
// pass, the labelled ones on the planetarium sky, and one body at a time for the scene-object
// registry's depth-sorted pass (through the look-ups of SmallBodyLookups.h).

#include <core/render/DrawPasses.h>
#include <solarsystem/SmallBodyCloud.h>

class CometList;
class MinorBodyCatalog;

class MinorBodyDrawer final : public Drawer {
public:
    explicit MinorBodyDrawer(const MinorBodyCatalog& bodies)
        : m_bodies(bodies)
    {
    }
    // The point cloud of the asteroids and TNOs whose class is shown.
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "minor bodies"; }
    // The labelled bodies on the planetarium sky.
    void drawPlanetarium(const RenderContext& ctx) const;
    // The registry's drawer: (x, y, z) the body relative to the eye in GL units, scale GL units per
    // scene unit.
    void drawBody(const RenderContext& ctx, int i, double x, double y, double z, double scale) const;

private:
    const MinorBodyCatalog& m_bodies;
    PointCloudArrays m_cloud;
};

class CometDrawer final : public Drawer {
public:
    explicit CometDrawer(const CometList& comets)
        : m_comets(comets)
    {
    }
    // The point cloud of the comets, when their class is shown.
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "comets"; }
    void drawPlanetarium(const RenderContext& ctx) const;
    void drawComet(const RenderContext& ctx, int i, double x, double y, double z, double scale) const;

private:
    const CometList& m_comets;
    PointCloudArrays m_cloud;
};

// The "small bodies" of the near space pass: the minor bodies' cloud, then the comets'.
class SmallBodyCloudDrawer final : public Drawer {
public:
    SmallBodyCloudDrawer(MinorBodyDrawer& minorBodies, CometDrawer& comets)
        : m_minorBodies(minorBodies)
        , m_comets(comets)
    {
    }
    void draw(const RenderContext& ctx) override
    {
        m_minorBodies.draw(ctx);
        m_comets.draw(ctx);
    }
    std::string name() const override { return "small bodies"; }

private:
    MinorBodyDrawer& m_minorBodies;
    CometDrawer& m_comets;
};

// Material from the B-V colour of minor body i and a sphere; nothing when its first size is 0. A
// sphereStep above 0 is the sphere's step in degrees (a divisor of 180), else it follows the
// apparent size. (The charts draw the bodies with it.)
void applyMinorBodyColour(const MinorBodyCatalog& bodies, int i, int sphereStep = 0);
