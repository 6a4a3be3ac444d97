/*
 * Holds the process-wide StarSceneLinks pointer, starting at a default instance whose label
 * drawing and measuring go to the shared text renderer.
 */
#include <deepsky/StarSceneLinks.h>

#include <foundation/TextRenderer.h>

namespace {

StarSceneLinks& defaultLinks()
{
    static StarSceneLinks links;
    return links;
}

StarSceneLinks*& installed()
{
    static StarSceneLinks* links = &defaultLinks();
    return links;
}

} // namespace

void StarSceneLinks::drawLabel(std::string_view text)
{
    TextRenderer::instance().draw(text);
}

void StarSceneLinks::measureLabel(std::string_view text, float& width, float& height)
{
    TextRenderer::instance().measure(text, width, height);
}

StarSceneLinks& starSceneLinks()
{
    return *installed();
}

void setStarSceneLinks(StarSceneLinks* links)
{
    // Null falls back to the default, so starSceneLinks() never dereferences a null pointer.
    installed() = links ? links : &defaultLinks();
}
