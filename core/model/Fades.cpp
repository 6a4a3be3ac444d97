/*
 * Advances the menu, media and scene fades once per frame. Each new value goes through the same
 * checked setters that a direct change uses, so a stepped value is stored and mirrored exactly
 * like a set one. Fade::step only computes the next value: it may write rate but never value, and
 * it leaves the store to stepFades. A fade either moves by a signed rate, clamped to 0..1, or,
 * when its rate is still and fadingIn is set, climbs towards 1 over fadeInSeconds. SceneFades
 * reads its durations from the settings at construction and again through configure.
 */
#include <core/model/Fades.h>

#include <core/model/Settings.h>
#include <core/model/SyncSender.h>
#include <core/model/ValueDomains.h>

#include <algorithm>
#include <cmath>

namespace {

// A rate of this size or less counts as still.
constexpr float kStill = 0.0001f;

} // namespace

std::optional<float> Fade::step(float dt)
{
    // In rate mode, a value of 0.9 with rate 0.4 and dt 0.5 gives 1.1. That is clamped to 1 and
    // the rate is zeroed, so the next step falls through to the fade-in or stops.
    if (std::fabs(rate) > kStill) {
        float next = value + rate * dt;
        if (next > 1.0f) {
            next = 1.0f;
            rate = 0.0f;
        } else if (next < 0.0f) {
            next = 0.0f;
            rate = 0.0f;
        }
        return next;
    }
    if (fadingIn && value < 1.0f) {
        // In fade-in mode, a 2-second duration with value 0.5 and dt 0.25 gives 0.625. A duration
        // of 0.001 s or less jumps straight to 1.
        if (fadeInSeconds > 0.001f)
            return std::min(value + dt / fadeInSeconds, 1.0f);
        return 1.0f;
    }
    // When there is nothing to do, no value is returned, so stepFades neither stores nor sends
    // anything for this fade.
    return std::nullopt;
}

SceneFades::SceneFades(const Settings& settings)
{
    configure(settings);
}

void SceneFades::configure(const Settings& settings)
{
    // The duration is clamped so that it stays positive, whatever the settings hold.
    menuFadingDuration = std::max(settings.menu.fadingDuration, 0.0001f);
    // The media fade and the scene fade share the movie fading duration.
    media.fadeInSeconds = settings.movie.fadingDuration;
    scene.fadeInSeconds = settings.movie.fadingDuration;
}

void configureFades(const Settings& settings)
{
    sceneFades().configure(settings);
}

void setMenuFadeValue(float value)
{
    sceneFades().menu.value = value;
}

float menuFadeValue()
{
    return sceneFades().menu.value;
}

void setMenuFadeRate(float rate)
{
    sceneFades().menu.rate = rate;
}

float menuFadeRate()
{
    return sceneFades().menu.rate;
}

void setMenuFadingDuration(float seconds)
{
    sceneFades().menuFadingDuration = std::max(seconds, 0.0001f);
}

float menuFadingDuration()
{
    return sceneFades().menuFadingDuration;
}

void setMediaFadeActive(bool on)
{
    sceneFades().media.fadingIn = on;
}

bool isMediaFadeActive()
{
    return sceneFades().media.fadingIn;
}

void setMediaFadeValue(float value)
{
    sceneFades().media.value = value;
}

float mediaFadeValue()
{
    return sceneFades().media.value;
}

// Both fades take the same duration, and the getter reports the media fade's copy.
void setMovieFadingDuration(float seconds)
{
    sceneFades().media.fadeInSeconds = seconds;
    sceneFades().scene.fadeInSeconds = seconds;
}

float movieFadingDuration()
{
    return sceneFades().media.fadeInSeconds;
}

void setSceneFadeValue(float value)
{
    sceneFades().scene.value = value;
}

float sceneFadeValue()
{
    return sceneFades().scene.value;
}

void setMenuFade(float value)
{
    // A value outside the fade domain is dropped, so nothing is stored or sent.
    if (const std::optional<float> v = checkedFloat(domains::fade, value)) {
        setMenuFadeValue(*v);
        mirrorFloatOption(SyncOption::MenuFade, *v);
    }
}

void setMediaFade(float value)
{
    if (const std::optional<float> v = checkedFloat(domains::fade, value)) {
        setMediaFadeValue(*v);
        mirrorFloatOption(SyncOption::MediaFade, *v);
    }
}

void setSceneFade(float value)
{
    if (const std::optional<float> v = checkedFloat(domains::fade, value)) {
        setSceneFadeValue(*v);
        mirrorFloatOption(SyncOption::SceneFade, *v);
    }
}

bool stepFades(float dt)
{
    SceneFades& f = sceneFades();
    // changed is true when any of the three fades produced a value this frame, even if the domain
    // check then refused it.
    bool changed = false;
    if (const std::optional<float> menu = f.menu.step(dt)) {
        setMenuFade(*menu);
        changed = true;
    }
    if (const std::optional<float> media = f.media.step(dt)) {
        setMediaFade(*media);
        changed = true;
    }
    if (const std::optional<float> scene = f.scene.step(dt)) {
        setSceneFade(*scene);
        changed = true;
    }
    return changed;
}
