#pragma once
// What the scene containers share: the one-instance rule (the newest container of a class is the
// one instance() returns, made on first use), the redraw door, and the bit, named-value and
// comparison steps of their setters. GUI thread only.

#include <scripting/StateContainer.h>
#include <scripting/StateManager.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

struct lua_State;

namespace vln {

// Base of a container class T: its constructor makes the new object T's instance; the destructor
// clears the instance when it is this object. Lua destroys only the containers its scripts gave up
// (cmake/tolua/ToluaObjects.h), never the instance: what the program reaches through instance() is
// there for good. The class's place in the state managers' lists follows the instance: a new
// instance takes the entries of the one it replaces, and a container given up and registered again
// gives its entries to the instance as it goes (a manager that lists the instance drops them).
template <class T> class SingleContainer : public StateContainer {
public:
    // The instance, made on first use.
    static T* instance()
    {
        if (!slot())
            new T(); // becomes the instance
        return static_cast<T*>(slot());
    }

protected:
    SingleContainer() { StateManager::replaceContainer(std::exchange(slot(), this), this); }
    ~SingleContainer()
    {
        if (slot() == this)
            slot() = nullptr;
        else
            StateManager::replaceContainer(this, slot());
    }

private:
    static SingleContainer*& slot()
    {
        static SingleContainer* instance = nullptr;
        return instance;
    }
};

// The view paints at the next timeout of its timer (the Renderer container's requestRedraw).
void requestContainerRedraw();

// The script host's Lua state; null while there is no host.
lua_State* scriptState();

// Lists that scripts grow (places, on-screen menu items, script-built menus) keep at most a fixed
// number of entries, so that a script's loop cannot grow the program's memory without bound
// (the Lua state's own memory has its limit; these lie outside it). A refused add is a warning
// of the script host (Script::warning), "<refused>: the program keeps at most <most> <what>", once
// until the list takes an entry again (a loop of refused adds gives one line).
class ListCap {
public:
    constexpr ListCap(std::size_t most, const char* what, const char* refused)
        : m_most(most)
        , m_what(what)
        , m_refused(refused)
    {
    }
    std::size_t most() const { return m_most; }
    // Whether a list holding `held` entries takes one more; a refusal is reported.
    bool admits(std::size_t held);
    // For a list that decides itself: an add refused (reported, with `subject` before the reason
    // when given) or taken.
    void refused(const std::string& subject = {});
    void taken() { m_reported = false; }

private:
    std::size_t m_most;
    const char* m_what;
    const char* m_refused;
    bool m_reported = false;
};

// Counts the live objects of a kind: a member of each object of the kind.
template <class Kind> class LiveCount {
public:
    LiveCount() { ++count(); }
    LiveCount(const LiveCount&) { ++count(); }
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { --count(); }
    static std::size_t live() { return count(); }

private:
    static std::size_t& count()
    {
        static std::size_t n = 0;
        return n;
    }
};

// The byte with the bit set or cleared.
constexpr uint8_t withBit(uint8_t byte, uint8_t bit, bool on)
{
    return on ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

// The rule of every comparing setter: nothing when the wanted value is the present one; otherwise
// apply it through its owner (which mirrors it) and request a redraw.
template <class Apply> void changeAndRedraw(bool present, bool wanted, Apply&& apply)
{
    if (present == wanted)
        return;
    apply();
    requestContainerRedraw();
}

// A setting of named values: names[i] is the text of value i in scripts and state lines.
// The name of `value`; that of `fallback` for a value beyond the table.
template <size_t N> const char* nameOfValue(const char* const (&names)[N], uint8_t value, uint8_t fallback)
{
    return names[value < N ? value : fallback];
}
// The value a name stands for; -1 for a name not in the table.
template <size_t N> int valueOfName(const char* const (&names)[N], const std::string& name)
{
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i])
            return int(i);
    }
    return -1;
}
// The name after `name`, the first after the last (and for a name not in the table).
template <size_t N> const char* nextName(const char* const (&names)[N], const std::string& name)
{
    return names[size_t(valueOfName(names, name) + 1) % N];
}

// A flags byte of the scene state whose bits are switches of a container: `read` gives the byte,
// `write` is its owner's setter (which mirrors it). A switch set to its present value does nothing
// (changeAndRedraw); a toggle always changes and redraws.
struct FlagByte {
    uint8_t (*read)();
    void (*write)(uint8_t);

    bool isOn(uint8_t bit) const { return (read() & bit) != 0; }
    void set(uint8_t bit, bool on) const
    {
        changeAndRedraw(isOn(bit), on, [&] { write(withBit(read(), bit, on)); });
    }
    void toggle(uint8_t bit) const
    {
        write(uint8_t(read() ^ bit));
        requestContainerRedraw();
    }
};

} // namespace vln
