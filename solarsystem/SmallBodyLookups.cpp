#include <solarsystem/SmallBodyLookups.h>

#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/OortCloud.h>
#include <solarsystem/SpacecraftList.h>

#include <core/model/CatalogLookups.h>

namespace {

bool inRange(int i, int count)
{
    return i >= 0 && i < count;
}

class MinorBodies final : public MinorBodyLookup {
public:
    static const MinorBodyCatalog& catalog() { return MinorBodyCatalog::instance(); }
    int count() const override { return catalog().count(); }
    Vector3d position(int i) const override
    {
        return inRange(i, count()) ? catalog().positionOf(i) : Vector3d();
    }
    int number(int i) const override { return inRange(i, count()) ? catalog().bodyAt(i).number : -1; }
    int indexOfNumber(int number) const override { return catalog().indexOfNumber(number); }
    bool isTno(int i) const override { return inRange(i, count()) && catalog().isTno(i); }
    bool isVisible(int i) const override { return inRange(i, count()) && catalog().isVisible(i); }
    int labelIndex(int i) const override { return inRange(i, count()) ? catalog().bodyAt(i).labelIndex : -1; }
    float labelFade(const RenderContext& ctx, int i) const override
    {
        return inRange(i, count()) ? catalog().labelFade(ctx, i) : 1.0f;
    }
    float orbitFade(const RenderContext& ctx, int i) const override
    {
        return inRange(i, count()) ? catalog().orbitFade(ctx, i) : 1.0f;
    }
    void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) override
    {
        if (inRange(i, count()))
            catalog().drawBody(ctx, i, eyeRelative.x, eyeRelative.y, eyeRelative.z, g);
    }
    std::string informationText(int i) const override
    {
        return inRange(i, count()) ? catalog().informationText(i) : std::string();
    }
};

class Comets final : public CometLookup {
public:
    static const CometList& list() { return CometList::instance(); }
    int count() const override { return list().count(); }
    Vector3d position(int i) const override
    {
        return inRange(i, count()) ? list().positionOf(i) : Vector3d();
    }
    bool isVisible(int i) const override { return inRange(i, count()) && list().isVisible(i); }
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
            list().drawComet(ctx, i, eyeRelative.x, eyeRelative.y, eyeRelative.z, g);
    }
    std::string informationText(int i) const override
    {
        return inRange(i, count()) ? list().informationText(i) : std::string();
    }
};

// The list's nameAt is the text shown, its displayNameAt the name in target names.
class SpacecraftFleet final : public SpacecraftLookup {
public:
    static const SpacecraftList& list() { return SpacecraftList::instance(); }
    int count() const override { return list().count(); }
    std::string name(int i) const override { return list().nameAt(i); }
    std::string displayName(int i) const override
    {
        return inRange(i, count()) ? list().displayNameAt(i) : "";
    }
    Vector3d position(int i) const override
    {
        Vector3d p;
        list().positionAt(i, p);
        return p;
    }
};

class Oort final : public OortCloudLookup {
public:
    float labelFade(const RenderContext& ctx) const override { return OortCloud::instance().labelFade(ctx); }
    double boundingRadius(const RenderContext&) const override
    {
        return OortCloud::instance().boundingRadius();
    }
    void draw(const RenderContext& ctx, const Vector3d& eyeRelative) override
    {
        OortCloud::instance().draw(ctx, 0, eyeRelative);
    }
};

} // namespace

void installSmallBodyLookups()
{
    static MinorBodies minorBodies;
    static Comets comets;
    static SpacecraftFleet spacecraft;
    static Oort oort;
    installLookup(&minorBodies);
    installLookup(&comets);
    installLookup(&spacecraft);
    installLookup(&oort);
}
