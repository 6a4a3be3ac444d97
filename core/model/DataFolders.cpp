/*
 * Holds the five folder slots in one function-local static array that starts at the defaults on
 * first use, so lookups made before initDataFolders still resolve. The setter and the getter both
 * ignore slots outside 0..4.
 */
#include <core/model/DataFolders.h>

#include <array>

namespace {

constexpr std::array<const char*, DATA_FOLDER_COUNT> kDefaults { "./data/", "./textures/", "./media/",
    "./spacecraft/", "./title/" };

std::array<FolderPath, DATA_FOLDER_COUNT>& folders()
{
    static std::array<FolderPath, DATA_FOLDER_COUNT> slots = [] {
        std::array<FolderPath, DATA_FOLDER_COUNT> s;
        for (int i = 0; i < DATA_FOLDER_COUNT; ++i)
            s[i].set(kDefaults[i]);
        return s;
    }();
    return slots;
}

} // namespace

void initDataFolders()
{
    for (int i = 0; i < DATA_FOLDER_COUNT; ++i)
        folders()[i].set(kDefaults[i]);
}

// A slot out of range is dropped silently and is not reported to the caller.
void setDataFolder(int slot, std::string_view path)
{
    if (slot < 0 || slot >= DATA_FOLDER_COUNT)
        return;
    folders()[slot].set(path);
}

FolderPath dataFolder(int slot)
{
    if (slot < 0 || slot >= DATA_FOLDER_COUNT)
        return {};
    return folders()[slot];
}
