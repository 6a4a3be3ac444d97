#pragma once
// The scripts' environment, built from one allow-list: every name a script finds in the global
// table and in the library tables is listed in sandboxNames below, with why it is there; whatever
// the libraries, the binding run time or the host's binding bring besides is removed. The script
// host builds its Lua state here (openLuaSandbox), in its order: Lua's base (with coroutines),
// table, string, math and debug libraries (not io, os or package), the run time of the bindings
// with the host's own binding, the waits, the module table vln and print.
//
// What this keeps out of a script's reach, with the guarantees of the binding run time's guard
// (cmake/tolua/ToluaGuard.h):
// - a finalizer of its own, which Lua would run with hooks off, beyond every limit of the host:
//   newproxy and the debug library's setmetatable are absent, and the metatables of the bindings'
//   objects are the run time's, out of reach;
// - a hook (the host's hook stops a runaway chunk), and the locals, upvalues and environments of
//   functions that are not the script's own: debug keeps traceback and getinfo (which never hands
//   out a C function); getfenv and setfenv reach the environment of a Lua function only, never
//   that of a C function or a thread, nor a box's (a box without a peer has the registry);
// - the registry and the run time's tables (box caches, the boxes' metatables), see the guard;
// - precompiled chunks (LuaSafeLoad.h), files other than regular files, processes.

#include <cstddef>
#include <string_view>

struct lua_State;

// Where the value under a name comes from.
enum class SandboxSource {
    Library, // Lua's own, unchanged
    Sandbox, // a checked replacement of Lua's (LuaSandbox.cpp)
    Host, // the script host's (Script.cpp, LuaSafeLoad.cpp)
    Guard, // the binding run time's, checked (cmake/tolua/ToluaGuard.h)
    Binding, // made by the host's binding (scripting/Script.pkg) or the host's statements
};

struct SandboxName {
    std::string_view table; // the library table; empty for a global
    std::string_view name;
    SandboxSource source;
    std::string_view reason;
};

