#include <foundation/gl/TextRenderer.h>

#define GL_GLEXT_PROTOTYPES 1
#include <foundation/Cp932.h>
#include <foundation/FormatString.h>
#include <foundation/SaveFile.h>
#include <foundation/gl/GlScopes.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include <GL/gl.h>
#include <GL/glc.h>
#include <GL/glext.h>
#include <fontconfig/fontconfig.h>

bool textSmoothFlag = false;

namespace {

// Qt fonts are built at this pixel size; their metrics divided by it are in em.
constexpr float kQtPixelSize = 12.0f;

// "Arial Black" and "ＭＳ ゴシック" (CP932), the faces the settings file names by default.
constexpr std::string_view kDefaultFaceSB = "Arial Black";
constexpr std::string_view kDefaultFaceMB = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

const QString kFallbackSB = QStringLiteral("DejaVu Sans");
const QString kFallbackMB = QStringLiteral("IPAGothic");

// The CP932 bytes of a glyph code.
std::string glyphBytes(unsigned code)
{
    if (code > 0xFF)
        return { char(code >> 8), char(code & 0xFF) };
    return std::string(1, char(code));
}

QString resolveFamily(std::string_view faceName, const QString& fallback)
{
    const QString face = cp932ToQString(faceName);
    if (!face.isEmpty() && QFontDatabase::hasFamily(face))
        return face;
    return fallback;
}

// The file and face index of a family's face (style) as fontconfig resolves them; empty when none.
// With no style given, `resolvedStyle` receives the style fontconfig chose.
QString fontFileOfFace(
    const char* family, const char* style, int& index, std::string* resolvedStyle = nullptr)
{
    QString file;
    index = 0;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return file;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (style && *style)
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = QFile::decodeName(reinterpret_cast<const char*>(path));
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcChar8* matchedStyle = nullptr;
        if (resolvedStyle && FcPatternGetString(match, FC_STYLE, 0, &matchedStyle) == FcResultMatch
            && matchedStyle)
            *resolvedStyle = reinterpret_cast<const char*>(matchedStyle);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// The Unicode character of a glyph code; 0 when the bytes are no CP932 character.
char32_t unicodeOf(unsigned code)
{
    const QList<uint> characters = cp932ToQString(glyphBytes(code)).toUcs4();
    return characters.size() == 1 ? char32_t(characters.front()) : 0;
}

} // namespace

QString fontFileOfFamily(const QString& family)
{
    int index = 0;
    return fontFileOfFace(family.toUtf8().constData(), nullptr, index);
}

void FontFolder::prepare()
{
    if (prepared)
        return;
    prepared = true;
    QDir dir(path);
    const QStringList fonts = dir.entryList(
        { QStringLiteral("*.ttf"), QStringLiteral("*.ttc"), QStringLiteral("*.otf") }, QDir::Files);
    if (fonts.isEmpty() && QDir().mkpath(path)) {
        for (const QString& family : seedFamilies) {
            const QString source = fontFileOfFamily(family);
            if (source.isEmpty())
                continue;
            const QFileInfo info(QFileInfo(source).canonicalFilePath());
            // A failed copy is ignored.
            saveCopyOf(QFile::encodeName(info.filePath()).toStdString(),
                QFile::encodeName(dir.filePath(info.fileName())).toStdString());
        }
    }
    if (dir.exists())
        links.make(QFile::encodeName(path).toStdString(), notice);
}

GlyphFont::GlyphFont(std::string_view faceName, QString fallbackFamily, FontFolder* folder)
    : faceName_(faceName)
    , fallbackFamily_(std::move(fallbackFamily))
    , folder_(folder)
{
    family_ = resolveFamily(faceName_, fallbackFamily_);
    makeQtFont();
}

// The GLC contexts and display lists are not released: the fonts live as long as the process and
// its OpenGL context may be gone by the time they are destroyed.
GlyphFont::~GlyphFont() = default;

void GlyphFont::makeQtFont()
{
    font_ = QFont(family_);
    font_.setPixelSize(int(kQtPixelSize));
    font_.setFixedPitch(false);
    metrics_ = std::make_unique<QFontMetricsF>(font_);
}

void GlyphFont::setFaceName(std::string_view faceName)
{
    faceName_ = faceName;
    family_ = resolveFamily(faceName_, fallbackFamily_);
    makeQtFont();
    for (GlcSlot* slot : { &smooth_, &outline_ }) {
        if (slot->font != 0) {
            glcContext(slot->context);
            createGlcFont(*slot);
        }
    }
    // The atlas follows the new face; its pages are uploaded whole again.
    atlasTried_ = false;
    atlas_.open({}, 0);
    pageTextures_.assign(pageTextures_.size(), 0u);
}

void GlyphFont::createGlcFont(GlcSlot& slot)
{
    QByteArray family = family_.toUtf8();
    slot.fontOk = glcNewFontFromFamily(slot.font, family.constData()) != 0;
    if (!slot.fontOk && family_ != fallbackFamily_) {
        family = fallbackFamily_.toUtf8();
        slot.fontOk = glcNewFontFromFamily(slot.font, family.constData()) != 0;
    }
    slot.family = family.toStdString();
    slot.face.clear();
    if (!slot.fontOk)
        return;
    // GLC would take the first face it lists (an extra-light one for some families), and the face it
    // reports cannot be read back safely: the face is set to the family's regular one as fontconfig
    // chooses it, so the outlines and the glyph atlas draw the same face.
    int index = 0;
    std::string style;
    if (!fontFileOfFace(family.constData(), nullptr, index, &style).isEmpty() && !style.empty()
        && glcFontFace(slot.font, style.c_str()))
        slot.face = style;
}

bool GlyphFont::setUpGlc(GlcSlot& slot, bool smooth)
{
    if (slot.context == 0) {
        if (smooth && folder_)
            folder_->prepare();
        slot.context = glcGenContext();
        if (slot.context == 0)
            return false;
        glcContext(slot.context);
        if (smooth && folder_ && !folder_->links.path().empty())
            glcAppendCatalog(folder_->links.path().c_str());
        glcEnable(GLC_GL_OBJECTS);
        glcRenderStyle(smooth ? GLC_TEXTURE : GLC_TRIANGLE);
        glcStringType(GLC_UTF8_QSO);
        glcResolution(64.0f);
    }
    glcContext(slot.context);
    if (slot.font == 0) {
        slot.font = glcGenFontID();
        createGlcFont(slot);
    }
    if (!slot.fontOk)
        return false;
    glcFont(slot.font);
    return true;
}

bool GlyphFont::ensureGlyph(unsigned code)
{
    if (glyphs_.count(code))
        return true;
    if (!setUpGlc(outline_, false))
        return false;
    const std::string text = cp932ToUtf8(glyphBytes(code));
    GLfloat baseline[4] = {};
    GLfloat bounds[8] = {};
    glcGetError(); // clear an error left by an earlier call
    if (glcMeasureString(GL_FALSE, text.c_str()) < 1)
        return false;
    glcGetStringMetric(GLC_BASELINE, baseline);
    glcGetStringMetric(GLC_BOUNDS, bounds);
    const GLuint list = glGenLists(1);
    if (list == 0)
        return false;
    glNewList(list, GL_COMPILE);
    glcRenderString(text.c_str()); // the advance is compiled into the list with the outline
    glEndList();
    if (glcGetError() != GLC_NONE) {
        glDeleteLists(list, 1);
        return false;
    }
    GlyphInfo info;
    info.displayList = list;
    info.blackBoxX = bounds[2] - bounds[0];
    info.blackBoxY = bounds[5] - bounds[1];
    info.cellIncX = baseline[2] - baseline[0];
    info.height = 1.0f;
    info.unicode = unicodeOf(code);
    info.listAdvanceX = info.cellIncX;
    GLint outerList = 0;
    glGetIntegerv(GL_LIST_INDEX, &outerList);
    if (outerList == 0) {
        // Run the list once with every buffer write masked and read the move it makes.
        GLfloat m[16];
        {
            GlAttribScope masks(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            GlMatrixScope matrix(GL_MODELVIEW);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_FALSE);
            glStencilMask(0);
            glLoadIdentity();
            glCallList(list);
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
        }
        info.listAdvanceX = m[12];
        info.listAdvanceY = m[13];
    }
    glyphs_.emplace(code, info);
    return true;
}

const GlyphInfo* GlyphFont::outlineGlyph(unsigned code)
{
    auto found = glyphs_.find(code);
    if (found != glyphs_.end())
        return &found->second;
    if (!ensureGlyph(code))
        return nullptr;
    return &glyphs_.find(code)->second;
}

bool GlyphFont::openAtlas()
{
    if (atlasTried_)
        return atlas_.isOpen();
    atlasTried_ = true;
    if (!setUpGlc(outline_, false))
        return false;
    // The face the outlines are drawn from.
    int index = 0;
    const QString file = fontFileOfFace(outline_.family.c_str(), outline_.face.c_str(), index);
    return !file.isEmpty() && atlas_.open(QFile::encodeName(file).toStdString(), index);
}

const AtlasGlyph* GlyphFont::atlasGlyph(unsigned code, int pixelSize)
{
    const GlyphInfo* info = outlineGlyph(code);
    if (!info || info->unicode == 0 || !openAtlas())
        return nullptr;
    return atlas_.glyph(info->unicode, pixelSize);
}

void GlyphFont::bindAtlasPage(int page)
{
    std::vector<AtlasPage>& pages = atlas_.pages();
    if (page < 0 || page >= int(pages.size()))
        return;
    AtlasPage& p = pages[std::size_t(page)];
    if (pageTextures_.size() < pages.size())
        pageTextures_.resize(pages.size(), 0u);
    GLuint& texture = pageTextures_[std::size_t(page)];
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture == 0 || !glIsTexture(texture)) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(
            GL_TEXTURE_2D, 0, GL_ALPHA8, p.size, p.size, 0, GL_ALPHA, GL_UNSIGNED_BYTE, p.alpha.data());
        p.dirtyTop = p.dirtyBottom = 0;
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    if (p.dirtyTop < p.dirtyBottom) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, p.dirtyTop, p.size, p.dirtyBottom - p.dirtyTop, GL_ALPHA,
            GL_UNSIGNED_BYTE, p.alpha.data() + std::size_t(p.dirtyTop) * std::size_t(p.size));
        p.dirtyTop = p.dirtyBottom = 0;
    }
}

