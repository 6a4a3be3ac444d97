#pragma once
// The Time container (Lua global Time): the simulation clock as a JD, as UT calendar fields or as
// local ones ([TimeZone] DT, hours east of UT, no daylight saving: the zone of the date overlay),
// stepping it by calendar units, its speed and step, real-time mode, the date overlay, and eased
// moves of the clock.
//
// A facade without settings of its own: the clock, step, step length, speed and flags are the
// core's. The clock it reads is the time the next frame applies when one waits (a time just set),
// else the clock of the last frame, so that a setter and a reader in one statement agree. Every
// time setter switches real-time mode off, sets the clock through the core's mirrored time setter
// and requests a redraw. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <core/model/SimulationClock.h>
#include <foundation/DateTime.h>

#include <string>

namespace juvInterp {
class Interp1;
} // namespace juvInterp

namespace vln {

// Lua constants: the time step units.
inline constexpr int STEP_10SEC = 0;
inline constexpr int STEP_MIN = 1;
inline constexpr int STEP_10MIN = 2;
inline constexpr int STEP_HOUR = 3;
inline constexpr int STEP_DAY = 4;
inline constexpr int STEP_WEEK = 5;
inline constexpr int STEP_MONTH = 6;
inline constexpr int STEP_YEAR = 7;
inline constexpr int STEP_10YEAR = 8;
inline constexpr int STEP_100YEAR = 9;
inline constexpr int STEP_VALUE = ::STEP_VALUE;

class Time final : public SingleContainer<Time> {
public:
    // The new container becomes the instance.
    Time() = default;
    ~Time() = default;

    // The time (UT, whole seconds), the step (none for STEP_VALUE), the speed, real-time mode, the
    // date overlay.
    std::string getState() override;

    // --- Stepping and the present ---
    // One step forwards or backwards; nothing while the camera target flies.
    void forward();
    void rewind();
    // The present UT, whole seconds.
    void setCurrent();

    // --- UT fields (ints; out-of-range values carry) ---
    void setTime(int year, int month, int day, int hour, int minute, int second);
    void getTime(int* year, int* month, int* day, int* hour, int* minute, int* second) const;
    // An eased move over `duration` seconds (0: at the next frame).
    void setTimeTo(int year, int month, int day, int hour, int minute, int second, double duration = 0);
    void setYear(int value);
    void setMonth(int value);
    void setDay(int value);
    void setHour(int value);
    void setMin(int value);
    // The seconds become the whole number given.
    void setSec(int value);
    int getYear() const;
    int getMonth() const;
    int getDay() const;
    int getHour() const;
    int getMin() const;
    // Truncated to whole seconds.
    int getSec() const;
    void setMinute(int value) { setMin(value); }
    int getMinute() const { return getMin(); }
    void setSecond(int value) { setSec(value); }
    int getSecond() const { return getSec(); }

    // --- The same in local time ---
    void setLocalTime(int year, int month, int day, int hour, int minute, int second);
    void getLocalTime(int* year, int* month, int* day, int* hour, int* minute, int* second) const;
    void setLocalTimeTo(int year, int month, int day, int hour, int minute, int second, double duration = 0);
    void setLocalYear(int value);
    void setLocalMonth(int value);
    void setLocalDay(int value);
    void setLocalHour(int value);
    void setLocalMin(int value);
    void setLocalSec(int value);
    int getLocalYear() const;
    int getLocalMonth() const;
    int getLocalDay() const;
    int getLocalHour() const;
    int getLocalMin() const;
    int getLocalSec() const;
    void setLocalMinute(int value) { setLocalMin(value); }
    int getLocalMinute() const { return getLocalMin(); }
    void setLocalSecond(int value) { setLocalSec(value); }
    int getLocalSecond() const { return getLocalSec(); }

    // --- The clock as a JD ---
    // Stops a running move of the clock (not when the move itself calls); nothing when equal.
    // A JD that is not finite changes nothing.
    void setJD(double jd);
    double getJD() const;
    void setJDTo(double jd, double duration = 0);
    // Starts the script's interpolator on the clock (nothing for null).
    void setJDTo(juvInterp::Interp1* interp);

    // --- Step, speed and flags ---
    // Unit 0..10 (the step length follows); other units change nothing.
    void setStep(int step);
    int getStep() const;
    // The step one unit shorter or longer within 0..9 (STEP_VALUE gives 9); the step length and the
    // slaves keep theirs.
    void prevStep();
    void nextStep();
    // Days; the step becomes STEP_VALUE.
    void setStepValue(double days);
    double getStepValue() const;
    // Steps per second of the running clock (negative: backwards); not mirrored, no redraw.
    // Refused (nothing changes) for a speed its domain refuses (core/model/SimulationClock.h).
    void setSpeed(double speed);
    int getSpeed() const;
    // Real-time mode off and speed 0.
    void stop();
    void setRealtime(bool on);
    bool getRealtime() const;
    void toggleRealtime();
    void setTimeInfo(bool on);
    bool getTimeInfo() const;
    void toggleTimeInfo();

private:
    // Real-time mode off, the clock set (mirrored), a redraw.
    void applyTime(double jd);
    // The eased move of the clock to a UT JD.
    void moveTo(double jd, double duration);
    // Replaces one field of the UT or local fields (0 year .. 5 seconds) unless it has the value.
    void setField(int field, int value, bool local);
    int getField(int field, bool local) const;
};

} // namespace vln
