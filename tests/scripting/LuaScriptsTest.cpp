// Runs every tests/scripting/lua/*.lua as one test case on the real bindings: a fresh script host
// with the scripting start-up registered (state manager, juvInterp, the containers built so far,
// vln.Ease), the test-only probe package, the checks of LuaTestSupport.lua, and a global table
// `test` of hooks into the C++ side (redraw requests, the scheduler's clock, the console, a view
// without a window, files, the mirrored messages, the camera's navigation commands, frames, the
// wall clock, picking, the scene state, the containers scripts made, small catalogues loaded from
// files the case writes). The scene under the containers is the core's over small fake catalogues
// (tests/core/CatalogFakes.h) with the real camera target, a recording sender (mirroring on) and
// navigation commands that are recorded; the containers' own catalogues (solar system, minor
// bodies, comets, spacecraft, places, stars, constellations) are the real ones, empty at the start
// of every case. A case passes when its file runs without an error.
#include "LuaCatalogHooks.h"
#include "MadeObjects.h"
#include "Probe.h"
#include "RunTimeHooks.h"

#include <core/frame/FrameLoop.h>
#include <core/host/SceneStateFiles.h>
#include <core/host/Script.h>
#include <core/host/ShellServices.h>
#include <core/model/DisplayOptions.h>
#include <core/model/InertialNavigation.h>
#include <core/model/MediaTitles.h>
#include <core/model/SceneRedraw.h>
#include <core/model/ValueDomains.h>
#include <core/overlays/ScreenButtons.h>
#include <core/overlays/ScreenMenu.h>
#include <core/overlays/Titles.h>
#include <core/registries/CameraTarget.h>
#include <core/sync/NetSync.h>
#include <core/sync/SyncCodec.h>
#include <foundation/GameController.h>
#include <foundation/InterpManager.h>
#include <foundation/KeyStateTable.h>
#include <foundation/gl/TextRenderer.h>
#include <scripting/Camera.h>
#include <scripting/Input.h>
#include <scripting/MediaLists.h>
#include <scripting/Planets.h>
#include <scripting/Renderer.h>
#include <scripting/ScreenMenu.h>
#include <scripting/ScriptingStartup.h>
#include <scripting/StateManager.h>
#include <scripting/System.h>
#include <scripting/Targets.h>
#include <scripting/Time.h>
#include <tests/core/CatalogFakes.h>
#include <tests/support/TemporaryWorkingDirectory.h>

#include <ToluaObjects.h>

#include <QDir>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

int tolua_Probe_open(lua_State* L);

namespace {

// A view without a window: counts the frames it is asked to draw.
class CountingView : public ShellServices {
public:
    int renders = 0;
    bool painting = false;
    bool contextCurrent = false;
    bool fullScreen = false;
    int fullScreenSwitches = 0;
    std::vector<std::string> notices;
    std::vector<std::string> dataNotices;
    void renderNow() override { ++renders; }
    void showNotice(const std::string& text) override { notices.push_back(text); }
    void showDataNotice(const std::string& text) override { dataNotices.push_back(text); }
    void setFullScreen(bool on) override
    {
        fullScreen = on;
        ++fullScreenSwitches;
    }
    bool isFullScreen() const override { return fullScreen; }
    bool isPainting() const override { return painting; }
    bool isContextCurrent() const override { return contextCurrent; }
};

// The camera target's services with the navigation commands recorded instead of run (a landing or
// take-off also switches the camera mode, as the commands do); everything else goes to the real
// camera target. A flight is recorded and flown.
class RecordingCamera final : public CameraServices {
public:
    CameraServices* real = nullptr;
    std::vector<std::string> calls;
    bool moving = false;

    bool setTarget(const std::string& name) override { return real->setTarget(name); }
    void flyTo(const std::string& name, double duration) override
    {
        calls.push_back("fly " + name + " " + num(duration));
        real->flyTo(name, duration);
    }
    bool isTargetMoving() const override { return moving || real->isTargetMoving(); }
    void updateTarget() override { real->updateTarget(); }
    double duration() const override { return real->duration(); }
    void setDuration(double seconds) override { real->setDuration(seconds); }
    int zoomMode() const override { return real->zoomMode(); }
    void setZoomMode(int mode) override { real->setZoomMode(mode); }
    void setFreeTargetPosition(const Vector3f& position) override { real->setFreeTargetPosition(position); }
    bool targetIsSkyRegion() const override { return real->targetIsSkyRegion(); }
    double targetApparentRadius() const override { return real->targetApparentRadius(); }
    double targetScale() const override { return real->targetScale(); }
    void setTargetScale(double scale) override { real->setTargetScale(scale); }
    double takeoffScale() const override { return real->takeoffScale(); }
    void setTakeoffScale(double scale) override { real->setTakeoffScale(scale); }
    double modeDuration() const override { return real->modeDuration(); }
    void setModeDuration(double seconds) override { real->setModeDuration(seconds); }
    void refreshTarget() override { real->refreshTarget(); }

