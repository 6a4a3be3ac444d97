/*
 * Keeps the redraw handler in a function-local static; a request calls it only when one is
 * installed.
 */
#include <core/model/SceneRedraw.h>

#include <utility>

namespace {

std::function<void()>& redrawHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void requestSceneRedraw()
{
    if (redrawHandler())
        redrawHandler()();
}

void setRedrawHandler(std::function<void()> handler)
{
    redrawHandler() = std::move(handler);
}
