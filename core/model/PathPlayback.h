#pragma once
// The frame countdown shared by the title sequence and path playback, and the options of the
// path recorder that a slave receives. The recorder itself is PathServices (core/model/SceneServices.h).
// GUI thread only.

#include <cstdint>

// Countdown modes: 0 idle, 1 and 2 from byte option 26, 3 credit roll, 4 title picture, 5 show
// name, 6 path playback.
struct FrameCountdown {
    int32_t mode = 0;
    int32_t total = 0;
    int32_t remaining = 0;
    int32_t framesPerStep = 1;
    int32_t frameCounter = 0;
    // A title step counts by the clock: the multimedia clock (ms) at its first update.
    bool clockStarted = false;
    uint32_t clockStart = 0;
};

// A title step's countdown frame: its frames are seconds / 0.015 (core/overlays/Titles.h).
inline constexpr uint32_t TITLE_COUNTDOWN_FRAME_MS = 15;

// The path options of the scene state (core/model/SceneModel.h).
struct PathPlaybackState {
    uint8_t countdownStartByte = 0; // stored by byte option 26, read by nothing
    uint8_t pathMode = 0; // byte option 38, read by the path recorder

    bool operator==(const PathPlaybackState&) const = default;
};

PathPlaybackState& pathPlaybackState();
FrameCountdown& frameCountdown();

// Mode, total = remaining = total, frames per step; sent as the mode and the total (a total that
// setCountdownTotal refuses is neither kept nor sent).
void setFrameCountdown(int mode, int total, int framesPerStep);
// Total = remaining = total frames (not sent; a slave's int option 1). Refused (false) when negative.
bool setCountdownTotal(int total);
// 1 - remaining / total; 0 when total is 0.
float countdownProgress();
// Once an update (not on a slave), at the multimedia clock `nowMs`: a title step (modes 3 to 5)
// counts one frame per TITLE_COUNTDOWN_FRAME_MS since its first update, so that it lasts its seconds
// whatever the frame rate (a roll of 10 s takes 10 s at 5 frames a second as at 200); any other
// countdown steps as pathPlaybackStep does.
void countdownStep(uint32_t nowMs);
// Counts frames while the countdown has frames left: path playback moves one path frame per drawn
// frame.
void pathPlaybackStep();
// Remaining path frames = n; advances the recorder; requests a redraw. Refused (false) when n is
// negative.
bool setPathFrame(int n);
// The path mode option (byte option 38): the path and its information are drawn, and the keyframes
// may be edited, while it is on. Sent to the slaves.
void setPathMode(uint8_t on);
