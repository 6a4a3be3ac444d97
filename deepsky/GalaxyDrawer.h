#pragma once
// The drawers of the galaxies: the nearby galaxies (class pictures or small quads, labels,
// picking), with the Galaxy model drawn in their depth order and the Virgo Cluster galaxy's halos,
// and the survey galaxies as coloured points ("galaxies"); and the quasars ("quasars"). Both space
// passes draw them. They read the catalogue as loaded and the pass's render context; the draw
// order, the arrays of a frame, the class texture and lists and the survey buffer objects are
// theirs. With the context current, GUI thread only.

#include <core/render/DrawPasses.h>
#include <foundation/Vector3.h>
#include <foundation/gl/GlObjects.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GalaxyCatalog;
class HaloDrawer;
class OurGalaxyDrawer;
struct SurveyPoints;

// The points of one survey from a buffer object (or from the catalogue's positions while none is
// made), cell by cell of their grid, skipping the cells outside the view.
class SurveyPointsDrawer {
public:
    // Puts the positions into a buffer object (none when they are empty).
    void upload(const SurveyPoints& points);
    void release() { m_buffer.reset(); }
    bool uploaded() const { return bool(m_buffer); }

    // The points of every bin at `alpha`, bin j in colours[j] (one colour for all when `colours`
    // has one entry); every point lies within `reach` parsecs of the Sun.
    void draw(const RenderContext& ctx, const SurveyPoints& points, double reach, float scale, float alpha,
        const Vector3f* colours, size_t colourCount);

private:
    GlBuffer m_buffer; // the positions, once uploaded
    std::vector<uint8_t> m_cellVisible; // per cell: 1 when it may show
    std::vector<int> m_runFirsts; // the runs of visible cells of one bin: first point, count
    std::vector<int> m_runCounts;
};

class GalaxyDrawer : public Drawer {
public:
    // All must outlive the drawer.
    GalaxyDrawer(const GalaxyCatalog& catalog, OurGalaxyDrawer& ourGalaxy, HaloDrawer& halos);

    // A space pass: the nearby galaxies (with the Galaxy model in its depth order and the halos of
    // the Virgo Cluster galaxy), or the model alone, and the survey galaxies, by the galaxy flags.
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "galaxies"; }
    void releaseResources() override;

    // ---- Graphics set-up (GL context current) ----
    void loadClassTexture();
    void buildClassLists();
    // Puts the survey positions of the catalogue into buffer objects and frees them from its memory;
    // nothing when the buffers hold its current surveys already. The buffers belong to the
    // context current then.
    void uploadSurveys(GalaxyCatalog& catalog);

    // ---- Parts ----
    void drawNearby(const RenderContext& ctx);
    // The nearby galaxies' labels in one label batch (M: the model-view matrix, R the fade range,
    // g the global fade).
    void drawNearbyLabels(const RenderContext& ctx, const double M[16], float R, float g);
    // The survey galaxies, or the quasars, at this point scale.
    void drawSurvey(const RenderContext& ctx, float scale, bool quasars);

private:
    const GalaxyCatalog& m_catalog;
    OurGalaxyDrawer& m_ourGalaxy;
    HaloDrawer& m_halos;
    std::vector<std::pair<int32_t, float>> m_drawOrder; // {galaxy index, eye depth}
    std::vector<float> m_quadVertices; // x, y, z per corner of the grey quads drawn together
    std::vector<float> m_quadColours; // r, g, b, a per corner
    unsigned m_classTexture = 0;
    unsigned m_classLists = 0;
    SurveyPointsDrawer m_galaxyPoints;
    SurveyPointsDrawer m_quasarPoints;
    unsigned m_uploadedVersion = 0; // the catalogue's survey version the buffers hold
};

class QuasarDrawer : public Drawer {
public:
    // The galaxy drawer (whose buffers hold the quasars) must outlive this one.
    explicit QuasarDrawer(GalaxyDrawer& galaxies);

    // A space pass, while the galaxy flags show the quasars.
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "quasars"; }

private:
    GalaxyDrawer& m_galaxies;
};
