/*
 * Adapts the deep-sky catalogues to the core's look-up interfaces. Each kind has one file-local
 * adapter that holds a pointer to its catalogue and forwards each query, translating between
 * record indices, hip numbers and names. An install stores the catalogue's address in the adapter
 * and then hands the adapter to installLookup. The adapters are the same objects on every install,
 * so a later install only re-points them.
 */
#include <deepsky/DeepSkyLookups.h>

#include <deepsky/ConstellationSet.h>
#include <deepsky/GalaxyCatalog.h>
#include <deepsky/GlobularClusters.h>
#include <deepsky/StarCatalog.h>

#include <core/model/CatalogLookups.h>

namespace {

bool inRange(int i, int count)
{
    return i >= 0 && i < count;
}

class Stars final : public StarLookup {
public:
    const StarCatalog* catalog = nullptr;

    int count() const override { return catalog->count(); }
    Vector3d position(int record) const override { return catalog->positionOf(record); }
    int hipOf(int record) const override
    {
        // A record outside the catalogue answers -1 without reaching starAt.
        return inRange(record, count()) ? int(catalog->starAt(record).hip) : -1;
    }
    bool contains(int hip) const override { return catalog->contains(hip); }
    Vector3d positionByHip(int hip) const override { return catalog->positionByHip(hip); }
    std::string nameOfHip(int hip) const override
    {
        // A hip number the catalogue does not hold gives index -1, and a star without a name
        // record gives null; both end in an empty string.
        const int i = catalog->indexByHip(hip);
        const StarNameRecord* name = i >= 0 ? catalog->nameOf(catalog->starAt(i)) : nullptr;
        return name ? name->displayName : std::string();
    }
    int nameCount() const override { return catalog->nameCount(); }
    bool nameEntry(int j, std::string& name, int& hip) const override
    {
        // The catalogue fills a 32-bit number, which is then copied into the int the interface
        // asks for.
        int32_t number = 0;
        if (!catalog->nameEntry(j, name, number))
            return false;
        hip = number;
        return true;
    }
    std::string informationText(int hip) const override { return catalog->informationText(hip); }
};

class Galaxies final : public GalaxyLookup {
public:
    const GalaxyCatalog* catalog = nullptr;

    int count() const override { return catalog->count(); }
    Vector3d position(int i) const override
    {
        // An index outside the catalogue gives a default Vector3d.
        return inRange(i, count()) ? catalog->positionOf(i) : Vector3d();
    }
    // The framing size of a galaxy is its radius.
    double size(int i) const override
    {
        const GalaxyRecord* g = catalog->galaxyAt(i);
        // galaxyAt is null out of range, so such an index has size 0.
        return g ? double(g->radius) : 0.0;
    }
    std::string name(int i) const override
    {
        const GalaxyRecord* g = catalog->galaxyAt(i);
        // Empty for an unknown index or for a galaxy that has no name (nameIndex -1).
        return g && g->nameIndex >= 0 ? catalog->nameAt(g->nameIndex).displayName : std::string();
    }
    std::string designation(int i) const override { return catalog->designationAt(i); }
    int findDesignation(std::string_view designation) const override
    {
        // The view is copied into a string because the catalogue takes null-terminated text.
        return catalog->findDesignation(std::string(designation).c_str());
    }
    std::string informationText(int i) const override { return catalog->informationText(i); }
};

class Clusters final : public GlobularClusterLookup {
public:
    const GlobularClusterSet* set = nullptr;

    std::string name(int i) const override { return set->nameAt(i); }
    Vector3d position(int i) const override
    {
        Vector3d p;
        // The set fills the position through an out parameter.
        set->positionOf(p, i);
        return p;
    }
    double size(int i) const override { return double(set->sizeOf(i)); }
};

class Constellations final : public ConstellationLookup {
public:
    const ConstellationSet* set = nullptr;

    std::string displayName(int i) const override { return set->displayNameAt(i); }
};

// One adapter per kind for the whole process; installLookup receives their addresses.
Stars s_stars;
Galaxies s_galaxies;
Clusters s_clusters;
Constellations s_constellations;

} // namespace

void installStarLookup(const StarCatalog& stars)
{
    // The pointer is set before installLookup, so the look-up answers from this catalogue from its
    // first query.
    s_stars.catalog = &stars;
    installLookup(&s_stars);
}

void installGalaxyLookup(const GalaxyCatalog& galaxies)
{
    s_galaxies.catalog = &galaxies;
    installLookup(&s_galaxies);
}

void installGlobularClusterLookup(const GlobularClusterSet& clusters)
{
    s_clusters.set = &clusters;
    installLookup(&s_clusters);
}

void installConstellationLookup(const ConstellationSet& constellations)
{
    s_constellations.set = &constellations;
    installLookup(&s_constellations);
}
