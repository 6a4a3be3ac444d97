#include "ToluaObjects.h"

#include "ToluaGuard.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

// A container the state's scripts made that is still there.
struct Container {
    std::string type;
    void (*destroy)(void*) = nullptr;
    bool givenUp = false; // no longer its class's instance
    int uses = 0; // InUse scopes of it
};

// The account of the one state that has one, what each object it made is charged, and the
// containers it made.
struct Ledger {
    void* state = nullptr; // the allocator data shared by the state's threads
    unsigned long number = 0; // of the accounts installed in the process, this one's
    MemoryAccount account;
    std::size_t kept = 0; // what the KeptCharges of this account hold
    std::unordered_map<const void*, std::size_t> charges;
    std::unordered_map<void*, Container> containers;
    std::unordered_map<std::string, std::size_t> containerCounts; // by class
    std::unordered_map<std::string, void*> instances; // by class: the newest container made
};

std::unique_ptr<Ledger>& ledgerSlot()
{
    // To exit: a KeptCharge of a process-wide object may go after the static objects.
    static auto* slot = new std::unique_ptr<Ledger>;
    return *slot;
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

// The allocations of the state may exceed its limit while one lives (a container is destroyed
// outside a binding's call, where nothing would catch an error of memory).
class ExceedingLimit {
public:
    explicit ExceedingLimit(Ledger& ledger)
        : m_account(ledger.account)
    {
        m_account.exceedLimit(m_account.keeper, true);
    }
    ~ExceedingLimit() { m_account.exceedLimit(m_account.keeper, false); }
    ExceedingLimit(const ExceedingLimit&) = delete;
    ExceedingLimit& operator=(const ExceedingLimit&) = delete;

private:
    MemoryAccount m_account;
};

// The record of a container the ledger's state made; null for none.
Container* recordOf(Ledger* ledger, void* object)
{
    if (!ledger)
        return nullptr;
    const auto found = ledger->containers.find(object);
    return found == ledger->containers.end() ? nullptr : &found->second;
}

void destroyContainer(lua_State* L, Ledger& ledger, void* object)
{
    const auto found = ledger.containers.find(object);
    if (found == ledger.containers.end())
        return;
    void (*destroy)(void*) = found->second.destroy;
    --ledger.containerCounts[found->second.type];
    ledger.containers.erase(found);
    const ExceedingLimit exceeding(ledger);
    invalidate(L, object);
    destroy(object);
}

// A container given up goes when no script reaches it (no box of it is left) and the program is in
// none of its calls.
void destroyIfOutOfReach(lua_State* L, Ledger& ledger, void* object)
{
    const Container* container = recordOf(&ledger, object);
    if (container && container->givenUp && container->uses == 0 && !hasBox(L, object))
        destroyContainer(L, ledger, object);
}

} // namespace

void setMemoryAccount(lua_State* L, const MemoryAccount& account)
{
    static unsigned long accounts = 0;
    auto ledger = std::make_unique<Ledger>();
    ledger->state = stateOf(L);
    ledger->number = ++accounts;
    ledger->account = account;
    ledgerSlot() = std::move(ledger);
}

