#pragma once
// The script host: owner of the program's one Lua state. It runs chunks and files, evaluates the
// check expressions of menus, reports errors to the script console, hands every chunk to the script
// editor while it records, and implements the script waits (waitTime, waitFrame, waitCommand,
// waitNext) with a small state machine advanced once per frame, while a nested event loop keeps the
// program running. GUI thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;
struct lua_Debug;

// Wait states of the host (also Lua globals of the same names).
constexpr int WAIT_NONE = 0;
constexpr int WAIT_CONTINUE = 1;
constexpr int WAIT_TIME = 2;
constexpr int WAIT_FRAME = 3;
constexpr int WAIT_COMMAND = 4;

// The result variable of Script::evalIf, seen by Lua as the global __g_bResult.
extern bool scriptEvalResult;

// How a waiting script keeps the program alive. The OpenGL view installs one once start-up is done;
// until then, and whenever canWait() says no, a wait returns at once.
class ScriptWaitLoop {
public:
    virtual ~ScriptWaitLoop() = default;
    // False while a nested loop must not run (a paint in progress, the program closing).
    virtual bool canWait() const = 0;
    // Updates, paints and processes events until the host's wait state is WAIT_NONE.
    virtual void run() = 0;
};

class Script {
public:
    using TextCallback = std::function<void(const std::string&)>;
    using ContinueCallback = std::function<void()>;
    using RunningCallback = std::function<void(bool running)>;
    using Clock = std::function<double()>;

    // The host, created on first use.
    static Script* instance();
    // Destroys the host and closes its Lua state (at exit, after the main window is gone).
    static void shutdown();
    static bool exists();

    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    lua_State* luaState() const { return m_lua; }

    // Limits of the chunks the host runs. A chunk that runs longer than the time limit without
    // returning or entering a wait (time inside a wait's nested loop does not count, nor time in a
    // box its call holds it in until the user answers, foundation/HeldLoop.h) is stopped with
    // a Lua error naming it; while a chunk runs, an allocation that would take the Lua state past the
    // memory limit fails with Lua's "not enough memory" (the state's blocks count what the heap takes
    // for them, foundation/HeapBlock.h), and so does the making of an object (the objects scripts
    // make count with the state's memory, cmake/tolua/ToluaObjects.h, and may hold at most half of
    // the limit: an object made with new lives until its delete, which a script that lost its box can
    // never call, so that objects left alive leave the state's own statements the other half; the
    // containers, which the program never destroys, are counted by their number instead), and so
    // does a call that would have the program keep more for the script (the texts of an input
    // binding or a menu entry, the entries of its menus: toluaguard::KeptCharge, which count in the
    // same half as the objects).
    // The limit also bounds the growth of the process's resident memory during one chunk (its waits
    // and boxes left out), which the count of the live blocks does not show when freed blocks leave
    // holes in the heap that later blocks do not fit: once the process has grown by the limit (and in the
    // address sanitizer's build its shadow, residentCostOf), an allocation or an object that needs
    // more fails the same way. A chunk that grew it by much gives the heap's free pages back to the
    // system when it returns.
    // Defaults: [Script] TimeLimit and MemoryLimit of the settings file.
    static constexpr double defaultTimeLimit = 10.0; // seconds
    static constexpr double minTimeLimit = 0.1;
    static constexpr double maxTimeLimit = 86400.0;
    static constexpr int defaultMemoryLimitMb = 512;
    static constexpr int minMemoryLimitMb = 16;
    static constexpr int maxMemoryLimitMb = 1 << 20;
    // Clamped to minTimeLimit..maxTimeLimit; a value that is not a number changes nothing.
    void setTimeLimit(double seconds);
    double timeLimit() const { return m_timeLimitMs * 0.001; }
    // The time limit the hosts made from now on start with, until the settings or a caller set
    // their own (clamped as above): defaultTimeLimit unless set. The test programs set a long one,
    // since their chunks do heavy work in a sanitizer build on machines busy with other work.
    static void setStartingTimeLimit(double seconds);
    // Megabytes, clamped to minMemoryLimitMb..maxMemoryLimitMb.
    void setMemoryLimit(int megabytes);
    std::size_t memoryLimit() const { return m_memoryLimit; }
    // Bytes the Lua state (what the heap takes for its blocks), the objects scripts made and what the
    // program keeps for scripts hold now.
    std::size_t memoryInUse() const { return m_memoryUsed; }
    // A full collection (protected): what the runs so far left goes. The start-up calls it after the
    // program's own Lua (the places file), whose garbage would otherwise take room from the chunks
    // after it until the collector came round to it (Lua 5.1 does not collect when an allocation
    // fails).
    void collectGarbage();

    // Calls the function below `nargs` arguments on the Lua stack in protected mode, as lua_pcall
    // does, as a chunk of the host: the limits and Script::abort apply to it.
    int protectedCall(int nargs, int nresults);

