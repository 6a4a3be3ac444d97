/*
 * Gives Lua one recorder object that forwards each command to the core's flight-path, playback and
 * movie functions. The commands return the core's result unchanged. It keeps no state of its own:
 * counts, the selection and the flags are read back from the core on every call.
 */
#include <scripting/PathRecorder.h>

#include <core/model/PathPlayback.h>
#include <core/model/WindowGeometry.h>
#include <core/recorder/FlightPath.h>
#include <core/recorder/PathMovie.h>

PathRecorder* PathRecorder::instance()
{
    // Created on first call; the private constructor keeps it the only instance.
    static PathRecorder recorder;
    return &recorder;
}

bool PathRecorder::storeKeyframe()
{
    return ::storeKeyframe();
}

bool PathRecorder::insertKeyframe()
{
    return ::insertKeyframe();
}

bool PathRecorder::deleteKeyframe()
{
    return ::deleteKeyframe();
}

bool PathRecorder::selectKeyframe(int index)
{
    return ::selectKeyframe(index);
}

bool PathRecorder::applyKeyframe()
{
    return applyCurrentKeyframe();
}

bool PathRecorder::changeInterval(int delta)
{
    return changePathInterval(delta);
}

bool PathRecorder::cycleType()
{
    return cycleInterpolationType();
}

bool PathRecorder::clear()
{
    return clearPath();
}

bool PathRecorder::load()
{
    return readPath();
}

bool PathRecorder::save()
{
    return writePath();
}

bool PathRecorder::play()
{
    return startPathPlayback();
}

bool PathRecorder::record()
{
    const WindowGeometry& window = windowGeometry();
    // The movie takes the view size from the window geometry at the moment recording starts.
    return startMovieRecording(window.viewWidth, window.viewHeight);
}

void PathRecorder::stop()
{
    // Both are stopped without checking which one is running.
    stopPathPlayback();
    stopMovieRecording();
}

bool PathRecorder::getPathMode() const
{
    // Any nonzero path mode reads as on.
    return pathPlaybackState().pathMode != 0;
}

void PathRecorder::setPathMode(bool on)
{
    ::setPathMode(on ? 1 : 0);
}

int PathRecorder::getCount() const
{
    return flightPath().count();
}

int PathRecorder::getSelected() const
{
    return flightPath().selected();
}

int PathRecorder::getInterval() const
{
    return flightPath().workingInterval();
}

bool PathRecorder::isPlaying() const
{
    return flightPath().isPlaying();
}

bool PathRecorder::isRecording() const
{
    return flightPath().isRecording();
}
