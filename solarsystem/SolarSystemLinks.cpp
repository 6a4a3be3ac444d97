/*
 * Holds the installed SolarSystemLinks behind one static pointer that starts at a static default
 * object. setSolarSystemLinks swaps it, putting the default back for null, and solarSystemLinks
 * dereferences it. The default label-text calls go to the core's label-font functions.
 */
#include <solarsystem/SolarSystemLinks.h>

#include <core/render/LabelFont.h>

namespace {

SolarSystemLinks& defaultLinks()
{
    static SolarSystemLinks links;
    return links;
}

SolarSystemLinks*& installed()
{
    static SolarSystemLinks* links = &defaultLinks();
    return links;
}

} // namespace

int SolarSystemLinks::addNameLabel(const std::string& text, const LinkedObject& object, int colorIndex,
    float opacity, float textSize, float offset)
{
    // One counter shared by every object of the class, so labels get 0, 1, 2, ... in the order of
    // the calls, whatever the arguments.
    static int next = 0;
    return next++;
}

void SolarSystemLinks::drawLabelText(std::string_view text)
{
    ::drawLabelText(text);
}

void SolarSystemLinks::drawCenteredLabelText(std::string_view text)
{
    drawCenteredLabel(text);
}

void SolarSystemLinks::measureLabelText(std::string_view text, float& width, float& height)
{
    ::measureLabelText(text, width, height);
}

SolarSystemLinks& solarSystemLinks()
{
    return *installed();
}

void setSolarSystemLinks(SolarSystemLinks* links)
{
    installed() = links ? links : &defaultLinks();
}
