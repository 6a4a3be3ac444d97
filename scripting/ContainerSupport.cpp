/*
 * Holds the lookup of the script host's Lua state and ListCap's admit-and-report logic. ListCap
 * warns through the script host once per run of refusals.
 */
#include <scripting/ContainerSupport.h>

#include <core/host/Script.h>

#include <utility>

namespace vln {

lua_State* scriptState()
{
    return Script::exists() ? Script::instance()->luaState() : nullptr;
}

bool ListCap::admits(std::size_t held)
{
    if (held < m_most) {
        taken();
        return true;
    }
    refused();
    return false;
}

void ListCap::refused(const std::string& subject)
{
    // std::exchange returns the old flag while setting it, so only the first refusal after taken()
    // warns.
    if (std::exchange(m_reported, true))
        return;
    Script::instance()->warning((subject.empty() ? std::string(m_refused) : subject)
        + ": the program keeps at most " + std::to_string(m_most) + " " + m_what);
}

} // namespace vln
