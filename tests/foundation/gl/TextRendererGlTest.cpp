// Offscreen renders of labels and text blocks with the real fonts: an English label, a Japanese
// label with ruby, superscripts and subscripts, and a short credit-roll block, in outline and in
// smoothed (textured) glyphs. The PNGs in test-output are for a person to look at; the checks are
// coarse (ink where the text should be, none where it should not) plus the OpenGL stack depths.
#include "tests/support/FifoReaderWatch.h"
#include "tests/support/GlFixture.h"
#include "tests/support/WaitUntil.h"

#include <foundation/TextLayout.h>
#include <foundation/gl/TextRenderer.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <sys/stat.h>

using kvtest::GlFixture;

namespace {

// Japanese literals (CP932): \x96\xd8\x90\xaf "木星" (Jupiter), \x82\xe0\x82\xad\x82\xb9\x82\xa2
// "もくせい" (its reading), \x93\xfa\x96\x7b "日本", \x82\xc9\x82\xd9\x82\xf1 "にほん",
// \xb1\xb2 the half-width katakana "ｱｲ".
constexpr const char* kJupiterRuby = "{\x96\xd8\x90\xaf|\x82\xe0\x82\xad\x82\xb9\x82\xa2}";

// Number of pixels in the rectangle (image coordinates, top row 0) with any colour channel above
// a quarter of full scale.
int inkIn(const QImage& image, const QRect& rect)
{
    int count = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.red() > 64 || c.green() > 64 || c.blue() > 64)
                ++count;
        }
    return count;
}

// Rectangle in image coordinates from OpenGL window coordinates (y up) of an image of height h.
QRect glRect(int h, int x0, int y0, int x1, int y1)
{
    return QRect(QPoint(x0, h - 1 - y1), QPoint(x1, h - 1 - y0));
}

// Pixel projection (y up) with the origin at (x, y) and em pixels per unit.
void placeText(int width, int height, float x, float y, float em)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(x, y, 0);
    glScalef(em, em, em);
}

class SmoothGuard {
public:
    explicit SmoothGuard(bool on) { textSmoothFlag = on; }
    ~SmoothGuard() { textSmoothFlag = false; }
};

GLint stackDepth(GLenum which)
{
    GLint depth = -1;
    glGetIntegerv(which, &depth);
    return depth;
}

class TextRendererGl : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        ASSERT_TRUE(fontDir.isValid());
        renderer.setFontFolder(fontDir.filePath(QStringLiteral("fonts")));
        renderer.setRubyScale(0.5f);
    }

    QTemporaryDir fontDir;
    TextRenderer renderer;
};

} // namespace

