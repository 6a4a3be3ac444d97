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
// Only a regular file of at most maxBytes bytes is read (foundation/RegularFile.h): a device, a
// FIFO or a folder is refused with a message naming the path. maxSourceFileBytes is the limit of
// every Lua source file the program reads (the host's and the scripts' loaders): far more than any
// script, and read whole into memory outside the Lua state's limit before Lua parses it.
constexpr std::size_t maxSourceFileBytes = std::size_t(64) << 20;
int loadSourceFile(lua_State* L, const char* path, std::size_t maxBytes = maxSourceFileBytes);

// Replaces the base library's load, loadstring, loadfile and dofile with versions that refuse
// bytecode. loadfile and dofile require a file name (standard input is not read) and read files of
// at most maxSourceFileBytes bytes.
void installSafeLoaders(lua_State* L);
