#include <core/TextLine.h>

#include <core/LabelFont.h>
#include <foundation/gl/GlScopes.h>

void drawTextLine(std::string_view text, int style, bool advance)
{
    {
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
