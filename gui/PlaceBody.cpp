/*
 * Finds the place body for the current camera target, the map file of a body, and a name not yet
 * taken.
 */
#include <gui/PlaceBody.h>

#include <core/model/DataFolders.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/TargetRegistry.h>

#include <QFileInfo>

PlaceBody currentPlaceBody()
{
    const TargetRef& target = cameraTarget().target;
    return placeBodyOf(target.kind(), target.index(), target.name());
}

QString mapImagePath(const std::string& textureFile)
{
    // The textures folder is tried first, and the name as given only after that. An empty name
    // returns before either lookup.
    if (textureFile.empty())
        return {};
    const QString inFolder = QString::fromStdString(dataFolder(DataFolder::Textures).makePath(textureFile));
    if (QFileInfo(inFolder).isFile())
        return inFolder;
    const QString given = QString::fromStdString(textureFile);
    return QFileInfo(given).isFile() ? given : QString();
}

std::string firstFreeName(const std::string& base, const std::function<bool(const std::string&)>& isFree)
{
    if (isFree(base))
        return base;
    // Numbering starts at 2: "base", then "base_2", "base_3". The loop ends only when isFree
    // accepts a name.
    for (int i = 2;; ++i) {
        std::string name = base + "_" + std::to_string(i);
        if (isFree(name))
            return name;
    }
}
