#pragma once
// The title sequence of a show: a credit roll that scrolls over the sky, the notice for the
// audience, the title picture (or the title text) that fades and zooms in, and the name of the
// show, stepped by the operator while the screen mode is SCREEN_TITLE and mirrored to the slaves.
// The drawing follows the display language: English, or Japanese (the notice with or without
// ruby readings). GUI thread.

#include <core/model/SceneServices.h>
#include <core/render/DrawPasses.h>
#include <core/render/Picture.h>
#include <foundation/DisplayLanguageSetting.h>
#include <foundation/TextLayout.h>

#include <string>

// Frames of a countdown of `seconds` (66.666... a second, truncated), within 0..INT_MAX; NaN
// gives 0.
int countdownFrames(double seconds);

// Only in SCREEN_TITLE: subtitles off when on, then step `kind`: 0 the credit roll (date overlay,
// planet labels, star and constellation labels off, each given back when the title screen closes,
// core/model/MediaTitles.h; countdown mode 3 over [CreditRoll] Duration),
// 1 the notice (the view reset), 2 the title picture (mode 4 over [Title] TitleDuration), 3 the
// show name (mode 5 over 30 frames); then the title kind is `kind` and a redraw is requested. Any
// other kind leaves the title screen (SCREEN_SCENE) and keeps the kind.
void selectTitle(int kind);
// SCREEN_TITLE at step 0.
void openTitles();

// The title services of the scene: open, and the next step.
class TitleSequence : public TitleServices {
public:
    void openTitles() override;
    void nextTitleStep() override;
};
TitleSequence& titleSequence();

// Reads the markup file `name` of the title folder into the layout (emptied first); false when it
// does not open, is larger than maxTitleFileBytes, or does not parse (the layout is then empty).
inline constexpr long maxTitleFileBytes = 1 << 20;
bool readTextFile(const std::string& name, TextLayout& layout);
// The bytes of the file `name` of the title folder into `text`, and its path; false when it does not
// open, is no regular file or is larger than maxTitleFileBytes (the last two reported on stderr
// after `reader`).
bool readTitleFile(const std::string& name, const char* reader, std::string& text, std::string& path);
// Reads both credit rolls ([CreditRoll] ScriptFileNameJ and ScriptFileNameE) once per run.
void loadCreditRolls();
// The roll of the language (Japanese for 0 and 1); null when it is not loaded.
TextLayout* creditRoll(DisplayLanguage language);
// The notice of the language (built on first use).
TextLayout& noticeLayout(DisplayLanguage language);
// The two lines of the show name for a show mode 0..6 (translated, context "Titles"); empty
// outside.
std::string showNameLine(int showMode, int line);
// The title picture of the language (English for 2, Japanese otherwise); null when [Title] names
// none.
Picture* titlePicture(DisplayLanguage language);

// Progress of the current step: the countdown's, or 1 (the end state) for a step of no frames.
float titleProgress();

// GL. drawTitles draws the current step in the overlay frame.
void drawTitles(const RenderContext& ctx);
void drawCreditRoll(float progress);
void drawNotice();
void drawTitlePicture(const RenderContext& ctx, float progress);
void drawShowName(float progress);

// The titles while SCREEN_TITLE (pass ScreenModeOverlay).
class TitlesDrawer : public Drawer {
public:
    void releaseResources() override;
    void draw(const RenderContext& ctx) override;
};
TitlesDrawer& titlesDrawer();

// Rolls, notices and pictures back to their start (the textures are dropped, not deleted).
void resetTitles();
