#pragma once
// The planets and minor bodies as the 3-D charts of the core see them (core/overlays/Charts.h).

#include <core/overlays/Charts.h>

class MinorBodyCatalog;

class SolarSystemChartBodies final : public ChartBodies {
public:
    explicit SolarSystemChartBodies(const MinorBodyCatalog& minorBodies)
        : m_minorBodies(minorBodies)
    {
    }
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
    const MinorBodyCatalog& m_minorBodies;
};
