/*
 * Steps through the title sequence and draws each step. selectTitle sets the countdown, display
 * flags and title kind for a step. drawTitles reads titleKind and the countdown's progress on
 * every frame to draw the credit roll, the notice, the title picture or the show name. The assets
 * live in one static TitleAssets: credit rolls are read from the title folder once, notices are
 * parsed from built-in markup on first use, and pictures are named lazily. Their textures are
 * freed by TitlesDrawer::releaseResources or dropped without a context by resetTitles.
 */
#include <core/overlays/Titles.h>

#include <core/host/Application.h>
#include <core/host/TranslatedText.h>
#include <core/model/DataFolders.h>
#include <core/model/DisplayOptions.h>
#include <core/model/MediaTitles.h>
#include <core/model/PathPlayback.h>
#include <core/model/SceneRedraw.h>
#include <core/model/SceneReset.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <core/render/TextLine.h>
#include <foundation/RegularFile.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextRenderer.h>

#include <GL/gl.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// rollsRead marks that a read was tried, apart from whether each roll loaded, so a missing file is
// not retried on every frame. notices is indexed by language value, and pictureNamed by the
// english() result (0 Japanese, 1 English).
struct TitleAssets {
    bool rollsRead = false;
    TextLayout rollJ, rollE;
    bool rollJLoaded = false, rollELoaded = false;
    // The notices are held through pointers so that only the notices of languages actually shown
    // are ever parsed.
    std::unique_ptr<TextLayout> notices[3];
    Picture pictureJ, pictureE;
    bool pictureNamed[2] = { false, false };
};

TitleAssets& assets()
{
    static TitleAssets a;
    return a;
}

// The notices in the layout markup, CP932.
constexpr const char* kNoticeEnglish
    = "\\Center Please...\\Size[0.45] \\Vspace[1.0] \\\\\\Color[1,0.8,0.2] \\Cdot If you feel sick, take off "
      "your glasses.\\\\\\Vspace[0.5]\\Color[1,1,1] \\Cdot Do not touch the screen.\\\\\\Vspace[0.5] \\Cdot "
      "Turn off cell phones and other noise makers.\\\\\\Vspace[0.5] \\Cdot Do not eat or drink during the "
      "presentation.";
constexpr const char* kNoticeJapanese
    = "\\Center \x8F\x94\x92\x8D\x88\xD3\\Size[0.45] \\Vspace[1.0] \\\\\\Color[1,0.8,0.2] \\Cdot \x8B"
      "C\x95\xAA\x82\xAA\x88\xAB\x82\xAD\x82\xC8\x82\xC1\x82\xBD\x82\xE7\x95\xCE\x8C\xF5\x83\x81\x83K\x83l"
      "\x82"
      "\xF0\x82\xCD\x82\xB8\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\\\\\\Vspace[0.5]\\Color[1,1,1] \\Cdot "
      "\x83X\x83N\x83\x8A\x81[\x83\x93\x82\xC9\x90G\x82\xE7\x82\xC8\x82\xA2\x82\xC5\x89\xBA\x82\xB3\x82\xA2"
      "\\\\\\Vspace[0.5] \\Cdot \x8Cg\x91\xD1\x93"
      "d\x98"
      "b\x82\xCC\x93"
      "d\x8C\xB9\x82\xCD\x82\xA8\x90\xD8\x82\xE8\x89\xBA\x82\xB3\x82\xA2\\\\\\Vspace[0.5] \\Cdot \x8F\xE3\x89"
      "f\x92\x86\x82\xCC\x88\xF9\x90H\x82\xCD\x82\xB2\x89\x93\x97\xB6\x89\xBA\x82\xB3\x82\xA2";
