/*
 * Opens the Lua packages of every juvInterp interpolator class on a state, then ties the
 * interpolator scheduler's lifetime events to tolua ownership on that state, and finally builds
 * the chunk of shorthand constructors. A single function-local listener serves one state at a
 * time. It forwards each adopt or destroy event only while that state is set. The close hook
 * clears the state when the script host's own state closes. heldByScheduler is added as a held
 * query, so the guard can ask whether the object in a box is one the scheduler holds.
 */
#include <scripting/InterpBinding.h>

#include <ToluaGuard.h>
#include <ToluaObjects.h>
#include <core/host/Script.h>
#include <foundation/InterpManager.h>

int tolua_InterpBase_open(lua_State* L);
int tolua_Interp1_open(lua_State* L);
int tolua_Interp3_open(lua_State* L);
int tolua_Interp4_open(lua_State* L);
int tolua_InterpQuat_open(lua_State* L);
int tolua_Linear1_open(lua_State* L);
int tolua_Linear3_open(lua_State* L);
int tolua_Linear4_open(lua_State* L);
int tolua_LinearQuat_open(lua_State* L);
int tolua_OneShot1_open(lua_State* L);
int tolua_OneShot3_open(lua_State* L);
int tolua_OneShot4_open(lua_State* L);
int tolua_OneShotQuat_open(lua_State* L);
int tolua_Smooth1_open(lua_State* L);
int tolua_Smooth3_open(lua_State* L);
int tolua_Smooth4_open(lua_State* L);
int tolua_SmoothQuat_open(lua_State* L);

namespace {

using juvInterp::InterpBase;
using juvInterp::InterpManager;

// Keeps the Lua boxes of interpolators in step with the scheduler and with their destruction.
class LuaInterpOwnership final : public juvInterp::InterpLifetimeListener {
public:
    // The state whose boxes the listener updates. It is null before registration and after the
    // host closes that state, and then both callbacks do nothing.
    lua_State* state = nullptr;

    // The scheduler has taken the interpolator, so Lua gives up ownership and collecting its box
    // leaves the running object alone.
    void adopted(InterpBase* interp) override
    {
        if (state)
            toluaguard::releaseOwnership(state, interp);
    }
    // Lets the guard mark every box on the state that still points at the destroyed interpolator.
    void destroyed(InterpBase* interp) override
    {
        if (state)
            toluaguard::destroyed(state, interp);
    }
};

// A function-local static, so the close hook reaches the same listener through this call without
// capturing it.
LuaInterpOwnership& ownership()
{
    static LuaInterpOwnership listener;
    return listener;
}

// The && runs the cast and the scheduler lookup only after the box is known to carry an
// InterpBase, so an unrelated object is never reinterpreted.
bool heldByScheduler(lua_State* L, int index, void* object)
{
    // Every interpolator class derives from InterpBase at offset 0 (single inheritance).
    return toluaguard::isObjectOf(L, index, "juvInterp::InterpBase")
        && InterpManager::instance().holds(static_cast<InterpBase*>(object));
}

} // namespace

std::string registerInterpToLua(lua_State* L)
{
    // The packages open in the listed order: InterpBase first, then Interp1 to InterpQuat, before
    // the Linear, OneShot and Smooth families.
    for (auto open : { tolua_InterpBase_open, tolua_Interp1_open, tolua_Interp3_open, tolua_Interp4_open,
             tolua_InterpQuat_open, tolua_Linear1_open, tolua_Linear3_open, tolua_Linear4_open,
             tolua_LinearQuat_open, tolua_OneShot1_open, tolua_OneShot3_open, tolua_OneShot4_open,
             tolua_OneShotQuat_open, tolua_Smooth1_open, tolua_Smooth3_open, tolua_Smooth4_open,
             tolua_SmoothQuat_open })
        open(L);

    // A later call with another state retargets this one listener.
    LuaInterpOwnership& listener = ownership();
    listener.state = L;
    InterpManager::setLifetimeListener(&listener);
    toluaguard::addHeldQuery(heldByScheduler);
    // The hook is added only when L is the host's state; for any other state nothing clears the
    // listener at close.
    if (Script::exists() && Script::instance()->luaState() == L) {
        Script::instance()->addCloseHook([L] {
            // Checked at close time, so a hook from an earlier registration leaves a listener that
            // was retargeted since alone.
            if (ownership().state != L)
                return;
            ownership().state = nullptr;
            // Only this listener is removed from the scheduler; one installed elsewhere meanwhile
            // is kept.
            if (InterpManager::lifetimeListener() == &ownership())
                InterpManager::setLifetimeListener(nullptr);
        });
    }

    // For each class, the constructor arguments that come before dur and loop.
    static const char* const shorthands[][2] = {
        { "Linear1", "x" },
        { "Linear3", "x, y, z" },
        { "Linear4", "x, y, z, w" },
        { "LinearQuat", "x, y, z, w" },
        { "OneShot1", "x" },
        { "OneShot3", "x, y, z" },
        { "OneShot4", "x, y, z, w" },
        { "OneShotQuat", "x, y, z, w" },
        { "Smooth1", "x" },
        { "Smooth3", "x, y, z" },
        { "Smooth4", "x, y, z, w" },
        { "SmoothQuat", "x, y, z, w" },
    };
    std::string chunk;
    // For Linear1 this gives "function Linear1(x, dur, loop) if not loop then loop=0; end; return
    // juvInterp.Linear1:new(x, dur, loop); end;", so an omitted loop becomes 0.
    for (const auto& [name, values] : shorthands) {
        chunk += std::string("function ") + name + "(" + values
            + ", dur, loop) if not loop then loop=0; end; " + "return juvInterp." + name + ":new(" + values
            + ", dur, loop); end;";
    }
    return chunk;
}