void GlyphFont::draw(unsigned code)
{
    if (textSmoothFlag) {
        if (!setUpGlc(smooth_, true))
            return;
        // Textured glyphs show only with texturing and blending on.
        GlAttribScope state(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glcRenderString(cp932ToUtf8(glyphBytes(code)).c_str());
        return;
    }
    if (ensureGlyph(code))
        glCallList(glyphs_[code].displayList);
}

void GlyphFont::measure(unsigned code, float& width, float& height)
{
    if (textSmoothFlag) {
        setUpGlc(smooth_, true);
        const QString text = cp932ToQString(glyphBytes(code));
        width = float(metrics_->horizontalAdvance(text)) / kQtPixelSize;
        height = float(metrics_->boundingRect(text).height()) / kQtPixelSize;
        return;
    }
    if (ensureGlyph(code)) {
        width = glyphs_[code].cellIncX;
        height = glyphs_[code].height;
    }
}

void GlyphFont::inkBox(unsigned code, float& width, float& height)
{
    if (textSmoothFlag) {
        setUpGlc(smooth_, true);
        const QRectF box = metrics_->boundingRect(cp932ToQString(glyphBytes(code)));
        width = float(box.width()) / kQtPixelSize;
        height = float(box.height()) / kQtPixelSize;
        return;
    }
    if (ensureGlyph(code)) {
        width = glyphs_[code].blackBoxX;
        height = glyphs_[code].blackBoxY;
    }
}

FontSB::FontSB(std::string_view faceName, FontFolder* folder)
    : GlyphFont(faceName, kFallbackSB, folder)
{
}

FontMB::FontMB(std::string_view faceName, FontFolder* folder)
    : GlyphFont(faceName, kFallbackMB, folder)
{
}

TextRenderer::TextRenderer()
    : TextRenderer(kDefaultFaceSB, kDefaultFaceMB)
{
}

TextRenderer::TextRenderer(std::string_view faceSB, std::string_view faceMB)
    : fontSB_(faceSB, &folder_)
    , fontMB_(faceMB, &folder_)
{
    folder_.notice = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    updateSeedFamilies();
}

TextRenderer& TextRenderer::instance()
{
    // Never destroyed: at exit the application object and the OpenGL context that its fonts and
    // display lists belong to are already gone.
    static TextRenderer* renderer = new TextRenderer;
    return *renderer;
}

void TextRenderer::updateSeedFamilies()
{
    folder_.seedFamilies = { fontSB_.family(), fontMB_.family() };
}

void TextRenderer::setFaceNameSB(std::string_view name)
{
    fontSB_.setFaceName(name);
    updateSeedFamilies();
}

void TextRenderer::setFaceNameMB(std::string_view name)
{
    fontMB_.setFaceName(name);
    updateSeedFamilies();
}

void TextRenderer::setFontFolder(const QString& path)
{
    folder_.path = path;
    folder_.prepared = false;
}

void TextRenderer::setFontNotice(std::function<void(const std::string&)> notice)
{
    folder_.notice = std::move(notice);
}

void TextRenderer::setGlyphAtlas(bool on)
{
    flushGlyphs();
    atlasOn_ = on;
}

bool TextRenderer::openBatch()
{
    GLint list = 0;
    glGetIntegerv(GL_LIST_INDEX, &list);
    if (list != 0)
        return false;
    GLfloat modelview[16];
    GLfloat projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    batchPixelSize_ = atlasPixelSize(emPixelsOnScreen(modelview, projection, viewport));
    batchOpen_ = true;
    penX_ = 0.0f;
    penY_ = 0.0f;
    return true;
}

namespace {

// Draws glyph quads from interleaved arrays (vertices of `dimensions` coordinates, then s and t,
// then an RGBA colour when colourOffset >= 0), one run per atlas page, with the glyphs' blending:
// source alpha with the caller's destination factor when it blends already, texels without ink
// leaving the depth buffer alone.
template <typename Run>
void drawGlyphQuads(
    const float* data, int dimensions, int stride, int colourOffset, const std::vector<Run>& runs)
{
    // The current colour is set again afterwards: a colour array leaves it undefined, and Mesa can
    // lose a glPopAttrib's restored colour when it was set just before a glDrawArrays.
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    {
        GlAttribScope state(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
        GlClientAttribScope arrays(GL_CLIENT_VERTEX_ARRAY_BIT | GL_CLIENT_PIXEL_STORE_BIT);
        GLint destination = GL_ONE_MINUS_SRC_ALPHA;
        if (glIsEnabled(GL_BLEND))
            glGetIntegerv(GL_BLEND_DST, &destination);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GLenum(destination));
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDisableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        const GLsizei bytes = GLsizei(stride * sizeof(float));
        glVertexPointer(dimensions, GL_FLOAT, bytes, data);
        glTexCoordPointer(2, GL_FLOAT, bytes, data + dimensions);
        if (colourOffset >= 0) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_FLOAT, bytes, data + colourOffset);
        } else {
            glDisableClientState(GL_COLOR_ARRAY);
        }
        // A long run is drawn in parts: the renderer copies each call's vertices into a block of its
        // own, which for thousands of labels would be megabytes allocated, handed back to the system
        // and faulted in again every frame.
        constexpr int kVerticesPerDraw = 16384;
        int first = 0;
        for (const Run& run : runs) {
            run.font->bindAtlasPage(run.page);
            for (int done = 0; done < run.vertices; done += kVerticesPerDraw)
                glDrawArrays(GL_QUADS, first + done, std::min(kVerticesPerDraw, run.vertices - done));
            first += run.vertices;
        }
    }
    glColor4fv(colour);
}

} // namespace

