// The drawing of the on-screen buttons (core/overlays/ScreenButtons.h).
#include <core/overlays/ScreenButtons.h>

#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

namespace {

// Green by state: full when pressed, 0.7 when hovered, 0.5 otherwise.
void setButtonColor(const vln_screen_button& b)
{
    const float g = b.state == BUTTON_PRESSED ? 1.0f : b.state == BUTTON_HOVERED ? 0.7f : 0.5f;
    glColor3f(0.0f, g, 0.0f);
}

// A quad of width w and height h about the button's centre.
void drawBar(const vln_screen_button& b, float w, float h)
{
    const float cx = float(b.x1) + float(b.size) * 0.5f;
    const float cy = float(b.y1) + float(b.size) * 0.5f;
    glBegin(GL_QUADS);
    glVertex2f(cx - w * 0.5f, cy - h * 0.5f);
    glVertex2f(cx + w * 0.5f, cy - h * 0.5f);
    glVertex2f(cx + w * 0.5f, cy + h * 0.5f);
    glVertex2f(cx - w * 0.5f, cy + h * 0.5f);
    glEnd();
}

} // namespace

void vln_screen_button_minus::draw() const
{
    setButtonColor(*this);
    drawBar(*this, 0.6f * float(size), 0.1f * float(size));
}

void vln_screen_button_plus::draw() const
{
    setButtonColor(*this);
    drawBar(*this, 0.6f * float(size), 0.1f * float(size));
    drawBar(*this, 0.1f * float(size), 0.6f * float(size));
}

void drawZoomButtons()
{
    const ScreenButtons& b = screenButtons();
    const bool timePair = b.timeBack.isLit() || b.timeForward.isLit();
    const bool zoomPair = b.zoomIn.isLit() || b.zoomOut.isLit();
    if (!timePair && !zoomPair)
        return;
    Overlay2DScope overlay;
    // Inside the overlay's own attribute push: Mesa does not restore the current colour of an
    // outer push once an inner one has been popped.
    GlAttribScope state(GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    if (timePair) {
        b.timeBack.draw();
        b.timeForward.draw();
    }
    if (zoomPair) {
        b.zoomIn.draw();
        b.zoomOut.draw();
    }
}
