#pragma once
// The state manager, the Lua global State: keeps the state containers in their registration
// order, composes the state script of the whole scene from their state texts, keeps one stored
// copy of it, runs a state script, and reads and writes state files (the main window's state
// dialogs reach it through stateManagerFiles()). GUI thread only.

#include <scripting/StateContainer.h>

#include <ToluaObjects.h>

#include <cstddef>
#include <string>
#include <vector>

class SceneStateFiles;

namespace vln {

class StateManager {
public:
    // Files larger than this are not loaded.
    static constexpr std::size_t maxStateFileSize = std::size_t(64) << 20;

    // The new manager becomes the instance.
    StateManager();
    // Clears the instance when it is this manager (containers are not owned).
    ~StateManager();
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    // The manager, made on first use.
    static StateManager* instance();

    // Appends a container; null and a container already registered are ignored. The manager does
    // not keep its containers: one that a new container of its class replaces as the instance
    // gives its entries to the new one (replaceContainer), so that every class keeps its place in
    // the state script whatever a show replaces, and one that goes leaves the list.
    void registerContainer(StateContainer* container);
    // Every manager's entries of `replaced` become `by`'s, at the same place; an entry whose
    // manager lists `by` already, or with a null `by`, is dropped instead.
    static void replaceContainer(const StateContainer* replaced, StateContainer* by);
    // The container is being destroyed: every manager drops it from its list.
    static void forgetContainer(const StateContainer* container);
    int getNumContainers() const;
    const std::vector<StateContainer*>& containers() const { return m_containers; }

    // The state script of the scene, composed now: the state texts of the containers in
    // registration order.
    std::string get();
    // Runs the text as one chunk through the script host, which reports its errors.
    void set(const std::string& text);
    // Keeps the state script composed now; the copy counts in the memory limit of scripts
    // (toluaguard::KeptCharge): without room for it the copy kept before stays and the script's
    // call fails with "not enough memory".
    void store();
    void restore();
    std::string getStored() const { return m_stored; }
    bool canRestore() const { return !m_stored.empty(); }
    // saveFile("state/init.lua"): false when it fails (the folder "state" missing, a full or
    // read-only disk), which is also reported on the script console and in a notice over the view
    // that goes away by itself (nothing waits for it); the old file is then kept.
    bool storeAsInit();
    // Makes "state/init.lua" an empty file; true when the folder "state" does not exist (there is
    // no start state to forget). A failed write is reported as storeAsInit reports.
    bool resetInit();

    // Writes the state script to the file (path as UTF-8 bytes), replacing it atomically; false
    // for an empty path or when the file cannot be written, and the old file is then kept.
    bool saveFile(const std::string& path);
    // Runs a state file up to its first zero byte; false for an empty path, a file that cannot be
    // read or is empty, or one larger than maxStateFileSize (also reported on the script console).
    // The file is never written.
    bool loadFile(const std::string& path);

private:
    std::vector<StateContainer*> m_containers;
    std::string m_stored;
    toluaguard::KeptCharge m_storedKept;
};

} // namespace vln

// The state files of the main window's dialogs: load and save through the current manager.
SceneStateFiles* stateManagerFiles();