void TextRenderer::flushGlyphs()
{
    if (!batchOpen_)
        return;
    batchOpen_ = false;
    if (!batch_.empty() && labelBatch_) {
        // Into eye space through the text's frame, with the current colour.
        GLfloat m[16];
        GLfloat c[4];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        glGetFloatv(GL_CURRENT_COLOR, c);
        for (const GlyphVertex& v : batch_)
            eyeBatch_.push_back({ m[0] * v.x + m[4] * v.y + m[12], m[1] * v.x + m[5] * v.y + m[13],
                m[2] * v.x + m[6] * v.y + m[14], v.s, v.t, c[0], c[1], c[2], c[3] });
        for (const GlyphRun& run : runs_) {
            if (!eyeRuns_.empty() && eyeRuns_.back().font == run.font && eyeRuns_.back().page == run.page)
                eyeRuns_.back().vertices += run.vertices;
            else
                eyeRuns_.push_back(run);
        }
        batch_.clear();
        runs_.clear();
    } else if (!batch_.empty()) {
        drawGlyphQuads(&batch_[0].x, 2, 4, -1, runs_);
        batch_.clear();
        runs_.clear();
    }
    if (penX_ != 0.0f || penY_ != 0.0f)
        glTranslatef(penX_, penY_, 0.0f);
}

