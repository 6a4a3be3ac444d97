#pragma once
// The thin layer through which every part of the program draws label text with the one label
// font (TextRenderer::instance()), and the placement of labels beside objects: a frame that faces
// the eye, moved out from the object and scaled so that a label keeps its size on the screen.
//
// Texts are CP932 one-line labels with inline markup. Drawing happens at the origin of the current
// GL model-view matrix, in the current colour, and leaves the origin at the end of the text. GUI
// thread with the context current, matrix mode GL_MODELVIEW.

#include <string_view>

class TextRenderer;
struct ScreenGeometry;
struct ScreenPoseSetting;

// The label font.
TextRenderer& labelFont();
// Whether labels show the ruby readings of their texts (set before each frame).
void setLabelRuby(bool on);

// A label batch over a scope (TextRenderer::beginLabelBatch): the labels drawn in it are drawn
// together, in their order, when it ends, under the state current then.
class LabelBatch {
public:
    LabelBatch();
    ~LabelBatch();
    LabelBatch(const LabelBatch&) = delete;
    LabelBatch& operator=(const LabelBatch&) = delete;
};

// Draws the text. While text smoothing is on, with blending (source alpha, one minus source alpha)
// and depth writes off, the enables and depth state restored afterwards.
void drawLabelText(std::string_view text);
// The same for a text drawn as it stands, no byte of it taken for markup ("L_ref" keeps its
// underscore), and its extent.
void drawPlainLabelText(std::string_view text);
void measurePlainLabelText(std::string_view text, float& width, float& height);
// The same, centred on the origin.
void drawCenteredLabel(std::string_view text);
// Draws the printf-formatted translation of `format` in the translation context `context` ("%d
// deg" in "Planetarium"). A translation whose conversions differ from the source's is not used: the
// source format is drawn instead.
void drawFormattedLabel(const char* context, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Only move the origin so that the text is centred on it, or ends at it.
void centerLabelText(std::string_view text);
void rightAlignLabelText(std::string_view text);
// Extent of the text in label units (em); draws nothing.
void measureLabelText(std::string_view text, float& width, float& height);

// Turns the column-major model-view matrix m (translation: a point in eye space) into a billboard
// facing the eye from that point, loads it, and returns the point's distance from the eye.
double loadEyeFacingMatrix(double m[16]);

// Label placement. m is a column-major model-view matrix whose translation is the object's
// position in eye space (GL units). Its rotation becomes a frame facing the eye (the billboard of
// foundation/Billboard.h, turned to the point itself), which gives the eye distance D; with
// f = D / ScreenZ the frame moves out from the object by g = radius x radiusScale (x f when
// byDistance) at `angleDegrees` counter-clockwise from the frame's +x, and is scaled by
// s = f x ScreenW x size / 180. `offset` receives g, `labelScale` s. Returns D.
double labelOffsetMatrix(float radius, float angleDegrees, float size, float radiusScale, bool byDistance,
    float& labelScale, float& offset, double m[16], const ScreenPoseSetting& pose,
    const ScreenGeometry& screen);
// The same on the process-wide screen, loading the result as the GL model-view matrix.
void applyLabelOffsetWithMatrix(float radius, float angleDegrees, float size, float radiusScale,
    bool byDistance, float& labelScale, float& offset, double m[16]);
// The same on the current GL model-view matrix.
void applyLabelOffset(float radius, float angleDegrees, float size, float radiusScale, bool byDistance,
    float& labelScale, float& offset);
void applyLabelOffset(float radius, float angleDegrees, float size, float radiusScale, bool byDistance);
