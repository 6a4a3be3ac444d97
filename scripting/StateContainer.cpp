/*
 * Shared parts of the state containers: the empty defaults, the line formatter, and leaving every
 * state manager's list when a container goes.
 */
#include <scripting/StateContainer.h>

#include <foundation/FormatString.h>
#include <scripting/StateManager.h>

#include <cstdarg>

namespace vln {

StateContainer::~StateContainer()
{
    StateManager::forgetContainer(this);
}

std::string StateContainer::getClassName()
{
    return "undefined";
}

std::string StateContainer::getState()
{
    return {};
}

void StateContainer::appendStateLine(std::string& text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    text += vformatString(format, args);
    va_end(args);
    // The newline is added after formatting, so a format never needs its own.
    text += '\n';
}

const char* boolText(bool flag)
{
    return flag ? "true" : "false";
}

} // namespace vln