constexpr const char* kNoticeRuby
    = "\\Center \x8F\x94\x92\x8D\x88\xD3\\\\\\Size[0.45] \\Vspace[1.0] \\\\\\Color[1,0.8,0.2] \\Cdot {\x8B"
      "C\x95\xAA|\x82\xAB\x82\xD4\x82\xF1}\x82\xAA{\x88\xAB|\x82\xED\x82\xE9}\x82\xAD\x82\xC8\x82\xC1\x82\xBD"
      "\x82\xE7{\x95\xCE\x8C\xF5|\x82\xD6\x82\xF1\x82\xB1\x82\xA4}\x83\x81\x83K\x83l\x82\xF0\x82\xCD\x82\xB8"
      "\x82\xB5\x82\xC4{\x89\xBA|\x82\xAD\x82\xBE}\x82\xB3\x82\xA2\\\\\\Vspace[0.5]\\Color[1,1,1] \\Cdot "
      "\x83X\x83N\x83\x8A\x81[\x83\x93\x82\xC9{\x90G|\x82\xB3\x82\xED}"
      "\x82\xE7\x82\xC8\x82\xA2\x82\xC5\x89\xBA"
      "\x82\xB3\x82\xA2\\\\\\Vspace[0.5] \\Cdot {\x8Cg\x91\xD1\x93"
      "d\x98"
      "b|\x82\xAF\x82\xA2\x82\xBD\x82\xA2\x82\xC5\x82\xF1\x82\xED}\x82\xCC{\x93"
      "d\x8C\xB9|\x82\xC5\x82\xF1\x82\xB0\x82\xF1}\x82\xCD\x82\xA8{\x90\xD8|\x82\xAB}\x82\xE8{\x89\xBA|"
      "\x82\xAD"
      "\x82\xBE}\x82\xB3\x82\xA2\\\\\\Vspace[0.5] \\Cdot {\x8F\xE3\x89"
      "f\x92\x86|\x82\xB6\x82\xE5\x82\xA4\x82\xA6\x82\xA2\x82\xBF\x82\xE3\x82\xA4}\x82\xCC{\x88\xF9\x90H|\x82"
      "\xA2\x82\xF1\x82\xB5\x82\xE5\x82\xAD}\x82\xCD\x82\xB2{\x89\x93\x97\xB6|"
      "\x82\xA6\x82\xF1\x82\xE8\x82\xE5}"
      "{\x89\xBA|\x82\xAD\x82\xBE}\x82\xB3\x82\xA2";

// The show names by show mode (our own texts): the title, and the version for modes 0 and 1.
constexpr const char* kShowTitles[7]
    = { "Journey to the Edge of the Universe", "Journey to the Edge of the Universe", "Our Solar System",
          "Stars and Our Galaxy", "Galaxies and the Universe", "Tonight's Sky", "Flight through Space" };
// An empty string means the mode has no second line.
constexpr const char* kShowVersions[7] = { "Digest Version", "Junior Version", "", "", "", "", "" };

bool english(DisplayLanguage language)
{
    return language == DISPLAY_ENGLISH;
}

// A relative title picture name is in the title folder.
std::string titlePath(const std::string& name)
{
    // Empty or absolute names are returned unchanged. A relative name such as "logo.png" gets the
    // title folder's dir put directly before it.
    if (name.empty() || name.front() == '/')
        return name;
    return dataFolder(DataFolder::Title).dir + name;
}

float screenW()
{
    return screenConfig().geometry().screenW;
}

// Measures the layout with the label font: width, top and bottom.
Vector3f measureLayout(TextLayout& layout)
{
    // Measuring starts at token 0. The result's x is the width, y the top and z the bottom.
    size_t token = 0;
    Vector3f extent;
    layout.measure(token, labelFont(), extent);
    return extent;
}

} // namespace

// At 1/0.015 frames a second, 1 second gives 66.67, which truncates to 66. Zero, negative and NaN
// inputs all fail the `frames > 0` test and give 0.
int countdownFrames(double seconds)
{
    const double frames = seconds * (1.0 / 0.015);
    if (!(frames > 0.0))
        return 0;
    if (frames >= double(INT_MAX))
        return INT_MAX;
    return int(frames);
}

void selectTitle(int kind)
{
    // Outside SCREEN_TITLE every call does nothing, and that includes nextTitleStep.
    if (screenModes().screenMode != SCREEN_TITLE)
        return;
    if (titleState().subtitlesVisible)
        setSubtitlesVisible(false);
    const Settings& s = settings();
    switch (kind) {
    case 0:
        setTimeInfoVisible(false);
        setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_LABELS, false);
        // Only the star-flag bits in mask 0xc5 are kept, and bit 0 of the constellation flags is
        // cleared.
        setStarFlags(uint8_t(displayOptions().starFlags & 0xc5));
        setConstellationFlags(uint8_t(displayOptions().constellationFlags & ~1));
        setFrameCountdown(3, countdownFrames(s.creditRoll.duration), 1);
        break;
    case 1:
        resetView();
        break;
    case 2:
        setFrameCountdown(4, countdownFrames(s.title.duration), 1);
        break;
    case 3:
        setFrameCountdown(5, 30, 1);
        break;
    // Kind 4, reached by stepping past the show name, or any other kind closes the titles. It
    // returns before setTitleKind, so the previous kind stays.
    default:
        setTitlesVisible(false);
        return;
    }
    setTitleKind(uint8_t(kind));
    requestSceneRedraw();
}

