#include <scripting/ScriptingStartup.h>

#include <core/SceneServices.h>
#include <core/Script.h>
#include <scripting/InterpBinding.h>
#include <scripting/Renderer.h>
#include <scripting/System.h>

#include <string_view>

int tolua_StateManager_open(lua_State* L);
int tolua_Renderer_open(lua_State* L);
int tolua_System_open(lua_State* L);
int tolua_Ease_open(lua_State* L);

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
    { "Camera", nullptr },
    { "Targets", nullptr },
    { "Time", nullptr },
    { "Places", nullptr },
    { "Planets", nullptr },
    { "Satellites", nullptr },
    { "Spacecrafts", nullptr },
    { "Asteroids", nullptr },
    { "TNObjects", nullptr },
    { "Comets", nullptr },
    { "Stars", nullptr },
    { "Constels", nullptr },
    { "Milkyway", nullptr },
    { "Galaxies", nullptr },
    { "Grids", nullptr },
    { "GUI", nullptr },
    { nullptr, nullptr }, // the script-built menus
    { "ScreenMenu", nullptr },
    { "Movies", nullptr },
    { "Images", nullptr },
    { "Audio", nullptr },
    { "Charts", nullptr },
    { "Titles", nullptr },
    { "Pointer", nullptr },
    { "Input", nullptr },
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

    void dispatchInput() override { previous->dispatchInput(); }
    void setupRenderer() override { vln::Renderer::instance()->setup(); }
    void setPronunciation(bool on) override { vln::System::instance()->setPronunciation(on); }
    bool pronunciation() const override { return vln::System::instance()->getPronunciation(); }
    float orientSpeed() const override { return previous->orientSpeed(); }
    float zoomSpeed() const override { return previous->zoomSpeed(); }
    float rollSpeed() const override { return previous->rollSpeed(); }
    void layoutZoomButtons(int width, int height) override { previous->layoutZoomButtons(width, height); }
    void recordFrameRate(uint32_t frameStartMs) override { previous->recordFrameRate(frameStartMs); }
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
    installScriptingFrameServices();
}
