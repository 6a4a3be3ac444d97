#pragma once
// The flight-path recorder: a list of keyframes (complete views with the number of frames to the
// next one and how that segment is interpolated), its file "path.dat", the splines that play it
// back frame by frame, and the counters of playback and of a movie being recorded. Plain
// computation: what is drawn and written for a frame is core/recorder/PathMovie.h. GUI thread only.

#include <core/model/ScreenConfig.h>
#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <cstdint>
#include <string>
#include <vector>

enum InterpolationType : int32_t { PATH_LINEAR = 0, PATH_CUBIC = 1, PATH_LOG_CUBIC = 2 };
enum FixMode : int32_t { FIX_TARGET = 0, FIX_CAMERA = 1 };

enum MovieType : int32_t {
    MOVIE_AVI = 0,
    MOVIE_TARGA = 1,
    MOVIE_PNG = 2,
    MOVIE_TARGA6 = 3,
    MOVIE_PNG6 = 4,
    MOVIE_CUBIC = 5,
};

struct Keyframe {
    Vector3d target; // camera target position, parsecs
    Vector3d camera; // viewpoint position
    Quaterniond orientation;
    float zoom = 1.0f;
    float starBrightness = 1.0f;
    int32_t interval = 50; // frames to the next keyframe
    int64_t startTime = 0; // frame time on the path, set when the splines are built
    int32_t type = PATH_LINEAR;
    int32_t fix = FIX_TARGET;
};

// "Linear", "Cubic", "Log Cubic"; "" for any other value.
const char* interpolationTypeName(int type);
// "Target", "Camera"; "" for any other value.
const char* fixModeName(int fix);

// The viewpoint position for a view of `target` with this orientation and zoom, as the frame view
// places it: ObjZ + ScreenZ beyond the screen at the scale ScreenW x 11.111 / zoom. A zoom that is
// not positive and finite gives the target itself.
Vector3d cameraForView(
    const Vector3d& target, const Quaterniond& orientation, double zoom, const ScreenGeometry& geometry);

class FlightPath {
public:
    static constexpr int kSlots = 1000; // at most kSlots - 1 keyframes are stored
    static constexpr int kDefaultInterval = 50;

    FlightPath();

    // --- The list ---
    int count() const { return m_count; }
    int selected() const { return m_selected; }
    bool workingSlotSelected() const { return m_selected == m_count; }
    const Keyframe& keyframe(int index) const { return m_slots[size_t(index)]; }
    // Interval 50 in every slot.
    void initIntervals();

    // --- Working settings ---
    int workingInterval() const { return m_interval; }
    int workingType() const { return m_type; }
    int workingFix() const { return m_fix; }
    void setWorkingFix(int fix) { m_fix = fix == FIX_CAMERA ? FIX_CAMERA : FIX_TARGET; }

    // --- Editing: `view` is the current view (target, camera, orientation, zoom, brightness) ---
    // Into the selected slot with the working interval, type and fix. In the working slot: the count
    // grows, the new working slot (selected) starts as a copy and the working interval becomes 50;
    // false when no slot follows. Otherwise the next keyframe is selected and *applyNext is set.
    bool store(const Keyframe& view, bool* applyNext = nullptr);
    // The same record inserted before the selected slot; false at the limit.
    bool insert(const Keyframe& view);
    // Removes the selected keyframe; nothing (false) with the working slot selected or no keyframes.
    bool remove();
    // Selects 0 <= k <= count and takes its interval as the working interval.
    bool select(int k);
    // Adds delta to the working interval when the result stays within 1..INT_MAX.
    bool changeInterval(int64_t delta);
    // 0 -> 1 -> 2 -> 0.
    void cycleType();
    // Count 0, selected 0.
    void clear();

    // --- "path.dat" ---
    // The text of the file for this time (the current keyframes; at full precision).
    std::string pathText(double jd) const;
    // Parses a whole file into keyframes and its time. False (nothing changed, `error` says why) for
    // a record that does not parse whole, a non-finite number, an interval below 1, an unknown type
    // or fix, or more keyframes than fit.
    static bool parsePathText(
        const std::string& text, double& jd, std::vector<Keyframe>& keyframes, std::string& error);
    // Writes the file atomically; false with no keyframes (no file is made) or a failed write.
    bool writeFile(const std::string& path, double jd) const;
    // Reads the file: false when it does not open or does not parse (list unchanged); otherwise the
    // keyframes replace the list (working slot selected) and jd is the file's time.
    bool readFile(const std::string& path, double& jd, std::string& error);
    // The list from parsed keyframes.
    void setKeyframes(const std::vector<Keyframe>& keyframes);

    // --- Splines and views ---
    // Knot times, camera positions, path lengths and their slopes, the brightness spline.
    void buildSplines(const ScreenGeometry& geometry);
    // The view at frame time t on the built splines (interval, type and fix of the segment's start).
    Keyframe interpolateView(double t, const ScreenGeometry& geometry) const;
    // Total frame time of the path: the start time of the last keyframe.
    int64_t pathLength() const;

    // --- Playback ---
    bool isPlaying() const { return m_playing; }
    int playSegment() const { return m_playSegment; }
    int playFrame() const { return m_playFrame; }
    // False without keyframes; otherwise playback from segment 0 (splines built). One keyframe ends
    // at once (its view is the only frame).
    bool startPlayback(const ScreenGeometry& geometry);
    void stopPlayback() { m_playing = false; }
    int segmentFrameCount() const;
    void setFrameIndex(int index) { m_playFrame = index; }
    // The next segment; false (playback ends) after the one leading into the last keyframe.
    bool nextSegment();
    // startTime of the playback segment + frame within it.
    double playbackTime() const;

    // --- Recording counters ---
    bool isRecording() const { return m_recording; }
    int64_t movieFrame() const { return m_movieFrame; }
    int recordSegment() const { return m_recordSegment; }
    int recordFrame() const { return m_recordFrame; }
    // Counters 0, recording on (false without keyframes); splines built.
    bool startRecording(const ScreenGeometry& geometry);
    void stopRecording() { m_recording = false; }
    double recordingTime() const;
    // After a frame is written: movie frame + 1 and the frame within the segment; false when the
    // recording has ended (recording off).
    bool advanceRecording();

    // Grows with every change of the stored keyframes.
    uint64_t revision() const { return m_revision; }

    // The interpolation spline knots (tests).
    const std::vector<double>& knotTimes() const { return m_knots; }
    const std::vector<double>& pathDistances() const { return m_distance; }

private:
    double cubicProgress(
        int i, double a, double dt, const std::vector<double>& d, const std::vector<double>& slope) const;
    double brightnessAt(double t) const;

    std::vector<Keyframe> m_slots;
    uint64_t m_revision = 0;
    int m_count = 0;
    int m_selected = 0;
    int m_interval = kDefaultInterval;
    int m_type = PATH_LINEAR;
    int m_fix = FIX_TARGET;

    // Splines of the keyframes as last built.
    std::vector<Keyframe> m_keys;
    std::vector<double> m_knots, m_distance, m_logDistance, m_slope, m_logSlope;
    std::vector<double> m_brightness, m_brightness2;
    bool m_brightnessLog = true;

    bool m_playing = false;
    int m_playSegment = 0;
    int m_playFrame = 0;

    bool m_recording = false;
    int64_t m_movieFrame = 0;
    int m_recordSegment = 0;
    int m_recordFrame = 0;
};

// The process-wide path of the recorder (GUI thread).
FlightPath& flightPath();