    // Runs a chunk; returns "error: " and Lua's message, or the empty text when it ran without error.
    std::string eval(const std::string& chunk);
    // Formats printf-style, runs the result with eval and returns the formatted statement.
    std::string evalf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Runs a Lua file; returns its error text or the empty text.
    std::string evalFile(const std::string& path);
    // Evaluates a boolean expression by Lua's truth rules; false when the expression fails.
    bool evalIf(const std::string& expression);

    // Hands text to the output callback (the script console); nothing without one. A text longer
    // than maxOutputBytes is cut to its first maxOutputBytes bytes (never inside a CP932 double-byte
    // character), followed by a line that says how many bytes were cut.
    static constexpr std::size_t maxOutputBytes = 64 * 1024;
    void output(std::string_view text);
    // A problem of the running script that does not stop it (a line of the places file that adds
    // nothing): "warning: <file>:<line>: <text>", with the Lua file or chunk and line that called
    // into the program (without them outside a Lua call), on stderr and in the script console.
    void warning(const std::string& text);
    // Called with every warning's whole text while set: for the one who runs a file and must know
    // whether each of its lines took effect.
    void setWarningCallback(TextCallback callback) { m_warningCallback = std::move(callback); }

    void beginRecording() { m_recording = true; }
    void endRecording() { m_recording = false; }
    bool isRecording() const { return m_recording; }
    // While recording: removes the navigation statements of the key bindings and hands the rest
    // to the editor callback.
    void record(const std::string& chunk);

    void setOutputCallback(TextCallback callback) { m_outputCallback = std::move(callback); }
    void setEditorCallback(TextCallback callback) { m_editorCallback = std::move(callback); }
    // Called when the outermost evaluation (eval or evalFile) returns.
    void setContinueCallback(ContinueCallback callback) { m_continueCallback = std::move(callback); }
    // Told true when a script starts waiting in the nested loop while no other script has (only
    // then can the program do anything else while a script runs, such as stop it), and false
    // when every script in progress has returned. Whatever started the script: the console, the
    // editor, a key, a menu, a link of the UI browser.
    void setRunningCallback(RunningCallback callback) { m_runningCallback = std::move(callback); }
    // Whether a script waits in the nested loop, or has returned from a wait and runs on (true from
    // the running callback's true to its false).
    bool isScriptRunning() const { return m_runningAnnounced; }
    // Tells record() whether the screen is in the on-screen menu mode, where "Input:up();" and
    // "Input:down();" move the menu selection and are kept.
    void setScreenMenuModeQuery(std::function<bool()> query) { m_screenMenuMode = std::move(query); }
    // The nested loop of waits; null for none (waits then return at once).
    void setWaitLoop(ScriptWaitLoop* loop) { m_waitLoop = loop; }
    ScriptWaitLoop* waitLoop() const { return m_waitLoop; }
    // Runs, in the order added, when the host is destroyed, before its Lua state closes (code that
    // keeps pointers into the state lets go of them there).
    void addCloseHook(std::function<void()> hook) { m_closeHooks.push_back(std::move(hook)); }

    // Advances the wait state machine with the multimedia clock; once per update.
    void tick();
    // The same with a given clock value in milliseconds.
    void tickAt(double clockMs);

    // Ends any wait; a script waiting in a nested loop stops with the (unreported) error "__abort__",
    // which its wait raises when it returns, and a chunk that was running when the abort came (one
    // that caught the error, the one that called this, or one a box held) stops with it within a
    // few Lua instructions (once its box has returned). So a loop of waits ends at the abort,
    // without an error line.
    void abort();

    // Waits that have run the nested loop so far: a chunk that finds the count as it was when it
    // started has not waited.
    unsigned long waitsEntered() const { return m_waitsEntered; }

    int waitState() const { return m_waitState; }
    bool isWaiting() const { return m_waitState != WAIT_NONE; }
    double clock() const { return m_clock; }

    // Set the wait states without entering the wait loop.
    void setWaitTime(double seconds);
    void setWaitFrame(int frames);
    void setWaitCommand() { m_waitState = WAIT_COMMAND; }
    void setWaitContinue();

    // Milliseconds of the monotonic clock.
    static double clockNow();
    // The clock in milliseconds that the time limit, the deadlines of waits and tick() read:
    // clockNow unless another is set (tests set their own; null sets clockNow again).
    void setClock(Clock clock);
    double now() const { return m_clockSource ? m_clockSource() : clockNow(); }

private:
    Script();
    ~Script();

    // A chunk in progress: when it is stopped (the wall clock in milliseconds, moved on by the time
    // spent in waits; a run started inside another that is running keeps the earlier of its own
    // and the outer one's) and its name as Lua shows it.
    struct ChunkRun {
        double deadline = 0.0;
        std::string name; // of the run whose time the deadline ends (this one or one around it)
    };
    class RunScope;
    // The growth of the process's resident memory during one chunk, the runs started inside it
    // included: looked at (lookAtGrowth) every growthLookBytes that the state's blocks and the
    // objects grow by, since a look at every allocation would slow every script. In bytes.
    struct GrowthWatch {
        long long start = 0; // resident when the chunk started, moved on by what its waits added
        std::size_t grown = 0; // the most the chunk was seen to have grown it by
        bool full = false; // the last look found it grown by the limit: nothing more until the next
    };