void removeMemoryAccount(lua_State* L)
{
    Ledger* ledger = ledgerOf(L);
    if (!ledger)
        return;
    // The containers given up go with the state (a script may still hold a box of one): no later
    // collection would destroy them.
    std::vector<void*> givenUp;
    for (const auto& [object, container] : ledger->containers) {
        if (container.givenUp && container.uses == 0)
            givenUp.push_back(object);
    }
    for (void* object : givenUp)
        destroyContainer(L, *ledger, object);
    ledgerSlot().reset();
    detail::keepRefused = false;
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

Construction beginConstruction(const char* type)
{
    const Ledger* ledger = ledgerSlot().get();
    return { costOf(type).measured < measuredConstructions ? allocatedBytes() : unmeasured,
        ledger ? ledger->kept : 0 };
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

void checkRoomForContainer(lua_State* L, const char* type)
{
    if (containersOf(L, type) < std::size_t(maxContainersKept))
        return;
    // The containers no script reaches any more go with their boxes: collect them before refusing.
    lua_gc(L, LUA_GCCOLLECT, 0);
    if (containersOf(L, type) >= std::size_t(maxContainersKept))
        luaL_error(L, "%s: at most %d objects of this class can exist at once", type, maxContainersKept);
}

std::size_t containersOf(lua_State* L, const char* type)
{
    const Ledger* ledger = ledgerOf(L);
    if (!ledger)
        return 0;
    const auto counted = ledger->containerCounts.find(type);
    return counted == ledger->containerCounts.end() ? 0 : counted->second;
}

MadeObject::MadeObject(lua_State* L, void* object, const char* type, void (*destroy)(void*))
    : m_state(L)
{
    Ledger* ledger = ledgerOf(L);
    if (!ledger || !object)
        return;
    ledger->account.exceedLimit(ledger->account.keeper, true);
    m_exceeding = true;
    // A record at the address belongs to a container destroyed without a word to this layer.
    if (const Container* stale = recordOf(ledger, object))
        --ledger->containerCounts[stale->type];
    ledger->containers[object] = Container { type, destroy };
    ++ledger->containerCounts[type];
    // The container it replaces as its class's instance is given up.
    void* replaced = std::exchange(ledger->instances[type], object);
    Container* given = replaced != object ? recordOf(ledger, replaced) : nullptr;
    if (!given)
        return;
    given->givenUp = true;
    destroyIfOutOfReach(L, *ledger, replaced);
}

MadeObject::MadeObject(
    lua_State* L, const void* object, const Construction& before, std::size_t objectSize, const char* type)
    : m_state(L)
{
    const std::size_t least = leastCharge(L, objectSize);
    ClassCost& cost = costOf(type);
    std::size_t charge = least + cost.beyondLeast;
    if (before.allocated != unmeasured) {
        const std::size_t after = allocatedBytes();
        const std::size_t measured = after > before.allocated ? after - before.allocated + recordBytes : 0;
        charge = std::max(charge, std::min(measured, least + mostBeyondLeast));
        cost.beyondLeast = charge - least;
        ++cost.measured;
    }
    Ledger* ledger = ledgerOf(L);
    if (!ledger || !object)
        return;
    // What the object keeps for the script it holds a KeptCharge of already (its texts): the object
    // is charged the rest, and its record.
    const std::size_t kept = ledger->kept > before.kept ? ledger->kept - before.kept : 0;
    charge = std::max(recordBytes, charge > kept ? charge - kept : 0);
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

void deleteContainer(lua_State* L, void* object, const char* type)
{
    Ledger* ledger = ledgerOf(L);
    const Container* container = recordOf(ledger, object);
    if (!container)
        luaL_error(L, "an object of class '%s' that the program made cannot be deleted", type);
    if (!container->givenUp)
        refuseDelete(L, type);
    invalidate(L, object);
    destroyIfOutOfReach(L, *ledger, object);
}

int containerBoxCollected(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TUSERDATA || lua_objlen(L, 1) != sizeof(void*))
        return 0;
    void* object = *static_cast<void**>(lua_touserdata(L, 1));
    if (Ledger* ledger = ledgerOf(L); ledger && object)
        destroyIfOutOfReach(L, *ledger, object);
    return 0;
}

InUse::InUse(lua_State* L, void* object)
    : m_state(L)
    , m_object(object)
{
    if (Container* container = recordOf(L ? ledgerOf(L) : nullptr, object))
        ++container->uses;
}

InUse::~InUse()
{
    Ledger* ledger = m_state ? ledgerOf(m_state) : nullptr;
    Container* container = recordOf(ledger, m_object);
    if (!container || container->uses == 0 || --container->uses > 0)
        return;
    destroyIfOutOfReach(m_state, *ledger, m_object);
}

namespace detail {

bool keepRefused = false;

void raiseKeepRefused(lua_State* L)
{
    keepRefused = false;
    // What the objects Lua owns and no longer reaches keep goes back before the script tries again
    // (here no C++ object of the call is alive, nor is one of the call's objects used again).
    lua_gc(L, LUA_GCCOLLECT, 0);
    luaL_error(L, "not enough memory");
    std::abort(); // luaL_error does not return
}

} // namespace detail

void forgetRefusal()
{
    detail::keepRefused = false;
}

KeptCharge::KeptCharge(std::size_t bytes)
{
    Ledger* ledger = ledgerSlot().get();
    if (!ledger || bytes == 0)
        return;
    ledger->account.take(ledger->account.keeper, bytes);
    ledger->kept += bytes;
    m_bytes = bytes;
    m_account = ledger->number;
}

KeptCharge::KeptCharge(KeptCharge&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, 0))
    , m_account(std::exchange(other.m_account, 0))
{
}

KeptCharge& KeptCharge::operator=(KeptCharge&& other) noexcept
{
    if (this != &other) {
        giveBack();
        m_bytes = std::exchange(other.m_bytes, 0);
        m_account = std::exchange(other.m_account, 0);
    }
    return *this;
}

void KeptCharge::set(std::size_t bytes)
{
    Ledger* ledger = ledgerSlot().get();
    if (!ledger || ledger->number != m_account || m_bytes == 0) {
        *this = KeptCharge(bytes);
        return;
    }
    if (bytes >= m_bytes) {
        ledger->account.take(ledger->account.keeper, bytes - m_bytes);
        ledger->kept += bytes - m_bytes;
    } else {
        ledger->account.release(ledger->account.keeper, m_bytes - bytes);
        ledger->kept -= m_bytes - bytes;
    }
    m_bytes = bytes;
    if (m_bytes == 0)
        m_account = 0;
}

void KeptCharge::giveBack()
{
    const std::size_t bytes = std::exchange(m_bytes, 0);
    const unsigned long account = std::exchange(m_account, 0);
    Ledger* ledger = ledgerSlot().get();
    if (bytes == 0 || !ledger || ledger->number != account)
        return;
    ledger->kept -= bytes;
    ledger->account.release(ledger->account.keeper, bytes);
}

bool roomToKeep(std::size_t bytes, std::size_t replaced)
{
    // The call that keeps them still hands its results to Lua (a box, texts it echoes), which a
    // state at its limit would refuse after the change was made: room for them too.
    constexpr std::size_t resultRoom = 4096;
    const Ledger* ledger = ledgerSlot().get();
    if (!ledger || bytes <= replaced
        || ledger->account.fits(ledger->account.keeper, bytes - replaced + resultRoom))
        return true;
    detail::keepRefused = true;
    return false;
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
