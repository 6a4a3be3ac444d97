#include <core/host/Script.h>

#include <core/host/LuaSafeLoad.h>
#include <core/host/LuaSandbox.h>
#include <foundation/FormatString.h>
#include <foundation/HeapBlock.h>
#include <foundation/HeldLoop.h>
#include <foundation/LuaQuote.h>
#include <foundation/ProcessMemory.h>
#include <foundation/ShiftJis.h>

#include <ToluaObjects.h>

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

// Generated from scripting/Script.pkg.
int tolua_Script_open(lua_State* L);

bool scriptEvalResult = false;
Script* Script::s_instance = nullptr;
double Script::s_startingTimeLimitMs = Script::defaultTimeLimit * 1000.0;

namespace {

constexpr const char* abortMessage = "__abort__";

// Lua instructions between two looks at the clock of a running chunk; the clock is also read at
// every function call, so that a loop whose body is one slow library or container call is stopped
// after the call that passes the limit.
constexpr int hookInstructions = 1000;
constexpr int hookMask = LUA_MASKCOUNT | LUA_MASKCALL;

// Growth of the state's blocks and objects between two looks at the process's resident memory, and
// the growth of the process after which a chunk gives the heap's free pages back when it returns.
constexpr std::size_t growthLookBytes = std::size_t(4) << 20;
constexpr std::size_t releaseAfterGrowth = std::size_t(64) << 20;

int panic(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", message ? message : "?");
    return 0;
}

int collectAll(lua_State* L)
{
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

std::string popMessage(lua_State* L)
{
    const char* text = lua_tostring(L, -1);
    std::string message = text ? text : "(error object is not a string)";
    lua_pop(L, 1);
    return message;
}

// A time limit in milliseconds, clamped to its range; `kept` for a value that is not a number.
double limitMs(double seconds, double kept)
{
    return std::isnan(seconds) ? kept
                               : std::clamp(seconds, Script::minTimeLimit, Script::maxTimeLimit) * 1000.0;
}

void removeAll(std::string& text, const std::string& line)
{
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at))
        text.erase(at, line.size());
}

} // namespace

Script* Script::instance()
{
    if (!s_instance)
        new Script(); // the constructor registers itself as the instance
    return s_instance;
}

void Script::shutdown()
{
    delete s_instance;
}

bool Script::exists()
{
    return s_instance != nullptr;
}

double Script::clockNow()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void Script::setClock(Clock clock)
{
    m_clockSource = std::move(clock);
    m_clock = now();
}

Script::Script()
{
    // Set first: the statements below reach the host through Script:instance().
    s_instance = this;
    m_lua = lua_newstate(&Script::allocate, this);
    if (!m_lua)
        qFatal("The Lua state cannot be created");
    lua_atpanic(m_lua, &panic);
    toluaguard::MemoryAccount objects;
    objects.keeper = this;
    objects.fits = &Script::objectsFit;
    objects.take = &Script::takeForObjects;
    objects.release = &Script::releaseForObjects;
    objects.exceedLimit = &Script::exceedLimitForObjects;
    toluaguard::setMemoryAccount(m_lua, objects);
    // Threads made later take the hook of the main thread with them.
    resetHookCount();
    SandboxHost host;
    host.host = this;
    host.openBinding = &tolua_Script_open;
    host.xpcall = &Script::luaXpcall;
    host.stringRep = &Script::luaRepeat;
    host.tableSort = &Script::luaSort;
    host.waitTime = &Script::luaWaitTime;
    host.waitFrame = &Script::luaWaitFrame;
    host.waitCommand = &Script::luaWaitCommand;
    host.waitNext = &Script::luaWaitNext;
    openLuaSandbox(m_lua, host);
    m_clock = clockNow();
    setHeldLoopHolder(&Script::holdInBox);
}