    // Loads and runs one chunk in protected mode; returns the Lua message or the empty text.
    std::string run(const std::string& chunk, const std::string& chunkName);
    std::string runFile(const std::string& path);
    // Gives the memory a run left back (a full collection, protected) when it ran out of memory or
    // left the memory in use past half the limit and twice what the last such collection left.
    void collectAfter(int status);
    // Whether `more` bytes of blocks fit while a chunk runs: within the limit, and while the process
    // has not grown by it (looked at when the growth since the last look reaches growthLookBytes).
    bool roomFor(std::size_t more);
    void lookAtGrowth(std::size_t more);
    void resetHookCount();
    // Whether the innermost run is being stopped: its time is up, or an abort has reached it.
    bool stopping() const;
    void finishEvaluation(const std::string& error);
    // Every script in progress has returned: a pending abort has done its work, and the running
    // callback hears of it.
    void endRunning();
    // Shared part of the Lua wait functions; true when the waiting script must stop ("__abort__").
    bool enterWait(int state, double value);
    // Runs a nested loop that holds the running script (a wait's, a box's) with the runs in
    // progress paused; true when an abort came meanwhile.
    bool runPaused(const std::function<void()>& loop);
    // The holder of boxes (foundation/HeldLoop.h) the host installs: a box that holds a running
    // chunk pauses it as a wait does.
    static void holdInBox(const std::function<void()>& loop);

    static int luaWaitTime(lua_State* L);
    static int luaWaitFrame(lua_State* L);
    static int luaWaitCommand(lua_State* L);
    static int luaWaitNext(lua_State* L);
    static int luaRepeat(lua_State* L);
    static int luaSort(lua_State* L);
    static int luaXpcall(lua_State* L);
    static int luaStopAwareHandler(lua_State* L);
    static Script* fromUpvalue(lua_State* L);
    static void* allocate(void* host, void* block, std::size_t oldSize, std::size_t newSize);
    // The account of the objects scripts make and of what the program keeps for scripts: whether
    // `bytes` more fit (as allocate decides, and within the objects' half of the limit), and what
    // they hold taken into the state's count or given back.
    static bool objectsFit(void* host, std::size_t bytes);
    static void takeForObjects(void* host, std::size_t bytes);
    static void releaseForObjects(void* host, std::size_t bytes);
    static void exceedLimitForObjects(void* host, bool allowed);
    static void countHook(lua_State* L, lua_Debug* ar);
    // Raises the error that stops the innermost run (its time is up, or an abort has reached it),
    // and has every further instruction of the thread raise it again.
    [[noreturn]] void raiseStop(lua_State* L) const;

    int m_waitState = WAIT_NONE;
    lua_State* m_lua = nullptr;
    bool m_recording = false;
    TextCallback m_outputCallback;
    TextCallback m_warningCallback;
    TextCallback m_editorCallback;
    ContinueCallback m_continueCallback;
    RunningCallback m_runningCallback;
    bool m_runningAnnounced = false;
    Clock m_clockSource;
    std::function<bool()> m_screenMenuMode;
    std::vector<std::function<void()>> m_closeHooks;
    double m_clock = 0.0;
    double m_wakeTime = -1.0;
    int m_frameCount = -1;

    ScriptWaitLoop* m_waitLoop = nullptr;
    int m_evalDepth = 0; // evaluations in progress (eval, evalFile, evalIf)
    int m_evalIfDepth = 0; // of which evalIf
    int m_waitDepth = 0; // wait functions and boxes holding a chunk in progress
    unsigned long m_waitsEntered = 0; // wait functions that ran the nested loop, ever
    bool m_abortRequested = false;
    std::size_t m_abortDepth = 0; // after an abort, the runs up to this depth stop

    std::vector<ChunkRun> m_runs; // innermost last
    bool m_running = false; // Lua code of the innermost run executes (not paused in a wait)
    double m_timeLimitMs = s_startingTimeLimitMs;
    std::size_t m_memoryLimit = std::size_t(defaultMemoryLimitMb) << 20;
    std::size_t m_memoryUsed = 0;
    std::size_t m_objectBytes = 0; // of m_memoryUsed, what the objects scripts made and kept texts hold
    int m_limitExceedable = 0; // while an object made for a script is handed to it
    std::size_t m_memoryAfterCollection = 0; // in use after collectAfter's last collection
    GrowthWatch m_growth; // of the chunk in progress
    std::size_t m_untilGrowthLook = 0; // growth of the blocks and objects before the next look

    static Script* s_instance;
    static double s_startingTimeLimitMs;
};
