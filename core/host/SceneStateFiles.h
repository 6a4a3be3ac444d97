#pragma once
// How the main window's state dialogs reach the scene-state manager of the scripting layer, which
// sits above the core: the manager's side implements this and the entry point installs it.

#include <string>

class SceneStateFiles {
public:
    virtual ~SceneStateFiles() = default;
    // Runs a state file (path as UTF-8 bytes); false when it cannot be read or is empty.
    virtual bool loadFile(const std::string& path) = 0;
    // Writes the state script of the scene; false when the file cannot be written.
    virtual bool saveFile(const std::string& path) = 0;
};

// Not owned; null until installed.
void installSceneStateFiles(SceneStateFiles* files);
SceneStateFiles* sceneStateFiles();