    void jumpToHome() override { calls.push_back("home"); }
    void jumpToTarget() override { calls.push_back("jump"); }
    void jumpToTargetAnimated(double duration) override { calls.push_back("jump " + num(duration)); }
    void takeOff(bool force, double duration) override
    {
        calls.push_back(std::string(force ? "force " : "") + "takeOff " + num(duration));
        sceneState().cameraMode = CAMERA_HIPPARCOS;
    }
    void landOnBody(bool force, double duration) override
    {
        calls.push_back(std::string(force ? "force " : "") + "land " + num(duration));
        sceneState().cameraMode = CAMERA_PLANETARIUM;
    }
    void lookAtTarget(const std::string& name) override { calls.push_back("look " + name); }
    void lookAtTargetAnimated(const std::string& name, double duration) override
    {
        calls.push_back("look " + name + " " + num(duration));
    }
};

// The fake bodies of the camera target's scene, with the spacecraft marks set in the real spacecraft
// list as the solar system's services set them.
class SceneBodies : public MovingBodies {
public:
    void setSpacecraftShown(int index, bool shown) override { setCatalogueSpacecraftShown(index, shown); }
};

// The movie player, the image display and the three media lists, recorded: "movie 1", "audio 0",
// "image 2", "close", "play", "pause", "seek 123". An entry whose name starts with "unreadable"
// does not open.
class FakeMedia final : public MediaServices {
public:
    std::vector<std::string> lists[3];
    std::vector<std::string> calls;
    bool open = false;
    bool playing = false;
    int64_t frame = 0;
    int64_t length = 0;

