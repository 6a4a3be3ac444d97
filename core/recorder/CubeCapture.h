#pragma once
// Stereo cube frames for dome projection: six faces around the viewer, each drawn for a left and a
// right eye, the whole cube tilted by a fixed dome angle, saved as 24-bit TGA images in one folder
// per face and eye under "cubic_movie" in the working folder. GUI thread, with the view's context
// current and the target framebuffer bound.

#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct CubeFace {
    const char* name; // four characters: "LFT", "RGT", "TOP", "BTM", "CTR", "BCK"
    Vector3d forward; // in the viewer's frame
    Vector3d up;
};
// In the order they are drawn.
const std::array<CubeFace, 6>& cubeFaces();

// The extra view rotation while a cube is drawn: about 20 degrees about x.
Quaterniond domeTilt();
// The screen pose of a face for an eye ('L' or 'R'): the eye's converging turn times the face's
// look-at frame, and the eye's position (-3.5 or +3.5 along x, screen units).
Quaterniond cubeEyeOrientation(const CubeFace& face, char eye);
Vector3d cubeEyePosition(char eye);

// "cubic_movie/<FACE>_<E>" and "cubic_movie/<FACE>_<E>/<base>_<FACE>_<E>_<n>.tga" (n at least five
// digits), relative to the working folder.
std::string cubeFaceFolder(const CubeFace& face, char eye);
std::string cubeFaceFileName(const std::string& baseName, const CubeFace& face, char eye, int64_t frame);

// A file or folder of a movie (of any type) that could not be written or made (errno `error`): the
// console line and the notice of every failed save (reportFailedWrite, core/host/ConsoleLine.h).
void reportFailedMovieWrite(const std::string& path, int error);

// Writes the twelve images of one frame of width x height pixels: for each face and eye the screen
// pose is set and drawFrame(t) draws the frame, which is read back and saved. Folders are made as
// needed and the working folder is never changed. Afterwards the view rotation, the screen pose and
// the eye offset are what they were. False (reported) when a folder or file cannot be written.
bool captureCubeMovieFrame(const std::string& baseName, double t, int64_t frameNumber, int width, int height,
    const std::function<void(double t)>& drawFrame);
