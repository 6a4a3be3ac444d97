#pragma once
// The planets and minor bodies as the 3-D charts of the core see them (core/overlays/Charts.h).

#include <core/overlays/Charts.h>

class BodyDrawer;
class MinorBodyCatalog;
class PlanetList;
struct SolarSystemModel;

// Over the model's planets and minor bodies, the globes drawn by the body drawer; both outlive it.
class SolarSystemChartBodies final : public ChartBodies {
public:
    SolarSystemChartBodies(const SolarSystemModel& model, BodyDrawer& bodies);
    int planetCount() const override;
    std::string planetName(int i) const override;
    std::string planetDisplayName(int i) const override;
    double planetScaledRadius(int i) const override;
    double planetRingOuterRadius(int i) const override;
    void applyPlanetRotation(int i) override;
    void drawPlanetGlobe(int i, int sphereStep) override;
    int minorBodyIndex(int number) const override;
    std::array<double, 3> minorBodySize(int i) const override;
    void drawMinorBody(int i, int sphereStep) override;

private:
    const PlanetList& m_planets;
    const MinorBodyCatalog& m_minorBodies;
    BodyDrawer& m_bodies;
};