    bool isMediaOpen() const override { return open; }
    bool isPlaying() const override { return playing; }
    void close() override
    {
        calls.push_back("close");
        open = playing = false;
    }
    void play() override
    {
        calls.push_back("play");
        playing = true;
    }
    void pause() override
    {
        calls.push_back("pause");
        playing = false;
    }
    void setFrame(int64_t position) override
    {
        calls.push_back("seek " + std::to_string(position));
        frame = position;
        playing = false;
    }
    bool showImage(int index) override
    {
        calls.push_back("image " + std::to_string(index));
        return readable(MediaList::Images, index);
    }
    int mediaListCount(MediaList list) const override { return int(lists[int(list)].size()); }
    std::string mediaItemName(MediaList list, int index) const override
    {
        return index >= 0 && index < mediaListCount(list) ? lists[int(list)][size_t(index)] : std::string();
    }
    bool playMovieItem(int index) override { return openItem(MediaList::Movies, index, "movie "); }
    bool playAudioItem(int index) override { return openItem(MediaList::Audio, index, "audio "); }
    int64_t mediaFrame() const override { return open ? frame : 0; }
    int64_t mediaFrameLength() const override { return open ? length : 0; }

private:
    bool readable(MediaList list, int index) const
    {
        return index >= 0 && index < mediaListCount(list)
            && lists[int(list)][size_t(index)].rfind("unreadable", 0) != 0;
    }
    bool openItem(MediaList list, int index, const char* what)
    {
        calls.push_back(what + std::to_string(index));
        if (!readable(list, index))
            return false;
        open = true;
        playing = false;
        frame = 0;
        return true;
    }
};

// What the hooks reach.
struct Hooks {
    int redraws = 0;
    std::vector<std::string> output;
    double clock = 0.0;
    CountingView view;
    RecordingSender* sender = nullptr;
    RecordingCamera camera;
    SceneBodies bodies;
    std::vector<std::string> opened; // documents handed to the desktop
    FakeMedia media;
    std::optional<MultimediaJoystickState> joystick; // none: no controller
    int finalizers = 0; // calls of test.finalizerRan
};

// A table of the strings, as Lua sees it.
int pushList(lua_State* L, const std::vector<std::string>& lines)
{
    lua_createtable(L, static_cast<int>(lines.size()), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        lua_pushlstring(L, lines[i].data(), lines[i].size());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

Hooks& hooks(lua_State* L)
{
    return *static_cast<Hooks*>(lua_touserdata(L, lua_upvalueindex(1)));
}

std::string luaBytes(lua_State* L, int index)
{
    size_t size = 0;
    const char* bytes = luaL_checklstring(L, index, &size);
    return std::string(bytes, size);
}

// test.redraws(): redraw requests since the last call.
int redrawCount(lua_State* L)
{
    lua_pushinteger(L, std::exchange(hooks(L).redraws, 0));
    return 1;
}

// test.output(): the console lines since the last call, as a table.
int output(lua_State* L)
{
    return pushList(L, std::exchange(hooks(L).output, {}));
}

// test.messages(): the messages mirrored to the slaves since the last call, one text each
// ("byte 20 1", "double 0 2", "camera", ...; tests/core/SceneTestSupport.h).
int messages(lua_State* L)
{
    return pushList(L, std::exchange(hooks(L).sender->messages, {}));
}

// test.cameraCalls(): the navigation commands since the last call ("land -1", "force takeOff 0",
// "look Planet.Mars 3", "jump", "home", "fly Planet.Mars -1").
int cameraCalls(lua_State* L)
{
    return pushList(L, std::exchange(hooks(L).camera.calls, {}));
}

// test.targetMoving(on): whether the camera target counts as flying.
int targetMoving(lua_State* L)
{
    hooks(L).camera.moving = lua_toboolean(L, 1);
    return 0;
}

// test.frame(): a frame applies the pending time; test.frameTime(): the clock of the last frame.
int nextFrame(lua_State* L)
{
    applyPendingTime();
    return 0;
}

int frameTime(lua_State* L)
{
    lua_pushnumber(L, simulationTime());
    return 1;
}

// test.wallClock(jd): the present moment; test.timeZone(hours): [TimeZone] DT.
int setWallClock(lua_State* L)
{
    const double jd = luaL_checknumber(L, 1);
    setWallClockSource([jd] { return jd; });
    return 0;
}

int timeZone(lua_State* L)
{
    settings().timeZone.hours = static_cast<float>(luaL_checknumber(L, 1));
    return 0;
}

// test.addPick(name, x, y, width, height): a label rectangle of the named target in this frame;
// test.selection(): the selected target's name ("None" without one); test.isSelecting(),
// test.pressButton(), test.releaseButton(): the core's side of the select mode.
int addPick(lua_State* L)
{
    const TargetRef r = TargetRegistry::instance().resolve(luaBytes(L, 1));
    PickRegistry::instance().add(r.kind(), r.index(), static_cast<float>(luaL_checknumber(L, 2)),
        static_cast<float>(luaL_checknumber(L, 3)), static_cast<float>(luaL_checknumber(L, 4)),
        static_cast<float>(luaL_checknumber(L, 5)));
    return 0;
}

int selection(lua_State* L)
{
    const std::string name = PickRegistry::instance().selection().name();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int isSelecting(lua_State* L)
{
    lua_pushboolean(L, vln::Targets::instance()->isSelecting());
    return 1;
}

int pressButton(lua_State* L)
{
    vln::Targets::instance()->pressButton();
    return 0;
}

int releaseButton(lua_State* L)
{
    vln::Targets::instance()->releaseButton();
    return 0;
}

// test.addTarget(name): the Other target of that full name ("Other." and the object's name), labelled
// with the full name, one parsec from the Sun.
int addTarget(lua_State* L)
{
    const std::string name = luaBytes(L, 1);
    const std::string prefix = "Other.";
    const std::string bare = name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
    TargetRegistry::instance().addOther(bare, name, 1.0f, Vector3d(1, 0, 0));
    return 0;
}

// test.cameraInterpolating(): whether a landing, take-off or turn of the camera runs.
int cameraInterpolating(lua_State* L)
{
    lua_pushboolean(L, isCameraInterpolating());
    return 1;
}

// test.advance(seconds): moves the scheduler's clock on and updates it; whether any ran.
int advance(lua_State* L)
{
    Hooks& h = hooks(L);
    h.clock += luaL_checknumber(L, 1);
    lua_pushboolean(L, juvInterp::InterpManager::instance().update(h.clock));
    return 1;
}

// test.running(): the number of interpolators the scheduler holds.
int running(lua_State* L)
{
    lua_pushinteger(L, static_cast<lua_Integer>(juvInterp::InterpManager::instance().runningCount()));
    return 1;
}

// test.renders(): frames the view was asked to draw since the last call.
int renders(lua_State* L)
{
    lua_pushinteger(L, std::exchange(hooks(L).view.renders, 0));
    return 1;
}

// test.painting(on), test.contextCurrent(on): the view's state.
int painting(lua_State* L)
{
    hooks(L).view.painting = lua_toboolean(L, 1);
    return 0;
}

int contextCurrent(lua_State* L)
{
    hooks(L).view.contextCurrent = lua_toboolean(L, 1);
    return 0;
}

// test.opened(): the local files handed to the desktop since the last call, as a table.
int opened(lua_State* L)
{
    std::vector<std::string> files = std::exchange(hooks(L).opened, {});
    lua_createtable(L, static_cast<int>(files.size()), 0);
    for (size_t i = 0; i < files.size(); ++i) {
        lua_pushstring(L, files[i].c_str());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

// test.makeExecutable(path): sets the owner's execute bit.
int makeExecutable(lua_State* L)
{
    QFile file(QString::fromStdString(luaBytes(L, 1)));
    lua_pushboolean(L, file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    return 1;
}

// test.fullScreenSwitches(): full-screen requests since the last call.
int fullScreenSwitches(lua_State* L)
{
    lua_pushinteger(L, std::exchange(hooks(L).view.fullScreenSwitches, 0));
    return 1;
}

// test.writeFile(path, bytes) -> ok; test.readFile(path) -> bytes or nil; test.mkdir(path).
int writeFile(lua_State* L)
{
    QFile file(QString::fromStdString(luaBytes(L, 1)));
    const std::string bytes = luaBytes(L, 2);
    const bool ok = file.open(QIODevice::WriteOnly)
        && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    lua_pushboolean(L, ok);
    return 1;
}

int readFile(lua_State* L)
{
    QFile file(QString::fromStdString(luaBytes(L, 1)));
    if (!file.open(QIODevice::ReadOnly)) {
        lua_pushnil(L);
        return 1;
    }
    const QByteArray bytes = file.readAll();
    lua_pushlstring(L, bytes.constData(), static_cast<size_t>(bytes.size()));
    return 1;
}

int makeFolder(lua_State* L)
{
    lua_pushboolean(L, QDir().mkpath(QString::fromStdString(luaBytes(L, 1))));
    return 1;
}

// test.resize(path, bytes): makes the file that long (sparse: nothing is written).
int resizeFile(lua_State* L)
{
    QFile file(QString::fromStdString(luaBytes(L, 1)));
    lua_pushboolean(L, file.resize(static_cast<qint64>(luaL_checknumber(L, 2))));
    return 1;
}

// test.fileSizeLimit(bytes): files written from now on cannot grow past that size, as on a full disk
// (writes fail with EFBIG); test.fileSizeLimit() lifts the limit again.
bool limitFileSize(std::optional<rlim_t> bytes)
{
    static const rlimit original = [] {
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN); // a failed write instead of the end of the process
        return limit;
    }();
    rlimit limit = original;
    if (bytes)
        limit.rlim_cur = *bytes;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

int fileSizeLimit(lua_State* L)
{
    std::optional<rlim_t> bytes;
    if (!lua_isnoneornil(L, 1))
        bytes = static_cast<rlim_t>(luaL_checknumber(L, 1));
    lua_pushboolean(L, limitFileSize(bytes));
    return 1;
}

// test.notices(): the notices shown over the view since the last call, as a table.
int notices(lua_State* L)
{
    return pushList(L, std::exchange(hooks(L).view.notices, {}));
}

// test.dataNotices(): the notices of files that did not load (shown on the splash screen) since the
// last call, as a table.
int dataNotices(lua_State* L)
{
    return pushList(L, std::exchange(hooks(L).view.dataNotices, {}));
}

// test.saveState(path), test.loadState(path): the state files of the main window's dialogs.
int saveState(lua_State* L)
{
    lua_pushboolean(L, stateManagerFiles()->saveFile(luaBytes(L, 1)));
    return 1;
}

int loadState(lua_State* L)
{
    lua_pushboolean(L, stateManagerFiles()->loadFile(luaBytes(L, 1)));
    return 1;
}

// test.mediaLists(movies, images, audio): the three lists (tables of names).
int mediaLists(lua_State* L)
{
    FakeMedia& media = hooks(L).media;
    for (int list = 0; list < 3; ++list) {
        media.lists[list].clear();
        luaL_checktype(L, list + 1, LUA_TTABLE);
        for (int i = 1; i <= int(lua_objlen(L, list + 1)); ++i) {
            lua_rawgeti(L, list + 1, i);
            media.lists[list].push_back(luaBytes(L, -1));
            lua_pop(L, 1);
        }
    }
    return 0;
}

// test.mediaCalls(): what the player and the image display were asked since the last call.
int mediaCalls(lua_State* L)
{
    return pushList(L, std::exchange(hooks(L).media.calls, {}));
}

// test.mediaPosition(frame, length): the open media's position and length.
int mediaPosition(lua_State* L)
{
    hooks(L).media.frame = static_cast<int64_t>(luaL_checknumber(L, 1));
    hooks(L).media.length = static_cast<int64_t>(luaL_checknumber(L, 2));
    return 0;
}

// test.key(virtualKey, down): a key or mouse button of the view goes down or up.
int key(lua_State* L)
{
    const int code = static_cast<int>(luaL_checkinteger(L, 1));
    if (lua_toboolean(L, 2))
        KeyStateTable::instance().keyDown(code);
    else
        KeyStateTable::instance().keyUp(code);
    return 0;
}

// test.joystick(x, y, z, r, buttons): the controller's raw axes and button mask from now on;
// test.joystick() with no argument: no controller.
int joystick(lua_State* L)
{
    if (lua_gettop(L) == 0) {
        hooks(L).joystick.reset();
        return 0;
    }
    MultimediaJoystickState state;
    state.x = static_cast<uint32_t>(luaL_checkinteger(L, 1));
    state.y = static_cast<uint32_t>(luaL_checkinteger(L, 2));
    state.z = static_cast<uint32_t>(luaL_checkinteger(L, 3));
    state.r = static_cast<uint32_t>(luaL_checkinteger(L, 4));
    state.buttons = static_cast<uint32_t>(luaL_optinteger(L, 5, 0));
    hooks(L).joystick = state;
    return 0;
}

// test.controllerMapping(axes, buttons, power): the [Joystick] mapping of the controller slots:
// the device axis of AXIS_X, AXIS_Y, AXIS_RZ, AXIS_Z and the device button of BTN_TRI ... (tables,
// missing entries keep the default) and the PowerIndex; test.controllerMapping() the default.
int controllerMapping(lua_State* L)
{
    ControllerMapping mapping;
    for (int t = 1; t <= 2; ++t) {
        if (!lua_istable(L, t))
            continue;
        const int n = t == 1 ? ControllerAxisCount : ControllerButtonCount;
        for (int i = 0; i < n; ++i) {
            lua_rawgeti(L, t, i + 1);
            if (lua_isnumber(L, -1))
                (t == 1 ? mapping.deviceAxes[size_t(i)] : mapping.deviceButtons[size_t(i)])
                    = int(lua_tointeger(L, -1));
            lua_pop(L, 1);
        }
    }
    mapping.powerIndex = float(luaL_optnumber(L, 3, 1.0));
    initControllerMapping(mapping);
    return 0;
}

// test.poll(): one frame's input poll as the core runs it (navigation inputs cleared first).
int poll(lua_State* L)
{
    resetNavigationInput();
    sceneServices().frame->dispatchInput();
    return 0;
}

// test.navigation(): the navigation inputs: the trackball's x, y, z and zoom, then the ground's
// azimuth, altitude and field-of-view lever.
int navigation(lua_State* L)
{
    const NavigationInput& in = navigationInput();
    for (float value : { in.rotationX, in.rotationY, in.rotationZ, in.zoom, in.azimuth, in.altitude, in.fov })
        lua_pushnumber(L, value);
    return 7;
}

// test.cameraMode([mode]): 0 on the ground, 1 in space (set first when given).
int cameraMode(lua_State* L)
{
    if (lua_gettop(L) >= 1)
        screenModes().cameraMode = static_cast<uint8_t>(luaL_checkinteger(L, 1));
    lua_pushinteger(L, screenModes().cameraMode);
    return 1;
}

// test.holdButton(name, held): the on-screen buttons "timeBack", "timeForward", "zoomIn",
// "zoomOut".
int holdButton(lua_State* L)
{
    ScreenButtons& b = screenButtons();
    const std::string name = luaBytes(L, 1);
    vln_screen_button* button = name == "timeBack" ? static_cast<vln_screen_button*>(&b.timeBack)
        : name == "timeForward"                    ? static_cast<vln_screen_button*>(&b.timeForward)
        : name == "zoomIn"                         ? static_cast<vln_screen_button*>(&b.zoomIn)
                                                   : static_cast<vln_screen_button*>(&b.zoomOut);
    button->state = lua_toboolean(L, 2) ? BUTTON_PRESSED : BUTTON_NORMAL;
    return 0;
}

// test.menuLevels(): the titles of the open on-screen menu levels, the root first.
int menuLevels(lua_State* L)
{
    std::vector<std::string> titles;
    for (const ScreenMenuNode* level : screenMenuStack().levels())
        titles.push_back(level->menuTitle());
    return pushList(L, titles);
}

// test.menuItems(): the on-screen menu items alive now, in the trees of every container (the count
// the adds are capped by).
int menuItems(lua_State* L)
{
    lua_pushinteger(L, static_cast<lua_Integer>(vln::LiveCount<vln::ScreenMenuItem>::live()));
    return 1;
}

// test.helpLines(): the key bindings as the help overlay reads them ("key|description").
int helpLines(lua_State* L)
{
    const FrameServices& frame = *sceneServices().frame;
    std::vector<std::string> lines;
    for (int i = 0; i < frame.keyShortcutCount(); ++i) {
        std::string key;
        std::string description;
        frame.keyShortcut(i, key, description);
        lines.push_back(key + "|" + description);
    }
    return pushList(L, lines);
}

// test.screenMode([mode]): the scene state's screen mode, set first when a mode is given.
int screenMode(lua_State* L)
{
    if (lua_gettop(L) >= 1)
        sceneState().screenMode = static_cast<uint8_t>(luaL_checkinteger(L, 1));
    lua_pushinteger(L, sceneState().screenMode);
    return 1;
}

// test.wire(kind, id[, a, b, c, d]): a message of that kind (1 the command `id`, 2 byte option
// `id` of value a, 5 float, 6 double, 10 raw of the float arguments, 12 azimuth a and altitude b) as
// a slave receives it: encoded, decoded and, when the decoder takes it, applied. Returns "valid",
// "ignored" or "invalid".
int wire(lua_State* L)
{
    const auto kind = SyncMessageKind(luaL_checkinteger(L, 1));
    const auto id = uint8_t(luaL_checkinteger(L, 2));
    float values[4];
    const int count = std::min(lua_gettop(L) - 2, 4);
    for (int i = 0; i < count; ++i)
        values[i] = narrowToFloat(luaL_checknumber(L, 3 + i));
    SyncFrame frame;
    bool encoded = false;
    switch (kind) {
    case SyncMessageKind::Command:
        encoded = encodeCommand(frame, id);
        break;
    case SyncMessageKind::ByteOption:
        encoded = encodeByteOption(frame, id, uint8_t(luaL_checkinteger(L, 3)));
        break;
    case SyncMessageKind::FloatOption:
        encoded = encodeFloatOption(frame, id, values[0]);
        break;
    case SyncMessageKind::DoubleOption:
        encoded = encodeDoubleOption(frame, id, luaL_checknumber(L, 3));
        break;
    case SyncMessageKind::RawOption:
        encoded = encodeRawOption(frame, id, values, sizeof(float) * std::size_t(count));
        break;
    case SyncMessageKind::AzimuthAltitude:
        encoded = encodeAzimuthAltitude(frame, values[0], values[1]);
        break;
    default:
        break;
    }
    if (!encoded)
        return luaL_error(L, "test.wire: no message of kind %d", int(kind));
    SyncMessage message;
    const SyncDecode decoded = decodeSyncPayload(frame.payload(), message);
    if (decoded == SyncDecode::Valid)
        applySyncMessage(message);
    lua_pushstring(L,
        decoded == SyncDecode::Valid         ? "valid"
            : decoded == SyncDecode::Ignored ? "ignored"
                                             : "invalid");
    return 1;
}

// test.finalizerRan(): counts a call (a finalizer a script tried to set up).
int finalizerRan(lua_State* L)
{
    ++hooks(L).finalizers;
    return 0;
}

// test.containers(class): the containers of the class the state's scripts made that are still there.
int containers(lua_State* L)
{
    lua_pushinteger(L, static_cast<lua_Integer>(toluaguard::containersOf(L, luaL_checkstring(L, 1))));
    return 1;
}

std::vector<std::string> luaTestFiles()
{
    QDir folder(QStringLiteral(KIVORA_SOURCE_DIR "/tests/scripting/lua"));
    std::vector<std::string> names;
    for (const QString& name : folder.entryList({ QStringLiteral("*.lua") }, QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

// A fresh script host on the real bindings with the hooks (see the file comment).
class LuaBindings : public CatalogFixture {
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        // The scene: the fake catalogues' targets, the camera at the Earth, the navigation
        // commands recorded.
        TargetRegistry::instance().build();
        ASSERT_TRUE(cameraTarget().setTarget("Planet.Earth"));
        h.sender = &sender;
        h.camera.real = sceneServices().camera;
        h.bodies.planets = &planets;
        SceneServices installed = sceneServices();
        installed.stars = &catalogueStars();
        installed.bodies = &h.bodies;
        installed.camera = &h.camera;
        installed.media = &h.media;
        installed.menu = &screenMenuStack();
        installed.titles = &titleSequence();
        setSceneServices(installed);
        KeyStateTable::instance().clear();
        KeyStateTable::instance().setFocused(true);
        resetScreenButtons();
        vln::Input::setControllerReader([this](MultimediaJoystickState& state) {
            if (!h.joystick)
                return false;
            state = *h.joystick;
            return true;
        });
        installCatalogues();

        folder.emplace();
        ASSERT_TRUE(folder->isValid());
        Script::shutdown();
        juvInterp::InterpManager::instance().clear();
        h.clock = juvInterp::InterpManager::instance().getClock();
        // Process-wide values the containers read, back to their start (the scene fixture reset
        // the process state).
        textSmoothFlag = false;
        // A manager of this case's own, kept for the process with the instances the case leaves
        // (TearDown).
        static auto* kept = new std::vector<void*>;
        kept->push_back(new vln::StateManager());

        setRedrawHandler([this] { ++h.redraws; });
        vln::System::setDocumentOpener([this](const QUrl& url) {
            h.opened.push_back(url.toLocalFile().toStdString());
            return true;
        });
        installShellServices(&h.view);
        script = Script::instance();
        script->setOutputCallback([this](const std::string& text) { h.output.push_back(text); });
        registerScriptingToLua();
        lua_State* L = script->luaState();
        tolua_Probe_open(L);
        installHooks(L);
        const std::string support = script->evalFile(KIVORA_SOURCE_DIR "/tests/scripting/LuaTestSupport.lua");
        ASSERT_EQ(support, "");
        ASSERT_TRUE(h.output.empty()) << h.output.front();
        h.redraws = 0;
        sender.messages.clear();
        takeLabelRebuilds();
    }

    void TearDown() override
    {
        limitFileSize(std::nullopt); // should the case have stopped before it lifted the limit
        closeScript();
        juvInterp::InterpManager::instance().clear();
        removeCatalogues();
        vln::System::setDocumentOpener({});
        vln::Input::setControllerReader({});
        initControllerMapping();
        KeyStateTable::instance().clear();
        resetScreenButtons();
        folder.reset();
        CatalogFixture::TearDown();
    }

    // Closes the case's script host, keeping the instances of the container classes it leaves.
    void closeScript()
    {
        if (Script::exists())
            kvtest::keepContainerInstances(Script::instance()->luaState());
        Script::shutdown();
    }

    void installHooks(lua_State* L)
    {
        const std::pair<const char*, lua_CFunction> functions[] = {
            { "redraws", redrawCount },
            { "output", output },
            { "advance", advance },
            { "running", running },
            { "renders", renders },
            { "painting", painting },
            { "contextCurrent", contextCurrent },
            { "writeFile", writeFile },
            { "readFile", readFile },
            { "mkdir", makeFolder },
            { "resize", resizeFile },
            { "saveState", saveState },
            { "fileSizeLimit", fileSizeLimit },
            { "notices", notices },
            { "dataNotices", dataNotices },
            { "loadState", loadState },
            { "messages", messages },
            { "cameraCalls", cameraCalls },
            { "targetMoving", targetMoving },
            { "frame", nextFrame },
            { "frameTime", frameTime },
            { "wallClock", setWallClock },
            { "timeZone", timeZone },
            { "addPick", addPick },
            { "selection", selection },
            { "isSelecting", isSelecting },
            { "pressButton", pressButton },
            { "releaseButton", releaseButton },
            { "cameraInterpolating", cameraInterpolating },
            { "addTarget", addTarget },
            { "screenMode", screenMode },
            { "opened", opened },
            { "makeExecutable", makeExecutable },
            { "fullScreenSwitches", fullScreenSwitches },
            { "mediaLists", mediaLists },
            { "mediaCalls", mediaCalls },
            { "mediaPosition", mediaPosition },
            { "key", key },
            { "joystick", joystick },
            { "controllerMapping", controllerMapping },
            { "poll", poll },
            { "navigation", navigation },
            { "cameraMode", cameraMode },
            { "holdButton", holdButton },
            { "menuLevels", menuLevels },
            { "menuItems", menuItems },
            { "helpLines", helpLines },
            { "wire", wire },
            { "finalizerRan", finalizerRan },
            { "containers", containers },
        };
        lua_newtable(L);
        for (const auto& [name, function] : functions) {
            lua_pushlightuserdata(L, &h);
            lua_pushcclosure(L, function, 1);
            lua_setfield(L, -2, name);
        }
        lua_pushstring(L, KIVORA_RUNTIME_DIR);
        lua_setfield(L, -2, "runtime");
        addCatalogueHooks(L);
        reachhooks::addRunTimeHooks(L);
        lua_setglobal(L, "test");
    }

    std::optional<kvtest::TemporaryWorkingDirectory> folder;
    Script* script = nullptr;
    Hooks h;
};

class LuaScripts : public LuaBindings, public ::testing::WithParamInterface<std::string> { };

TEST_P(LuaScripts, RunsWithoutError)
{
    const std::string path = KIVORA_SOURCE_DIR "/tests/scripting/lua/" + GetParam();
    const std::string error = script->evalFile(path);
    std::string console;
    for (const std::string& line : h.output)
        console += "\n  " + line;
    EXPECT_EQ(error, "") << "console since the last test.output():" << console;
}

INSTANTIATE_TEST_SUITE_P(Files, LuaScripts, ::testing::ValuesIn(luaTestFiles()),
    [](const ::testing::TestParamInfo<std::string>& info) {
        std::string name = info.param.substr(0, info.param.rfind('.'));
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return name;
    });

// The holes a hostile script found in the sandbox, each a few statements on the real bindings and
// then the host's shutdown: every statement that reaches for the run time gives an error or a
// refusal, none reads or writes freed memory or frees twice (the test build's sanitizers stay
// silent), and no finalizer a script set up ever runs. The box caches are out of a script's reach;
// the rows that tamper with them do it through the test's hooks, as a script that reached them
// could, and show that a box is trusted only when its class's cache maps its object back to it.
struct Reproducer {
    const char* name;
    // Statements run in turn, each with a part of the error it must give ("": it must run).
    std::vector<std::pair<const char*, const char*>> steps;
};

// The row's name stands for it in the test's listing.
void PrintTo(const Reproducer& row, std::ostream* out)
{
    *out << row.name;
}

const Reproducer reproducers[] = {
    { "RegistryThroughAnObjectsEnvironment",
        {
            { "local r = debug.getfenv(Script:instance()) r['vln::Ease'].__gc = function() while true do end "
              "end",
                "attempt to call field 'getfenv'" },
            { "local r = getfenv(Camera)", "number expected" },
            { "assert(tolua.getpeer(Script:instance()) == nil and tolua.getpeer(Camera) == nil)", "" },
            { "vln.Ease(1, 2, 0.5) collectgarbage() collectgarbage()", "" },
        } },
    { "BoxCacheFromAClassTable",
        {
            { "rawget(vln.ScreenMenuAction, 'tolua_ubox')[1] = 1", "attempt to index a nil value" },
            { "a = ScreenMenu:addAction('Action', 'x = 1') assert(a.tolua_ubox == nil and "
              "vln.ScreenMenuAction.tolua_ubox == nil)",
                "" },
        } },
    { "CacheEntryRemovedThenTheObjectDeleted",
        {
            { "a = ScreenMenu:addAction('Action', 'x = 1') test.uncache(a)", "" },
            { "a:delete()", "invalid 'self' in function 'delete'" },
            { "ScreenMenu:clear()", "" },
            { "return a:getTitle()", "invalid 'self' in function 'getTitle'" },
            { "a:setTitle('written')", "invalid 'self' in function 'setTitle'" },
            { "a.title = 'written'", "invalid 'self' in accessing variable 'title'" },
            { "a:delete()", "invalid 'self' in function 'delete'" },
        } },
    { "AnotherClassesBoxInACache",
        {
            // The containers' cache hands the menu action's box out as the Stars container.
            { "a = ScreenMenu:addAction('Action', 'x = 1') test.cacheAs(a, Stars) s = vln.Stars:instance()",
                "" },
            { "assert(rawequal(s, a) and tolua.type(s) == 'vln::Stars')", "" },
            { "s:select('Sirius')", "invalid 'self' in function 'select'" },
            { "return s:getState()", "invalid 'self' in function 'getState'" },
            { "return Stars:getState()", "invalid 'self' in function 'getState'" },
            { "assert(tolua.cast(s, 'vln::Stars') == nil and tolua.takeownership(s) == false)", "" },
            { "local n = State:getNumContainers() State:registerContainer(s) "
              "assert(State:getNumContainers() == n)",
                "" },
            { "s:delete()", "invalid 'self' in function 'delete'" },
            { "ScreenMenu:clear()", "" },
        } },
    { "FinalizerThroughEveryReachableTable",
        {
            { "dofile(test.runtime .. '/../tests/scripting/ReachWalk.lua') "
              "local finalizer = test.finalizerRan "
              "reachWalk(function(v) if type(v) == 'table' then pcall(rawset, v, '__gc', finalizer) "
              "pcall(rawset, v, '.collector', finalizer) end end)",
                "" },
            { "for i = 1, 20 do vln.Ease(1, 2, 0.5) juvInterp.Linear1:new_local(1, 1, 0) "
              "vln.ScreenMenuItem:new_local('Item') end collectgarbage() collectgarbage()",
                "" },
            { "kept = { vln.Ease(1, 2, 0.5), vln.ScreenMenuAction:new_local('Kept', '') }", "" },
        } },
    { "RunTimeEventsCalledDirectly",
        {
            { "vln.Ease.__newindex(vln.Ease, 'k', 1, 'more', 'and more') assert(rawget(vln.Ease, 'k') == 1)",
                "" },
            { "vln.Camera.__newindex(Camera, 'k', 2, 'more') assert(Camera.k == 2)", "" },
            { "vln.Camera.__newindex(5, 'k', 1)", "attempt to set a field of a number" },
            { "vln.Camera.__index(vln.Camera, 'k', 'more', 'and more')", "" },
            { "assert(vln.Camera.__index(5, 'k') == nil and vln.Camera.__index(Camera, 'k', 'more') == 2)",
                "" },
            { "vln.Camera.__call(5)", "non-callable" },
            { "assert(vln.Camera.__add == nil and vln.Camera.__eq == nil and vln.Camera.__gc == nil)", "" },
            { "local x = vln.Camera + 1", "attempt to perform arithmetic" },
            { "assert(Camera == Camera and Camera ~= Stars)", "" },
        } },
    { "ClassTablesKeepTheirMetatables",
        {
            { "setmetatable(vln.StateContainer, vln.Camera)",
                "cannot change the metatable of a class table" },
            { "setmetatable(getmetatable(vln.Camera), {})", "cannot change the metatable of a class table" },
            { "assert(getmetatable(vln.Ease) == false and getmetatable(_G) == false)", "" },
            { "return Camera.noSuchName", "" },
        } },
};

class SandboxReproducers : public LuaBindings, public ::testing::WithParamInterface<Reproducer> { };

TEST_P(SandboxReproducers, RefusedWithoutHarm)
{
    const Reproducer& row = GetParam();
    for (const auto& [chunk, part] : row.steps) {
        const std::string error = script->eval(chunk);
        if (*part == '\0')
            EXPECT_EQ(error, "") << row.name << ": " << chunk;
        else
            EXPECT_NE(error.find(part), std::string::npos) << row.name << ": " << chunk << "\n" << error;
    }
    closeScript();
    EXPECT_FALSE(Script::exists()) << row.name;
    EXPECT_EQ(h.finalizers, 0) << row.name << ": a finalizer of the script ran";
}

INSTANTIATE_TEST_SUITE_P(Rows, SandboxReproducers, ::testing::ValuesIn(reproducers),
    [](const ::testing::TestParamInfo<Reproducer>& info) { return std::string(info.param.name); });

} // namespace
