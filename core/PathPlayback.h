#pragma once
// The frame countdown shared by the title sequence and path playback, and the options of the
// path recorder that a slave receives. The recorder itself is PathServices (core/SceneServices.h).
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
};

// The path options of the scene state (core/SceneState.h).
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
// Once a frame (not on a slave): counts frames while path playback has frames left.
void pathPlaybackStep();
// Remaining path frames = n; advances the recorder; requests a redraw. Refused (false) when n is
// negative.
bool setPathFrame(int n);
// The path mode option (byte option 38): the path and its information are drawn, and the keyframes
// may be edited, while it is on. Sent to the slaves.
void setPathMode(uint8_t on);
