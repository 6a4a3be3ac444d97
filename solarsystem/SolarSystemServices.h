#pragma once
// The bodies' side of the scene services (core/model/SceneServices.h): the BodyServices of a
// solar-system model. It moves the scene to a time (orientations, then the positions of every
// moving body) and keeps the planet scale.

#include <core/model/SceneServices.h>

struct SolarSystemModel;

class SolarSystemServices : public BodyServices {
public:
    explicit SolarSystemServices(SolarSystemModel& model)
        : m_model(model)
    {
    }
    // Stores the scale and moves the scene again at the current simulation time (forced, the camera
    // target following), since the Earth-Moon distance depends on it; then the satellites' orbit
    // lines follow.
    void setPlanetScale(const std::array<float, 4>& scale) override;
    std::array<float, 4> planetScale() const override;
    // Orientations of the planets and satellites, then the positions of every moving body.
    void setSceneTime(double jd, bool force) override;
    // The positions of every moving body at jd: the planets and satellites first, then the minor
    // bodies, comets and spacecraft (each skips a step below 0.01 s unless forced).
    void updateMovingObjects(double jd, bool force);
    // The show mark of spacecraft `index`; nothing out of range.
    void setSpacecraftShown(int index, bool shown) override;
    // Frees the atmosphere table ("emmap.dat") at shutdown.
    void releaseAtmosphereTable() override;
    // Writes the factor of the amplification step (0..4: 1, 2, 5, 10, 20; clamped) into the Earth's
    // and Mars's relief.
    void applyTopoAmplification(int step) override;
    // The satellites' orbit lines again at jd, or every line.
    void updateOrbitLines(double jd, bool satellitesOnly) override;
    // Bit 64 (city lights) of the planets' display flags.
    void toggleCityLights() override;

private:
    SolarSystemModel& m_model;
};

// Installs the services of the model as the bodies' services of the scene services (start-up, once
// the definition file is read); the model outlives the installation.
void installSolarSystemServices(SolarSystemModel& model);