void TextRenderer::beginLabelBatch()
{
    flushGlyphs();
    drawDeferredGlyphs();
    labelBatch_ = true;
}

void TextRenderer::endLabelBatch()
{
    flushGlyphs();
    drawDeferredGlyphs();
    labelBatch_ = false;
}

void TextRenderer::drawDeferredGlyphs()
{
    if (eyeBatch_.empty())
        return;
    // A label batch whose glyphs alternate between atlas pages (a pixel size whose first page
    // filled up goes on in another, and the labels mix sizes) would be a draw call and a texture
    // switch per alternation, hundreds a frame: the quads are drawn grouped by page instead, in
    // their order within each page (the label batch is drawn without depth writes; only where two
    // glyphs of different colours overlap can the other order show).
    static std::vector<EyeGlyphVertex> grouped;
    static std::vector<GlyphRun> groupedRuns;
    groupedRuns.clear();
    for (const GlyphRun& run : eyeRuns_)
        if (std::none_of(groupedRuns.begin(), groupedRuns.end(),
                [&](const GlyphRun& g) { return g.font == run.font && g.page == run.page; }))
            groupedRuns.push_back({ run.font, run.page, 0 });
    if (groupedRuns.size() < eyeRuns_.size()) {
        grouped.clear();
        for (GlyphRun& group : groupedRuns) {
            size_t first = 0;
            for (const GlyphRun& run : eyeRuns_) {
                if (run.font == group.font && run.page == group.page) {
                    grouped.insert(grouped.end(), eyeBatch_.begin() + std::ptrdiff_t(first),
                        eyeBatch_.begin() + std::ptrdiff_t(first + size_t(run.vertices)));
                    group.vertices += run.vertices;
                }
                first += size_t(run.vertices);
            }
        }
        eyeBatch_.swap(grouped);
        eyeRuns_.swap(groupedRuns);
    }
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    drawGlyphQuads(&eyeBatch_[0].x, 3, 9, 5, eyeRuns_);
    glPopMatrix();
    glMatrixMode(GLenum(mode));
    eyeBatch_.clear();
    eyeRuns_.clear();
}