TEST_F(TextRendererGl, FacesFallBackToInstalledFamilies)
{
    EXPECT_EQ(renderer.fontSB().family(), QStringLiteral("DejaVu Sans")); // "Arial Black" is not installed
    EXPECT_EQ(renderer.fontMB().family(), QStringLiteral("IPAGothic"));
    TextRenderer named("IPAGothic", "No Such Face");
    EXPECT_EQ(named.fontSB().family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(named.fontMB().family(), QStringLiteral("IPAGothic"));
}

TEST_F(TextRendererGl, EnglishLabel)
{
    for (bool smooth : { false, true }) {
        SmoothGuard guard(smooth);
        const QImage image = render(420, 100, [&] {
            placeText(420, 100, 10, 40, 40);
            renderer.draw("Andromeda M31");
        });
        GlFixture::savePng(image, smooth ? "text_english_smooth" : "text_english_outline");
        EXPECT_GT(inkIn(image, glRect(100, 10, 40, 330, 70)), 800) << "smooth " << smooth;
        EXPECT_EQ(inkIn(image, glRect(100, 0, 80, 419, 99)), 0) << "nothing above the capitals";
        EXPECT_EQ(inkIn(image, glRect(100, 0, 0, 419, 30)), 0) << "nothing below the base line";
        EXPECT_EQ(inkIn(image, glRect(100, 360, 0, 419, 99)), 0) << "nothing after the label";
        float w = 0;
        float h = 0;
        EXPECT_EQ(renderer.measure("Andromeda M31", w, h), 13);
        EXPECT_GT(w, 6.0f);
        EXPECT_LT(w, 8.5f);
    }
}

TEST_F(TextRendererGl, JapaneseLabelWithRubyAboveItsBase)
{
    for (bool smooth : { false, true }) {
        SmoothGuard guard(smooth);
        for (bool ruby : { true, false }) {
            renderer.setRuby(ruby);
            const QImage image = render(200, 140, [&] {
                placeText(200, 140, 20, 20, 60);
                renderer.draw(kJupiterRuby);
            });
            const QString name = QStringLiteral("text_japanese_ruby_%1_%2")
                                     .arg(smooth ? "smooth" : "outline", ruby ? "on" : "off");
            GlFixture::savePng(image, name);
            const int base = inkIn(image, glRect(140, 20, 20, 140, 70));
            const int reading = inkIn(image, glRect(140, 20, 84, 140, 110));
            EXPECT_GT(base, 1000) << name.toStdString();
            if (ruby)
                EXPECT_GT(reading, 150) << name.toStdString();
            else
                EXPECT_EQ(reading, 0) << name.toStdString();
            EXPECT_EQ(inkIn(image, glRect(140, 145, 0, 199, 139)), 0)
                << "nothing right of the base: " << name.toStdString();
        }
    }
}

TEST_F(TextRendererGl, SuperscriptsSubscriptsAndSingleByteKatakana)
{
    const QImage image = render(360, 120, [&] {
        placeText(360, 120, 10, 40, 50);
        renderer.drawFormatted("H_%dO x^%d \xb1\xb2", 2, 2);
    });
    GlFixture::savePng(image, "text_scripts");
    // "H_2O x^2" spans about 10 to 150 px; the katakana follow it.
    EXPECT_GT(inkIn(image, glRect(120, 10, 30, 150, 90)), 400);
    EXPECT_GT(inkIn(image, glRect(120, 152, 30, 230, 90)), 150) << "half-width katakana drawn";
    EXPECT_EQ(inkIn(image, glRect(120, 240, 0, 359, 119)), 0);
    // The superscript (about 128 to 150 px) stands above the x height (0.55 em over the base line).
    EXPECT_GT(inkIn(image, glRect(120, 126, 40 + 30, 150, 100)), 10);
    EXPECT_EQ(inkIn(image, glRect(120, 95, 40 + 30, 122, 100)), 0) << "the x itself stays below";
    float w = 0;
    float h = 0;
    EXPECT_EQ(renderer.measure("H_2O", w, h), 4);
}

TEST_F(TextRendererGl, CreditRollBlock)
{
    TextLayout roll;
    ASSERT_TRUE(parseMarkup(roll,
        "\\Center\\Size[1.2]Credits\\\\"
        "\\Size[0.8]\\Table[7,7]Direction&A. Hoshino\\\\"
        "Music&{\x93\xfa\x96\x7b|\x82\xc9\x82\xd9\x82\xf1} Ensemble\\\\"
        "\\Center\\Color[1,0.8,0.3]\\c 2026 Kivora \\Cdot Tokyo"));
    for (bool smooth : { false, true }) {
        SmoothGuard guard(smooth);
        const QImage image = render(480, 240, [&] {
            placeText(480, 240, 20, 20, 30);
            roll.drawBoxCentered(14, renderer);
        });
        GlFixture::savePng(image, smooth ? "text_credit_roll_smooth" : "text_credit_roll_outline");
        EXPECT_GT(inkIn(image, glRect(240, 20, 15, 450, 50)), 300) << "bottom line on the origin";
        EXPECT_GT(inkIn(image, glRect(240, 20, 100, 450, 140)), 300) << "title line at the top";
        EXPECT_EQ(inkIn(image, glRect(240, 0, 150, 479, 239)), 0) << "nothing above the title";
        EXPECT_EQ(inkIn(image, glRect(240, 0, 0, 479, 8)), 0);
        // The bottom line is drawn in its own colour: some ink is orange (red over blue).
        int orange = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = QColor::fromRgba(image.pixel(x, y));
                if (c.red() > 128 && c.blue() < 100)
                    ++orange;
            }
        EXPECT_GT(orange, 50);
    }
}

