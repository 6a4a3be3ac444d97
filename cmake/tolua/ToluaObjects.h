#pragma once
// The objects scripts make count in the memory limit of their Lua state. Lua owns none of an object
// made with new (it lives until delete, Lua sees only a small box of its address) and only the box
// of one made with new_local or by calling the class: without this, a loop of new would hold C++
// memory past every limit of the script host. The keeper of the limit (the script host) installs
// an account; every constructor a binding calls for a script is rewritten (ToluaPostProcess.cpp) to
//   1. checkRoomForObject, before its arguments are read: a Lua error "not enough memory" when even
//      the least the object holds does not fit (after a full collection, which gives back the
//      objects Lua owned and dropped);
//   2. the construction, between beginConstruction before and a MadeObject after: the object is
//      charged what it holds (below), and while its box and the function's other results are
//      pushed the state's limit refuses nothing (a memory error there would leave the object made,
//      charged and out of reach, and the arguments' texts never freed);
// and the charge is given back when the object goes: by delete and the collector (giveBack, unless
// the binding's classes are destroyed later than Lua asks and give it back themselves), or by the
// hook of C++ code that destroys an object Lua may hold (destroyed). Objects a script holds beyond
// the limit thus make the next new fail, and a loop of them leaves at most the limit and one object.
//
// What an object holds: the least it holds (its size and the texts of the constructor's arguments,
// which it keeps) and what the constructions of its class were measured to take beyond that, the
// most of them; less what the construction took as a KeptCharge (below: what an object keeps that
// way is charged there, once, and given back as the object lets it go). A construction is measured
// by the allocator's count of bytes in use before and after it (all threads together): with the
// sanitizer's allocator every one (the count is cheap there), with glibc's the first four of each
// class (its count walks the heap's free lists: milliseconds in a large heap). Another thread
// allocating meanwhile charges the object more than it holds, which it gives back with it; another
// thread freeing meanwhile is covered by the least an object holds and the earlier measurements of
// its class, under which no charge goes; a construction counted at more than 1 MB past that least is
// charged at that (an object scripts make keeps its texts and a fixed part of a few kilobytes: the
// rest was another thread's allocation).
//
// A container (an object of a class with a static instance(), whose constructor makes the new
// object its class's instance) is counted instead of charged. The state keeps a record of every
// container its scripts made that is still there, at most maxContainersKept of each class (a show
// keeps one or two; the start-up's one counts), and a constructor of one is rewritten to
//   1. checkRoomForContainer, before its arguments are read: when the class has that many, a full
//      collection (which destroys the containers no script reaches any more), then a Lua error
//      "<class>: at most 4096 objects of this class can exist at once" when it still has;
//   2. the construction, followed by a MadeObject of the container, which counts it, charges
//      nothing and gives up the container of its class that it replaces as the instance.
// The program reaches its class's instance through instance() for good: Lua never destroys it. A
// container given up goes once no script reaches it: by delete, when the last box of it is
// collected (the boxes of containers have a collector of their own, containerBoxCollected, which
// looks for another box of the object that a script may still hold, where the run time's table of
// owned addresses would also take the box of an earlier object at the same address), or at once
// when it is given up without a box; but never while the program is inside one of its calls that
// runs scripts (InUse): then it goes as the last such call returns. Its count goes with it. What
// else of the program holds a container is the container's own affair: a state manager's list (the
// new instance takes the entries of the one it replaces), a move of the scheduler (it sets the
// class's instance). Removing the account destroys the containers given up; the instances stay the
// program's.

#include <cstddef>

extern "C" {
#include <lua.h>
}

