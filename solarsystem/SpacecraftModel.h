#pragma once
// 3DS models of the spacecraft, loaded once each through lib3ds into a cache (SolarSystemModel.h) and
// drawn unit-sized with one display list per mesh, its materials and textures.
//
// A file is first read by the project's bounded 3DS reader (foundation/Model3ds.h); only a file it
// accepts is handed to lib3ds, which does not bound its reads. Display lists and textures are
// built at a model's first draw, on the GUI thread with the view's context current, and kept.

#include <memory>
#include <string>
#include <vector>

struct Lib3dsFile;
struct Lib3dsNode;
struct Lib3dsMaterial;

class SpacecraftModel {
public:
    SpacecraftModel() = default;
    ~SpacecraftModel();
    SpacecraftModel(const SpacecraftModel&) = delete;
    SpacecraftModel& operator=(const SpacecraftModel&) = delete;

    // Loads the file; makes one object node for each mesh when the file has no node hierarchy;
    // takes the bounding box of the mesh nodes at frame 1 (extent = its largest side). False when
    // the file is refused or does not load, or the box has no extent.
    bool load(const std::string& path);
    // Draws the model at the current origin: turned -90 degrees about x (the model's z axis up)
    // and scaled to the unit extent. Saves and restores the state it changes.
    void draw();

    const std::string& folder() const { return m_folder; }
    const std::string& fileName() const { return m_fileName; }
    const float* centre() const { return m_centre; }
    float extent() const { return m_extent; }
    Lib3dsFile* file() const { return m_file; }

private:
    void drawNode(Lib3dsNode* node);
    // The material's texture (loaded at the first request; 0 when it has none or it does not load,
    // in which case a later request tries again).
    unsigned textureOf(Lib3dsMaterial* material);

    Lib3dsFile* m_file = nullptr;
    std::string m_folder; // texture files are looked up here
    std::string m_fileName;
    float m_centre[3] = { 0.0f, 0.0f, 0.0f };
    float m_extent = 0.0f;
};

class ModelCache {
public:
    // The index of the model asked for by this path, loading it on first use; -1 when it does not
    // load (nothing is kept, so a later request tries again).
    int modelIndex(const std::string& path);
    // The index of the entry of this path, -1 when none.
    int findByPath(const std::string& path) const;
    int count() const { return int(m_entries.size()); }
    // Empty for an index out of range.
    std::string pathAt(int i) const;
    // The model of entry i, null for an index out of range.
    SpacecraftModel* modelAt(int i) const;
    // Draws entry i when the index is valid.
    void drawModel(int i) const;
    // Frees every entry (tests).
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        std::string path;
        std::unique_ptr<SpacecraftModel> model;
    };
    std::vector<Entry> m_entries;
};
