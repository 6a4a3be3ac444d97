/*
 * Loads spacecraft 3DS models through lib3ds once the bounded reader accepts them, measures their
 * bounding box, and caches them by path. ModelCache::modelIndex looks for an existing entry first
 * and loads only on a miss. Each model owns its lib3ds file and frees it on destruction.
 */
#include <solarsystem/SpacecraftModel.h>

#include <foundation/Model3ds.h>

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

SpacecraftModel::~SpacecraftModel()
{
    if (m_file)
        lib3ds_file_free(m_file);
}

bool SpacecraftModel::load(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // A path without a slash gives the folder "." and the whole path as the file name.
    m_folder = slash == std::string::npos ? "." : path.substr(0, slash);
    m_fileName = slash == std::string::npos ? path : path.substr(slash + 1);

    Model3ds check;
    if (!check.read(path)) {
        std::fprintf(stderr, "Spacecraft model %s is missing or malformed\n", path.c_str());
        return false;
    }
    Lib3dsFile* file = lib3ds_file_load(path.c_str());
    if (!file) {
        std::fprintf(stderr, "Spacecraft model %s does not load\n", path.c_str());
        return false;
    }
    // With no nodes the box below would have nothing to measure, so each mesh gets a root-level
    // object node of the same name.
    if (!file->nodes) {
        for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next) {
            Lib3dsNode* node = lib3ds_node_new_object();
            std::strncpy(node->name, mesh->name, sizeof node->name - 1);
            node->parent_id = LIB3DS_NO_PARENT;
            lib3ds_file_insert_node(file, node);
        }
    }
    // The box is taken at frame 1, and the file is evaluated again at frame 0 afterwards.
    lib3ds_file_eval(file, 1.0f);
    Lib3dsVector low, high;
    lib3ds_file_bounding_box_of_nodes(file, LIB3DS_TRUE, LIB3DS_FALSE, LIB3DS_FALSE, low, high);
    float extent = 0.0f;
    for (int k = 0; k < 3; ++k) {
        extent = std::max(extent, high[k] - low[k]);
        // The centre is the box's midpoint on each axis and the extent is its largest side; for
        // example, a 2 x 4 x 1 box gives extent 4.
        m_centre[k] = (low[k] + high[k]) * 0.5f;
    }
    lib3ds_file_eval(file, 0.0f);
    // lib3ds starts the box's upper corner at FLT_MIN, so an empty or point-like model comes out
    // with a denormal-sized box rather than none.
    if (!(extent > 1e-12f) || !std::isfinite(extent)) {
        std::fprintf(stderr, "Spacecraft model %s has no extent\n", path.c_str());
        // The file is freed here because it is not kept in m_file.
        lib3ds_file_free(file);
        return false;
    }
    m_extent = extent;
    m_file = file;
    return true;
}

int ModelCache::findByPath(const std::string& path) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].path == path)
            return int(i);
    return -1;
}

int ModelCache::modelIndex(const std::string& path)
{
    const int found = findByPath(path);
    if (found >= 0)
        return found;
    auto model = std::make_unique<SpacecraftModel>();
    // A failed load stores no entry, so the same path is tried again on its next request.
    if (!model->load(path))
        return -1;
    m_entries.push_back({ path, std::move(model) });
    // New entries are appended, so earlier indices stay valid.
    return count() - 1;
}

std::string ModelCache::pathAt(int i) const
{
    return i >= 0 && i < count() ? m_entries[std::size_t(i)].path : std::string();
}

SpacecraftModel* ModelCache::modelAt(int i) const
{
    return i >= 0 && i < count() ? m_entries[std::size_t(i)].model.get() : nullptr;
}

void ModelCache::drawModel(int i) const
{
    if (SpacecraftModel* model = modelAt(i))
        model->draw();
}
