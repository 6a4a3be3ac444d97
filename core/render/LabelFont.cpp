/*
 * Routes every label draw, measure and alignment call to the one TextRenderer, fetched once with
 * its console notice hook set, and wraps each draw in a scoped GL state that exists only while
 * text smoothing is on. The placement functions take a model-view whose translation is the object
 * in eye space, turn its rotation into an eye-facing frame, push that frame out from the object by
 * a radius at an angle, scale it with eye distance, and load it. The batch type brackets a scope
 * with begin and end calls on the same font.
 */
#include <core/render/LabelFont.h>

#include <core/host/ConsoleLine.h>
#include <core/host/TranslatedText.h>
#include <core/model/ScreenConfig.h>
#include <foundation/FormatString.h>
#include <foundation/gl/BillboardDraw.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextRenderer.h>

#include <cmath>
#include <cstdarg>
#include <numbers>
#include <optional>

#include <GL/gl.h>

namespace {

// While text smoothing is on: blending for the textured glyphs, no depth writes.
class SmoothTextState {
public:
    SmoothTextState()
    {
        if (!textSmoothFlag)
            return;
        // The optional is filled only here, so with smoothing off nothing is saved and the
        // destructor restores nothing; with it on, the saved enable, depth and colour bits come
        // back when the object goes out of scope.
        m_state.emplace(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    SmoothTextState(const SmoothTextState&) = delete;
    SmoothTextState& operator=(const SmoothTextState&) = delete;

private:
    std::optional<GlAttribScope> m_state;
};

} // namespace

TextRenderer& labelFont()
{
    // Its notices (an entry of the fonts folder it reads no font from, or why it reads none of it)
    // are console lines.
    static TextRenderer& font = []() -> TextRenderer& {
        // A function-local static, so the lambda runs on the first call only and the notice hook
        // is installed once for all later callers.
        TextRenderer& renderer = TextRenderer::instance();
        renderer.setFontNotice(consoleLine);
        return renderer;
    }();
    return font;
}

void setLabelRuby(bool on)
{
    labelFont().setRuby(on);
}

// Constructor and destructor pair the begin and end calls, so a batch closes even when the scope
// is left early.
LabelBatch::LabelBatch()
{
    labelFont().beginLabelBatch();
}

LabelBatch::~LabelBatch()
{
    labelFont().endLabelBatch();
}

void drawLabelText(std::string_view text)
{
    // Declared before the draw and destroyed at return, so the blend and depth-mask changes cover
    // exactly this one draw.
    SmoothTextState state;
    labelFont().draw(text);
}

void drawPlainLabelText(std::string_view text)
{
    SmoothTextState state;
    labelFont().drawPlain(text);
}

void measurePlainLabelText(std::string_view text, float& width, float& height)
{
    labelFont().measurePlain(text, width, height);
}

void drawCenteredLabel(std::string_view text)
{
    // The origin is moved before the smoothing state is set up; centring changes no GL state, only
    // the origin.
    labelFont().centerOrigin(text);
    drawLabelText(text);
}

void drawFormattedLabel(const char* context, const char* format, ...)
{
    // A translation comes from outside the program: it is used only when it takes the arguments
    // the source takes.
    const std::string translated = translatedText(context, format);
    // A translation whose conversions do not match the source could read the variadic arguments
    // with the wrong types, so the source format is formatted instead.
    const char* used = sameFormatArguments(format, translated.c_str()) ? translated.c_str() : format;
    va_list args;
    va_start(args, format);
    const std::string text = vformatString(used, args);
    va_end(args);
    drawLabelText(text);
}

void centerLabelText(std::string_view text)
{
    labelFont().centerOrigin(text);
}

void rightAlignLabelText(std::string_view text)
{
    labelFont().rightAlignOrigin(text);
}

void measureLabelText(std::string_view text, float& width, float& height)
{
    labelFont().measure(text, width, height);
}

double loadEyeFacingMatrix(double m[16])
{
    return loadBillboardMatrix(Vector3d(), m);
}

double labelOffsetMatrix(float radius, float angleDegrees, float size, float radiusScale, bool byDistance,
    float& labelScale, float& offset, double m[16], const ScreenPoseSetting& pose,
    const ScreenGeometry& screen)
{
    // Rewrites m's rotation into the eye-facing frame and returns the eye distance D. Example: D =
    // 20, screenZ = 10 gives f = 2; radius 2, radiusScale 1.5 with byDistance gives g = 6; at 90
    // degrees dx is about 0 and dy = 6.
    const double distance = billboardMatrix(Vector3d(), m, pose);
    const double f = distance / double(screen.screenZ);
    double g = double(radius) * double(radiusScale);
    if (byDistance)
        g *= f;
    const double a = double(angleDegrees) * std::numbers::pi / 180.0;
    const double dx = g * std::cos(a);
    const double dy = g * std::sin(a);
    // Translate by (dx, dy, 0) in the facing frame, then scale it by s.
    for (int row = 0; row < 3; ++row)
        m[12 + row] += m[row] * dx + m[4 + row] * dy;
    // Indices 0..11 are the three axis columns; skipping k % 4 == 3 leaves their fourth row, and
    // column 3 (the already shifted origin) is not scaled. With ScreenW = 360, size = 1 and f = 2,
    // s = 2 x 360 / 180 = 4.
    const double s = f * double(screen.screenW) * double(size) / 180.0;
    for (int k = 0; k < 12; ++k)
        if (k % 4 != 3)
            m[k] *= s;
    offset = float(g);
    labelScale = float(s);
    return distance;
}

void applyLabelOffsetWithMatrix(float radius, float angleDegrees, float size, float radiusScale,
    bool byDistance, float& labelScale, float& offset, double m[16])
{
    labelOffsetMatrix(radius, angleDegrees, size, radiusScale, byDistance, labelScale, offset, m,
        screenPoseSetting(), screenConfig().geometry());
    // m keeps the finished matrix as well, so the caller can reuse it after it is loaded.
    glLoadMatrixd(m);
}

void applyLabelOffset(float radius, float angleDegrees, float size, float radiusScale, bool byDistance,
    float& labelScale, float& offset)
{
    double m[16];
    // The current model-view is taken as the object's placement: its translation must be the
    // object's eye-space position.
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    applyLabelOffsetWithMatrix(radius, angleDegrees, size, radiusScale, byDistance, labelScale, offset, m);
}

void applyLabelOffset(float radius, float angleDegrees, float size, float radiusScale, bool byDistance)
{
    // Scale and offset are computed but discarded.
    float labelScale = 0.0f;
    float offset = 0.0f;
    applyLabelOffset(radius, angleDegrees, size, radiusScale, byDistance, labelScale, offset);
}
