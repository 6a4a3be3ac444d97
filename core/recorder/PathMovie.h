#pragma once
// The flight-path recorder on the scene: its commands on the current view, the path frame drawn
// from the interpolated view, and the movie written frame by frame (an AVI stream, numbered TGA or
// PNG images, six-view stereo sets or stereo cube faces).
//
// Movie frames are drawn into one offscreen buffer (a framebuffer object of the window size when
// recording starts, fixed for the movie), read back and shown in the view; the view's context is
// current. The frame loop hands over to the recorder through PathServices::takeFrame. GUI thread.

#include <core/model/SceneServices.h>
#include <core/recorder/FlightPath.h>

#include <cstdint>
#include <functional>
#include <string>

// The current view as a keyframe: the camera target's look position, the viewpoint, the zoom and
// the star brightness.
Keyframe currentPathView();
// Makes the view current through the mirrored setters (free target position, star brightness,
// zoom, camera record), so that slaves follow.
void applyPathView(const Keyframe& view);

// --- Commands; the editing ones only while the path mode option is on. Each asks for a redraw;
//     false when refused. ---
bool storeKeyframe();
bool insertKeyframe();
bool deleteKeyframe();
bool selectKeyframe(int k);
bool applyCurrentKeyframe();
bool changePathInterval(int delta);
bool cycleInterpolationType();
bool clearPath();
// "path.dat" in the working folder. A read sets the file's time as the pending time; a failure is
// reported on the console and changes nothing.
bool readPath(const std::string& fileName = "path.dat");
bool writePath(const std::string& fileName = "path.dat");
// Playback from the first keyframe through the frame countdown; false without keyframes.
bool startPathPlayback();
void stopPathPlayback();
// A movie of the path ([MakeMovie] Type, FileName, BaseFileName) at the view size width x height;
// false without keyframes or when the AVI file does not open or no compressor is chosen. The AVI is
// written under a temporary name beside its file and takes the file's name only when the recording
// ends whole; a recording that does not start, or ends for a frame that cannot be written, leaves a
// file of that name as it was.
bool startMovieRecording(int width, int height);
// Ends a recording (the AVI is finished and takes its file name).
void stopMovieRecording();

// Clears the bound framebuffer of width x height, makes the view at path frame time t current and
// draws the 3-D scene with its overlays.
void renderPathFrame(double t, int width, int height);
// Writes the next movie frame and advances the recording. A frame that cannot be written ends the
// recording (reported) and gives false.
bool writeMovieFrame();

// "<base><n>.tga" with n at least five digits.
std::string movieFrameFileName(const std::string& baseName, int64_t frame, const char* extension);
// "<base>_<direction><eye>_<n>.<extension>".
std::string stereoFrameFileName(
    const std::string& baseName, char direction, char eye, int64_t frame, const char* extension);

// The frame loop's side: the countdown's segment calls and the hand-over of a frame.
class PathFrameServices final : public PathServices {
public:
    int segmentFrameCount() const override;
    void setFrameIndex(int index) override;
    bool nextSegment() override;
    bool takeFrame(int width, int height) override;
};
PathFrameServices& pathFrameServices();
