#pragma once
// The texts scripts hand to the program, by the kind their parameter declares. A parameter's type
// in the package file says what its text is (cmake/tolua/package_hooks.lua makes tolua++ read the
// kinds as texts; ToluaPostProcess.cpp gives each its bound and its C++ type):
//
//   std::string    a kept text (a title, a name, a command, a file name): at most keptTextBytes
//   ChunkText      a Lua chunk, or the file of one: not bounded (it runs under the host's limits)
//   ListText       a blank-separated list of names: at most listTextBytes, handed over as a view of
//                  the Lua string (std::string_view), so that the list is never copied
//   ConsoleText    a text for the script console: not bounded here (the console cuts it), handed
//                  over as a view
//   RecordedText   a text for the script editor's recording: at most recordedTextBytes
//
// A text longer than its bound is a Lua error before any argument is read, so that no C++ object is
// alive when the error unwinds the call (Lua's errors are long jumps). The checks read the length
// Lua keeps with the string: no allocation, no walk.

#include <cstddef>
#include <string_view>

extern "C" {
#include <lua.h>
}

namespace toluaguard {

// Longer than any title, name, key or command a person writes.
constexpr std::size_t keptTextBytes = 4096;
// Longer than any list a show reaches: every member of a catalogue of half a million minor planets
// by its number (a state script lists the smaller half of a list's marks).
constexpr std::size_t listTextBytes = std::size_t(4) << 20;
// The most a state file holds that the state manager reads back: a recorded state script fits.
constexpr std::size_t recordedTextBytes = 65535;

// Raises "<what>: argument #n is a text of N bytes, longer than the <bound> a <noun> may have".
[[noreturn]] void refuseText(lua_State* L, int narg, std::size_t bound, const char* noun, const char* what);

// Argument `narg` is no string longer than `bound` (`noun`: "text", "list"; `what`: "function
// 'name'" or "accessing variable 'name'"). A number's text is short; other values are no text.
inline void checkText(lua_State* L, int narg, std::size_t bound, const char* noun, const char* what)
{
    if (lua_type(L, narg) == LUA_TSTRING && lua_objlen(L, narg) > bound)
        refuseText(L, narg, bound, noun, what);
}

// Argument `narg` read as tolua++ reads a text (a string up to its first zero byte, a number as its
// text, the empty text for any other value, `fallback` when the call has fewer arguments), as a
// view of the Lua string: valid while the argument stays on the stack, which it does until the call
// returns.
std::string_view toTextView(lua_State* L, int narg, const char* fallback);

// Hands back the text a view argument `narg` was read as (a modified reference parameter is
// returned after the call): the argument itself when the view is all of it, no copy.
void pushTextView(lua_State* L, int narg, std::string_view text);

} // namespace toluaguard