TEST_F(TextRendererGl, StacksAreBalancedOverManyDraws)
{
    TextLayout colored;
    ASSERT_TRUE(parseMarkup(colored, "\\Color[1,0,0]Red {\\Color[0,1,0]green} text"));
    TextLayout unclosed;
    EXPECT_FALSE(parseMarkup(unclosed, "\\Color[1,0,0]A{B\\Color[0,0,1]C"));
    for (bool smooth : { false, true }) {
        SmoothGuard guard(smooth);
        render(64, 64, [&] {
            placeText(64, 64, 0, 0, 4);
            glColor4f(1, 1, 1, 1);
            const GLint attributes = stackDepth(GL_ATTRIB_STACK_DEPTH);
            const GLint matrices = stackDepth(GL_MODELVIEW_STACK_DEPTH);
            for (int i = 0; i < 100; ++i) {
                glPushMatrix();
                colored.draw(renderer);
                unclosed.draw(renderer);
                renderer.draw(kJupiterRuby);
                renderer.draw("H_2O\\cx^2");
                glPopMatrix();
            }
            EXPECT_EQ(stackDepth(GL_ATTRIB_STACK_DEPTH), attributes) << "smooth " << smooth;
            EXPECT_EQ(stackDepth(GL_MODELVIEW_STACK_DEPTH), matrices) << "smooth " << smooth;
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "smooth " << smooth;
            GLfloat color[4] = {};
            glGetFloatv(GL_CURRENT_COLOR, color);
            EXPECT_EQ(color[0], 1.0f);
            EXPECT_EQ(color[2], 1.0f) << "the colour is back to white";
        });
    }
}

TEST_F(TextRendererGl, FaceChangeKeepsBuiltOutlineGlyphs)
{
    render(16, 16, [&] {
        float dejaVuW = 0, h = 0;
        renderer.measureGlyph('W', dejaVuW, h);
        const std::size_t cached = renderer.fontSB().cachedGlyphCount();
        renderer.setFaceNameSB("IPAGothic");
        float w = 0;
        renderer.measureGlyph('W', w, h);
        EXPECT_FLOAT_EQ(w, dejaVuW) << "a glyph built earlier keeps the old face";
        EXPECT_EQ(renderer.fontSB().cachedGlyphCount(), cached);
        TextRenderer ipa("IPAGothic", "IPAGothic");
        TextRenderer dejaVu("DejaVu Sans", "IPAGothic");
        float ipaM = 0, dejaVuM = 0, m = 0;
        ipa.measureGlyph('m', ipaM, h);
        dejaVu.measureGlyph('m', dejaVuM, h);
        renderer.measureGlyph('m', m, h);
        EXPECT_NE(ipaM, dejaVuM);
        EXPECT_FLOAT_EQ(m, ipaM) << "a new glyph takes the new face";
    });
}

TEST_F(TextRendererGl, SmoothingSeedsAnEmptyFontFolder)
{
    SmoothGuard guard(true);
    render(64, 32, [&] {
        placeText(64, 32, 2, 8, 16);
        renderer.draw("A");
    });
    const QStringList files = QDir(renderer.fontFolder()).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
}

