#pragma once
// The simulation clock: the one time (JD, UT) every body is placed for, the pending time through
// which every change of it reaches the scene at the next ordinary drawn frame, the time step (unit,
// length, speed), real-time mode, and the advance by elapsed milliseconds once per update.
//
// A simulated-time step stays here: stepSimulationTime computes the new time and hands it to setJD,
// the one time setter, which stores it as the pending time and mirrors it to the slaves. The frame
// applies the pending time (applyPendingTime) before it draws, unless a movie-frame or
// path-playback hook takes the frame. GUI thread only.

#include <cstdint>
#include <functional>

struct Settings;

// Time step units (vln.STEP_10SEC .. vln.STEP_100YEAR, and STEP_VALUE for a free length).
inline constexpr int STEP_VALUE = 10;
// Step length in days of unit 0..10 (unit 10 stands for a step of length 0 until a value is set).
double timeStepLength(int unit);

// The time values the Time container reads directly.
struct TimeStepState {
    uint8_t step = 2; // unit 0..10
    double length = 1.0 / 144.0; // days of simulated time per second at speed 1
    int32_t speed = 0; // 0 stopped, negative runs backwards
    bool infoVisible = true; // the date/time overlay, switched by the Time container

    bool operator==(const TimeStepState&) const = default;
};

class SimulationClock {
public:
    // Real-time mode sets the clock to the present at most this often (ms).
    static constexpr uint32_t realTimeInterval = 100;

    // The clock (JD).
    double time() const { return m_time; }
    // Makes jd the clock at once; a pending time is dropped.
    void setTime(double jd);
    // The time the next ordinary frame applies; a second call before that frame replaces the first.
    void setPending(double jd);
    bool hasPending() const { return m_hasPending; }
    double pending() const { return m_pending; }
    // The pending time becomes the clock; false (nothing changes) when none is pending.
    bool takePending();

    TimeStepState& step() { return m_step; }
    const TimeStepState& step() const { return m_step; }

    bool realTime() const { return m_realTime; }
    // Switching real-time mode on sets the clock at the next update.
    void setRealTime(bool on);

    // What an update at the multimedia clock value nowMs (ms) does to the time: nothing, set it to
    // the present (real-time mode), or step it to `time`. `held`: the camera target is flying, and
    // time waits. The stamps of the update are noted either way.
    struct Advance {
        bool toPresent = false;
        bool stepped = false;
        double time = 0.0; // when stepped
    };
    Advance advance(uint32_t nowMs, bool held);

private:
    double m_time = 2451545.0;
    double m_pending = 0.0;
    bool m_hasPending = false;
    TimeStepState m_step;
    bool m_realTime = false;
    bool m_firstRealTimeUpdate = true;
    uint32_t m_lastRealTimeUpdate = 0;
    bool m_haveStepStamp = false;
    uint32_t m_lastStepStamp = 0;
};

// The process-wide clock (GUI thread), a member of the scene model (ProcessState.h).
SimulationClock& simulationClock();
// [Mode] RealTimeMode.
void configureSimulationClock(const Settings& settings);

// --- The clock, for everything that reads or moves it ---
double simulationTime();
// Makes jd the clock at once and moves the whole scene to it (forced), with every orbit line.
// Used once, by the start-up.
void setSimulationTime(double jd);
// Stores jd as the pending time (not mirrored; the mirrored setter is setJD).
void setPendingTime(double jd);
bool hasPendingTime();
double pendingTime();
// The time the next frame shows: the pending time, else the clock.
double nextFrameTime();
// The pending time, if any, becomes the clock; the scene moves to it and the satellites' orbit
// lines follow.
void applyPendingTime();
TimeStepState& timeStepState();
void setRealTimeFlag(bool on);
bool realTimeFlag();
// The present moment as a JD; the system clock unless a test installed a source (null restores it).
double wallClockJulianDay();
void setWallClockSource(std::function<double()> source);
// Today in the time zone [TimeZone] DT at 20:00 local time, as a JD (UT).
double eveningJulianDay();

// --- Mirrored setters (SyncSender.h) ---
// The one time setter: the time (JD) becomes the pending time and is mirrored. Refused (false)
// outside its domain (core/model/ValueDomains.h: the years -9999 .. 9999).
bool setJD(double jd);
// Unit 0..10 (refused otherwise); the step length follows the unit.
bool setTimeStep(int unit);
// Step length in days (unit STEP_VALUE). Refused outside -36500 .. 36500 days.
bool setTimeStepValue(double days);
// The speed (a multiple of the step length a second; 0 stops the clock), truncated towards zero:
// clamped to its domain (core/model/ValueDomains.h), NaN and infinities refused (false). Not
// mirrored: the slaves follow the master's time.
bool setTimeSpeed(double speed);
void setRealTimeMode(bool on);
// The date/time overlay.
void setTimeInfoVisible(bool on);
// The present moment as the simulation time (not on a slave).
void setCurrentTime();
// eveningJulianDay() as the simulation time.
void setTimeToEvening();
// One step length forwards (direction 1) or backwards (-1) from the time still pending, else the
// clock, through setJD.
bool stepTimeByUnit(int direction);

// --- The step of an update ---
// Advances the time for an update at nowMs (ms): in real-time mode it sets the present (at once,
// then at most every 100 ms), otherwise, while time runs, the clock (or the time still pending)
// plus step length x speed x the elapsed seconds, through setJD. `held`: the camera target is
// flying; time does not advance. True when the time changed.
bool stepSimulationTime(uint32_t nowMs, bool held);

// Moves every body to the time (orientations, then positions; small steps skipped unless forced),
// then the camera target with them.
void setSceneTime(double jd, bool force);
