// The deep-sky catalogues as the core reaches them: the committed data loaded, each catalogue's
// look-up installed as start-up installs it, and its targets resolved through the real target
// registry (names, HIP numbers, designations), with positions, framing radii, names and texts
// coming back from the catalogue.

#include "DeepSkyTestSupport.h"

#include <core/model/CatalogLookups.h>
#include <core/registries/TargetRegistry.h>
#include <deepsky/ConstellationSet.h>
#include <deepsky/DeepSkyLookups.h>
#include <deepsky/GalaxyCatalog.h>
#include <deepsky/GlobularClusters.h>
#include <deepsky/StarCatalog.h>
#include <deepsky/StarCatalogServices.h>
#include <foundation/FolderPath.h>
#include <foundation/TextUtil.h>

#include <QDir>

#include <gtest/gtest.h>

using namespace dstest;

namespace {

// The star files as start-up reads them (names in the default display language).
const StarCatalog& committedStars()
{
    // The catalogue is built once, on the first call, and kept for the whole run, so every test
    // shares one loaded copy. loadStarCatalog runs with the runtime folder as the current
    // directory, as at start-up, and the previous directory is then restored. A failed load marks
    // the calling test as failed, but the catalogue is still returned.
    static const StarCatalog* catalog = [] {
        auto* c = new StarCatalog;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(KIVORA_RUNTIME_DIR);
        EXPECT_TRUE(loadStarCatalog(*c));
        QDir::setCurrent(previous);
        return c;
    }();
    return *catalog;
}

// Unlike runtimeData, this gives the data folder itself, with a trailing slash, for loaders that
// take a folder rather than one file.
FolderPath runtimeFolder()
{
    FolderPath f;
    f.set(std::string(KIVORA_RUNTIME_DIR) + "/data/");
    return f;
}

class DeepSkyLookups : public ::testing::Test {
protected:
    // Installing a lookup changes process-wide state, so resetting after each test keeps one
    // test's catalogue from reaching the next.
    void TearDown() override { resetLookups(); }

    static const TargetRegistry& targets() { return TargetRegistry::instance(); }
    // It is built before each test body and destroyed after it, and it empties the target and pick
    // registries both times.
    Registries registries;
};

} // namespace

