/*
 * Keeps the list of state containers and turns it into one Lua script, their state texts joined in
 * registration order. That script is run through the script host to set the scene back, kept as
 * one stored copy charged to the memory limit of scripts, or written to and read from files,
 * including the start state at state/init.lua. The instance is the newest manager, made on first
 * use. Every manager also sits in a process-wide list, so a container's destructor can leave all
 * of them. StateManagerFiles hands the core's file loads and saves to that instance.
 */
#include <scripting/StateManager.h>

#include <core/host/ConsoleLine.h>
#include <core/host/SceneStateFiles.h>
#include <core/host/Script.h>
#include <core/host/TranslatedText.h>
#include <foundation/FormatString.h>
#include <foundation/HeapBlock.h>
#include <foundation/LittleEndianReader.h>
#include <foundation/SaveFile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vln {

namespace {

StateManager* s_instance = nullptr;

// Every manager there is: a container that goes leaves their lists.
std::vector<StateManager*>& managers()
{
    static auto* all = new std::vector<StateManager*>; // to exit, like the containers
    return *all;
}

constexpr const char* initFile = "state/init.lua";

} // namespace

StateManager::StateManager()
{
    // A later manager takes over the instance, while the earlier one keeps its own list and stays
    // in managers().
    s_instance = this;
    managers().push_back(this);
}

StateManager::~StateManager()
{
    std::erase(managers(), this);
    if (s_instance == this)
        s_instance = nullptr;
}

StateManager* StateManager::instance()
{
    if (!s_instance)
        new StateManager(); // becomes the instance
    return s_instance;
}

void StateManager::registerContainer(StateContainer* container)
{
    // Each container once: a container registered again would repeat its lines in every state.
    if (container && std::find(m_containers.begin(), m_containers.end(), container) == m_containers.end())
        m_containers.push_back(container);
}

void StateManager::replaceContainer(const StateContainer* replaced, StateContainer* by)
{
    if (!replaced || replaced == by)
        return;
    for (StateManager* manager : managers()) {
        std::vector<StateContainer*>& list = manager->m_containers;
        const auto at = std::find(list.begin(), list.end(), replaced);
        if (at == list.end())
            continue;
        // With A and B registered, replacing A by C puts C in A's place, giving C, B. Replacing A
        // by B, which is listed already, only removes A, so no container appears twice. A null
        // replacement removes A.
        if (by && std::find(list.begin(), list.end(), by) == list.end())
            *at = by;
        else
            list.erase(at);
    }
}

void StateManager::forgetContainer(const StateContainer* container)
{
    replaceContainer(container, nullptr);
}

int StateManager::getNumContainers() const
{
    return static_cast<int>(m_containers.size());
}

std::string StateManager::get()
{
    std::string script;
    // By index: a container's state text never registers another, but the count is read anew.
    for (std::size_t i = 0; i < m_containers.size(); ++i)
        script += m_containers[i]->getState();
    return script;
}

void StateManager::set(const std::string& text)
{
    Script::instance()->eval(text);
}

void StateManager::store()
{
    std::string text = get();
    // When the limit has no room, the earlier stored state and its charge stay as they were, and
    // the call does nothing else.
    if (!toluaguard::roomToKeep(heapTextCost(text.size()), m_storedKept.bytes()))
        return;
    text.shrink_to_fit();
    m_stored = std::move(text);
    // The charge follows the capacity after shrinking, which is what the stored text holds.
    m_storedKept = toluaguard::KeptCharge(heapTextCost(m_stored.capacity()));
}

void StateManager::restore()
{
    set(m_stored);
}

bool StateManager::storeAsInit()
{
    if (saveFile(initFile))
        return true;
    reportFailedWrite(initFile, errno, translatedText("Message", "The start state could not be kept."));
    return false;
}

bool StateManager::resetInit()
{
    // Without the folder there is no start state to forget.
    std::error_code error;
    // is_directory with an error code also returns false on failure, so a folder that cannot be
    // checked counts as no start state too. Otherwise the file is emptied, not removed.
    if (!std::filesystem::is_directory(std::filesystem::path(initFile).parent_path(), error))
        return true;
    if (::saveFile(initFile, std::string_view()))
        return true;
    reportFailedWrite(initFile, errno, translatedText("Message", "The start state could not be forgotten."));
    return false;
}

bool StateManager::saveFile(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string script = get();
    return ::saveFile(path, script);
}

bool StateManager::loadFile(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // When the size cannot be read, this check is skipped; readWholeFile is still given the same
    // limit.
    if (!error && size > maxStateFileSize) {
        Script::instance()->output(
            formatString("error: the state file %s is larger than %zu bytes and is not loaded", path.c_str(),
                maxStateFileSize));
        return false;
    }
    std::vector<unsigned char> bytes;
    // An empty file is not run, and the call returns false.
    if (!readWholeFile(path, bytes, maxStateFileSize) || bytes.empty())
        return false;
    // The script ends at the first zero byte: anything after it is never run.
    const auto end = std::find(bytes.begin(), bytes.end(), 0);
    set(std::string(bytes.begin(), end));
    return true;
}

} // namespace vln

namespace {

class StateManagerFiles final : public SceneStateFiles {
public:
    bool loadFile(const std::string& path) override { return vln::StateManager::instance()->loadFile(path); }
    bool saveFile(const std::string& path) override { return vln::StateManager::instance()->saveFile(path); }
};

} // namespace

SceneStateFiles* stateManagerFiles()
{
    static StateManagerFiles files;
    return &files;
}
