/*
 * Keeps one unowned SceneStateFiles pointer in a function-local static, and each install
 * overwrites it.
 */
#include <core/host/SceneStateFiles.h>

namespace {

SceneStateFiles*& slot()
{
    static SceneStateFiles* files = nullptr;
    return files;
}

} // namespace

void installSceneStateFiles(SceneStateFiles* files)
{
    slot() = files;
}

SceneStateFiles* sceneStateFiles()
{
    return slot();
}
