/*
 * Hosts the one Lua interpreter as a lazily created singleton with five standard libraries, the
 * guarded loaders, the generated bindings and four wait functions. eval and evalFile run chunks,
 * count how deeply evaluations nest, report errors as "error: ..." through the output callback and
 * copy what they run to an editor while recording. A wait sets the wait state and runs the host's
 * nested loop; tickAt clears the state when its time, frames or continue come due, and abort
 * clears it at once. After an abort the wait function raises "__abort__" so the running script
 * unwinds.
 */
#include <core/Script.h>

#include <core/LuaSafeLoad.h>
#include <foundation/FormatString.h>
#include <foundation/LuaQuote.h>

#include <QtGlobal>
#include <chrono>
#include <cstdarg>
#include <cstdio>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

// Generated from scripting/Script.pkg.
int tolua_Script_open(lua_State* L);

// evalIf returns this after evaluating "__g_bResult = " plus its expression; nothing in this file
// writes it.
bool scriptEvalResult = false;
Script* Script::s_instance = nullptr;

namespace {

// Raised by the wait functions after an abort; finishEvaluation finds it anywhere in an error
// message and keeps that error out of the output.
constexpr const char* abortMessage = "__abort__";

void openLibrary(lua_State* L, lua_CFunction open, const char* name)
{
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

std::string popMessage(lua_State* L)
{
    const char* text = lua_tostring(L, -1);
    std::string message = text ? text : "(error object is not a string)";
    lua_pop(L, 1);
    return message;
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

// The destructor clears s_instance, so exists() turns false and a later instance() builds a fresh
// interpreter.
void Script::shutdown()
{
    delete s_instance;
}

bool Script::exists()
{
    return s_instance != nullptr;
}

// Milliseconds on the steady clock, which wall-clock changes do not move; wake times are kept in
// the same unit.
double Script::clockNow()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

Script::Script()
{
    // Set first: the statements below reach the host through Script:instance().
    s_instance = this;
    m_lua = luaL_newstate();
    openLibrary(m_lua, luaopen_base, "");
    openLibrary(m_lua, luaopen_table, LUA_TABLIBNAME);
    openLibrary(m_lua, luaopen_string, LUA_STRLIBNAME);
    openLibrary(m_lua, luaopen_math, LUA_MATHLIBNAME);
    openLibrary(m_lua, luaopen_debug, LUA_DBLIBNAME);
    installSafeLoaders(m_lua);
    tolua_Script_open(m_lua);

    const std::pair<const char*, lua_CFunction> waits[] = {
        { "waitTime", &Script::luaWaitTime },
        { "waitFrame", &Script::luaWaitFrame },
        { "waitCommand", &Script::luaWaitCommand },
        { "waitNext", &Script::luaWaitNext },
    };
    // Each wait function gets this host as light-userdata upvalue 1, which fromUpvalue reads back
    // inside the call.
    for (const auto& [name, function] : waits) {
        lua_pushlightuserdata(m_lua, this);
        lua_pushcclosure(m_lua, function, 1);
        lua_setglobal(m_lua, name);
    }

    m_clock = clockNow();
    eval("vln = {};");
    // print hands its first argument, converted with tostring, to the output callback; further
    // arguments are not printed.
    eval("print = function(str) Script:instance():output(tostring(str)); end;");
}

Script::~Script()
{
    // Close hooks run while the Lua state still exists, before lua_close.
    for (const auto& hook : m_closeHooks)
        hook();
    if (m_lua)
        lua_close(m_lua);
    if (s_instance == this)
        s_instance = nullptr;
}

std::string Script::run(const std::string& chunk, const std::string& chunkName)
{
    // The stack goes back to its height on entry, so returned values and error messages never pile
    // up across runs; an empty string means success.
    const int top = lua_gettop(m_lua);
    std::string error;
    if (loadSourceChunk(m_lua, chunk.data(), chunk.size(), chunkName.c_str()) != 0
        || lua_pcall(m_lua, 0, LUA_MULTRET, 0) != 0)
        error = popMessage(m_lua);
    lua_settop(m_lua, top);
    return error;
}

std::string Script::runFile(const std::string& path)
{
    const int top = lua_gettop(m_lua);
    std::string error;
    if (loadSourceFile(m_lua, path.c_str()) != 0 || lua_pcall(m_lua, 0, LUA_MULTRET, 0) != 0)
        error = popMessage(m_lua);
    lua_settop(m_lua, top);
    return error;
}

void Script::finishEvaluation(const std::string& error)
{
    if (!error.empty() && error.find(abortMessage) == std::string::npos)
        output(error);
    // Only the outermost evaluation goes on to clear the abort and fire the continue callback, and
    // never from inside an evalIf check.
    if (--m_evalDepth > 0)
        return;
    // The outermost evaluation has returned: a pending abort has done its work, unless a wait
    // entered outside any evaluation is still in progress (it clears the flag when it returns).
    if (m_waitDepth == 0)
        m_abortRequested = false;
    if (m_evalIfDepth == 0 && m_continueCallback)
        m_continueCallback();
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
    // The check is not recorded, and while m_evalIfDepth is raised no wait can start and no
    // continue callback fires. Any error makes the result false.
    const bool wasRecording = m_recording;
    m_recording = false;
    ++m_evalIfDepth;
    const std::string error = eval("__g_bResult = " + expression);
    --m_evalIfDepth;
    m_recording = wasRecording;
    return error.empty() && scriptEvalResult;
}

void Script::output(const std::string& text)
{
    if (m_outputCallback)
        m_outputCallback(text);
}

void Script::warning(const std::string& text)
{
    std::string where;
    lua_Debug ar;
    // Walks out from the innermost frame to the first one with a current line and prefixes its
    // source and line, e.g. "name:12: ".
    for (int level = 0; lua_getstack(m_lua, level, &ar) != 0; ++level) {
        if (lua_getinfo(m_lua, "Sl", &ar) != 0 && ar.currentline > 0) {
            where = formatString("%s:%d: ", ar.short_src, ar.currentline);
            break;
        }
    }
    const std::string message = "warning: " + where + text;
    std::fprintf(stderr, "%s\n", message.c_str());
    output(message);
}

void Script::record(const std::string& chunk)
{
    if (!m_recording || !m_editorCallback)
        return;
    std::string text = chunk;
    // Continuous-motion steps are left out of the recording; up and down are kept only while
    // m_screenMenuMode reports menu mode.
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
    tickAt(clockNow());
}

// Each tick ends at most one wait. A time wait ends once the clock reaches the wake time. A frame
// wait of n ends on the nth tick: with 3 the ticks see 3, 2 and 1. A continue wait ends on the
// next tick; a command wait is not ended here.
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
    // Clearing the wait state lets a running wait end; the flag is set only while an evaluation or
    // wait is active, so an abort with nothing running leaves nothing behind.
    m_wakeTime = -1.0;
    m_waitState = WAIT_NONE;
    m_frameCount = -1;
    if (m_evalDepth > 0 || m_waitDepth > 0)
        m_abortRequested = true;
}

void Script::setWaitTime(double seconds)
{
    m_waitState = WAIT_TIME;
    // E.g. a clock of 5000 ms and 2 seconds give a wake time of 7000 ms.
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

// Returns true when the caller should raise the abort marker. A pending abort returns true without
// waiting, so each later wait in an aborting script stops it too.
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
    ++m_waitDepth;
    m_waitLoop->run();
    --m_waitDepth;
    const bool stop = m_abortRequested;
    // Only an outermost wait outside any evaluation clears the flag here; otherwise
    // finishEvaluation does.
    if (m_evalDepth == 0 && m_waitDepth == 0)
        m_abortRequested = false; // no evaluation left to clear it
    return stop;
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
    // Sets the continue state without running the loop; the next tick clears it.
    fromUpvalue(L)->setWaitContinue();
    return 0;
}
