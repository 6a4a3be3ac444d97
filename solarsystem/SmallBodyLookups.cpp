/*
 * Adapts the minor-body catalogue, the comet list, the spacecraft list and the Oort cloud to the
 * core's look-up interfaces. Each adapter answers from the model's data and draws through the
 * matching drawer. The four adapters live together in one Lookups object, which
 * installSmallBodyLookups creates and passes to installLookup. They hold references, so the model
 * and the drawers must outlive them. Every index-taking call of the minor bodies and comets checks
 * the index first and gives a neutral answer for one out of range: a zero vector, -1, false, 1 or
 * empty text.
 */
#include <solarsystem/SmallBodyLookups.h>

#include <solarsystem/SolarSystemDrawers.h>
#include <solarsystem/SolarSystemModel.h>

#include <core/model/CatalogLookups.h>

#include <memory>

namespace {

// True for 0 to count - 1. With a count of 3, both -1 and 3 fail, and with a count of 0 every
// index fails.
bool inRange(int i, int count)
{
    return i >= 0 && i < count;
}

class MinorBodies final : public MinorBodyLookup {
public:
    MinorBodies(const MinorBodyCatalog& catalog, const MinorBodyDrawer& drawer)
        : m_catalog(catalog)
        , m_drawer(drawer)
    {
    }
    const MinorBodyCatalog& catalog() const { return m_catalog; }
    int count() const override { return catalog().count(); }
    Vector3d position(int i) const override
    {
        // An index out of range gives the zero vector.
        return inRange(i, count()) ? catalog().positionOf(i) : Vector3d();
    }
    // Gives -1 for an index out of range, and otherwise the catalogue record's number.
    int number(int i) const override { return inRange(i, count()) ? catalog().bodyAt(i).number : -1; }
    // Not range-checked here, since the argument is a minor-planet number rather than an index;
    // the catalogue answers for it.
    int indexOfNumber(int number) const override { return catalog().indexOfNumber(number); }
    bool isTno(int i) const override { return inRange(i, count()) && catalog().isTno(i); }
    bool isVisible(int i) const override { return inRange(i, count()) && catalog().isVisible(i); }
    int labelIndex(int i) const override { return inRange(i, count()) ? catalog().bodyAt(i).labelIndex : -1; }
    float labelFade(const RenderContext& ctx, int i) const override
    {
        // Gives a fade of 1 for an index out of range.
        return inRange(i, count()) ? catalog().labelFade(ctx, i) : 1.0f;
    }
    float orbitFade(const RenderContext& ctx, int i) const override
    {
        return inRange(i, count()) ? catalog().orbitFade(ctx, i) : 1.0f;
    }
    // Splits eyeRelative into x, y and z, and passes g on as the drawer's scale in GL units per
    // scene unit.
    void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) override
    {
        if (inRange(i, count()))
            m_drawer.drawBody(ctx, i, eyeRelative.x, eyeRelative.y, eyeRelative.z, g);
    }
    std::string informationText(int i) const override
    {
        return inRange(i, count()) ? catalog().informationText(i) : std::string();
    }

private:
    const MinorBodyCatalog& m_catalog;
    const MinorBodyDrawer& m_drawer;
};

class Comets final : public CometLookup {
public:
    Comets(const CometList& list, const CometDrawer& drawer)
        : m_list(list)
        , m_drawer(drawer)
    {
    }
    const CometList& list() const { return m_list; }
    int count() const override { return list().count(); }
    Vector3d position(int i) const override
    {
        return inRange(i, count()) ? list().positionOf(i) : Vector3d();
    }
    bool isVisible(int i) const override { return inRange(i, count()) && list().isVisible(i); }
    // Gives -1 for an index out of range, as the minor bodies do.
    int labelIndex(int i) const override { return inRange(i, count()) ? list().cometAt(i).labelIndex : -1; }
    float labelFade(const RenderContext& ctx, int i) const override
    {
        return inRange(i, count()) ? list().labelFade(ctx, i) : 1.0f;
    }
    float orbitFade(const RenderContext& ctx, int i) const override
    {
        return inRange(i, count()) ? list().orbitFade(ctx, i) : 1.0f;
    }
    void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) override
    {
        if (inRange(i, count()))
            m_drawer.drawComet(ctx, i, eyeRelative.x, eyeRelative.y, eyeRelative.z, g);
    }
    std::string informationText(int i) const override
    {
        return inRange(i, count()) ? list().informationText(i) : std::string();
    }

private:
    const CometList& m_list;
    const CometDrawer& m_drawer;
};

// The list's nameAt is the text shown, its displayNameAt the name in target names.
class SpacecraftFleet final : public SpacecraftLookup {
public:
    explicit SpacecraftFleet(const SpacecraftList& list)
        : m_list(list)
    {
    }
    const SpacecraftList& list() const { return m_list; }
    int count() const override { return list().count(); }
    std::string name(int i) const override { return list().nameAt(i); }
    std::string displayName(int i) const override
    {
        // Gives empty text for an index out of range.
        return inRange(i, count()) ? list().displayNameAt(i) : "";
    }
    Vector3d position(int i) const override
    {
        // Left to positionAt to fill, as given by the list.
        Vector3d p;
        list().positionAt(i, p);
        return p;
    }

private:
    const SpacecraftList& m_list;
};

class Oort final : public OortCloudLookup {
public:
    Oort(const OortCloud& cloud, OortCloudDrawer& drawer)
        : m_cloud(cloud)
        , m_drawer(drawer)
    {
    }
    float labelFade(const RenderContext& ctx) const override { return m_cloud.labelFade(ctx); }
    // The bounding radius does not depend on the render context; the cloud gives it alone.
    double boundingRadius(const RenderContext&) const override { return m_cloud.boundingRadius(); }
    void draw(const RenderContext& ctx, const Vector3d& eyeRelative) override
    {
        m_drawer.draw(ctx, eyeRelative);
    }

private:
    const OortCloud& m_cloud;
    OortCloudDrawer& m_drawer;
};

// Keeps the four adapters in one object, so they share one lifetime and their addresses stay fixed
// while installed.
struct Lookups {
    Lookups(const SolarSystemModel& model, SolarSystemDrawers& drawers)
        : minorBodies(model.minorBodies, drawers.minorBodies)
        , comets(model.comets, drawers.comets)
        , spacecraft(model.spacecraft)
        , oort(model.oortCloud, drawers.oortCloud)
    {
    }
    MinorBodies minorBodies;
    Comets comets;
    SpacecraftFleet spacecraft;
    Oort oort;
};

} // namespace

void installSmallBodyLookups(const SolarSystemModel& model, SolarSystemDrawers& drawers)
{
    // A function-local static, so the adapters outlive this call. A later call builds a new set,
    // frees the old one when the pointer is reassigned, and installs the new addresses.
    static std::unique_ptr<Lookups> installed;
    installed = std::make_unique<Lookups>(model, drawers);
    installLookup(&installed->minorBodies);
    installLookup(&installed->comets);
    installLookup(&installed->spacecraft);
    installLookup(&installed->oort);
}