// FIFOs in the font folder (one in a sub-folder, which the font library would walk into): smoothed
// text is drawn from the regular font beside them, no FIFO is ever opened, and one line names each
// entry left out.
TEST_F(TextRendererGl, SmoothedTextNeverOpensWhatIsNoRegularFileInTheFontFolder)
{
    const std::string fonts = renderer.fontFolder().toStdString();
    ASSERT_EQ(::mkdir(fonts.c_str(), 0700), 0);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
        QString::fromStdString(fonts + "/DejaVuSans.ttf")));
    ASSERT_EQ(::mkfifo((fonts + "/waits.ttf").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((fonts + "/sub").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo((fonts + "/sub/waits.ttf").c_str(), 0600), 0);
    std::vector<std::string> lines;
    renderer.setFontNotice([&lines](const std::string& line) { lines.push_back(line); });

    kvtest::FifoReaderWatch top(fonts + "/waits.ttf");
    kvtest::FifoReaderWatch inSub(fonts + "/sub/waits.ttf");
    QImage image;
    {
        const kvtest::HangGuard guard("smoothed text with FIFOs in the font folder");
        SmoothGuard smooth(true);
        image = render(420, 100, [&] {
            placeText(420, 100, 10, 40, 40);
            renderer.draw("Andromeda M31");
        });
    }
    GlFixture::savePng(image, "text_smooth_fifo_in_fonts");
    EXPECT_GT(inkIn(image, glRect(100, 10, 40, 330, 70)), 800) << "the label is drawn";
    EXPECT_FALSE(top.stop()) << "the FIFO is never opened";
    EXPECT_FALSE(inSub.stop()) << "nor the one in the sub-folder";
    const std::vector<std::string> expected = {
        fonts + "/sub is not a regular file: no font is read from it",
        fonts + "/waits.ttf is not a regular file: no font is read from it",
    };
    EXPECT_EQ(lines, expected);
}

// Measuring smoothed half-width katakana makes Qt fall back from DejaVu Sans to another font, which
// Qt keeps while the application object lives. A process that ends then (exit() while the program
// runs; test programs keep their application object) still exits normally: libGLC's unload must
// not abort it by shutting fontconfig down under Qt.
TEST_F(TextRendererGl, ProcessExitsNormallyWhileQtHoldsFallbackFonts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SmoothGuard guard(true);
            float w = 0;
            float h = 0;
            render(16, 16, [&] { renderer.measure("\xb1\xb2", w, h); });
            fontDir.remove(); // exit() skips the destructors
            std::exit(w > 0.0f ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

// Bounding box of the pixels with ink (image coordinates); empty when there is none.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.red() > 64 || c.green() > 64 || c.blue() > 64)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

// The atlas draws the outline glyphs' shapes: at small, middle and large sizes the ink of a label
// (Latin and Japanese) covers about the same box as the outlines', the origin ends at the same place, and
// the texture, blending and client-array state are as before.
TEST_F(TextRendererGl, AtlasGlyphsMatchTheOutlines)
{
    const char* labels[] = { "Andromeda M31 gyp", "\x96\xd8\x90\xaf\x82\xe0\x82\xad Qj" };
    for (float em : { 11.0f, 40.0f, 150.0f }) {
        for (const char* label : labels) {
            const int width = int(em * 11.0f) + 20;
            const int height = int(em * 1.6f) + 10;
            QRect boxes[2];
            GLfloat ends[2] = {};
            for (bool atlas : { false, true }) {
                renderer.setGlyphAtlas(atlas);
                const QImage image = render(width, height, [&] {
                    placeText(width, height, 10.0f, em * 0.4f + 4.0f, em);
                    glColor4f(1, 1, 1, 1);
                    renderer.draw(label);
                    GLfloat m[16];
                    glGetFloatv(GL_MODELVIEW_MATRIX, m);
                    ends[atlas] = m[12];
                    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
                    EXPECT_FALSE(glIsEnabled(GL_BLEND));
                    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
                    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
                    GLint texture = -1;
                    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
                    EXPECT_EQ(texture, 0);
                });
                const bool japanese = label == labels[1];
                GlFixture::savePng(image,
                    QStringLiteral("text_%1_%2_%3")
                        .arg(atlas ? "atlas" : "outline", japanese ? "japanese" : "latin")
                        .arg(int(em)));
                boxes[atlas] = inkBox(image);
            }
            renderer.setGlyphAtlas(true);
            // The outline tessellation drops thin parts of some glyphs (ascenders, a stem's end), so
            // the top and the right end are compared more loosely than the start and the base line. At
            // small sizes the atlas's raised coverage lights one more row of a descender's edge.
            const float slack = 2.0f + em * 0.03f;
            const float loose = 3.0f + em * 0.1f;
            SCOPED_TRACE(testing::Message() << "em " << em << " label " << (label == labels[0] ? 0 : 1));
            ASSERT_FALSE(boxes[0].isEmpty());
            ASSERT_FALSE(boxes[1].isEmpty());
            EXPECT_NEAR(boxes[1].left(), boxes[0].left(), slack);
            EXPECT_NEAR(boxes[1].right(), boxes[0].right(), loose);
            EXPECT_NEAR(boxes[1].top(), boxes[0].top(), loose);
            EXPECT_NEAR(boxes[1].bottom(), boxes[0].bottom(), slack);
            EXPECT_FLOAT_EQ(ends[1], ends[0]) << "the same advance";
        }
    }
}

// A label batch draws what the labels drawn one by one draw: overlapping labels in several frames
// (scaled, turned) and colours, a fill between them that must stay over the first label and under
// the second, and a Japanese label; afterwards the model-view, the colour and the texture and
// array state are as before.
TEST_F(TextRendererGl, LabelBatchDrawsTheSamePicture)
{
    constexpr int kWidth = 320;
    constexpr int kHeight = 160;
    QImage images[2];
    for (bool batched : { false, true }) {
        images[batched] = render(kWidth, kHeight, [&] {
            kvtest::KeptGlState kept;
            placeText(kWidth, kHeight, 0.0f, 0.0f, 1.0f);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            if (batched)
                renderer.beginLabelBatch();
            const auto label = [&](float x, float y, float em, float turn, const char* text, float r, float g,
                                   float b, float a) {
                glPushMatrix();
                glTranslatef(x, y, 0.0f);
                glRotatef(turn, 0.0f, 0.0f, 1.0f);
                glScalef(em, em, em);
                glColor4f(r, g, b, a);
                renderer.draw(text);
                glPopMatrix();
            };
            label(12.0f, 100.0f, 30.0f, 0.0f, "Sirius Vega", 1.0f, 0.8f, 0.2f, 1.0f);
            // An opaque fill over the middle of the first label.
            glColor4f(0.0f, 0.3f, 0.0f, 1.0f);
            renderer.fillTriangleFan({ { 60, 95 }, { 140, 95 }, { 140, 140 }, { 60, 140 } });
            label(40.0f, 92.0f, 24.0f, 12.0f, "Betelgeuse", 0.3f, 0.6f, 1.0f, 0.7f);
            label(20.0f, 20.0f, 36.0f, 0.0f, kJupiterRuby, 1.0f, 1.0f, 1.0f, 0.9f);
            glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
            if (batched)
                renderer.endLabelBatch();
            GLfloat colour[4] = {};
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_FLOAT_EQ(colour[0], 0.25f);
            EXPECT_FLOAT_EQ(colour[2], 0.75f);
            GLfloat m[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
            EXPECT_FLOAT_EQ(m[12], 0.0f);
            EXPECT_FLOAT_EQ(m[0], 1.0f);
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
            EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
            EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
            EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        });
        GlFixture::savePng(images[batched], batched ? "text_labels_batched" : "text_labels_one_by_one");
    }
    ASSERT_GT(inkIn(images[0], images[0].rect()), 1000);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QColor p = QColor::fromRgba(images[0].pixel(x, y));
            const QColor q = QColor::fromRgba(images[1].pixel(x, y));
            if (std::abs(p.red() - q.red()) > 8 || std::abs(p.green() - q.green()) > 8
                || std::abs(p.blue() - q.blue()) > 8)
                ++differing;
        }
    EXPECT_LE(differing, 4) << "the glyphs are placed on the processor; a few edge pixels may round apart";
}
