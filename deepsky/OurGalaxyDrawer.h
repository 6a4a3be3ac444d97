#pragma once
// The drawers of the Galaxy seen from outside: the model (the ray triangles blended over the scene,
// dust transmittance then emission, and the star lists dimmed by the dust in front of them, with
// the pick rectangle), drawn by the galaxy drawer in its depth order; and the "Our Galaxy" label of
// the near space pass. The model is read as loaded; the rays, their triangles and the star arrays
// of a frame are the drawer's, kept between frames while the view stays the same. With the
// context current, GUI thread only.

#include <core/render/DrawPasses.h>
#include <deepsky/OurGalaxyModel.h>
#include <foundation/Frustum.h>
#include <foundation/gl/GlObjects.h>

#include <string>
#include <vector>

// Multiplies the current GL matrix by the galactic-to-scene rotation.
void applyGalacticFrame();

class OurGalaxyDrawer : public Drawer {
public:
    // The model must outlive the drawer.
    explicit OurGalaxyDrawer(const OurGalaxyModel& model);

    // The whole model for the frame, building the rays first when needed (from the [Performance]
    // values); the ray triangles only in the pass whose depth range holds ScreenZ. The galaxy
    // drawer calls it.
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "our galaxy"; }
    void releaseResources() override;

    // Frees the rays and the star arrays; the next draw builds them again.
    void freeBuffers();
    const GalaxyRays& rays() const { return m_rays; }

private:
    // Per-frame buffers of the drawing (kept between frames while their inputs stay the same).
    struct FrameCache {
        bool valid = false;
        Vector3d eye;
        double modelview[16] {};
        Frustum volume;
        int n = 0;
        bool grid = false;
        float fade = 0;
        int rays = 0;
    };
    struct StarCache {
        bool valid = false;
        Vector3d eye;
        double modelview[16] {};
        Frustum volume;
        float fade = 0;
        int count = 0;
    };

    // Puts the first `rays` rays and the dust and glow triangles into the buffer objects.
    void uploadRays(int rays);

    const OurGalaxyModel& m_model;
    unsigned m_modelVersion = 0; // of the model the caches were computed from
    GalaxyRays m_rays;
    std::vector<Triangle> m_dustTriangles; // of the rays' triangles, those that dim (selectShowingTriangles)
    std::vector<Triangle> m_glowTriangles; // and those that glow
    FrameCache m_rayCache;
    StarCache m_starCache;
    std::vector<float> m_starVertices; // x, y, z of the drawn stars, scene frame
    std::vector<float> m_starColours; // r, g, b
    // The rays of the cached view in buffer objects, filled when the rays are computed again.
    GlBuffer m_rayBuffer; // points, then transmittances, then colours
    GlBuffer m_triangleBuffer; // dust, then glow triangles
    std::vector<float> m_upload; // staging of the ray buffer
    std::vector<Triangle> m_triangleUpload;
};

class OurGalaxyLabelDrawer : public Drawer {
public:
    // The "Our Galaxy" label near the galactic centre (near space pass), with its pick rectangle.
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "our galaxy label"; }
};
