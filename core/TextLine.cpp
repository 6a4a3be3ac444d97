/*
 * Draws single label text lines and sets up the GL state for overlay text.
 */
#include <core/TextLine.h>

#include <core/InfoOverlays.h>
#include <core/LabelFont.h>
#include <core/ScreenConfig.h>
#include <foundation/gl/GlScopes.h>

void drawTextLine(std::string_view text, int style, bool advance)
{
    {
        // The alignment moves stay inside this scope, so only the advance below carries over to
        // the next line.
        GlMatrixScope matrix(GL_MODELVIEW);
        if (style == TEXT_LINE_CENTERED)
            centerLabelText(text);
        else if (style == TEXT_LINE_RIGHT)
            rightAlignLabelText(text);
        drawLabelText(text);
    }
    if (advance)
        glTranslatef(0.0f, -1.0f, 0.0f);
}

OverlayTextScope::OverlayTextScope(bool screenUnits, GLbitfield moreState)
    : m_attrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | moreState)
    , m_matrix(GL_MODELVIEW)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    overlayTransform();
    if (screenUnits) {
        // In screen units one unit is 1/180 of the screen width, so a screen 1800 wide scales by
        // 10.
        const float s = screenConfig().geometry().screenW / 180.0f;
        glScalef(s, s, s);
    }
}
