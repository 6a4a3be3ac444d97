/*
 * Implements the SolarSystemLinks interface by forwarding each call to a core service. Name
 * labels, scene objects and picks go to their global functions and registry instances, targets to
 * TargetRegistry and orbit lines to the model's list. Planet, satellite and turning-body questions
 * go to the model. Two helpers translate between the interface's LinkedObject and LinkedTarget and
 * the core's ObjectRef and TargetRef. makeCoreSolarSystemLinks builds the object holding
 * references into the model, which must therefore outlive it.
 */
#include <solarsystem/CoreSolarSystemLinks.h>

#include <solarsystem/BodyDrawing.h>
#include <solarsystem/OrbitLines.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/TurningBodies.h>

#include <core/model/CameraControl.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/NameLabels.h>
#include <core/registries/NavigationCommands.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/SceneObjects.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/LabelFont.h>
#include <core/scene/SpaceScene.h>

namespace {

// A field-for-field copy of type, index and value.
ObjectRef toObjectRef(const LinkedObject& o)
{
    return ObjectRef(o.type, o.index, o.value);
}

LinkedTarget toLinkedTarget(const TargetRef& t)
{
    // An empty target becomes a default LinkedTarget without its index or names being read.
    if (t.isNone())
        return {};
    return { t.kind(), int(t.index()), t.name(), t.subName() };
}

class CoreSolarSystemLinks final : public SolarSystemLinks {
public:
    // Only references are kept; the orbit line list is bound once, at construction, to the model's
    // list.
    explicit CoreSolarSystemLinks(SolarSystemModel& model)
        : m_model(model)
        , m_orbitLines(model.orbitLines)
    {
    }
    int addNameLabel(const std::string& text, const LinkedObject& object, int colorIndex, float opacity,
        float textSize, float offset) override
    {
        // The leading :: selects the global function of the same name; without it the call would
        // resolve to this member and recurse.
        return ::addNameLabel(text, toObjectRef(object), colorIndex, opacity, textSize, offset);
    }
    void registerSceneObject(const LinkedObject& object) override
    {
        ::registerSceneObject(toObjectRef(object));
    }
    void addTarget(int kind, const std::string& name, int key, float size) override
    {
        TargetRegistry::instance().add(kind, name, key, size, {});
    }
    LinkedTarget resolveTarget(const std::string& name) const override
    {
        return toLinkedTarget(TargetRegistry::instance().resolve(name));
    }
    int addOrbitLine(const LinkedObject& object, int colorIndex, float width) override
    {
        // The record's last field is left default, and the index that add returns is passed back.
        return m_orbitLines.add({ toObjectRef(object), colorIndex, width, {} });
    }

    void addProjectedPoint(
        int kind, int key, const RenderContext& ctx, const Vector3f& p, float halfSize) override
    {
        // The vector is handed over as three separate coordinates.
        PickRegistry::instance().addProjectedPoint(kind, key, ctx, p.x, p.y, p.z, halfSize);
    }
    void addProjectedSphere(
        int kind, int key, const RenderContext& ctx, const Vector3f& p, float radius) override
    {
        PickRegistry::instance().addProjectedSphere(kind, key, ctx, p.x, p.y, p.z, radius);
    }
    void addProjectedOrigin(int kind, int key, const RenderContext& ctx, float width, float height) override
    {
        PickRegistry::instance().addProjectedOrigin(kind, key, ctx, width, height);
    }
    bool isSelected(int kind, int key) const override
    {
        return PickRegistry::instance().isSelected(kind, key);
    }

    void applyLabelOffset(float radius, float angleDegrees, float size, float radiusScale,
        bool scaleByDistance, float* labelScale, float* offset) override
    {
        // Locals receive the results so the callee always has somewhere to write; a pointer the
        // caller passes as null is simply not filled.
        float s = 0.0f;
        float g = 0.0f;
        ::applyLabelOffset(radius, angleDegrees, size, radiusScale, scaleByDistance, s, g);
        if (labelScale)
            *labelScale = s;
        if (offset)
            *offset = g;
    }

    void setupLights(const RenderContext& ctx) override { ::setupLights(ctx); }
    void sunLightAt(const Vector3d& p) override { ::sunLightAt(p); }

    LinkedTarget cameraTarget() const override { return toLinkedTarget(::cameraTarget().target); }

    int planetCount() const override { return m_model.planets.count(); }
    std::string planetName(int index) const override { return m_model.planets.nameAt(unsigned(index)); }
    int satelliteCount() const override { return m_model.satellites.count(); }
    std::string satelliteName(int index) const override { return m_model.satellites.nameAt(unsigned(index)); }
    // Scans every satellite and collects those whose parent equals index, in ascending order; the
    // vector is empty when none has that parent.
    std::vector<int> satellitesOf(int index) const override
    {
        std::vector<int> out;
        const SatelliteList& satellites = m_model.satellites;
        for (int i = 0; i < satellites.count(); ++i)
            if (satellites.satelliteAt(unsigned(i))->parent() == index)
                out.push_back(i);
        return out;
    }
    bool planetPosition(const std::string& name, Vector3d& position) const override
    {
        // An unknown name gives -1 and false without asking for a position; otherwise the result
        // is whatever positionAt reports.
        const int i = m_model.planets.indexOf(name);
        return i >= 0 && m_model.planets.positionAt(unsigned(i), position);
    }
    Quaterniond horizonOrientation(
        int kind, int index, double longitude, double latitude, double azimuth) const override
    {
        // Where kind and index name no turning body, the result is a default-constructed
        // quaternion.
        const TurningBody* body = turningBodyOf(m_model, kind, index);
        return body ? body->horizonOrientation(longitude, latitude, azimuth) : Quaterniond();
    }

    void setLandingLonLat(double longitude, double latitude) override
    {
        ::setLandingLonLat(longitude, latitude);
    }
    juvInterp::CBFuncBaseQuat* newCameraOrientationCallback() override
    {
        // The callback is bound to the camera control's setOrient, the same setter that
        // setCameraOrientation calls directly.
        return newCameraCallbackQuat(&cameraControl(), &CameraControl::setOrient);
    }
    void setCameraOrientation(const Quaterniond& q) override
    {
        // The components are narrowed from double to float for setOrient.
        cameraControl().setOrient(float(q.x), float(q.y), float(q.z), float(q.w));
    }

private:
    const SolarSystemModel& m_model;
    OrbitLineList& m_orbitLines;
};

} // namespace

std::unique_ptr<SolarSystemLinks> makeCoreSolarSystemLinks(SolarSystemModel& model)
{
    return std::make_unique<CoreSolarSystemLinks>(model);
}
