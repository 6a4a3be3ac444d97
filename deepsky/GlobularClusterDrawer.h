#pragma once
// The drawers of the globular clusters: the clusters as points or fuzzy balls dimmed and reddened
// by the Galaxy's dust, with labels and picking; and the star-by-star model of M13 around it while
// it is the camera target. Each reads its catalogue as loaded and the pass's render context; the
// arrays and caches they fill are their own. With the context current, GUI thread only.

#include <core/render/DrawPasses.h>
#include <foundation/Vector3.h>
#include <foundation/gl/GlObjects.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GlareTable;
class GlobularClusterSet;
class ClusterModel;
class StarCatalog;

// The star-cluster model is drawn around these two targets only.
bool isClusterModelTarget(std::string_view targetName);

class GlobularClusterDrawer : public Drawer {
public:
    // The set must outlive the drawer.
    explicit GlobularClusterDrawer(const GlobularClusterSet& clusters);

    // The near space pass, while the galaxy flags show the globular clusters.
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "globular clusters"; }
    void releaseResources() override { m_ballBuffer.reset(); }

    // The clusters, whatever the flags say.
    void drawClusters(const RenderContext& ctx);

private:
    const GlobularClusterSet& m_clusters;
    // Dust optical depth from the eye to each cluster (-1: not computed yet), kept while the eye
    // stays where it was.
    std::vector<float> m_dustDepth;
    Vector3d m_dustEye { NAN, NAN, NAN };
    // The shared ball's points in a buffer object, of the ball's fill `m_ballStamp`.
    GlBuffer m_ballBuffer;
    unsigned m_ballStamp = 0;
};

class ClusterModelDrawer : public Drawer {
public:
    // All must outlive the drawer.
    ClusterModelDrawer(const ClusterModel& model, const GlobularClusterSet& clusters,
        const StarCatalog& stars, const GlareTable& glare);

    // The near space pass, while the camera target is M13 (isClusterModelTarget).
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "cluster model"; }
    void releaseResources() override { m_binBuffer.reset(); }

    // The model around M13, whatever the target; the bright stars as sprites of the star texture.
    void drawModel(const RenderContext& ctx);

private:
    // Fills the buffer of the faint stars when the model loaded since.
    void uploadBins();

    const ClusterModel& m_model;
    const GlobularClusterSet& m_clusters;
    const StarCatalog& m_stars;
    const GlareTable& m_glare;
    std::vector<float> m_spriteVertices; // the bright stars' sprite corners of a frame, eye space
    // The faint stars' positions, bin after bin, in a buffer object (of the model's load
    // `m_binStamp`): bin n starts at float m_binFirsts[n].
    GlBuffer m_binBuffer;
    std::array<std::size_t, 5> m_binFirsts {};
    unsigned m_binStamp = 0;
};