// Every name scripts find, global or in a library table; the library tables are the globals
// string, table, math, coroutine, debug and tolua.
inline constexpr SandboxName sandboxNames[] = {
    // The global table.
    { "", "_G", SandboxSource::Library, "the global table itself" },
    { "", "_VERSION", SandboxSource::Library, "a text" },
    { "", "assert", SandboxSource::Library, "raises an error, which the host catches" },
    { "", "collectgarbage", SandboxSource::Library,
        "the only finalizers are the run time's C collectors; the host collects again after a chunk" },
    { "", "error", SandboxSource::Library, "raises an error, which the host catches" },
    { "", "gcinfo", SandboxSource::Library, "a number" },
    { "", "getfenv", SandboxSource::Sandbox,
        "the environment of a script's own (Lua) function, given or at a level above 0; nothing else" },
    { "", "getmetatable", SandboxSource::Library,
        "keeps __metatable: an object gives its class table, the run time's metatables stay hidden" },
    { "", "ipairs", SandboxSource::Library, "traverses a table" },
    { "", "next", SandboxSource::Library, "traverses a table raw; class tables hold no run-time table" },
    { "", "pairs", SandboxSource::Library, "traverses a table" },
    { "", "pcall", SandboxSource::Library,
        "the host's stop is raised again at every instruction, so catching it does not keep a chunk alive" },
    { "", "rawequal", SandboxSource::Library, "compares two values" },
    { "", "rawget", SandboxSource::Library, "class tables hold neither the box cache nor the collector" },
    { "", "rawset", SandboxSource::Library,
        "the run time reads its collector and box cache from the boxes' own metatables only" },
    { "", "select", SandboxSource::Library, "counts or picks arguments" },
    { "", "setfenv", SandboxSource::Sandbox,
        "changes the environment of a script's own (Lua) function only, never a thread's or a C function's" },
    { "", "setmetatable", SandboxSource::Sandbox,
        "not of the run time's class tables, whose metatables the run time walks in C without a bound" },
    { "", "tonumber", SandboxSource::Library, "converts a value" },
    { "", "tostring", SandboxSource::Library, "converts a value" },
    { "", "type", SandboxSource::Library, "names a value's type" },
    { "", "unpack", SandboxSource::Library, "the values of a list" },
    { "", "xpcall", SandboxSource::Host,
        "the handler is not run for the host's stop (Lua would run it with hooks off)" },
    { "", "load", SandboxSource::Host, "refuses precompiled chunks (unverified bytecode corrupts memory)" },
    { "", "loadstring", SandboxSource::Host, "refuses precompiled chunks" },
    { "", "loadfile", SandboxSource::Host,
        "refuses precompiled chunks; reads a regular file within the size limit, never standard input" },
    { "", "dofile", SandboxSource::Host, "as loadfile, then runs the chunk" },
    { "", "print", SandboxSource::Binding, "its first argument as text to the script console" },
    { "", "waitTime", SandboxSource::Host, "a script wait: the host's nested loop" },
    { "", "waitFrame", SandboxSource::Host, "a script wait: the host's nested loop" },
    { "", "waitCommand", SandboxSource::Host, "a script wait: the host's nested loop" },
    { "", "waitNext", SandboxSource::Host, "ends the wait in progress" },
    { "", "coroutine", SandboxSource::Library,
        "the coroutine library (below); each thread has the host's hook" },
    { "", "string", SandboxSource::Library, "the string library (below), also the strings' methods" },
    { "", "table", SandboxSource::Library, "the table library (below)" },
    { "", "math", SandboxSource::Library, "the math library (below)" },
    { "", "debug", SandboxSource::Sandbox, "the harmless part of the debug library (below)" },
    { "", "tolua", SandboxSource::Guard, "the run time's module, its functions checked (below)" },
    { "", "vln", SandboxSource::Binding, "the module table of the scene classes" },
    { "", "Script", SandboxSource::Binding, "the class of the script host" },
    { "", "WAIT_NONE", SandboxSource::Binding, "a wait state" },
    { "", "WAIT_CONTINUE", SandboxSource::Binding, "a wait state" },
    { "", "WAIT_TIME", SandboxSource::Binding, "a wait state" },
    { "", "WAIT_FRAME", SandboxSource::Binding, "a wait state" },
    { "", "WAIT_COMMAND", SandboxSource::Binding, "a wait state" },
    { "", ".get", SandboxSource::Binding, "the getter of the global property __g_bResult" },
    { "", ".set", SandboxSource::Binding, "the setter of the global property __g_bResult" },

    { "coroutine", "coco", SandboxSource::Sandbox, "true, the flag of the coroutine module" },
    { "coroutine", "create", SandboxSource::Library, "a new thread, with the hook of the main thread" },
    { "coroutine", "resume", SandboxSource::Library, "runs a thread under the host's limits" },
    { "coroutine", "running", SandboxSource::Library, "the running thread" },
    { "coroutine", "status", SandboxSource::Library, "a thread's state" },
    { "coroutine", "wrap", SandboxSource::Library, "a thread as a function" },
    { "coroutine", "yield", SandboxSource::Library, "suspends the running thread" },

    { "debug", "getinfo", SandboxSource::Sandbox,
        "the library's, but the function of a level or argument is given only when it is a Lua function" },
    { "debug", "traceback", SandboxSource::Library, "the stack as text" },

    { "math", "abs", SandboxSource::Library, "arithmetic" },
    { "math", "acos", SandboxSource::Library, "arithmetic" },
    { "math", "asin", SandboxSource::Library, "arithmetic" },
    { "math", "atan", SandboxSource::Library, "arithmetic" },
    { "math", "atan2", SandboxSource::Library, "arithmetic" },
    { "math", "ceil", SandboxSource::Library, "arithmetic" },
    { "math", "cos", SandboxSource::Library, "arithmetic" },
    { "math", "cosh", SandboxSource::Library, "arithmetic" },
    { "math", "deg", SandboxSource::Library, "arithmetic" },
    { "math", "exp", SandboxSource::Library, "arithmetic" },
    { "math", "floor", SandboxSource::Library, "arithmetic" },
    { "math", "fmod", SandboxSource::Library, "arithmetic" },
    { "math", "frexp", SandboxSource::Library, "arithmetic" },
    { "math", "huge", SandboxSource::Library, "a number" },
    { "math", "ldexp", SandboxSource::Library, "arithmetic" },
    { "math", "log", SandboxSource::Library, "arithmetic" },
    { "math", "log10", SandboxSource::Library, "arithmetic" },
    { "math", "max", SandboxSource::Library, "arithmetic" },
    { "math", "min", SandboxSource::Library, "arithmetic" },
    { "math", "mod", SandboxSource::Library, "arithmetic (the old name of fmod)" },
    { "math", "modf", SandboxSource::Library, "arithmetic" },
    { "math", "pi", SandboxSource::Library, "a number" },
    { "math", "pow", SandboxSource::Library, "arithmetic" },
    { "math", "rad", SandboxSource::Library, "arithmetic" },
    { "math", "random", SandboxSource::Library, "a pseudo-random number (the program draws none itself)" },
    { "math", "randomseed", SandboxSource::Library, "seeds math.random" },
    { "math", "sin", SandboxSource::Library, "arithmetic" },
    { "math", "sinh", SandboxSource::Library, "arithmetic" },
    { "math", "sqrt", SandboxSource::Library, "arithmetic" },
    { "math", "tan", SandboxSource::Library, "arithmetic" },
    { "math", "tanh", SandboxSource::Library, "arithmetic" },

    { "string", "byte", SandboxSource::Library, "text" },
    { "string", "char", SandboxSource::Library, "text" },
    { "string", "dump", SandboxSource::Library,
        "a Lua function's bytecode as text; loading it back is refused" },
    { "string", "find", SandboxSource::Library, "text" },
    { "string", "format", SandboxSource::Library, "text" },
    { "string", "gfind", SandboxSource::Library, "text (the old name of gmatch)" },
    { "string", "gmatch", SandboxSource::Library, "text" },
    { "string", "gsub", SandboxSource::Library, "text" },
    { "string", "len", SandboxSource::Library, "text" },
    { "string", "lower", SandboxSource::Library, "text" },
    { "string", "match", SandboxSource::Library, "text" },
    { "string", "rep", SandboxSource::Host,
        "knows its result's size first: fails at once where the memory limit would refuse the result" },
    { "string", "reverse", SandboxSource::Library, "text" },
    { "string", "sub", SandboxSource::Library, "text" },
    { "string", "upper", SandboxSource::Library, "text" },

    { "table", "concat", SandboxSource::Library, "lists" },
    { "table", "foreach", SandboxSource::Library, "lists" },
    { "table", "foreachi", SandboxSource::Library, "lists" },
    { "table", "getn", SandboxSource::Library, "lists" },
    { "table", "insert", SandboxSource::Library, "lists" },
    { "table", "maxn", SandboxSource::Library, "lists" },
    { "table", "remove", SandboxSource::Library, "lists" },
    { "table", "setn", SandboxSource::Library, "lists (raises its own error)" },
    { "table", "sort", SandboxSource::Host,
        "a heap sort that looks at the host's stop: the library's quick sort can take n^2 comparisons in one "
        "call" },

    { "tolua", "type", SandboxSource::Guard, "the type name of a value" },
    { "tolua", "takeownership", SandboxSource::Guard,
        "of a live object only; refuses singletons and objects C++ holds" },
    { "tolua", "releaseownership", SandboxSource::Guard, "of a live object only" },
    { "tolua", "cast", SandboxSource::Guard, "to the object's own class or a base of it only" },
    { "tolua", "inherit", SandboxSource::Guard, "a table stands for an object" },
    { "tolua", "setpeer", SandboxSource::Guard, "an object's table of script values" },
    { "tolua", "getpeer", SandboxSource::Guard, "an object's table of script values; nil without one" },
};

// Whether `name` is listed in `table` (empty: a global).
bool sandboxAllows(std::string_view table, std::string_view name);

using SandboxFunction = int (*)(lua_State*);

// What the host brings to its environment.
struct SandboxHost {
    void* host = nullptr; // upvalue 1 of each function below but openBinding
    SandboxFunction openBinding = nullptr; // opens the host's binding (class Script, __g_bResult)
    SandboxFunction xpcall = nullptr;
    SandboxFunction stringRep = nullptr;
    SandboxFunction tableSort = nullptr;
    SandboxFunction waitTime = nullptr;
    SandboxFunction waitFrame = nullptr;
    SandboxFunction waitCommand = nullptr;
    SandboxFunction waitNext = nullptr;
};

// Builds the environment on a new state: opens what is listed, installs the replacements, runs
// "vln = {};" and the host's print statement, and removes every name that is not listed.
void openLuaSandbox(lua_State* L, const SandboxHost& host);
