#include <solarsystem/SolarSystemLinks.h>

#include <foundation/TextRenderer.h>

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
    static int next = 0;
    return next++;
}

void SolarSystemLinks::drawLabelText(std::string_view text)
{
    TextRenderer::instance().draw(text);
}

void SolarSystemLinks::drawCenteredLabelText(std::string_view text)
{
    TextRenderer& font = TextRenderer::instance();
    font.centerOrigin(text);
    font.draw(text);
}

void SolarSystemLinks::measureLabelText(std::string_view text, float& width, float& height)
{
    TextRenderer::instance().measure(text, width, height);
}

SolarSystemLinks& solarSystemLinks()
{
    return *installed();
}

void setSolarSystemLinks(SolarSystemLinks* links)
{
    installed() = links ? links : &defaultLinks();
}