void TextRenderer::draw(std::string_view text, float spacing)
{
    drawLabel(*this, style_, text, spacing);
    flushGlyphs();
}

void TextRenderer::drawFormatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = vformatString(format, args);
    va_end(args);
    draw(text);
}

int TextRenderer::measure(std::string_view text, float& width, float& height)
{
    return measureLabel(*this, text, width, height);
}

void TextRenderer::drawPlain(std::string_view text)
{
    drawPlainLabel(*this, text);
    flushGlyphs();
}

int TextRenderer::measurePlain(std::string_view text, float& width, float& height)
{
    return measurePlainLabel(*this, text, width, height);
}

void TextRenderer::charSize(unsigned char c, float& width, float& height)
{
    fontSB_.inkBox(c, width, height);
}

void TextRenderer::centerOrigin(std::string_view text)
{
    float w = 0.0f;
    float h = 0.0f;
    measure(text, w, h);
    flushGlyphs();
    glTranslatef(-w / 2.0f, -h / 2.0f, 0.0f);
}

void TextRenderer::rightAlignOrigin(std::string_view text)
{
    float w = 0.0f;
    float h = 0.0f;
    measure(text, w, h);
    flushGlyphs();
    glTranslatef(-w, 0.0f, 0.0f);
}

void TextRenderer::drawSpread(float width, std::string_view text)
{
    drawLabelSpread(*this, style_, width, text);
    flushGlyphs();
}

