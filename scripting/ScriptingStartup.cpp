#include <scripting/ScriptingStartup.h>

#include <core/host/Script.h>
#include <core/model/SceneServices.h>
#include <scripting/Input.h>
#include <scripting/InterpBinding.h>
#include <scripting/Renderer.h>
#include <scripting/System.h>

#include <string_view>

int tolua_StateManager_open(lua_State* L);
int tolua_Camera_open(lua_State* L);
int tolua_Targets_open(lua_State* L);
int tolua_Time_open(lua_State* L);
int tolua_Planets_open(lua_State* L);
int tolua_Renderer_open(lua_State* L);
int tolua_Places_open(lua_State* L);
int tolua_Satellites_open(lua_State* L);
int tolua_Spacecrafts_open(lua_State* L);
int tolua_Asteroids_open(lua_State* L);
int tolua_TNObjects_open(lua_State* L);
int tolua_Comets_open(lua_State* L);
int tolua_Stars_open(lua_State* L);
int tolua_Constels_open(lua_State* L);
int tolua_Milkyway_open(lua_State* L);
int tolua_Galaxies_open(lua_State* L);
int tolua_Grids_open(lua_State* L);
int tolua_ScreenMenu_open(lua_State* L);
int tolua_Movies_open(lua_State* L);
int tolua_Images_open(lua_State* L);
int tolua_Audio_open(lua_State* L);
int tolua_Charts_open(lua_State* L);
int tolua_Titles_open(lua_State* L);
int tolua_Pointer_open(lua_State* L);
int tolua_Input_open(lua_State* L);
int tolua_System_open(lua_State* L);
int tolua_Ease_open(lua_State* L);
int tolua_PathRecorder_open(lua_State* L);

namespace {

// The binding blocks opened after the juvInterp module and before vln.Ease, in start-up order.
// A container's entry opens its block and runs "<Name> = vln.<Name>:new();" and
// "State:registerContainer(<Name>);"; the entry without a name opens the block of the script-built
// menus, tool bars and menu actions (tolua_MenuAction_open), which makes no object. Entries whose
// block is not built yet are null and skipped.
struct Block {
    const char* container;
    int (*open)(lua_State*);
};

const Block blocks[] = {
    { "Camera", tolua_Camera_open },
    { "Targets", tolua_Targets_open },
    { "Time", tolua_Time_open },
    { "Places", tolua_Places_open },
    { "Planets", tolua_Planets_open },
    { "Satellites", tolua_Satellites_open },
    { "Spacecrafts", tolua_Spacecrafts_open },
    { "Asteroids", tolua_Asteroids_open },
    { "TNObjects", tolua_TNObjects_open },
    { "Comets", tolua_Comets_open },
    { "Stars", tolua_Stars_open },
    { "Constels", tolua_Constels_open },
    { "Milkyway", tolua_Milkyway_open },
    { "Galaxies", tolua_Galaxies_open },
    { "Grids", tolua_Grids_open },
    { "GUI", nullptr },
    { nullptr, nullptr }, // the script-built menus
    { "ScreenMenu", tolua_ScreenMenu_open },
    { "Movies", tolua_Movies_open },
    { "Images", tolua_Images_open },
    { "Audio", tolua_Audio_open },
    { "Charts", tolua_Charts_open },
    { "Titles", tolua_Titles_open },
    { "Pointer", tolua_Pointer_open },
    { "Input", tolua_Input_open },
    { "Renderer", tolua_Renderer_open },
    { "System", tolua_System_open },
};

int (*widgetGuiBlock)(lua_State*) = nullptr;
int (*widgetMenusBlock)(lua_State*) = nullptr;

// The open function of an entry: its own, or the one the widget side installed.
int (*openFunction(const Block& block))(lua_State*)
{
    if (block.open)
        return block.open;
    if (!block.container)
        return widgetMenusBlock;
    return std::string_view(block.container) == "GUI" ? widgetGuiBlock : nullptr;
}

// The core's frame services with the scripting containers' part: the renderer's set-up before each
// frame. Everything else goes to the group that was installed before.
class ScriptingFrameServices final : public FrameServices {
public:
    FrameServices* previous = nullptr;

    void dispatchInput() override { vln::Input::instance()->dispatch(); }
    void setupRenderer() override { vln::Renderer::instance()->setup(); }
    bool pointSmoothing() const override { return vln::Renderer::instance()->getPointSmooth(); }
    void setPronunciation(bool on) override { vln::System::instance()->setPronunciation(on); }
    bool pronunciation() const override { return vln::System::instance()->getPronunciation(); }
    float orientSpeed() const override { return vln::Input::instance()->getOrientSpeed(); }
    float zoomSpeed() const override { return vln::Input::instance()->getZoomSpeed(); }
    float rollSpeed() const override { return vln::Input::instance()->getRollSpeed(); }
    int inertiaThreshold() const override { return vln::Input::getInertiaThreshold(); }
    int keyShortcutCount() const override { return vln::Input::instance()->getNumKeyShortcuts(); }
    bool keyShortcut(int index, std::string& key, std::string& description) const override
    {
        if (index < 0 || index >= keyShortcutCount())
            return false;
        vln::Input::instance()->getKeyShortcut(index, key, description);
        return true;
    }
};

void installScriptingFrameServices()
{
    static ScriptingFrameServices services;
    SceneServices installed = sceneServices();
    if (installed.frame == &services)
        return;
    services.previous = installed.frame;
    installed.frame = &services;
    setSceneServices(installed);
}

} // namespace

void registerStateManagerToLua()
{
    Script* script = Script::instance();
    tolua_StateManager_open(script->luaState());
    script->eval("State = vln.StateManager:instance();");
}

void setWidgetBindingBlocks(int (*openGui)(lua_State*), int (*openMenus)(lua_State*))
{
    widgetGuiBlock = openGui;
    widgetMenusBlock = openMenus;
}

void registerScriptingToLua()
{
    Script* script = Script::instance();
    lua_State* L = script->luaState();
    registerStateManagerToLua();
    script->eval(registerInterpToLua(L));
    for (const Block& block : blocks) {
        const auto open = openFunction(block);
        if (!open)
            continue;
        open(L);
        if (block.container) {
            script->evalf("%s = vln.%s:new();", block.container, block.container);
            script->evalf("State:registerContainer(%s);", block.container);
        }
    }
    tolua_Ease_open(L);
    // The path recorder: one global object, not a state container.
    tolua_PathRecorder_open(L);
    installScriptingFrameServices();
}
