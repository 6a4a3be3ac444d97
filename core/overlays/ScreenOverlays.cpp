/*
 * Draws the overlays that go over or instead of the scene and hooks them into the frame's draw
 * passes. registerScreenOverlays wraps each drawing function in a function-local static
 * ConditionalDrawer whose predicate reads the screen mode or fade value on every frame, so the
 * pointer, image and chart drawers draw only in their own screen mode. Chart drawing is handed to
 * up to three callbacks held in a static array, filled by setChartDrawer and chosen by
 * screenModes().chartIndex. Each drawing function saves the GL attributes and modelview matrix it
 * changes with scoped guards, so no pass leaves state behind for the next.
 */
#include <core/overlays/ScreenOverlays.h>

#include <core/media/MediaPlayer.h>
#include <core/model/Fades.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/overlays/ScreenMenu.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/DrawPasses.h>
#include <core/render/LabelFont.h>
#include <core/render/RoundedPanel.h>
#include <foundation/TextUtil.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <array>

namespace {

// The array is a function-local static, so it exists before any caller uses it, whatever the order
// of static initialization. Its slots start empty, and an empty slot means no chart for that
// index.
std::array<std::function<void()>, 3>& chartDrawers()
{
    static std::array<std::function<void()>, 3> drawers;
    return drawers;
}

// A drawer that draws while its condition holds.
class ConditionalDrawer : public Drawer {
public:
    // The release callback may be left empty, in which case releaseResources does nothing.
    ConditionalDrawer(std::function<bool()> shown, std::function<void(const RenderContext&)> draw,
        std::function<void()> release = {})
        : m_shown(std::move(shown))
        , m_draw(std::move(draw))
        , m_release(std::move(release))
    {
    }
    void releaseResources() override
    {
        if (m_release)
            m_release();
    }
    void draw(const RenderContext& ctx) override
    {
        // The predicate is asked again on every draw, so a change of mode takes effect on the next
        // frame without registering again.
        if (m_shown())
            m_draw(ctx);
    }

private:
    std::function<bool()> m_shown;
    std::function<void(const RenderContext&)> m_draw;
    std::function<void()> m_release;
};

} // namespace

