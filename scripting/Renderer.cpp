/*
 * Renderer methods keep the smoothing flags and the frame counter in the container and pass the
 * stereo settings to the core's mirrored setters. The interactive flag, the offscreen size and
 * immediate painting go to the shell services. setup acts on whatever OpenGL context is current,
 * so luaSetup runs it only behind the context check. requestContainerRedraw lets any container
 * reach the scene redraw through the Renderer instance.
 */
#include <scripting/Renderer.h>

#include <scripting/ContainerSupport.h>

#include <core/host/ShellServices.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneRedraw.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ViewCommands.h>
#include <foundation/gl/TextRenderer.h>

#include <GL/gl.h>

namespace vln {

namespace {

// The texts of the stereo types, by the core's type byte.
constexpr const char* stereoTypeNames[] = { "None", "Anaglyph", "ColorAnaglyph" };

} // namespace

std::string Renderer::getState()
{
    return {};
}

bool Renderer::getTextSmooth() const
{
    return textSmoothFlag;
}

void Renderer::setTextSmooth(bool on)
{
    textSmoothFlag = on;
}

void Renderer::toggleTextSmooth()
{
    textSmoothFlag = !textSmoothFlag;
}

std::string Renderer::getStereoType() const
{
    return nameOfValue(stereoTypeNames, sceneState().stereoOutputType, 0);
}

void Renderer::setStereoType(const std::string& type)
{
    // The present name returns without mirroring or redrawing. Unknown text still reaches the
    // redraw below, because only a negative valueOfName result skips the setter.
    if (type == getStereoType())
        return;
    if (const int value = valueOfName(stereoTypeNames, type); value >= 0)
        ::setStereoType(uint8_t(value));
    requestRedraw();
}

float Renderer::getStereoSeparation() const
{
    return screenConfig().stereoSeparation();
}

void Renderer::setStereoSeparation(float separation)
{
    ::setStereoSeparation(separation);
}

bool Renderer::getInteractive() const
{
    return shellServices().isInteractive();
}

void Renderer::setInteractive(bool on)
{
    shellServices().setInteractive(on);
}

int Renderer::getRenderWidth() const
{
    return shellServices().offscreenWidth();
}

void Renderer::setRenderWidth(int width)
{
    ShellServices& view = shellServices();
    // Each side setter passes the other side unchanged, so a refused pair leaves both sides as
    // they were.
    view.setOffscreenSize(width, view.offscreenHeight());
}

int Renderer::getRenderHeight() const
{
    return shellServices().offscreenHeight();
}

void Renderer::setRenderHeight(int height)
{
    ShellServices& view = shellServices();
    view.setOffscreenSize(view.offscreenWidth(), height);
}

void Renderer::setup()
{
    if (m_antialias)
        glEnable(GL_MULTISAMPLE);
    else
        glDisable(GL_MULTISAMPLE);
    glHint(GL_POINT_SMOOTH_HINT, m_pointSmooth ? GL_NICEST : GL_DONT_CARE);
    if (m_pointSmooth)
        glEnable(GL_POINT_SMOOTH);
    else
        glDisable(GL_POINT_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, m_lineSmooth ? GL_NICEST : GL_DONT_CARE);
    if (m_lineSmooth)
        glEnable(GL_LINE_SMOOTH);
    else
        glDisable(GL_LINE_SMOOTH);
}

void Renderer::luaSetup()
{
    if (shellServices().isContextCurrent())
        setup();
}

void Renderer::requestRedraw()
{
    requestSceneRedraw();
}

void requestContainerRedraw()
{
    // A Renderer instance must exist before any container asks for a redraw.
    Renderer::instance()->requestRedraw();
}

void Renderer::render()
{
    ShellServices& view = shellServices();
    // Inside a paint, such as Lua evaluating a menu check, no nested frame is drawn, yet the frame
    // is still counted.
    if (!view.isPainting())
        view.renderNow();
    countFrame();
}

} // namespace vln
