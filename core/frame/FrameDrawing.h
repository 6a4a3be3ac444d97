#pragma once
// How a frame is drawn from the passes of core/render/DrawPasses.h. Core::paint runs the phases:
//
//   1. time:     the pending simulation time becomes the clock (applyPendingTime), unless the movie
//                writer or path playback takes the frame (PathServices::takeFrame), which then draws
//                it itself and the pending time waits;
//   2. context:  the render context of the frame is filled (frameContext, from the viewpoint, the
//                view parameters and the camera target);
//   3. passes:   the view is cleared and the frame composed (composeFrame): the 3-D scene of the
//                camera mode (space far and near passes, or the planetarium pass), then the
//                information overlays (drawScene);
//   4. overlays: the overlays of the frame composition, the screen mode's, subtitle, on-screen
//                menu, selection panel and fade (composeFrame);
//   5. last:     the zoom buttons.
//
// No phase after the first changes the time or the scene state. A stereo frame composes twice,
// one eye each, between phases 2 and 5 (drawFrame). GUI thread, with the view's context current.

#include <core/render/DrawPasses.h>
#include <core/render/RenderContext.h>

#include <cstdint>

// The frame view of the current modes, time and camera target, for setupFrameView.
FrameView currentFrameView();

// Clears colour and depth of a width x height view to black.
void clearFrame(int width, int height);

// Phases 3 and 4 by the stereo output type: 1 the grey anaglyph pair, 2 the colour anaglyph pair,
// any other the mono frame (the pick registry cleared, the view cleared, composeFrame).
void drawFrame(const RenderContext& ctx, int width, int height);

// Where the grey anaglyph draws its eyes: into an offscreen copy of the view (the Milky Way's
// copies and the read-backs are then plain copies of memory, which they are not in the window of
// the software renderer), or into the view itself. Both give the same picture; the view is used
// where the offscreen copy cannot be made (a multisampled view, no framebuffer objects).
enum class AnaglyphTarget : uint8_t { Offscreen, View };

// The grey anaglyph: the left eye's frame as luminance in red, the right eye's in green and blue.
// The colour anaglyph: the left eye drawn into red, the right eye into green and blue. The right
// eye's pass picks nothing. The eye offset is restored afterwards. The grey pair returns where its
// eyes were drawn.
AnaglyphTarget drawAnaglyphPair(
    const RenderContext& ctx, int width, int height, AnaglyphTarget target = AnaglyphTarget::Offscreen);
void drawColorAnaglyphPair(const RenderContext& ctx, int width, int height);

// Luminance of an RGB pixel: (299 R + 587 G + 114 B) div 1000, computed as (x div 8) times 2^22 /
// 125 (rounded up) over 2^22, which is exact for every x up to 255000 and needs no division (so
// that a loop over the pixels of a frame runs in vector registers).
inline uint32_t anaglyphLuminance(uint32_t r, uint32_t g, uint32_t b)
{
    return (((299u * r + 587u * g + 114u * b) >> 3) * 33555u) >> 22;
}

// Sets the pick registry's select mode to none while it lives, and the remembered one again when
// it ends (also by an exception).
class SelectModeGuard {
public:
    SelectModeGuard();
    ~SelectModeGuard();
    SelectModeGuard(const SelectModeGuard&) = delete;
    SelectModeGuard& operator=(const SelectModeGuard&) = delete;

private:
    int m_mode;
};

// Phases 3 and 4 on the frame's context: nothing for a screen that must not draw this eye (the eye
// restriction of a received message); otherwise drawScene, then the overlay passes of the
// composition.
void composeFrame(const RenderContext& ctx);

// The 3-D scene of the current camera mode and the information overlays after it. The model-view
// matrix becomes the screen view matrix, the inverse view rotation and the inverse camera
// orientation (no translation: drawers place objects relative to the eye); the near volume is
// loaded and the context stored as the drawn context; then the space passes or the planetarium
// pass; then the overlay passes with the near volume.
void drawScene(RenderContext ctx);

// The space branch: light 0 at the Sun, the scene scaled to GL units, the far pass, the depth
// buffer cleared, the near pass.
void drawSpaceScene(const RenderContext& ctx);

// One 3-D pass: a copy of ctx with the near or the far volume, its projection loaded, the
// model-view mode selected and the model-view, projection and viewport stored in the copy; then
// the pass's drawers. Before the far pass's drawers, coverHiddenSky.
void drawScenePass(DrawPass pass, bool nearVolume, const RenderContext& ctx);

// For the far pass (its context, matrices stored): sets hiddenSky to the cone of the sky that a
// planet of the near pass hides with its opaque surface (sphereHidingTheFarPass); the near pass
// draws that planet over every pixel there, so the far pass's drawers may leave it out.
void coverHiddenSky(RenderContext& farPass);
