#pragma once
// The flight-path recorder as Lua sees it: one global object (PathRecorder:instance(), like the
// script host; not a state container, so saved states stay as they are) with the commands on the
// keyframes, "path.dat", playback and movie recording, and the path mode. GUI thread only.

class PathRecorder {
public:
    static PathRecorder* instance();

    // The editing commands work only while the path mode is on; false when refused.
    bool storeKeyframe();
    bool insertKeyframe();
    bool deleteKeyframe();
    bool selectKeyframe(int index);
    bool applyKeyframe();
    bool changeInterval(int delta);
    bool cycleType();
    bool clear();
    // "path.dat" in the working folder.
    bool load();
    bool save();
    bool play();
    // A movie of the path at the view's size ([MakeMovie] settings).
    bool record();
    // Ends playback and recording.
    void stop();

    // The path mode (mirrored): the path and its information are drawn, editing is possible.
    bool getPathMode() const;
    void setPathMode(bool on);

    int getCount() const;
    int getSelected() const;
    int getInterval() const;
    bool isPlaying() const;
    bool isRecording() const;

private:
    PathRecorder() = default;
};