Script::~Script()
{
    for (const auto& hook : m_closeHooks)
        hook();
    if (m_lua) {
        toluaguard::removeMemoryAccount(m_lua);
        lua_close(m_lua);
    }
    if (s_instance == this) {
        s_instance = nullptr;
        setHeldLoopHolder(nullptr);
    }
}

// A chunk in progress for as long as it lives. Nothing raises a Lua error across it: the chunk's
// errors end in its lua_pcall.
class Script::RunScope {
public:
    // The instruction count goes on across the scope: a loop that starts a nested run at every turn
    // still reaches the hook. A run started while none runs watches the process's growth from its
    // start (the watch of a chunk paused in a wait is put back at its end); one started inside a
    // running chunk goes on with that chunk's watch. `grown` is told what a run of the first kind
    // grew the process by, at most, and 0 for the second.
    RunScope(Script& host, std::string name, std::size_t& grown)
        : m_host(host)
        , m_wasRunning(host.m_running)
        , m_outerGrowth(host.m_growth)
        , m_grown(grown)
    {
        ChunkRun run { host.now() + host.m_timeLimitMs, std::move(name) };
        if (host.m_running && !host.m_runs.empty() && host.m_runs.back().deadline <= run.deadline)
            run = host.m_runs.back();
        host.m_runs.push_back(std::move(run));
        if (!m_wasRunning)
            host.m_growth = GrowthWatch { static_cast<long long>(residentBytes()) };
        host.m_running = true;
    }
    ~RunScope()
    {
        m_host.m_runs.pop_back();
        m_host.m_running = m_wasRunning;
        // A run started after an abort at this depth is not stopped by it.
        m_host.m_abortDepth = std::min(m_host.m_abortDepth, m_host.m_runs.size());
        m_grown = 0;
        if (!m_wasRunning) {
            m_grown = m_host.m_growth.grown;
            m_host.m_growth = m_outerGrowth;
        }
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    Script& m_host;
    bool m_wasRunning;
    GrowthWatch m_outerGrowth;
    std::size_t& m_grown;
};

void Script::resetHookCount()
{
    lua_sethook(m_lua, &Script::countHook, hookMask, hookInstructions);
}

bool Script::stopping() const
{
    if (!m_running || m_runs.empty())
        return false;
    if (m_abortRequested && m_runs.size() <= m_abortDepth)
        return true;
    return now() >= m_runs.back().deadline;
}

void Script::setTimeLimit(double seconds)
{
    m_timeLimitMs = limitMs(seconds, m_timeLimitMs);
}

void Script::setStartingTimeLimit(double seconds)
{
    s_startingTimeLimitMs = limitMs(seconds, s_startingTimeLimitMs);
}

void Script::setMemoryLimit(int megabytes)
{
    m_memoryLimit = std::size_t(std::clamp(megabytes, minMemoryLimitMb, maxMemoryLimitMb)) << 20;
}

// The allocator of the Lua state: counts what the heap takes for the state's blocks (heapBlockCost:
// a small block takes much more than its size) and, while a chunk runs, refuses to grow it past the
// limit, or once the chunk has grown the process by the limit (Lua then raises "not enough memory").
// Outside chunks nothing is refused, since the host's own calls into Lua there are not protected,
// nor while a binding hands a script the object it made (ToluaObjects.h). Lua names the size of
// every block it frees or reallocates as it asked for it, so that a free gives back what the
// allocation was charged.
void* Script::allocate(void* host, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* script = static_cast<Script*>(host);
    const std::size_t oldCost = block ? heapBlockCost(oldSize) : 0;
    if (newSize == 0) {
        std::free(block);
        script->m_memoryUsed -= oldCost;
        return nullptr;
    }
    const std::size_t newCost = heapBlockCost(newSize);
    if (newCost > oldCost && script->m_running && script->m_limitExceedable == 0
        && !script->roomFor(newCost - oldCost))
        return nullptr;
    void* moved = std::realloc(block, newSize);
    if (!moved)
        return nullptr;
    script->m_memoryUsed = script->m_memoryUsed - oldCost + newCost;
    return moved;
}

bool Script::roomFor(std::size_t more)
{
    if (m_memoryUsed > m_memoryLimit || more > m_memoryLimit - m_memoryUsed)
        return false;
    if (more >= m_untilGrowthLook)
        lookAtGrowth(more);
    else
        m_untilGrowthLook -= more;
    return !m_growth.full;
}

// Whether the chunk has grown the process by the limit, with `more` bytes of blocks to come. Until
// the next look nothing more is given, so that a chunk that catches the failure cannot grow the
// process by a look's worth at every try.
void Script::lookAtGrowth(std::size_t more)
{
    m_untilGrowthLook = growthLookBytes;
    const std::size_t room = residentCostOf(m_memoryLimit);
    const std::size_t needed = residentCostOf(more);
    const auto grown = [this] {
        return std::size_t(std::max(0LL, static_cast<long long>(residentBytes()) - m_growth.start));
    };
    std::size_t now = grown();
    // Whole free pages of the heap, and the freed blocks the sanitizer holds back from reuse, are
    // given back before the chunk is refused.
    if (now > room || needed > room - now) {
        releaseAllFreedMemory();
        now = grown();
    }
    m_growth.grown = std::max(m_growth.grown, now);
    m_growth.full = now > room || needed > room - now;
}

bool Script::objectsFit(void* host, std::size_t bytes)
{
    const auto* script = static_cast<const Script*>(host);
    const std::size_t limit = script->m_memoryLimit;
    const std::size_t used = script->m_memoryUsed;
    const std::size_t objects = script->m_objectBytes;
    return !script->m_running
        || (used <= limit && bytes <= limit - used && objects <= limit / 2 && bytes <= limit / 2 - objects
            && !script->m_growth.full);
}

void Script::takeForObjects(void* host, std::size_t bytes)
{
    auto* script = static_cast<Script*>(host);
    script->m_memoryUsed += bytes;
    script->m_objectBytes += bytes;
    // The objects grow the process too: the next block of a running chunk looks at it sooner.
    script->m_untilGrowthLook -= std::min(script->m_untilGrowthLook, bytes);
}

void Script::releaseForObjects(void* host, std::size_t bytes)
{
    auto* script = static_cast<Script*>(host);
    script->m_memoryUsed -= bytes;
    script->m_objectBytes -= bytes;
}

void Script::exceedLimitForObjects(void* host, bool allowed)
{
    static_cast<Script*>(host)->m_limitExceedable += allowed ? 1 : -1;
}

// Every hookInstructions instructions and at every function call of any thread: stops the innermost
// run when its time is up or an abort has reached it. After that every further instruction of the
// thread raises the error again, so that code catching it (pcall, an error handler) cannot keep the
// chunk alive.
void Script::countHook(lua_State* L, lua_Debug*)
{
    void* host = nullptr;
    lua_getallocf(L, &host);
    const Script& script = *static_cast<Script*>(host);
    if (!script.stopping()) {
        if (lua_gethookcount(L) != hookInstructions)
            lua_sethook(L, &Script::countHook, hookMask, hookInstructions);
        return;
    }
    script.raiseStop(L);
}

void Script::raiseStop(lua_State* L) const
{
    lua_sethook(L, &Script::countHook, hookMask, 1);
    if (m_abortRequested && m_runs.size() <= m_abortDepth) {
        lua_pushstring(L, abortMessage);
    } else {
        // A plain buffer: lua_error does not return, so no destructor would run.
        char message[256];
        std::snprintf(message, sizeof message,
            "%s: stopped after running for %g s without returning or waiting", m_runs.back().name.c_str(),
            timeLimit());
        lua_pushstring(L, message);
    }
    lua_error(L);
    std::abort(); // lua_error does not return
}

// xpcall(f, handler), as the base library's, but a run being stopped does not run the handler: Lua
// calls the handler of an error raised by the hook with hooks off, so a handler that loops would
// hold the program for good. The handler then gets the stop's message back as it is; errors of
// the script's own reach the handler as before, which runs under the limits like any code.
int Script::luaXpcall(lua_State* L)
{
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 2);
    lua_pushcclosure(L, &Script::luaStopAwareHandler, 2);
    lua_insert(L, 1); // the handler under the function
    const int status = lua_pcall(L, 0, LUA_MULTRET, 1);
    lua_pushboolean(L, status == 0);
    lua_replace(L, 1);
    return lua_gettop(L);
}

