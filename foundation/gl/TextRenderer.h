#pragma once
// The label fonts and the text renderer. Every text drawn in the 3-D view goes through the one
// TextRenderer: FontSB draws single-byte characters, FontMB CP932 double-byte characters, and the
// renderer adds the inline markup of one-line labels (LabelText.h) and serves the text layout as
// its canvas (TextLayout.h). Glyphs are drawn in the current modelview frame, one em being one
// unit; drawing a glyph moves the origin by its advance. Everything runs on the GUI thread with
// the OpenGL context current and the matrix mode GL_MODELVIEW.
//
// Two glyph sources, chosen by textSmoothFlag: off, each glyph is a filled outline (GLC triangle
// style) compiled once into a display list and cached; on, glyphs are textured GLC glyphs of the
// fonts in the fonts folder and are measured with Qt font metrics. GLC receives UTF-8 converted
// from CP932.
//
// With smoothing off the renderer draws the outline glyphs' shapes from a glyph atlas
// (GlyphAtlas.h): the same face's outlines rasterised once per size into alpha textures. The glyphs
// of a text are collected as quads while only translations happen and drawn from one vertex array
// when the frame, the colour or a fill comes next, or the text ends; the advances are the outline
// glyphs' own. A glyph the atlas cannot give, and text drawn while a display list is compiled, use
// the outline display lists.
//
// Face names are CP932 text. A face that is not an installed font family falls back to DejaVu Sans
// (single-byte) or IPAGothic (double-byte).

#include <foundation/FontLinkFolder.h>
#include <foundation/GlyphAtlas.h>
#include <foundation/LabelText.h>
#include <foundation/TextCanvas.h>

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QFontMetricsF;

// Text smoothing switch (off at start), read whenever a glyph is drawn or measured.
extern bool textSmoothFlag;

// An outline glyph compiled into a display list, with its metrics in em.
struct GlyphInfo {
    unsigned displayList = 0;
    float blackBoxX = 0.0f; // ink box
    float blackBoxY = 0.0f;
    float cellIncX = 0.0f; // advance
    float height = 1.0f;
    char32_t unicode = 0; // the character, for the glyph atlas
    // How far calling the display list moves the origin (GLC compiles its own advance into it).
    float listAdvanceX = 0.0f;
    float listAdvanceY = 0.0f;
};

// The folder the smoothed glyphs are read from ("fonts" in the working directory). When it holds no
// font file at the first smoothed glyph, the files of the seed families are copied into it. GLC is
// handed its regular files only, through a private folder of links to them (FontLinkFolder.h).
struct FontFolder {
    QString path = QStringLiteral("fonts");
    QStringList seedFamilies;
    bool prepared = false;
    FontLinkFolder links;
    // Gets a line for each entry of the folder GLC is not handed, and one that says why when it is
    // handed none (the folder of links cannot be made or used).
    std::function<void(const std::string&)> notice;

    // Copies the seed fonts when the folder holds none (a failed copy is ignored), then makes the
    // folder of links (once).
    void prepare();
};

// The file of an installed font family, as fontconfig resolves it; empty when none.
QString fontFileOfFamily(const QString& family);

class GlyphFont {
public:
    GlyphFont(std::string_view faceName, QString fallbackFamily, FontFolder* folder);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    // Changes the face. Outline glyphs built earlier keep the old face; smoothed glyphs use the new
    // one at once.
    void setFaceName(std::string_view faceName);
    const std::string& faceName() const { return faceName_; }
    // The installed family drawn (the face, or the fallback when the face is not installed).
    const QString& family() const { return family_; }

    // code: a byte, or lead * 256 + trail of a double-byte character.
    void draw(unsigned code);
    // Advance and height for layout; outputs unchanged when the glyph cannot be built.
    void measure(unsigned code, float& width, float& height);
    // Ink box; outputs unchanged when the glyph cannot be built.
    void inkBox(unsigned code, float& width, float& height);
    // Builds and caches the outline glyph; false when it cannot be built (nothing cached).
    bool ensureGlyph(unsigned code);
    std::size_t cachedGlyphCount() const { return glyphs_.size(); }
    // The cached outline glyph, built first when missing; nullptr when it cannot be built.
    const GlyphInfo* outlineGlyph(unsigned code);

    // The glyph's atlas image at a size of atlasPixelSize's ladder (the atlas of the outline face,
    // opened on first use); nullptr when the atlas has none.
    const AtlasGlyph* atlasGlyph(unsigned code, int pixelSize);
    // Binds the texture of an atlas page to GL_TEXTURE_2D, uploading what changed since last time.
    void bindAtlasPage(int page);

private:
    struct GlcSlot {
        int context = 0;
        int font = 0;
        bool fontOk = false;
        // The family and face (style) the font was made from; the face is empty when GLC kept its own.
        std::string family;
        std::string face;
    };

    bool setUpGlc(GlcSlot& slot, bool smooth);
    void createGlcFont(GlcSlot& slot);
    void makeQtFont();

    bool openAtlas();

    std::map<unsigned, GlyphInfo> glyphs_;
    GlyphAtlas atlas_;
    bool atlasTried_ = false;
    std::vector<unsigned> pageTextures_; // GL texture of each atlas page, 0 until made
    std::string faceName_;
    QString fallbackFamily_;
    QString family_;
    GlcSlot smooth_; // textured glyphs
    GlcSlot outline_; // filled outlines for the display lists
    QFont font_;
    std::unique_ptr<QFontMetricsF> metrics_;
    FontFolder* folder_;
};

