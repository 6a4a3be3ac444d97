#include "ToluaObjects.h"

#include "ToluaGuard.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

extern "C" {
#include <lauxlib.h>
}

#if defined(__SANITIZE_ADDRESS__)
#define TOLUAGUARD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLUAGUARD_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef TOLUAGUARD_ADDRESS_SANITIZER
// The sanitizer's allocator counts the bytes in use (its run time, always linked in such a build).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace toluaguard {

namespace {

// A charge past the least an object holds by more than this is another thread's allocation.
constexpr std::size_t mostBeyondLeast = std::size_t(1) << 20;
// What keeping an object costs besides the object: the record of its charge (a node of the table
// below) and its entry in the run time's box cache, a node of a Lua table that stays when the box is
// collected (twice its 40 bytes, the table growing by doubling), until the cache is next rehashed.
constexpr std::size_t recordBytes = 64 + 2 * 40;

// Registry key of the table of how many containers of each class the state made (class name ->
// count); an address, so that no script names it by accident.
char containersMadeKey;

// The allocator's count costs a walk of the heap's free lists (milliseconds in a large heap) but
// with the sanitizer's allocator: there the constructions of every class are measured, elsewhere
// the first few.
#ifdef TOLUAGUARD_ADDRESS_SANITIZER
constexpr int measuredConstructions = std::numeric_limits<int>::max();
#else
constexpr int measuredConstructions = 4;
#endif
constexpr std::size_t unmeasured = std::numeric_limits<std::size_t>::max();

// What the constructions of a class took beyond the least its objects hold, the most measured.
struct ClassCost {
    std::size_t beyondLeast = 0;
    int measured = 0;
};

ClassCost& costOf(const char* type)
{
    static auto* costs = new std::unordered_map<std::string, ClassCost>; // to exit, like the classes
    return (*costs)[type];
}

// The account of the one state that has one, and what each object it made is charged.
struct Ledger {
    void* state = nullptr; // the allocator data shared by the state's threads
    MemoryAccount account;
    std::unordered_map<const void*, std::size_t> charges;
};

std::unique_ptr<Ledger>& ledgerSlot()
{
    static std::unique_ptr<Ledger> slot;
    return slot;
}

void* stateOf(lua_State* L)
{
    void* data = nullptr;
    lua_getallocf(L, &data);
    return data;
}

Ledger* ledgerOf(lua_State* L)
{
    Ledger* ledger = ledgerSlot().get();
    return ledger && ledger->state == stateOf(L) ? ledger : nullptr;
}

// The least an object of `objectSize` bytes made from the arguments on the stack holds: itself, the
// texts it keeps, the record of its charge.
std::size_t leastCharge(lua_State* L, std::size_t objectSize)
{
    std::size_t bytes = objectSize + recordBytes;
    for (int narg = 2; narg <= lua_gettop(L); ++narg) {
        if (lua_type(L, narg) == LUA_TSTRING)
            bytes += lua_objlen(L, narg) + 1;
    }
    return bytes;
}

} // namespace

void setMemoryAccount(lua_State* L, const MemoryAccount& account)
{
    auto ledger = std::make_unique<Ledger>();
    ledger->state = stateOf(L);
    ledger->account = account;
    ledgerSlot() = std::move(ledger);
}

void removeMemoryAccount(lua_State* L)
{
    if (ledgerOf(L))
        ledgerSlot().reset();
}

std::size_t allocatedBytes()
{
#ifdef TOLUAGUARD_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

std::size_t beginConstruction(const char* type)
{
    return costOf(type).measured < measuredConstructions ? allocatedBytes() : unmeasured;
}

void checkRoomForObject(lua_State* L, std::size_t objectSize)
{
    Ledger* ledger = ledgerOf(L);
    if (!ledger)
        return;
    const std::size_t least = leastCharge(L, objectSize);
    if (ledger->account.fits(ledger->account.keeper, least))
        return;
    // The objects Lua owns and no longer reaches hold memory its collector does not see (their
    // boxes are small): collect them before refusing.
    lua_gc(L, LUA_GCCOLLECT, 0);
    if (!ledger->account.fits(ledger->account.keeper, least))
        luaL_error(L, "not enough memory");
}

void countContainer(lua_State* L, const char* type)
{
    lua_pushlightuserdata(L, &containersMadeKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, &containersMadeKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pushstring(L, type);
    lua_rawget(L, -2);
    const lua_Number made = lua_tonumber(L, -1);
    lua_pop(L, 1);
    if (made >= maxContainersMade)
        luaL_error(L, "%s: at most %d objects of this class can be made", type, maxContainersMade);
    lua_pushstring(L, type);
    lua_pushnumber(L, made + 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

MadeObject::MadeObject(lua_State* L)
    : m_state(L)
{
    if (Ledger* ledger = ledgerOf(L)) {
        ledger->account.exceedLimit(ledger->account.keeper, true);
        m_exceeding = true;
    }
}

MadeObject::MadeObject(
    lua_State* L, const void* object, std::size_t before, std::size_t objectSize, const char* type)
    : m_state(L)
{
    const std::size_t least = leastCharge(L, objectSize);
    ClassCost& cost = costOf(type);
    std::size_t charge = least + cost.beyondLeast;
    if (before != unmeasured) {
        const std::size_t after = allocatedBytes();
        const std::size_t measured = after > before ? after - before + recordBytes : 0;
        charge = std::max(charge, std::min(measured, least + mostBeyondLeast));
        cost.beyondLeast = charge - least;
        ++cost.measured;
    }
    Ledger* ledger = ledgerOf(L);
    if (!ledger || !object)
        return;
    // An address charged before belongs to an object destroyed without a word to this layer.
    giveBack(L, object);
    ledger->charges.emplace(object, charge);
    ledger->account.take(ledger->account.keeper, charge);
    ledger->account.exceedLimit(ledger->account.keeper, true);
    m_exceeding = true;
}

MadeObject::~MadeObject()
{
    if (!m_exceeding)
        return;
    if (Ledger* ledger = ledgerOf(m_state))
        ledger->account.exceedLimit(ledger->account.keeper, false);
}

void giveBack(lua_State* L, const void* object)
{
    Ledger* ledger = ledgerOf(L);
    if (!ledger)
        return;
    const auto charged = ledger->charges.find(object);
    if (charged == ledger->charges.end())
        return;
    const std::size_t bytes = charged->second;
    ledger->charges.erase(charged);
    ledger->account.release(ledger->account.keeper, bytes);
}

void destroyed(lua_State* L, void* object)
{
    invalidate(L, object);
    giveBack(L, object);
}

std::size_t chargeOf(lua_State* L, const void* object)
{
    const Ledger* ledger = ledgerOf(L);
    if (!ledger)
        return 0;
    const auto charged = ledger->charges.find(object);
    return charged == ledger->charges.end() ? 0 : charged->second;
}

} // namespace toluaguard
