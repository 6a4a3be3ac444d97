/*
 * Draws one aligned label line inside a pushed model-view matrix, then optionally steps down a
 * line, and sets up the screen-fixed frame and GL state the overlay texts share. OverlayTextScope
 * builds on overlayTransform, which builds on loadOverlayFrame.
 */
#include <core/render/TextLine.h>

#include <core/model/ScreenConfig.h>
#include <core/render/LabelFont.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextRenderer.h>

void drawTextLine(std::string_view text, int style, bool advance)
{
    {
        // The alignment shift is undone when the scope pops, so only the one-unit advance below
        // carries over to the next line.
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

void drawPlainTextLine(std::string_view text, int style, bool advance)
{
    {
        GlMatrixScope matrix(GL_MODELVIEW);
        if (style == TEXT_LINE_CENTERED || style == TEXT_LINE_RIGHT) {
            float w = 0.0f;
            float h = 0.0f;
            measurePlainLabelText(text, w, h);
            // As centerLabelText and rightAlignLabelText place a label.
            labelFont().flushGlyphs();
            // Centred text moves back by half its width and half its height; right-aligned text by
            // its whole width only.
            if (style == TEXT_LINE_CENTERED)
                glTranslatef(-w / 2.0f, -h / 2.0f, 0.0f);
            else
                glTranslatef(-w, 0.0f, 0.0f);
        }
        drawPlainLabelText(text);
    }
    if (advance)
        glTranslatef(0.0f, -1.0f, 0.0f);
}

void loadOverlayFrame()
{
    // Starting from the identity discards whatever the model-view held.
    glLoadIdentity();
    glMultMatrixd(screenConfig().screenViewMatrix());
    // The view matrix of the rotation: its inverse, the transposed matrix.
    multiplyMatrix3dGL(screenConfig().viewRotation().toMatrix().transposed());
}

void overlayTransform()
{
    loadOverlayFrame();
    glTranslatef(0.0f, 0.0f, -screenConfig().geometry().screenZ);
}

// m_attrib is declared before m_matrix, so the attributes are saved before the matrix push and
// restored after the pop.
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
        // With a screen width of 3.6, s = 0.02, so 180 units span the screen.
        const float s = screenConfig().geometry().screenW / 180.0f;
        glScalef(s, s, s);
    }
}