TEST_F(DeepSkyLookups, NamedStarsAndHipNumbersResolveToTheCatalogue)
{
    const StarCatalog& stars = committedStars();
    installStarLookup(stars);
    // build() runs after the star lookup is installed, and the star count is then checked against
    // the catalogue's named stars, which number 684 in the committed data.
    TargetRegistry::instance().build();
    ASSERT_EQ(targets().count(TARGET_STAR), stars.nameCount());
    ASSERT_EQ(stars.nameCount(), 684);

    const TargetRef sirius = targets().resolve("Star.Sirius");
    ASSERT_EQ(sirius.kind(), TARGET_STAR);
    EXPECT_EQ(sirius.name(), "Star.Sirius");
    // A star target's index is its HIP number, not its place in the catalogue array; indexByHip
    // and starAt turn the HIP number into a record.
    EXPECT_EQ(sirius.index(), 32349);
    EXPECT_EQ(sirius.position(), stars.positionByHip(32349));
    EXPECT_NEAR(sirius.position().length(), 2.64, 0.01);
    EXPECT_FLOAT_EQ(float(sirius.apparentRadius(true)), 0.3f);
    const StarNameRecord* name = stars.nameOf(stars.starAt(stars.indexByHip(32349)));
    ASSERT_NE(name, nullptr);
    // The target's display name is the name record's display name with stripRuby applied.
    EXPECT_EQ(sirius.displayName(), stripRuby(name->displayName));
    EXPECT_FALSE(sirius.displayName().empty());
    EXPECT_EQ(sirius.information(), stars.informationText(32349));
    EXPECT_EQ(targets().targetAt(TARGET_STAR, 32349).name(), "Star.Sirius");

    // A HIP number: a named star's, and one of a star without a name.
    int32_t key = 0;
    int kind = 0;
    // For stars the key that resolveKey returns is the HIP number taken from the name, here 32349.
    ASSERT_TRUE(targets().resolveKey("Star.32349", kind, key));
    EXPECT_EQ(key, 32349);
    // This finds the first catalogue record without a name record, so it needs the catalogue to
    // hold at least one unnamed star.
    int unnamed = 0;
    while (stars.nameOf(stars.starAt(unnamed)))
        ++unnamed;
    const int32_t hip = stars.starAt(unnamed).hip;
    const TargetRef plain = targets().resolve("Star." + std::to_string(hip));
    ASSERT_EQ(plain.kind(), TARGET_STAR);
    EXPECT_EQ(plain.position(), stars.positionOf(unnamed));
    // An unnamed star is shown as "HIP" followed by its number, with no space.
    EXPECT_EQ(plain.displayName(), "HIP" + std::to_string(hip));

    // An unknown name, HIP 0, a number outside the catalogue, a negative number and an empty
    // suffix all resolve to none.
    for (const char* none : { "Star.Nowhere", "Star.0", "Star.999999", "Star.-5", "Star." })
        EXPECT_TRUE(targets().resolve(none).isNone()) << none;

    // By catalogue record (scene objects, labels).
    const StarLookup& lookup = starLookup();
    // The lookup is indexed by catalogue record. An index below 0 or at count() gives HIP -1, and
    // an unnamed star's HIP gives an empty name.
    EXPECT_EQ(lookup.count(), stars.count());
    EXPECT_EQ(lookup.hipOf(unnamed), hip);
    EXPECT_EQ(lookup.position(unnamed), stars.positionOf(unnamed));
    EXPECT_EQ(lookup.hipOf(-1), -1);
    EXPECT_EQ(lookup.hipOf(stars.count()), -1);
    EXPECT_EQ(lookup.nameOfHip(hip), "");
}

TEST_F(DeepSkyLookups, GalaxiesResolveByNameAndDesignation)
{
    GalaxyCatalog galaxies;
    ASSERT_TRUE(galaxies.loadNearbyFiles(runtimeData("NBG.dat"), runtimeData("nearby_galaxy_names.dat")));
    installGalaxyLookup(galaxies);

    // Every name once with one prefix.
    ASSERT_EQ(targets().count(TARGET_GALAXY), 164);
    for (int i = 0; i < targets().count(TARGET_GALAXY); ++i) {
        const std::string n = targets().name(TARGET_GALAXY, i);
        // rfind(prefix, 0) == 0 tests whether a string starts with the prefix. The second check
        // makes sure the prefix is never doubled.
        EXPECT_EQ(n.rfind("Galaxy.", 0), 0u) << n;
        EXPECT_NE(n.rfind("Galaxy.Galaxy.", 0), 0u) << n;
    }

    const TargetRef m31 = targets().resolve("Galaxy.M31");
    ASSERT_EQ(m31.kind(), TARGET_GALAXY);
    const int i = m31.index();
    // Unlike stars, a galaxy target's index is its place in the galaxy catalogue, and M31's
    // designation there is "N224".
    EXPECT_EQ(galaxies.designationAt(i), "N224");
    EXPECT_EQ(m31.position(), galaxies.positionOf(i));
    EXPECT_NEAR(m31.position().length(), 7.7e5, 1.5e5);
    // A galaxy's apparent radius is two thirds of its catalogue radius.
    EXPECT_DOUBLE_EQ(m31.apparentRadius(true), double(galaxies.galaxyAt(i)->radius) * 0.6666666666666666);
    EXPECT_EQ(m31.displayName(), "Andromeda Galaxy (M31)");
    EXPECT_EQ(m31.information(), galaxies.informationText(i));

    // The catalogue designation finds the same galaxy; an unnamed one is named by it.
    int kind = 0;
    int32_t key = -1;
    // The designation resolves to the same catalogue index as the common name.
    ASSERT_TRUE(targets().resolveKey("Galaxy.N224", kind, key));
    EXPECT_EQ(key, i);
    int unnamed = 0;
    // A negative nameIndex marks a galaxy without a common name; its target is then named and
    // shown by its designation alone.
    while (galaxies.galaxyAt(unnamed)->nameIndex >= 0)
        ++unnamed;
    const std::string designation = galaxies.designationAt(unnamed);
    const TargetRef plain = targets().resolve("Galaxy." + designation);
    ASSERT_EQ(plain.kind(), TARGET_GALAXY);
    EXPECT_EQ(plain.index(), unnamed);
    EXPECT_EQ(plain.displayName(), designation);
    EXPECT_EQ(targets().targetAt(TARGET_GALAXY, unnamed).name(), "Galaxy." + designation);
    EXPECT_TRUE(targets().resolve("Galaxy.N999999").isNone());
    EXPECT_TRUE(targets().resolve("Galaxy.M").isNone());
    // Out-of-range indices give a zero position and a zero size instead of a record.
    EXPECT_EQ(galaxyLookup().position(galaxies.count()), Vector3d());
    EXPECT_EQ(galaxyLookup().size(-1), 0.0);
}

