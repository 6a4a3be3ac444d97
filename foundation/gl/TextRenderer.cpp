#include <foundation/gl/TextRenderer.h>

#include <foundation/Cp932.h>
#include <foundation/FormatString.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <cstdarg>

#include <GL/gl.h>
#include <GL/glc.h>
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

} // namespace

QString fontFileOfFamily(const QString& family)
{
    QString file;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return file;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = QFile::decodeName(reinterpret_cast<const char*>(path));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

void FontFolder::prepare()
{
    if (prepared)
        return;
    prepared = true;
    QDir dir(path);
    const QStringList fonts = dir.entryList(
        { QStringLiteral("*.ttf"), QStringLiteral("*.ttc"), QStringLiteral("*.otf") }, QDir::Files);
    if (!fonts.isEmpty())
        return;
    if (!QDir().mkpath(path))
        return;
    for (const QString& family : seedFamilies) {
        const QString source = fontFileOfFamily(family);
        if (source.isEmpty())
            continue;
        const QFileInfo info(QFileInfo(source).canonicalFilePath());
        QFile::copy(info.filePath(), dir.filePath(info.fileName())); // a failed copy is ignored
    }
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
}

void GlyphFont::createGlcFont(GlcSlot& slot)
{
    const QByteArray family = family_.toUtf8();
    slot.fontOk = glcNewFontFromFamily(slot.font, family.constData()) != 0;
    if (!slot.fontOk && family_ != fallbackFamily_) {
        const QByteArray fallback = fallbackFamily_.toUtf8();
        slot.fontOk = glcNewFontFromFamily(slot.font, fallback.constData()) != 0;
    }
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
        if (smooth && folder_ && QDir(folder_->path).exists())
            glcAppendCatalog(QFile::encodeName(QDir(folder_->path).absolutePath()).constData());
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
    glyphs_.emplace(code, info);
    return true;
}

void GlyphFont::draw(unsigned code)
{
    if (textSmoothFlag) {
        if (!setUpGlc(smooth_, true))
            return;
        // Textured glyphs show only with texturing and blending on.
        glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glcRenderString(cp932ToUtf8(glyphBytes(code)).c_str());
        glPopAttrib();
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

void TextRenderer::draw(std::string_view text, float spacing)
{
    drawLabel(*this, style_, text, spacing);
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

void TextRenderer::charSize(unsigned char c, float& width, float& height)
{
    fontSB_.inkBox(c, width, height);
}

void TextRenderer::centerOrigin(std::string_view text)
{
    float w = 0.0f;
    float h = 0.0f;
    measure(text, w, h);
    glTranslatef(-w / 2.0f, -h / 2.0f, 0.0f);
}

void TextRenderer::rightAlignOrigin(std::string_view text)
{
    float w = 0.0f;
    float h = 0.0f;
    measure(text, w, h);
    glTranslatef(-w, 0.0f, 0.0f);
}

void TextRenderer::drawSpread(float width, std::string_view text)
{
    drawLabelSpread(*this, style_, width, text);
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
    if (code > 0xFF)
        fontMB_.draw(code);
    else
        fontSB_.draw(code);
}

void TextRenderer::translate(float x, float y)
{
    glTranslatef(x, y, 0.0f);
}

void TextRenderer::scale(float sx, float sy, float sz)
{
    glScalef(sx, sy, sz);
}

void TextRenderer::pushFrame()
{
    glPushMatrix();
}

void TextRenderer::popFrame()
{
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
    if (savedColors_.empty())
        return;
    glColor4fv(savedColors_.back().data());
    savedColors_.pop_back();
}

void TextRenderer::setColor(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
}

void TextRenderer::fillTriangleFan(const std::vector<CanvasPoint>& points)
{
    glBegin(GL_TRIANGLE_FAN);
    for (const auto& p : points)
        glVertex2f(p.x, p.y);
    glEnd();
}

void TextRenderer::fillTriangleStrip(const std::vector<CanvasPoint>& points)
{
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
