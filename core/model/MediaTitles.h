#pragma once
// The media player's commands (movies, sounds and the image display) and the titles and
// subtitles. The player itself is MediaServices (core/model/SceneServices.h); these setters mirror as the
// display options do (core/model/DisplayOptions.h). GUI thread only.

#include <cstdint>

// The display settings the title steps switch (core/overlays/Titles.h), as they were when the title screen
// opened: the titles borrow them and give them back when the screen closes.
struct LentDisplaySettings {
    bool held = false; // lent and not yet given back
    bool subtitlesVisible = false;
    bool dateLine = false; // the date/time overlay
    uint8_t planetFlags = 0; // the display byte of the planets
    uint8_t starFlags = 0;
    uint8_t constellationFlags = 0;

    bool operator==(const LentDisplaySettings&) const = default;
};

struct TitleState {
    uint8_t titleKind = 0; // the current step of the title sequence
    bool subtitlesVisible = false;
    int32_t subtitleIndex = 0;
    LentDisplaySettings lent;

    bool operator==(const TitleState&) const = default;
};

// The titles of the scene state (core/model/SceneModel.h).
TitleState& titleState();

// SCREEN_TITLE or SCREEN_SCENE. Opening the title screen (from any other mode) lends the display
// settings the title steps switch; leaving it gives them back through their setters (each mirrored),
// however the titles end: past their last step, by Escape, by a script, or by another screen mode
// taking their place (setScreenMode, core/model/ScreenModes.h). A network slave lends nothing: it
// follows the settings its master gives back.
void setTitlesVisible(bool on);
void setTitleKind(uint8_t kind);
void setSubtitlesVisible(bool on);
void setSubtitleIndex(int index);

// Positions are 64-bit, 100 ns units.
void setMediaFrame(int64_t position);
int64_t mediaFrame();
int64_t mediaFrameLength();
// Pauses; the slaves seek to the position paused at.
void pauseMedia();
// Open entry n of the movie or audio list in the player (each slave its own screen's file); false
// when the entry is not opened.
bool playMovieItem(int index);
bool playAudioItem(int index);
void closeMedia();
void playMedia();
void mediaToStart();
void mediaToStop();
// Shows image item n and remembers the screen mode to return to; false when the item is not shown.
bool showImageItem(int index);
// SCREEN_IMAGE; the mode to return to is remembered unless an image is shown already. An image over
// the titles ends them; closing it opens the title screen again at the step it showed.
void enterImageScreen();
void closeImage();