void TextRenderer::measureGlyph(unsigned code, float& width, float& height)
{
    if (code > 0xFF)
        fontMB_.measure(code, width, height);
    else
        fontSB_.measure(code, width, height);
}

void TextRenderer::glyphInkBox(unsigned char code, float& width, float& height)
{
    fontSB_.inkBox(code, width, height);
}

void TextRenderer::drawGlyph(unsigned code)
{
    GlyphFont& font = code > 0xFF ? static_cast<GlyphFont&>(fontMB_) : static_cast<GlyphFont&>(fontSB_);
    if (textSmoothFlag || !atlasOn_ || (!batchOpen_ && !openBatch())) {
        flushGlyphs();
        drawDeferredGlyphs();
        font.draw(code);
        return;
    }
    const GlyphInfo* info = font.outlineGlyph(code);
    if (!info)
        return; // nothing drawn, no advance, as with the outline glyphs
    const AtlasGlyph* glyph = font.atlasGlyph(code, batchPixelSize_);
    if (!glyph) {
        flushGlyphs();
        drawDeferredGlyphs();
        font.draw(code);
        return;
    }
    if (glyph->page >= 0) {
        const float x0 = penX_ + glyph->x0;
        const float x1 = penX_ + glyph->x1;
        const float y0 = penY_ + glyph->y0;
        const float y1 = penY_ + glyph->y1;
        batch_.push_back({ x0, y0, glyph->s0, glyph->t0 });
        batch_.push_back({ x1, y0, glyph->s1, glyph->t0 });
        batch_.push_back({ x1, y1, glyph->s1, glyph->t1 });
        batch_.push_back({ x0, y1, glyph->s0, glyph->t1 });
        if (!runs_.empty() && runs_.back().font == &font && runs_.back().page == glyph->page)
            runs_.back().vertices += 4;
        else
            runs_.push_back({ &font, glyph->page, 4 });
    }
    penX_ += info->listAdvanceX;
    penY_ += info->listAdvanceY;
}

void TextRenderer::translate(float x, float y)
{
    if (batchOpen_) {
        penX_ += x;
        penY_ += y;
        return;
    }
    glTranslatef(x, y, 0.0f);
}

void TextRenderer::scale(float sx, float sy, float sz)
{
    flushGlyphs();
    glScalef(sx, sy, sz);
}

void TextRenderer::pushFrame()
{
    flushGlyphs();
    glPushMatrix();
}

void TextRenderer::popFrame()
{
    flushGlyphs();
    glPopMatrix();
}

void TextRenderer::pushColor()
{
    std::array<float, 4> color {};
    glGetFloatv(GL_CURRENT_COLOR, color.data());
    savedColors_.push_back(color);
}

void TextRenderer::popColor()
{
    flushGlyphs();
    if (savedColors_.empty())
        return;
    glColor4fv(savedColors_.back().data());
    savedColors_.pop_back();
}

void TextRenderer::setColor(float r, float g, float b, float a)
{
    flushGlyphs();
    glColor4f(r, g, b, a);
}

void TextRenderer::fillTriangleFan(const std::vector<CanvasPoint>& points)
{
    flushGlyphs();
    drawDeferredGlyphs();
    glBegin(GL_TRIANGLE_FAN);
    for (const auto& p : points)
        glVertex2f(p.x, p.y);
    glEnd();
}

void TextRenderer::fillTriangleStrip(const std::vector<CanvasPoint>& points)
{
    flushGlyphs();
    drawDeferredGlyphs();
    glBegin(GL_TRIANGLE_STRIP);
    for (const auto& p : points)
        glVertex2f(p.x, p.y);
    glEnd();
}

void setFaceNameSB(std::string_view name)
{
    TextRenderer::instance().setFaceNameSB(name);
}

void setFaceNameMB(std::string_view name)
{
    TextRenderer::instance().setFaceNameMB(name);
}