void openTitles()
{
    setTitlesVisible(true);
    selectTitle(0);
}

void TitleSequence::openTitles()
{
    ::openTitles();
}

void TitleSequence::nextTitleStep()
{
    // This adds one to the current kind, so from 3 it reaches the default case and ends the
    // sequence.
    selectTitle(titleState().titleKind + 1);
}

TitleSequence& titleSequence()
{
    static TitleSequence sequence;
    return sequence;
}

bool readTitleFile(const std::string& name, const char* reader, std::string& text, std::string& path)
{
    path = dataFolder(DataFolder::Title).dir + name;
    std::string error;
    // The read is bounded by maxTitleFileBytes.
    if (readRegularFile(path, std::size_t(maxTitleFileBytes), text, &error))
        return true;
    // A file that does not open is said by the caller, when it matters.
    if (error.rfind("cannot open", 0) != 0)
        std::fprintf(stderr, "%s: %s; not loaded\n", reader, error.c_str());
    return false;
}

bool readTextFile(const std::string& name, TextLayout& layout)
{
    // The layout is cleared first so that a failed read or parse leaves it empty rather than
    // holding earlier text.
    layout.clearMarkup();
    std::string text, path;
    if (!readTitleFile(name, "Titles", text, path))
        return false;
    if (!parseMarkup(layout, text)) {
        layout.clearMarkup();
        std::fprintf(stderr, "Titles: %s does not parse as layout markup; not loaded\n", path.c_str());
        return false;
    }
    return true;
}

void loadCreditRolls()
{
    TitleAssets& a = assets();
    if (a.rollsRead)
        return;
    // The flag is set before reading, so even a failed read is not repeated until resetTitles
    // clears it.
    a.rollsRead = true;
    a.rollJLoaded = readTextFile(settings().creditRoll.scriptFileNameJ, a.rollJ);
    a.rollELoaded = readTextFile(settings().creditRoll.scriptFileNameE, a.rollE);
}

TextLayout* creditRoll(DisplayLanguage language)
{
    loadCreditRolls();
    TitleAssets& a = assets();
    if (english(language))
        return a.rollELoaded ? &a.rollE : nullptr;
    return a.rollJLoaded ? &a.rollJ : nullptr;
}

TextLayout& noticeLayout(DisplayLanguage language)
{
    // Values up to DISPLAY_ENGLISH index the array directly, and anything above falls back to
    // DISPLAY_JAPANESE's slot. The texts array is ordered ruby, Japanese, English by that index.
    const int index = language <= DISPLAY_ENGLISH ? language : DISPLAY_JAPANESE;
    std::unique_ptr<TextLayout>& notice = assets().notices[index];
    if (!notice) {
        static constexpr const char* texts[3] = { kNoticeRuby, kNoticeJapanese, kNoticeEnglish };
        notice = std::make_unique<TextLayout>();
        parseMarkup(*notice, texts[index]);
    }
    return *notice;
}

std::string showNameLine(int showMode, int line)
{
    if (showMode < 0 || showMode > 6)
        return {};
    const char* source = line == 0 ? kShowTitles[showMode] : kShowVersions[showMode];
    // An empty source, such as the version line for modes 2 to 6, returns empty without a
    // translation lookup.
    return *source ? translatedText("Titles", source) : std::string();
}

Picture* titlePicture(DisplayLanguage language)
{
    TitleAssets& a = assets();
    const bool e = english(language);
    const std::string& name = e ? settings().title.imageE : settings().title.imageJ;
    if (name.empty())
        return nullptr;
    Picture& picture = e ? a.pictureE : a.pictureJ;
    // The file is only named here, once per language. The texture is loaded by loadPicture during
    // the notice step.
    if (!a.pictureNamed[e]) {
        setPictureFile(picture, titlePath(name));
        a.pictureNamed[e] = true;
    }
    return &picture;
}

float titleProgress()
{
    // With no frames the step shows its end state at once. For example, a zero TitleDuration shows
    // the picture fully opaque at its final depth.
    return frameCountdown().total > 0 ? countdownProgress() : 1.0f;
}

// ---- Drawing ----