// Upvalues: the host, the script's handler. Argument: the error.
int Script::luaStopAwareHandler(lua_State* L)
{
    if (fromUpvalue(L)->stopping())
        return 1;
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// string.rep(s, n): s repeated n times (n truncated towards zero; none for n below 1). The library's
// own adds the result a byte at a time, so that a result the memory limit refuses took seconds to
// fail; here its size is known first: one that cannot be made (the result and the buffer it is
// copied from) fails at once with "not enough memory", and the rest is made with block copies.
int Script::luaRepeat(lua_State* L)
{
    const Script& script = *fromUpvalue(L);
    std::size_t length = 0;
    const char* piece = luaL_checklstring(L, 1, &length);
    const double count = std::trunc(luaL_checknumber(L, 2));
    if (!(count >= 1.0) || length == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    const double bytes = count * double(length);
    const double room = script.m_running && script.m_memoryUsed < script.m_memoryLimit
        ? double(script.m_memoryLimit - script.m_memoryUsed)
        : double(script.m_running ? 0 : std::size_t(-1) >> 2);
    if (2.0 * bytes > room) {
        lua_pushliteral(L, "not enough memory");
        return lua_error(L);
    }
    const std::size_t total = std::size_t(bytes);
    auto* out = static_cast<char*>(lua_newuserdata(L, total));
    std::memcpy(out, piece, length);
    for (std::size_t done = length; done < total; done *= 2)
        std::memcpy(out + done, out, std::min(done, total - done));
    lua_pushlstring(L, out, total);
    return 1;
}

// table.sort(t [, less]): sorts t[1] to t[#t] in place by `less` (or by <), reading and writing the
// table raw, as the library's does. The library's quick sort takes some n^2 comparisons for an order
// made to defeat its choice of pivots, and without a Lua comparator they all happen inside the one
// call, where the host's hook never runs; this heap sort takes at most 2 n log2 n whatever the order
// and looks at the host's stop every 1024 comparisons. It is not stable, as the library's is not.
int Script::luaSort(lua_State* L)
{
    const Script& script = *fromUpvalue(L);
    luaL_checktype(L, 1, LUA_TTABLE);
    const int n = int(lua_objlen(L, 1));
    if (!lua_isnoneornil(L, 2))
        luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    luaL_checkstack(L, 8, "too many nested sorts");
    const bool byFunction = !lua_isnil(L, 2);
    unsigned comparisons = 0;
    // Whether t[i] < t[j]; nothing with a destructor lives here, since an error unwinds with longjmp.
    const auto less = [&](int i, int j) {
        if (++comparisons % 1024 == 0 && script.stopping())
            script.raiseStop(L);
        if (byFunction)
            lua_pushvalue(L, 2);
        lua_rawgeti(L, 1, i);
        lua_rawgeti(L, 1, j);
        bool result = false;
        if (byFunction) {
            lua_call(L, 2, 1);
            result = lua_toboolean(L, -1) != 0;
            lua_pop(L, 1);
        } else {
            result = lua_lessthan(L, -2, -1) != 0;
            lua_pop(L, 2);
        }
        return result;
    };
    const auto swap = [L](int i, int j) {
        lua_rawgeti(L, 1, i);
        lua_rawgeti(L, 1, j);
        lua_rawseti(L, 1, i);
        lua_rawseti(L, 1, j);
    };
    // The heap of t[1..end] below `root`, with its greatest at `root`.
    const auto siftDown = [&](int root, int end) {
        for (int child = 2 * root; child <= end; child = 2 * root) {
            if (child < end && less(child, child + 1))
                ++child;
            if (!less(root, child))
                return;
            swap(root, child);
            root = child;
        }
    };
    for (int root = n / 2; root >= 1; --root)
        siftDown(root, n);
    for (int end = n; end > 1; --end) {
        swap(1, end);
        siftDown(1, end - 1);
    }
    return 0;
}

int Script::protectedCall(int nargs, int nresults)
{
    // The run is named as Lua names the function's source.
    lua_Debug info;
    lua_pushvalue(m_lua, -(nargs + 1));
    lua_getinfo(m_lua, ">S", &info);
    int status = 0;
    std::size_t grown = 0;
    {
        RunScope scope(*this, info.short_src, grown);
        status = lua_pcall(m_lua, nargs, nresults, 0);
    }
    collectAfter(status);
    // The heap keeps the pages of freed blocks resident: those a chunk that grew the process by much
    // freed (and the collection after it) go back to the system.
    if (grown >= releaseAfterGrowth)
        releaseAllFreedMemory();
    return status;
}

void Script::collectAfter(int status)
{
    // A call that refused to keep more for the run raises it as it ends, unless another error ended
    // the call first: then it is not the next run's.
    toluaguard::forgetRefusal();
    // Lua 5.1 does not collect when an allocation fails, and its next cycle starts only at twice
    // the memory the last one left: after a chunk that failed for memory, or one that held much
    // and left it as garbage (its cycle then starts past the limit), every later chunk would meet
    // the limit. What it left is given back now; past half the limit at most once per doubling
    // of the memory in use, as the collector itself would.
    const bool muchLeft = m_memoryUsed > m_memoryLimit / 2 && m_memoryUsed / 2 > m_memoryAfterCollection;
    if (status != LUA_ERRMEM && !muchLeft)
        return;
    collectGarbage();
}

void Script::collectGarbage()
{
    if (lua_cpcall(m_lua, &collectAll, nullptr) != 0)
        lua_pop(m_lua, 1);
    m_memoryAfterCollection = m_memoryUsed;
}

std::string Script::run(const std::string& chunk, const std::string& chunkName)
{
    const int top = lua_gettop(m_lua);
    std::string error;
    if (loadSourceChunk(m_lua, chunk.data(), chunk.size(), chunkName.c_str()) != 0
        || protectedCall(0, LUA_MULTRET) != 0)
        error = popMessage(m_lua);
    lua_settop(m_lua, top);
    return error;
}

std::string Script::runFile(const std::string& path)
{
    const int top = lua_gettop(m_lua);
    std::string error;
    if (loadSourceFile(m_lua, path.c_str()) != 0 || protectedCall(0, LUA_MULTRET) != 0)
        error = popMessage(m_lua);
    lua_settop(m_lua, top);
    return error;
}

void Script::finishEvaluation(const std::string& error)
{
    // A nested run stopped because the time of a run around it is up does not report: that run
    // stops next and reports it.
    if (!error.empty() && error.find(abortMessage) == std::string::npos && !stopping())
        output(error);
    if (--m_evalDepth > 0)
        return;
    // The outermost evaluation has returned, and with it every script, unless a wait entered
    // outside any evaluation is still in progress (which ends the run when it returns).
    if (m_waitDepth == 0)
        endRunning();
    if (m_evalIfDepth == 0 && m_continueCallback)
        m_continueCallback();
}

void Script::endRunning()
{
    m_abortRequested = false;
    if (!m_runningAnnounced)
        return;
    m_runningAnnounced = false;
    if (m_runningCallback)
        m_runningCallback(false);
}

std::string Script::eval(const std::string& chunk)
{
    if (m_recording && m_editorCallback)
        record(chunk + "\n");
    ++m_evalDepth;
    std::string error = run(chunk, chunk);
    if (!error.empty())
        error = "error: " + error;
    finishEvaluation(error);
    return error;
}

std::string Script::evalf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string statement = vformatString(format, args);
    va_end(args);
    eval(statement);
    return statement;
}

std::string Script::evalFile(const std::string& path)
{
    if (m_recording && m_editorCallback)
        record("dofile(" + luaQuote(path) + ");\n");
    ++m_evalDepth;
    std::string error = runFile(path);
    if (!error.empty())
        error = "error: " + error;
    finishEvaluation(error);
    return error;
}

bool Script::evalIf(const std::string& expression)
{
    const bool wasRecording = m_recording;
    m_recording = false;
    ++m_evalIfDepth;
    const std::string error = eval("__g_bResult = " + expression);
    --m_evalIfDepth;
    m_recording = wasRecording;
    return error.empty() && scriptEvalResult;
}

void Script::output(std::string_view text)
{
    if (!m_outputCallback)
        return;
    const std::size_t kept = sjisPrefixLength(text, maxOutputBytes);
    if (kept == text.size()) {
        m_outputCallback(std::string(text));
        return;
    }
    std::string shown(text.substr(0, kept));
    shown += "\n[" + std::to_string(text.size() - kept) + " bytes cut]";
    m_outputCallback(shown);
}

void Script::warning(const std::string& text)
{
    std::string where;
    lua_Debug ar;
    for (int level = 0; lua_getstack(m_lua, level, &ar) != 0; ++level) {
        if (lua_getinfo(m_lua, "Sl", &ar) != 0 && ar.currentline > 0) {
            where = formatString("%s:%d: ", ar.short_src, ar.currentline);
            break;
        }
    }
    const std::string message = "warning: " + where + text;
    std::fprintf(stderr, "%s\n", message.c_str());
    output(message);
    if (m_warningCallback)
        m_warningCallback(message);
}

void Script::record(const std::string& chunk)
{
    if (!m_recording || !m_editorCallback)
        return;
    std::string text = chunk;
    for (const char* line : { "Input:left();\n", "Input:right();\n", "Input:zoomUp();\n",
             "Input:zoomDown();\n", "Input:rollLeft();\n", "Input:rollRight();\n" })
        removeAll(text, line);
    if (!(m_screenMenuMode && m_screenMenuMode())) {
        removeAll(text, "Input:up();\n");
        removeAll(text, "Input:down();\n");
    }
    m_editorCallback(text);
}

void Script::tick()
{
    tickAt(now());
}

void Script::tickAt(double clockMs)
{
    m_clock = clockMs;
    switch (m_waitState) {
    case WAIT_TIME:
        if (m_wakeTime < 0.0 || m_wakeTime > m_clock)
            return;
        m_wakeTime = -1.0;
        break;
    case WAIT_FRAME: {
        if (m_frameCount < 0)
            return;
        const int before = m_frameCount--;
        if (before != 1)
            return;
        m_frameCount = -1;
        break;
    }
    case WAIT_CONTINUE:
        break;
    default:
        return;
    }
    m_waitState = WAIT_NONE;
    qDebug("Wait finished.");
}

void Script::abort()
{
    m_wakeTime = -1.0;
    m_waitState = WAIT_NONE;
    m_frameCount = -1;
    if (m_evalDepth > 0 || m_waitDepth > 0) {
        m_abortRequested = true;
        // The runs in progress now stop at their next instruction (the count hook, once per
        // instruction until it has stopped them).
        m_abortDepth = m_runs.size();
        if (m_abortDepth > 0)
            lua_sethook(m_lua, &Script::countHook, hookMask, 1);
    }
}

void Script::setWaitTime(double seconds)
{
    m_waitState = WAIT_TIME;
    m_wakeTime = m_clock + 1000.0 * seconds;
}

void Script::setWaitFrame(int frames)
{
    m_waitState = WAIT_FRAME;
    m_frameCount = frames;
}

void Script::setWaitContinue()
{
    m_wakeTime = -1.0;
    m_frameCount = -1;
    m_waitState = WAIT_CONTINUE;
}

bool Script::enterWait(int state, double value)
{
    if (m_abortRequested)
        return true;
    // No nested loop before start-up has finished, during a paint, inside a check expression or
    // while the program closes: the wait returns at once and leaves the state alone.
    if (!m_waitLoop || !m_waitLoop->canWait() || m_evalIfDepth > 0)
        return false;
    switch (state) {
    case WAIT_TIME:
        setWaitTime(value);
        qDebug("Waiting %g sec.", value);
        break;
    case WAIT_FRAME:
        setWaitFrame(static_cast<int>(value));
        qDebug("Waiting %i frames.", static_cast<int>(value));
        break;
    default:
        setWaitCommand();
        qDebug("Waiting a command.");
        break;
    }
    ++m_waitsEntered;
    return runPaused([this] { m_waitLoop->run(); });
}

bool Script::runPaused(const std::function<void()>& loop)
{
    // The runs below are paused: the limits do not apply inside the nested loop (its own runs have
    // theirs), and their time starts again when the wait returns.
    const bool wasRunning = m_running;
    m_running = false;
    // What the program adds to its memory meanwhile is not the chunk's.
    const auto residentBeforeWait = static_cast<long long>(residentBytes());
    ++m_waitDepth;
    if (!m_runningAnnounced) {
        m_runningAnnounced = true;
        if (m_runningCallback)
            m_runningCallback(true);
    }
    loop();
    --m_waitDepth;
    m_running = wasRunning;
    m_growth.start += static_cast<long long>(residentBytes()) - residentBeforeWait;
    const double resumed = now();
    for (ChunkRun& run : m_runs)
        run.deadline = resumed + m_timeLimitMs;
    const bool stop = m_abortRequested;
    if (m_evalDepth == 0 && m_waitDepth == 0)
        endRunning(); // no evaluation left to end the run
    return stop;
}

void Script::holdInBox(const std::function<void()>& loop)
{
    // Nothing runs to be paused: the box is held outside any chunk, or by the program's own code
    // inside a loop that paused the chunks already (a box that a held box's answer opens).
    if (!s_instance || !s_instance->m_running) {
        loop();
        return;
    }
    // An abort that comes meanwhile stops the chunk at its next instruction (Script::abort).
    s_instance->runPaused(loop);
}

Script* Script::fromUpvalue(lua_State* L)
{
    return static_cast<Script*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The wait functions raise "__abort__" after an abort so that the waiting script stops. Nothing with
// a destructor is alive in these frames when lua_error unwinds them.
int Script::luaWaitTime(lua_State* L)
{
    if (lua_gettop(L) != 1)
        return 0;
    if (fromUpvalue(L)->enterWait(WAIT_TIME, lua_tonumber(L, 1)))
        return luaL_error(L, "%s", abortMessage);
    return 0;
}

int Script::luaWaitFrame(lua_State* L)
{
    if (lua_gettop(L) != 1)
        return 0;
    // Truncate towards zero within the int range (a NaN or huge count never ends by itself).
    double frames = lua_tonumber(L, 1);
    if (!(frames > -2147483648.0 && frames < 2147483648.0))
        frames = 0.0;
    if (fromUpvalue(L)->enterWait(WAIT_FRAME, static_cast<double>(static_cast<int>(frames))))
        return luaL_error(L, "%s", abortMessage);
    return 0;
}

int Script::luaWaitCommand(lua_State* L)
{
    if (fromUpvalue(L)->enterWait(WAIT_COMMAND, 0.0))
        return luaL_error(L, "%s", abortMessage);
    return 0;
}

int Script::luaWaitNext(lua_State* L)
{
    fromUpvalue(L)->setWaitContinue();
    return 0;
}
