#pragma once
// Loading Lua source while refusing precompiled chunks. Lua 5.1 runs bytecode without verifying
// it, and crafted bytecode can corrupt memory, so every way into the interpreter (the host's eval
// and evalFile, and the base library's load, loadstring, loadfile and dofile) goes through these.

#include <cstddef>

struct lua_State;

// Loads a source chunk; on success pushes the function and returns 0, otherwise pushes the error
// message and returns a Lua error status. A chunk that starts with ESC (Lua's bytecode signature)
// is refused.
int loadSourceChunk(lua_State* L, const char* data, std::size_t size, const char* chunkName);

// The same for a file (UTF-8 path); a first line starting with '#' is skipped as luaL_loadfile does.
int loadSourceFile(lua_State* L, const char* path);

// Replaces the base library's load, loadstring, loadfile and dofile with versions that refuse
// bytecode. loadfile and dofile require a file name (standard input is not read).
void installSafeLoaders(lua_State* L);