namespace toluaguard {

// The keeper of a Lua state's memory limit.
struct MemoryAccount {
    void* keeper = nullptr;
    // Whether `bytes` more may be held now.
    bool (*fits)(void* keeper, std::size_t bytes) = nullptr;
    // What the state holds grows, or shrinks, by `bytes`.
    void (*take)(void* keeper, std::size_t bytes) = nullptr;
    void (*release)(void* keeper, std::size_t bytes) = nullptr;
    // Whether the state's allocations may go past the limit (nested: as many false as true).
    void (*exceedLimit)(void* keeper, bool allowed) = nullptr;
};

// Installs the account of the state made with the allocator data of L (and its threads); one state
// at a time has one. Objects made while none is installed are not charged.
void setMemoryAccount(lua_State* L, const MemoryAccount& account);
// Removes it (before the state closes): the charges are forgotten, nothing is given back; the
// containers given up are destroyed, the records of the others forgotten.
void removeMemoryAccount(lua_State* L);

// The bytes the heap allocator has handed out and not taken back, all threads together.
std::size_t allocatedBytes();

// Before the construction of an object of class `type` for a script: what the allocator counts now
// (when this construction is measured) and what the program keeps for scripts so far (KeptCharge:
// what the construction keeps that way is not charged to the object as well).
struct Construction {
    std::size_t allocated = 0;
    std::size_t kept = 0;
};
Construction beginConstruction(const char* type);

// Step 1 of a constructor of a class of `objectSize` bytes (arguments on the stack).
void checkRoomForObject(lua_State* L, std::size_t objectSize);
// Step 1 of a constructor of the container class `type`.
constexpr int maxContainersKept = 4096;
void checkRoomForContainer(lua_State* L, const char* type);
// The containers of class `type` the state's scripts made that are still there.
std::size_t containersOf(lua_State* L, const char* type);
// How a container of class T is destroyed.
template <class T> void destroyObject(void* object)
{
    delete static_cast<T*>(object);
}
// Step 2, made right after the construction of `object` (of `objectSize` bytes, class `type`) from
// the arguments on the stack, `before` from beginConstruction, and kept until the function's
// results are pushed: charges the object (it may take the state past its limit: the next new fails)
// and lets the state's allocations exceed the limit while it lives. Raises no error.
class MadeObject {
public:
    MadeObject(lua_State* L, const void* object, const Construction& before, std::size_t objectSize,
        const char* type);
    // The container `object` of class `type` made, after checkRoomForContainer: counted and charged
    // nothing; `destroy` destroys it once it is given up and out of reach.
    MadeObject(lua_State* L, void* object, const char* type, void (*destroy)(void*));
    ~MadeObject();
    MadeObject(const MadeObject&) = delete;
    MadeObject& operator=(const MadeObject&) = delete;

private:
    lua_State* m_state;
    bool m_exceeding = false;
};

// The charge of `object` goes back to the account (nothing for an object without one).
void giveBack(lua_State* L, const void* object);
// C++ destroys `object`, which Lua may hold: every box of it becomes invalid (invalidate) and its
// charge goes back.
void destroyed(lua_State* L, void* object);

// The delete of a container: a Lua error for its class's instance and for a container no script
// of the state made; otherwise every box of it becomes invalid and it goes.
void deleteContainer(lua_State* L, void* object, const char* type);
// The collector of the boxes of containers (the box is argument 1).
int containerBoxCollected(lua_State* L);

// While one lives, the program is inside a call of the container `object` that runs scripts (null
// L: none runs): a container given up meanwhile goes when the last one of it goes.
class InUse {
public:
    InUse(lua_State* L, void* object);
    ~InUse();
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    lua_State* m_state;
    void* m_object;
};

// The bytes `object` is charged; 0 for none.
std::size_t chargeOf(lua_State* L, const void* object);

// What the program keeps for a script beyond the objects scripts make: the texts a binding copies
// and keeps (an input binding's key text, command and description, the title, command and check
// expression of a menu entry, a title set later, a stored state script), the objects a binding
// makes for the script itself (the entry addAction makes from texts), the entries of its menus and
// tool bars. Without this, a loop that hands long texts to such a binding would hold C++ memory past
// every limit while Lua itself grows by almost nothing. The keeper holds a KeptCharge of what it
// keeps, charged to the account of the Lua state (the same as the objects, within the same half of
// the limit), and gives it back as it lets go: as the binding is replaced or removed, the entry
// cleared, the object deleted, collected or destroyed. Charges taken while no account is installed,
// or under an account removed since, are not counted.
//
// A binding that is about to keep more for a running chunk first asks roomToKeep: when the bytes do
// not fit, it changes nothing and returns, and its Lua call then ends with the error "not enough
// memory", raised by the binding's wrapper once the call's C++ objects are gone (endOfCall, which
// ToluaPostProcess.cpp writes at the end of every method and property: a Lua error is a long jump
// that must not cross them). The charge itself is then taken whatever it is (a construction cannot
// be refused halfway): a keeper that keeps a little more than it asked room for takes the account
// that much past the limit, and the next ask fails. Outside a chunk nothing is refused. The ask
// collects no garbage (a collection inside the call could destroy what it works on): the refusal
// does, as it is raised, so that what dropped objects Lua owned kept is back for the next try.
class KeptCharge {
public:
    KeptCharge() = default;
    explicit KeptCharge(std::size_t bytes);
    ~KeptCharge() { giveBack(); }
    KeptCharge(KeptCharge&& other) noexcept;
    KeptCharge& operator=(KeptCharge&& other) noexcept;
    KeptCharge(const KeptCharge&) = delete;
    KeptCharge& operator=(const KeptCharge&) = delete;

    std::size_t bytes() const { return m_bytes; }
    // The charge becomes `bytes`: only the difference is taken or given back (a keeper whose whole
    // grows by a little at a time).
    void set(std::size_t bytes);

private:
    void giveBack();

    std::size_t m_bytes = 0;
    unsigned long m_account = 0; // the account charged (its number); 0 for none
};

// Whether `bytes` more may be kept now, where a charge of `replaced` bytes goes as they come (a
// binding replaced in place); when not, the refusal the binding raises as its call ends.
bool roomToKeep(std::size_t bytes, std::size_t replaced = 0);

// Forgets a refusal whose call ended with another error first (a run of the host has returned).
void forgetRefusal();

namespace detail {
extern bool keepRefused;
[[noreturn]] void raiseKeepRefused(lua_State* L);
} // namespace detail

// The end of a binding's call, after its C++ objects are gone: "not enough memory" when roomToKeep
// refused what it was to keep.
inline void endOfCall(lua_State* L)
{
    if (detail::keepRefused)
        detail::raiseKeepRefused(L);
}

} // namespace toluaguard

// How the delete and the collector of a binding give back the charge of the object they destroy:
// at once. A binding whose classes Lua's delete destroys later (deleteLater of a Qt object)
// defines it empty after including this: their destruction calls destroyed.
#ifndef TOLUAGUARD_GIVE_BACK
#define TOLUAGUARD_GIVE_BACK(L, object) toluaguard::giveBack(L, object)
#endif
