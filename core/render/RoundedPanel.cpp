#include <core/render/RoundedPanel.h>

#include <core/model/Settings.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace {

struct Arc {
    float cosine[10];
    float sine[10];
};

// cos and sin of 0, 10, .. 90 degrees.
const Arc& arc()
{
    static const Arc table = [] {
        Arc a {};
        for (int i = 0; i < 10; ++i) {
            const double angle = i * 10.0 * std::numbers::pi / 180.0;
            a.cosine[i] = float(std::cos(angle));
            a.sine[i] = float(std::sin(angle));
        }
        return a;
    }();
    return table;
}

void setColor(const Vector3f& c, float alpha)
{
    glColor4f(c.x, c.y, c.z, alpha);
}

// The point k (0..9) of the corner arc around (cx, cy), quadrant (sx, sy).
void arcPoint(float cx, float cy, float radius, float sx, float sy, int k, float& x, float& y)
{
    x = cx + sx * radius * arc().cosine[k];
    y = cy + sy * radius * arc().sine[k];
}

} // namespace

std::vector<PanelBand> panelBands(
    float width, float height, float radius, int highlightedRow, float firstRowTop)
{
    std::vector<PanelBand> bands;
    const auto add = [&](float x0, float x1, float top, float bottom, bool highlight) {
        if (top > bottom)
            bands.push_back({ x0, x1, top, bottom, highlight });
    };
    const float bottomEdge = -height + radius;
    add(radius, width - radius, 0.0f, -radius, false);
    const float t = firstRowTop - float(highlightedRow);
    add(0.0f, width, -radius, t, false);
    add(0.0f, width, t, t - 1.0f, true);
    add(0.0f, width, t - 1.0f, bottomEdge, false);
    add(radius, width - radius, bottomEdge, -height, false);
    return bands;
}

Vector3f panelFillColor(float y, float height)
{
    const Settings::Menu& menu = settings().menu;
    const float f = height > 0.0f ? std::fabs(y) / height : 0.0f;
    return menu.bgColor1 * (1.0f - f) + menu.bgColor2 * f;
}

void drawRoundedPanel(
    float width, float height, float radius, float alpha, int highlightedRow, float firstRowTop)
{
    const Settings::Menu& menu = settings().menu;
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glBegin(GL_QUADS);
    for (const PanelBand& b : panelBands(width, height, radius, highlightedRow, firstRowTop)) {
        setColor(b.highlight ? menu.hlColor1 : panelFillColor(b.top, height), alpha);
        glVertex2f(b.x0, b.top);
        glVertex2f(b.x1, b.top);
        setColor(b.highlight ? menu.hlColor2 : panelFillColor(b.bottom, height), alpha);
        glVertex2f(b.x1, b.bottom);
        glVertex2f(b.x0, b.bottom);
    }
    glEnd();

    // Corners: centre, quadrant signs.
    const float corners[4][4] = {
        { width - radius, -radius, 1.0f, 1.0f }, // top right
        { radius, -radius, -1.0f, 1.0f }, // top left
        { radius, -height + radius, -1.0f, -1.0f }, // bottom left
        { width - radius, -height + radius, 1.0f, -1.0f }, // bottom right
    };
    for (const auto& c : corners) {
        glBegin(GL_TRIANGLE_FAN);
        setColor(panelFillColor(c[1], height), alpha);
        glVertex2f(c[0], c[1]);
        for (int k = 0; k < 10; ++k) {
            float x, y;
            arcPoint(c[0], c[1], radius, c[2], c[3], k, x, y);
            setColor(panelFillColor(y, height), alpha);
            glVertex2f(x, y);
        }
        glEnd();
    }

    // Border: the four arcs counter-clockwise from the top of the top-left one, closed at (radius, 0).
    glLineWidth(menu.bdWidth);
    setColor(menu.bdColor, alpha);
    glBegin(GL_LINE_STRIP);
    const auto arcFrom = [&](int corner, bool down) {
        for (int i = 0; i < 10; ++i) {
            float x, y;
            arcPoint(corners[corner][0], corners[corner][1], radius, corners[corner][2], corners[corner][3],
                down ? 9 - i : i, x, y);
            glVertex2f(x, y);
        }
    };
    arcFrom(1, true); // top left: from the top to the left edge
    arcFrom(2, false); // bottom left: from the left edge to the bottom
    arcFrom(3, true); // bottom right: from the bottom to the right edge
    arcFrom(0, false); // top right: from the right edge to the top
    glVertex2f(radius, 0.0f);
    glEnd();
}