// The modelview is built from identity in this order: eye offset, screen view matrix, yaw about y
// (pointer x negated), pitch about x, then a step of pointer z along -z. The square with corners
// at ±5 therefore lies across the turned view axis at that distance.
void drawPointer()
{
    const Vector3f& p = screenModes().pointerPosition;
    // The attribute scope restores the texture, lighting, colour and line width changed below.
    GlAttribScope attribs(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLoadIdentity();
    glTranslatef(-screenConfig().eyeOffsetX(), 0.0f, 0.0f);
    glMultMatrixd(screenConfig().screenViewMatrix());
    glRotatef(-p.x, 0.0f, 1.0f, 0.0f);
    glRotatef(p.y, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, -p.z);
    glColor3f(1.0f, 1.0f, 1.0f);
    glLineWidth(1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(-5.0f, -5.0f);
    glVertex2f(5.0f, -5.0f);
    glVertex2f(5.0f, 5.0f);
    glVertex2f(-5.0f, 5.0f);
    glEnd();
}

// An index below 0 or at 3 or above is ignored. Passing an empty function clears that slot.
void setChartDrawer(int index, std::function<void()> draw)
{
    if (index >= 0 && index < int(chartDrawers().size()))
        chartDrawers()[std::size_t(index)] = std::move(draw);
}

void drawChartScreen()
{
    const int index = screenModes().chartIndex;
    // An index past the array, or an empty slot, returns before the depth clear, so the scene's
    // depth buffer stays untouched.
    if (index >= int(chartDrawers().size()) || !chartDrawers()[std::size_t(index)])
        return;
    // The chart stands in for the scene: what the scene left in the depth buffer hides none of it.
    glClear(GL_DEPTH_BUFFER_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    menuPanelTransform(0.0f);
    chartDrawers()[std::size_t(index)]();
}

void drawFadeQuad(const RenderContext& ctx, float fade)
{
    // A fade of 1 or more means fully shown, so nothing is drawn. For example, a fade of 0.25
    // draws black at alpha 0.75.
    if (fade >= 1.0f)
        return;
    GlAttribScope attribs(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    // Depth testing is off so the quad covers whatever the scene left in the depth buffer.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    GlMatrixScope matrix(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f - fade);
    const Frustum& f = ctx.frustum;
    // The quad sits at 1.01 times the near distance, so it is not clipped by the near plane. Its
    // corners at 1.5 times the near-plane extents reach past the view edges at a depth only 1%
    // farther, so it covers the whole view.
    glTranslatef(0.0f, 0.0f, -1.01f * f.near);
    glBegin(GL_QUADS);
    glVertex2f(1.5f * f.left, 1.5f * f.bottom);
    glVertex2f(1.5f * f.right, 1.5f * f.bottom);
    glVertex2f(1.5f * f.right, 1.5f * f.top);
    glVertex2f(1.5f * f.left, 1.5f * f.top);
    glEnd();
}

// For example, "Mars\n\nDistance" gives {"Mars", "Distance"}.
std::vector<std::string> panelLines(const std::string& information)
{
    std::vector<std::string> lines;
    for (std::string& line : splitString(information, "\n"))
        if (!line.empty())
            lines.push_back(std::move(line));
    return lines;
}

void drawTextPanel(
    const std::vector<std::string>& lines, float x, float y, float z, float textAlpha, float panelAlpha)
{
    // Width is that of the widest line and height is the sum of the line heights, each measured at
    // full label size.
    float width = 0.0f, height = 0.0f;
    for (const std::string& line : lines) {
        float w = 0.0f, h = 0.0f;
        measureLabelText(line, w, h);
        width = std::max(width, w);
        height += h;
    }
    const float radius = settings().menu.cornerR;
    GlAttribScope state(GL_CURRENT_BIT | GL_LINE_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    glTranslatef(x, -y, z);
    // The panel is 0.8 wider than the widest line and 1.2 taller than the summed heights, and the
    // text then starts 0.4 in from the top-left corner.
    drawRoundedPanel(width + 0.8f, height + 0.8f + 0.4f, radius, panelAlpha, 0, -radius);
    glLineWidth(1.0f);
    glTranslatef(0.4f, -0.4f, 0.0f);
    // This puts the first line one unit below the margin. Each pass of the loop then moves down
    // one more unit.
    glTranslatef(0.0f, -1.0f, 0.0f);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        {
            // The per-line matrix scope keeps the 0.8 scale from compounding over the lines. Only
            // the downward step after the scope accumulates.
            GlMatrixScope line(GL_MODELVIEW);
            glColor4f(1.0f, 1.0f, 1.0f, textAlpha);
            if (i > 0)
                glScalef(0.8f, 0.8f, 0.8f);
            drawLabelText(lines[i]);
        }
        glTranslatef(0.0f, -1.0f, 0.0f);
    }
}

void drawSelectionPanel(float x, float y, float z)
{
    // A kind of 0 is treated as no selection.
    const TargetRef selection = PickRegistry::instance().selection();
    if (selection.kind() == 0)
        return;
    const std::vector<std::string> lines = panelLines(selection.information());
    GlAttribScope attribs(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    menuPanelFrame(0.0f, -0.75f, -0.35f);
    drawTextPanel(lines, x, y, z, 0.8f, 0.75f);
}

void registerScreenOverlays(MediaPlayer& player)
{
    // The drawers are built only on the first call, so their lambdas cannot capture the player.
    // The pointer is reassigned on every call, so the image drawer and its release use the player
    // given most recently.
    static MediaPlayer* shownPlayer = nullptr;
    shownPlayer = &player;
    // The drawers are statics, so the pointers handed to the passes stay valid for the rest of the
    // program.
    static ConditionalDrawer pointer([] { return screenModes().screenMode == SCREEN_POINTER; },
        [](const RenderContext&) { drawPointer(); });
    static ConditionalDrawer image([] { return screenModes().screenMode == SCREEN_IMAGE; },
        [](const RenderContext&) { drawImageScreen(*shownPlayer); }, [] { shownPlayer->releaseResources(); });
    static ConditionalDrawer chart([] { return screenModes().screenMode == SCREEN_CHART; },
        [](const RenderContext&) { drawChartScreen(); });
    static ConditionalDrawer panel(
        [] { return true; }, [](const RenderContext&) { drawSelectionPanel(0.5f, 0.5f, 0.0f); });
    // Both the predicate and the draw read sceneFadeValue, so the quad is drawn only while the
    // value is below 1.
    static ConditionalDrawer fade([] { return sceneFadeValue() < 1.0f; },
        [](const RenderContext& ctx) { drawFadeQuad(ctx, sceneFadeValue()); });
    // Within ScreenModeOverlay the drawers are added pointer, image, chart.
    DrawPasses& passes = drawPasses();
    passes.add(DrawPass::ScreenModeOverlay, &pointer);
    passes.add(DrawPass::ScreenModeOverlay, &image);
    passes.add(DrawPass::ScreenModeOverlay, &chart);
    passes.add(DrawPass::SelectionPanel, &panel);
    passes.add(DrawPass::Fade, &fade);
}
