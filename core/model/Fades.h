#pragma once
// The three fades of the scene, each a Fade that the update moves by itself: the on-screen menu's
// (moved at a rate set by the menu), the media fade-in (switched on by the media player) and the
// scene fade-in (from a value below 1 back to 1). Their values are mirrored to the slaves by
// setMenuFade, setMediaFade and setSceneFade. GUI thread only.

#include <optional>

struct Settings;

// A value 0..1 that each update may move: at a rate, or up to 1 as a fade-in.
struct Fade {
    float value = 1.0f;
    // Change per second (either sign) until 0 or 1, where the rate becomes 0; still at 0.
    float rate = 0.0f;
    // While fading in and below 1, each update adds dt / fadeInSeconds, up to 1; a duration of
    // 0.001 s or less (or a negative one) ends the fade at once.
    bool fadingIn = false;
    float fadeInSeconds = 0.0f;

    // The value after dt seconds, or none when the fade does not move. A rate that reaches an end
    // is cleared; the value itself is left for the caller to set (through its mirrored setter).
    std::optional<float> step(float dt);
};

struct SceneFades {
    // The start values, with the durations of these settings.
    explicit SceneFades(const Settings& settings);
    // Takes the durations: [Menu] FadingDuration (at least 0.0001 s) and [Movie] FadingDuration,
    // the fade-in of both the media and the scene fade.
    void configure(const Settings& settings);

    Fade menu { 0.0f }; // moved at the rate the on-screen menu sets
    Fade media; // fadingIn is the media fade's on/off switch
    Fade scene { 1.0f, 0.0f, true }; // always fades in
    float menuFadingDuration = 0.0f; // seconds; the on-screen menu's fades take their rate from it
};

// The process-wide fades (GUI thread), a member of the scene model (ProcessState.h).
SceneFades& sceneFades();
// The durations from the settings (SceneFades::configure).
void configureFades(const Settings& settings);

// --- Stores and reads (not mirrored) ---
void setMenuFadeValue(float value);
float menuFadeValue();
// Change per second; 0 when not fading.
void setMenuFadeRate(float rate);
float menuFadeRate();
// Seconds, at least 0.0001.
void setMenuFadingDuration(float seconds);
float menuFadingDuration();
void setMediaFadeActive(bool on);
bool isMediaFadeActive();
void setMediaFadeValue(float value);
float mediaFadeValue();
// The fade-in duration of both the media and the scene fade, seconds.
void setMovieFadingDuration(float seconds);
float movieFadingDuration();
void setSceneFadeValue(float value);
float sceneFadeValue();

// --- Mirrored setters (float options 3, 4, 5): values clamped to 0..1, NaN refused ---
void setMenuFade(float value);
void setMediaFade(float value);
void setSceneFade(float value);

// --- The step of an update ---
// Moves the menu fade, then the media and the scene fade-in, by dt seconds, each through its
// mirrored setter. True when any moved.
bool stepFades(float dt);
