#include <deepsky/DeepSkyModel.h>

namespace {

DeepSkyModel* installedModel = nullptr;

// Where NGC 5139 lies, for the constellation figures that name it.
ClusterPositionQuery omegaCentauriQuery(const GlobularClusterSet& clusters)
{
    return [&clusters](Vector3d& position) {
        for (int i = 0; i < clusters.count(); ++i)
            if (clusters.clusterAt(i)->special == 2) {
                position = clusters.omegaCentauriPosition();
                return true;
            }
        return false;
    };
}

} // namespace

DeepSkyModel::DeepSkyModel()
    : constellations(stars, omegaCentauriQuery(clusters))
{
}

void DeepSkyModel::reset()
{
    stars.clear();
    ngc = NgcCatalog();
    galaxies.clear();
    clusters = GlobularClusterSet();
    clusterModel = ClusterModel();
    ourGalaxy.clear();
    constellations.clear();
    halos = HaloModel();
}

DeepSkyModel& deepSkyModel()
{
    if (installedModel)
        return *installedModel;
    // Until app/ installs the program's: an empty sky (programs and tests that assemble no scene).
    static DeepSkyModel empty;
    return empty;
}

void installDeepSkyModel(DeepSkyModel* model)
{
    installedModel = model;
}
