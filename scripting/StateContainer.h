#pragma once
// The base of the scene's state containers: every scene component that scripts reach answers,
// besides its own operations, the Lua statements that set it back to its present settings (its
// state text), which the state manager joins into the state script of the scene.

#include <string>

namespace vln {

class StateContainer {
public:
    StateContainer(const StateContainer&) = delete;
    StateContainer& operator=(const StateContainer&) = delete;

    // "undefined": one answer for every container (not bound to Lua).
    virtual std::string getClassName() final;
    // The container's state text: Lua statements, one a line, each ending with "\n"; empty here.
    virtual std::string getState();

    // Formats a state line printf-style (any length) and appends it and "\n" to `text`. Texts
    // that come from names or lists are appended as they are, never passed as the format; text
    // values inside a line go through luaQuote.
    static void appendStateLine(std::string& text, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

protected:
    StateContainer() = default;
    // Containers are destroyed as their own class, never through this base. One that goes leaves
    // the list of every state manager (a container scripts gave up has given its place to its
    // class's instance before: SingleContainer).
    ~StateContainer();
};

// "true" or "false", for state lines.
const char* boolText(bool flag);

} // namespace vln
