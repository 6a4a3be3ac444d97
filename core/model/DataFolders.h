#pragma once
// The five data folders in which readers resolve their file names: data, textures, media,
// spacecraft and titles. Start-up sets the defaults, then the settings file may replace each one.

#include <foundation/FolderPath.h>

#include <string_view>

enum class DataFolder : int {
    Data = 0, // "./data/"
    Textures = 1, // "./textures/"
    Media = 2, // "./media/"
    Spacecraft = 3, // "./spacecraft/"
    Title = 4, // "./title/"
};

inline constexpr int DATA_FOLDER_COUNT = 5;

// Sets the five folders to their defaults.
void initDataFolders();
// Takes the whole text as the folder of the slot (a trailing "/" is added when missing, '\\' reads
// as "/"); any length. Slots outside 0..4 are ignored.
void setDataFolder(int slot, std::string_view path);
inline void setDataFolder(DataFolder slot, std::string_view path)
{
    setDataFolder(static_cast<int>(slot), path);
}
// A copy of the slot; an empty folder (the working folder) for slots outside 0..4.
FolderPath dataFolder(int slot);
inline FolderPath dataFolder(DataFolder slot)
{
    return dataFolder(static_cast<int>(slot));
}