class FontSB : public GlyphFont {
public:
    FontSB(std::string_view faceName, FontFolder* folder);
};

class FontMB : public GlyphFont {
public:
    FontMB(std::string_view faceName, FontFolder* folder);
};

class TextRenderer : public TextCanvas {
public:
    // Faces "Arial Black" and "ＭＳ ゴシック" by default.
    TextRenderer();
    TextRenderer(std::string_view faceSB, std::string_view faceMB);

    // The program's renderer, created on first use (after the application object exists) and kept
    // to the end of the process.
    static TextRenderer& instance();

    FontSB& fontSB() { return fontSB_; }
    FontMB& fontMB() { return fontMB_; }
    void setFaceNameSB(std::string_view name);
    void setFaceNameMB(std::string_view name);

    // Where smoothed glyphs come from (default "fonts"); set before the first smoothed glyph.
    void setFontFolder(const QString& path);
    const QString& fontFolder() const { return folder_.path; }
    // Where a line naming an entry of the font folder that is not a regular file goes, and the one
    // that says why smoothed text takes no font from the folder (standard error until it is set).
    void setFontNotice(std::function<void(const std::string&)> notice);

    void setRuby(bool on) { style_.ruby = on; }
    bool ruby() const { return style_.ruby; }
    void setRubyScale(float scale) { style_.rubyScale = scale; }
    float rubyScale() const { return style_.rubyScale; }
    // Glyph atlas on (the default) or outline display lists, while smoothing is off.
    void setGlyphAtlas(bool on);
    bool glyphAtlas() const { return atlasOn_; }
    // Draws the glyphs collected so far and moves the origin to where they end.
    void flushGlyphs();
    // Label batches. Between beginLabelBatch and endLabelBatch the atlas glyphs of every text are
    // not drawn at once: they are put into eye space through the model-view matrix of their text,
    // with the colour current then, and endLabelBatch draws them all in their order from one
    // vertex array, under the blending, depth and enables current at that call. The projection
    // must not change in between. Texts that need other drawing (smoothed or outline glyphs,
    // fills) draw what was deferred first, so the order of everything drawn stays the same.
    void beginLabelBatch();
    void endLabelBatch();
    void setSuperscriptScale(float scale) { style_.superscriptScale = scale; }
    void setSubscriptScale(float scale) { style_.subscriptScale = scale; }
    const LabelStyle& labelStyle() const { return style_; }

    // A CP932 label with inline markup, spacing added after every glyph (LabelText.h).
    void draw(std::string_view text, float spacing = 0.0f);
    // draw() of a printf-formatted label.
    void drawFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int measure(std::string_view text, float& width, float& height);
    // A label as it stands, no byte taken for markup (drawPlainLabel, measurePlainLabel).
    void drawPlain(std::string_view text);
    int measurePlain(std::string_view text, float& width, float& height);
    // Ink box of a single-byte glyph.
    void charSize(unsigned char c, float& width, float& height);
    // Moves the origin so that the label is centred on it, or ends at it.
    void centerOrigin(std::string_view text);
    void rightAlignOrigin(std::string_view text);
    void drawSpread(float width, std::string_view text);

    // TextCanvas, on the current OpenGL context.
    void measureGlyph(unsigned code, float& width, float& height) override;
    void glyphInkBox(unsigned char code, float& width, float& height) override;
    void drawGlyph(unsigned code) override;
    void translate(float x, float y) override;
    void scale(float sx, float sy, float sz) override;
    void pushFrame() override;
    void popFrame() override;
    void pushColor() override;
    void popColor() override;
    void setColor(float r, float g, float b, float a) override;
    void fillTriangleFan(const std::vector<CanvasPoint>& points) override;
    void fillTriangleStrip(const std::vector<CanvasPoint>& points) override;
    void beginTextBatch() override { beginLabelBatch(); }
    void endTextBatch() override { endLabelBatch(); }

private:
    struct GlyphVertex {
        float x, y, s, t;
    };
    // A stretch of the batch drawn from one atlas page.
    struct GlyphRun {
        GlyphFont* font;
        int page;
        int vertices;
    };

    void updateSeedFamilies();
    // Starts collecting glyphs at the current frame; false while a display list is compiled.
    bool openBatch();

    FontFolder folder_;
    // Colours saved by pushColor. Kept here rather than on the attribute stack: after textured
    // glyphs, Mesa does not reliably restore a colour popped from the attribute stack.
    std::vector<std::array<float, 4>> savedColors_;
    FontSB fontSB_;
    FontMB fontMB_;
    LabelStyle style_;
    bool atlasOn_ = true;
    // The glyphs collected since the last flush, the pixel size they were chosen at, and the moves
    // of the origin since the batch started (applied when it is drawn).
    bool batchOpen_ = false;
    int batchPixelSize_ = 0;
    float penX_ = 0.0f;
    float penY_ = 0.0f;
    std::vector<GlyphVertex> batch_;
    std::vector<GlyphRun> runs_;
    // The label batch: glyph corners in eye space with their colours, and their runs.
    struct EyeGlyphVertex {
        float x, y, z, s, t;
        float r, g, b, a;
    };
    // Draws the deferred glyphs of the label batch (the batch stays open).
    void drawDeferredGlyphs();
    bool labelBatch_ = false;
    std::vector<EyeGlyphVertex> eyeBatch_;
    std::vector<GlyphRun> eyeRuns_;
};

// Face changes of the program's renderer (from the settings file).
void setFaceNameSB(std::string_view name);
void setFaceNameMB(std::string_view name);