TEST_F(DeepSkyLookups, GlobularClustersResolveByCatalogueName)
{
    GlobularClusterSet clusters;
    ASSERT_TRUE(clusters.loadFile(runtimeData("globular_cluster.dat")));
    installGlobularClusterLookup(clusters);
    ASSERT_EQ(targets().count(TARGET_GC), 157);

    // A cluster target is "GC." followed by the catalogue name, space included.
    const TargetRef m13 = targets().resolve("GC.NGC 6205");
    ASSERT_EQ(m13.kind(), TARGET_GC);
    EXPECT_EQ(m13.name(), "GC.NGC 6205");
    EXPECT_EQ(m13.index(), clusters.m13Index());
    EXPECT_EQ(m13.position(), clusters.m13Position());
    EXPECT_NEAR(m13.position().length(), 7100.0, 500.0);
    // A cluster's apparent radius is five thirds of its catalogue size.
    EXPECT_DOUBLE_EQ(m13.apparentRadius(true), double(clusters.m13Size()) * 1.6666666666666667);
    EXPECT_EQ(m13.displayName(), "NGC 6205");
    EXPECT_EQ(m13.information().rfind("NGC 6205", 0), 0u);
    // The Other target M13 has the same fixed position as the cluster's M13 entry.
    EXPECT_EQ(targets().resolve("Other.M13").fixedPosition(), clusters.m13Position());
    EXPECT_TRUE(targets().resolve("GC.NGC 9999").isNone());
    EXPECT_EQ(globularClusterLookup().name(clusters.count()), "");
    EXPECT_EQ(globularClusterLookup().size(-1), 0.0);
}

TEST_F(DeepSkyLookups, ConstellationsResolveByAbbreviation)
{
    // The set reads its line data from the data folder and its display names from a separate file.
    ConstellationSet set(committedStars());
    ASSERT_TRUE(set.load(runtimeFolder()));
    ASSERT_TRUE(set.loadNames(runtimeData("constellation_names.dat")));
    installConstellationLookup(set);

    const TargetRef ori = targets().resolve("Constel.Ori");
    ASSERT_EQ(ori.kind(), TARGET_CONSTEL);
    EXPECT_EQ(ori.index(), set.findAbbreviation("Ori"));
    EXPECT_EQ(ori.displayName(), "Orion");
    // The information text begins with the display name and a newline.
    EXPECT_EQ(ori.information().rfind("Orion\n", 0), 0u);
    EXPECT_EQ(targets().resolve("Constel.UMa").displayName(), "Ursa Major");
    EXPECT_TRUE(targets().resolve("Constel.Xyz").isNone());
    // An index at count() gives an empty display name.
    EXPECT_EQ(constellationLookup().displayName(set.count()), "");
}
