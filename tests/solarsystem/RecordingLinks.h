// Links for the solar-system tests: they record what the catalogues register, resolve targets of
// a small fixed solar system and stand in for the camera target. Installed for the life of the
// object.
#pragma once

#include <foundation/InterpCallback.h>
#include <solarsystem/SolarSystemLinks.h>

#include <string>
#include <utility>
#include <vector>

namespace sstest {

struct Label {
    std::string text;
    LinkedObject object;
    int colorIndex;
    float textSize;
};

struct Target {
    int kind;
    std::string name;
    int key;
};

struct Pick {
    int kind;
    int key;
};

// Planets and satellites of the fake solar system: Mercury .. Mars, the Moon (Earth), Phobos
// (Mars) and "Stray", a satellite that belongs to no planet.
class RecordingLinks : public SolarSystemLinks {
public:
    // Installing the links in the constructor and clearing them with nullptr in the destructor
    // means nothing keeps a pointer to a destroyed object once the links go out of scope.
    RecordingLinks() { setSolarSystemLinks(this); }
    ~RecordingLinks() override { setSolarSystemLinks(nullptr); }

    int addNameLabel(const std::string& text, const LinkedObject& object, int colorIndex, float opacity,
        float textSize, float offset) override
    {
        // Opacity and offset are dropped; only text, object, colour index and text size are kept
        // for the tests to check.
        labels.push_back({ text, object, colorIndex, textSize });
        // The index of the label just stored serves as its handle: the first call returns 0, the
        // second 1.
        return int(labels.size()) - 1;
    }
    void registerSceneObject(const LinkedObject& object) override { sceneObjects.push_back(object); }
    void addTarget(int kind, const std::string& name, int key, float size) override
    {
        targets.push_back({ kind, name, key });
    }
    int addOrbitLine(const LinkedObject& object, int colorIndex, float width) override
    {
        // Only the object is recorded; colour and width are ignored, and the returned handle is
        // the position in orbitLines, as with labels.
        orbitLines.push_back(object);
        return int(orbitLines.size()) - 1;
    }
    // The render context, position and size are dropped; points, spheres and origins each record
    // just kind and key in their own list.
    void addProjectedPoint(int kind, int key, const RenderContext&, const Vector3f&, float) override
    {
        points.push_back({ kind, key });
    }
    void addProjectedSphere(int kind, int key, const RenderContext&, const Vector3f&, float) override
    {
        spheres.push_back({ kind, key });
    }
    void addProjectedOrigin(int kind, int key, const RenderContext&, float, float) override
    {
        origins.push_back({ kind, key });
    }

    // Only "Planet.<name>[.<place>]" and "Satellite.<name>[.<place>]" resolve; anything else gives
    // a default LinkedTarget.
    LinkedTarget resolveTarget(const std::string& name) const override;
    LinkedTarget cameraTarget() const override { return target; }
    int planetCount() const override { return int(planets.size()); }
    std::string planetName(int i) const override
    {
        // An index out of range gives an empty string instead of reading past the list.
        return i >= 0 && i < planetCount() ? planets[size_t(i)] : "";
    }
    int satelliteCount() const override { return int(satellites.size()); }
    std::string satelliteName(int i) const override
    {
        return i >= 0 && i < satelliteCount() ? satellites[size_t(i)] : "";
    }
    std::vector<int> satellitesOf(int planet) const override;
    Quaterniond horizonOrientation(
        int kind, int index, double longitude, double latitude, double azimuth) const override
    {
        // Any distinct, normalised orientation will do.
        return Quaterniond(1.0, longitude * 1e-3, latitude * 1e-3, azimuth * 1e-3).normalized();
    }
    void setLandingLonLat(double longitude, double latitude) override
    {
        landings.push_back({ longitude, latitude });
    }
    void setCameraOrientation(const Quaterniond& q) override { orientations.push_back(q); }
    juvInterp::CBFuncBaseQuat* newCameraOrientationCallback() override
    {
        // Setting withCallback to false makes this return nullptr, so tests can cover the case
        // with no orientation callback.
        return withCallback ? juvInterp::newCBFuncQuat(&RecordingLinks::turned) : nullptr;
    }
    static void turned(double, double, double, double) { }
    bool planetPosition(const std::string& name, Vector3d& position) const override
    {
        // Only "Earth" has a position; any other name returns false and leaves position as it was.
        if (name != "Earth")
            return false;
        position = earth;
        return true;
    }

    std::vector<Label> labels;
    std::vector<LinkedObject> sceneObjects;
    std::vector<Target> targets;
    std::vector<LinkedObject> orbitLines;
    std::vector<Pick> points, spheres, origins;
    // Nothing here writes target; tests assign it, and cameraTarget hands it back unchanged.
    LinkedTarget target;
    std::vector<std::pair<double, double>> landings;
    std::vector<Quaterniond> orientations;
    bool withCallback = true;
    Vector3d earth { 1.0, 0.0, 0.0 };

    std::vector<std::string> planets { "Mercury", "Venus", "Earth", "Mars" };
    std::vector<std::string> satellites { "Moon", "Phobos", "Stray" };
    // Parallel to satellites and indexing planets: the Moon's parent is 2 (Earth), Phobos's is 3
    // (Mars), and Stray has -1, which matches no planet index.
    std::vector<int> satelliteParents { 2, 3, -1 };
};

inline LinkedTarget RecordingLinks::resolveTarget(const std::string& name) const
{
    // "Planet.<name>[.<place>]" and "Satellite.<name>[.<place>]" only.
    LinkedTarget t;
    // Example: "Planet.Earth.Paris" gives dot 6, prefix "Planet", dot2 12 and body "Earth", which
    // resolves to kind Planet, index 2 and subName "Paris".
    const size_t dot = name.find('.');
    if (dot == std::string::npos)
        return t;
    const std::string prefix = name.substr(0, dot);
    const size_t dot2 = name.find('.', dot + 1);
    const std::string body
        = name.substr(dot + 1, dot2 == std::string::npos ? std::string::npos : dot2 - dot - 1);
    const std::vector<std::string>* list = prefix == "Planet" ? &planets
        : prefix == "Satellite"                               ? &satellites
                                                              : nullptr;
    // A prefix other than Planet or Satellite, such as "Star.Sun", returns the default target.
    if (!list)
        return t;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i] == body) {
            // The full name, including any place, is stored, and the kind comes from the prefix,
            // not from the list searched.
            t.kind = prefix == "Planet" ? LinkTarget::Planet : LinkTarget::Satellite;
            t.index = int(i);
            t.name = name;
            if (dot2 != std::string::npos) {
                // The place ends at a third dot, so "Satellite.Moon.A.B" gives subName "A".
                const size_t dot3 = name.find('.', dot2 + 1);
                t.subName
                    = name.substr(dot2 + 1, dot3 == std::string::npos ? std::string::npos : dot3 - dot2 - 1);
            }
        }
    return t;
}

inline std::vector<int> RecordingLinks::satellitesOf(int planet) const
{
    std::vector<int> out;
    // Scans every parent entry, so satellitesOf(2) gives {0}, satellitesOf(-1) gives {2} for
    // Stray, and a planet with no satellites gives an empty vector.
    for (size_t j = 0; j < satelliteParents.size(); ++j)
        if (satelliteParents[j] == planet)
            out.push_back(int(j));
    return out;
}

} // namespace sstest