void drawCreditRoll(float p)
{
    TextLayout* roll = creditRoll(displayLanguage());
    if (!roll)
        return;
    const Vector3f e = measureLayout(*roll);
    // The height is top minus bottom.
    const float w = e.x, height = e.y - e.z;
    if (!(w > 0.0f))
        return;
    const Settings::CreditRoll& c = settings().creditRoll;
    // The roll is scaled so its width equals the configured CreditRoll width.
    const float s = c.width / w;
    GlMatrixScope matrix;
    glScalef(s, s, s);
    glRotatef(-c.angle, 1.0f, 0.0f, 0.0f);
    // The translation is in scaled units: x centres the roll, and y is height·(p−1) + dy/s. At p =
    // 0 the roll sits one full height below dy, and at p = 1 its origin reaches dy. For example,
    // with height 100 and p = 0.5, y = −50 + dy/s.
    glTranslatef(-w / 2.0f, height * p - height + c.dy / s, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    roll->draw(labelFont());
}

void drawNotice()
{
    TextLayout& notice = noticeLayout(displayLanguage());
    const Vector3f e = measureLayout(notice);
    if (!(e.x > 0.0f))
        return;
    // The notice is scaled to 80% of the screen width and then centred on both axes.
    const float s = 0.8f * screenW() / e.x;
    GlMatrixScope matrix;
    glScalef(s, s, s);
    glTranslatef(-e.x / 2.0f, -(e.y - e.z) / 2.0f, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    notice.draw(labelFont());
}

void drawTitlePicture(const RenderContext& ctx, float p)
{
    GlMatrixScope matrix;
    // Depth moves from zPosIni at p = 0 to 0 at p = 1, while alpha rises with p, so the picture
    // zooms in as it fades in.
    glTranslatef(0.0f, 0.0f, (1.0f - p) * settings().title.zPosIni);
    if (Picture* picture = titlePicture(displayLanguage())) {
        glColor4f(1.0f, 1.0f, 1.0f, p);
        drawPicture(*picture, float(ctx.viewportWidth) * settings().configuration.titleWidthRatio,
            float(ctx.viewportHeight));
    } else {
        glScalef(0.08f, 0.08f, 0.08f);
        glColor4f(0.5f, 0.7f, 1.0f, p);
        // With no picture named, the translated application name is drawn as text instead.
        drawTextLine(translatedText("Titles", applicationName), TEXT_LINE_CENTERED, true);
    }
}

void drawShowName(float p)
{
    const int mode = screenModes().showMode;
    GlMatrixScope matrix;
    glScalef(0.06f, 0.06f, 0.06f);
    glTranslatef(0.0f, 0.5f, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, p);
    drawTextLine(showNameLine(mode, 0), TEXT_LINE_CENTERED, true);
    // The version line is drawn 0.8 times the size of the title line, in the frame already scaled
    // and shifted for it.
    glScalef(0.8f, 0.8f, 0.8f);
    glTranslatef(0.0f, -0.5f, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, p);
    drawTextLine(showNameLine(mode, 1), TEXT_LINE_CENTERED, true);
}

void drawTitles(const RenderContext& ctx)
{
    const float p = titleProgress();
    OverlayTextScope scope(false, GL_TEXTURE_BIT);
    const int kind = titleState().titleKind;
    if (kind == 0) {
        drawCreditRoll(p);
    } else if (kind == 1) {
        drawNotice();
        // Loading the picture during the notice step means its texture exists before step 2 draws
        // it.
        if (Picture* picture = titlePicture(displayLanguage()))
            loadPicture(*picture);
    } else if (kind == 2) {
        const float s = screenW() / 2.0f;
        glScalef(s, s, s);
        drawTitlePicture(ctx, p);
    } else {
        // Kind 3 and any later kind share this scale, but only kind 3 draws anything.
        const float s = settings().configuration.titleWidthRatio * screenW();
        glScalef(s, s, s);
        if (kind == 3)
            drawShowName(p);
    }
}

void TitlesDrawer::releaseResources()
{
    releasePicture(assets().pictureJ);
    releasePicture(assets().pictureE);
}

void TitlesDrawer::draw(const RenderContext& ctx)
{
    if (screenModes().screenMode == SCREEN_TITLE)
        drawTitles(ctx);
}

TitlesDrawer& titlesDrawer()
{
    static TitlesDrawer drawer;
    return drawer;
}

void resetTitles()
{
    TitleAssets& a = assets();
    // The textures are dropped without a context: the tests reset between contexts.
    a.pictureJ.texture.release();
    a.pictureE.texture.release();
    a.rollsRead = false;
    a.rollJ.clearMarkup();
    a.rollE.clearMarkup();
    a.rollJLoaded = a.rollELoaded = false;
    for (auto& notice : a.notices)
        notice.reset();
    // The pictures are replaced wholesale and pictureNamed is cleared, so setPictureFile runs
    // again on next use.
    a.pictureJ = Picture();
    a.pictureE = Picture();
    a.pictureNamed[0] = a.pictureNamed[1] = false;
}
