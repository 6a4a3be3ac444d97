/*
 * Forwards each Targets call to the process-wide PickRegistry through picks(), keeping no state
 * here. Selecting by name first resolves the dotted name through TargetRegistry, and a screen
 * point is passed on as floats.
 */
#include <scripting/Targets.h>

#include <core/registries/TargetRegistry.h>

namespace vln {

namespace {

PickRegistry& picks()
{
    return PickRegistry::instance();
}

} // namespace

Targets::Targets()
{
    picks().setSelectMode(SELECT_MOUSEOVER);
    picks().releaseButton();
}

std::string Targets::getState()
{
    return {};
}

void Targets::setSelectMode(int mode)
{
    picks().setSelectMode(mode);
}

int Targets::getSelectMode() const
{
    return picks().selectMode();
}

void Targets::pressButton()
{
    picks().pressButton();
}

void Targets::releaseButton()
{
    picks().releaseButton();
}

bool Targets::isSelecting() const
{
    return picks().isSelecting();
}

void Targets::select(const std::string& name)
{
    picks().select(TargetRegistry::instance().resolve(name));
}

void Targets::select(int x, int y)
{
    picks().pickAt(float(x), float(y));
}

} // namespace vln
