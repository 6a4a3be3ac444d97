#pragma once
// A remembered folder in which data file names are resolved (the data folders, the texture folder).
// Paths are UTF-8 byte strings with "/" separators; a '\\' in a given path is read as "/".

#include <string>
#include <string_view>

struct FolderPath {
    std::string drive; // "c:" or empty
    std::string dir; // the folder with its trailing "/", e.g. "./data/"; empty for the working folder

    // Takes the whole path as the folder: "./data" and "./data/" both give the folder "./data/".
    void set(std::string_view path);
    // The name and extension of fileName (any folder part of it dropped) in the stored folder.
    std::string makePath(std::string_view fileName) const;
};

// The path with every '\\' turned into "/".
std::string toSlashSeparators(std::string_view path);
