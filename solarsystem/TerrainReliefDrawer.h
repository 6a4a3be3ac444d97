#pragma once
// The drawer of a terrain relief (TerrainRelief.h): the body as a relief mesh, each visible tile at
// a level chosen from its size on screen, built into batches of one texture, lit or as a wire grid.
// It reads its relief as const and keeps what the drawing builds between frames: the levels'
// meshes, the batch, the scratch mesh, the texture sizes and the list of visible tiles. After
// kIdleFrames frames without a draw of the tiles it gives all of it back, and the relief's mapped
// pages with it. BodyDrawer holds one for the Earth's relief and one for Mars's.
//
// GUI thread; draw with the view's context current.

#include <solarsystem/TerrainRelief.h>

#include <foundation/Frustum.h>
#include <foundation/ProcessMemory.h>

#include <cstdint>
#include <utility>
#include <vector>

class TerrainReliefDrawer {
public:
    explicit TerrainReliefDrawer(const TerrainRelief& relief)
        : m_relief(relief)
    {
    }
    TerrainReliefDrawer(const TerrainReliefDrawer&) = delete;
    TerrainReliefDrawer& operator=(const TerrainReliefDrawer&) = delete;

    // Draws the body under the current model-view, in which it is a unit sphere scaled to its
    // radius: nothing from inside it; the plain sphere (turned by the relief's longitudeOffset,
    // with its default texture, else `defaultTexture`) without tiles or while smaller than 6
    // degrees; otherwise every visible tile at its level, lit, or as a wire grid without lighting.
    // `coarser` takes one level less everywhere. Restores every state it changes.
    void draw(const Frustum& volume, bool wireframe, bool coarser, unsigned defaultTexture = 0);

    // Frames without a draw of the tiles after which the drawer releases what it holds.
    static constexpr unsigned kIdleFrames = kIdleReleaseFrames;
    // Once a frame: releases (release) when the tiles were drawn, but not in the last kIdleFrames
    // frames; true in the frame it did.
    bool releaseIfIdle();
    // Drops every level's mesh and the drawing's buffers and has the relief hand the resident pages
    // of its mapped file back to the system: the next draw builds the meshes again from the
    // heights, read again from the system's file cache.
    void release();

private:
    // A level's mesh as drawn: vertices and normals for the height scale it was built with (the
    // texture coordinates and triangles follow from the level's size and texture rectangle as it
    // is drawn). Kept between frames and built again only when the scale changes; dropped when the
    // level has not been drawn for a while.
    struct LevelMesh {
        std::size_t level = 0; // index in the relief's levels()
        float heightScale = 0;
        unsigned lastDraw = 0;
        std::vector<Vector3f> vertices;
        std::vector<Vector3f> normals;
    };
    // The batch of tiles waiting to be drawn with one texture, grown as needed and kept, so that a
    // frame allocates nothing once it has grown.
    struct Batch {
        std::vector<Vector3f> vertices;
        std::vector<Vector3f> normals;
        std::vector<float> texCoords;
        std::vector<uint32_t> triangles;
    };
    struct VisibleTile {
        const TerrainLevel* level;
        unsigned texture;
        bool magnified;
    };
    struct KnownSize {
        unsigned texture;
        int width, height;
    };

    void drawTiles(const double modelview[16], const Frustum& volume, bool wireframe, bool coarser,
        unsigned defaultTexture);
    const LevelMesh& levelMesh(const TerrainLevel& level, float heightScale);
    void dropUnusedMeshes();
    // The level 0 size of a texture, asked of GL once a draw.
    std::pair<int, int> textureSizeOf(unsigned texture);
    void flush();
    void appendLevel(const TerrainLevel& level, const LevelMesh& mesh);

    const TerrainRelief& m_relief;
    uint64_t m_loadId = 0; // the relief's load the meshes were built from
    std::vector<LevelMesh> m_meshes; // the meshes held, in no order
    std::vector<uint32_t> m_meshSlots; // by level index: 1 + its mesh's index, 0 for none
    LevelMesh m_unheld; // a level the relief does not hold, built each time it is drawn
    TerrainMesh m_scratch; // the level being built
    Batch m_batch;
    std::vector<KnownSize> m_sizes; // the textures met in this draw
    std::vector<VisibleTile> m_visible;
    unsigned m_drawCount = 0;
    unsigned m_idleFrames = 0; // frames since the tiles were last drawn
    bool m_released = true; // nothing drawn since the last release
};
