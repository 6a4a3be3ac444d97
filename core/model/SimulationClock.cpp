/*
 * Keeps the simulation's Julian day and moves it on each frame. stepSimulationTime asks the
 * process-wide SimulationClock for an Advance. It then either jumps to the wall-clock present
 * (real-time mode) or sets the stepped time through setJD. setJD checks a day, stores it as
 * pending and mirrors it. applyPendingTime later makes the pending day current and moves the
 * bodies and orbit lines to it. The time-step setters change the shared TimeStepState, and all of
 * them except setTimeSpeed mirror the change.
 */
#include <core/model/SimulationClock.h>

#include <core/model/SceneServices.h>
#include <core/model/Settings.h>
#include <core/model/SyncSender.h>
#include <core/model/ValueDomains.h>
#include <foundation/DateTime.h>

#include <cmath>
#include <utility>

namespace {

// Days of the step units 0..9; unit 10 is a free value, 0 until one is set.
constexpr double kStepDays[11]
    = { 1.0 / 8640.0, 1.0 / 1440.0, 1.0 / 144.0, 1.0 / 24.0, 1.0, 7.0, 31.0, 365.0, 3650.0, 36500.0, 0.0 };

// A function-local static, so the source exists on first use; while it is empty,
// wallClockJulianDay reads currentJulianDay() instead.
std::function<double()>& wallClock()
{
    static std::function<double()> source;
    return source;
}

} // namespace

double timeStepLength(int unit)
{
    // A unit outside 0..STEP_VALUE gives a length of 0, a step that leaves the time where it is.
    return unit >= 0 && unit <= STEP_VALUE ? kStepDays[unit] : 0.0;
}

// --- SimulationClock ---

void SimulationClock::setTime(double jd)
{
    m_time = jd;
    // A direct set drops any pending time, so a later takePending cannot replace it with an older
    // day.
    m_hasPending = false;
}

void SimulationClock::setPending(double jd)
{
    m_pending = jd;
    m_hasPending = true;
}

bool SimulationClock::takePending()
{
    if (!m_hasPending)
        return false;
    m_hasPending = false;
    m_time = m_pending;
    return true;
}

void SimulationClock::setRealTime(bool on)
{
    // Only a switch from off to on makes the next advance jump to the present at once instead of
    // waiting out realTimeInterval.
    if (on && !m_realTime)
        m_firstRealTimeUpdate = true;
    m_realTime = on;
}

SimulationClock::Advance SimulationClock::advance(uint32_t nowMs, bool held)
{
    // The first call only records its stamp, so it steps by an elapsed time of 0.
    if (!m_haveStepStamp) {
        m_lastStepStamp = nowMs;
        m_haveStepStamp = true;
    }
    Advance result;
    if (!held) {
        if (m_realTime) {
            // The unsigned subtraction keeps the difference right across the wrap of the 32-bit
            // millisecond count.
            if (m_firstRealTimeUpdate || nowMs - m_lastRealTimeUpdate > realTimeInterval) {
                m_firstRealTimeUpdate = false;
                m_lastRealTimeUpdate = nowMs;
                result.toPresent = true;
            }
        } else if (m_step.speed != 0) {
            // Continue from a time still waiting for its frame, so that no elapsed time is lost
            // when two updates run before a paint.
            const double base = m_hasPending ? m_pending : m_time;
            const uint32_t elapsed = nowMs - m_lastStepStamp;
            result.stepped = true;
            // Example: length 1/24 day, speed 2 and 500 ms elapsed give base + 1/24 × 2 × 0.5 =
            // base + 1/24 day, one hour.
            result.time = base + m_step.length * double(m_step.speed) * double(elapsed) * 0.001;
        }
    }
    // The stamp moves on while held too, so the time spent held is never stepped afterwards.
    m_lastStepStamp = nowMs;
    return result;
}

// --- The process-wide clock ---

void configureSimulationClock(const Settings& settings)
{
    setRealTimeFlag(settings.mode.realTime);
}

double simulationTime()
{
    return simulationClock().time();
}

void setSimulationTime(double jd)
{
    simulationClock().setTime(jd);
    // Forced here; applyPendingTime passes false.
    setSceneTime(jd, true);
    sceneServices().bodies->updateOrbitLines(jd, false);
}

void setPendingTime(double jd)
{
    simulationClock().setPending(jd);
}

bool hasPendingTime()
{
    return simulationClock().hasPending();
}

double pendingTime()
{
    return simulationClock().pending();
}

double nextFrameTime()
{
    return hasPendingTime() ? pendingTime() : simulationTime();
}

void applyPendingTime()
{
    SimulationClock& clock = simulationClock();
    if (!clock.takePending())
        return;
    setSceneTime(clock.time(), false);
    sceneServices().bodies->updateOrbitLines(clock.time(), true);
}

TimeStepState& timeStepState()
{
    return simulationClock().step();
}

void setRealTimeFlag(bool on)
{
    simulationClock().setRealTime(on);
}

bool realTimeFlag()
{
    return simulationClock().realTime();
}

double wallClockJulianDay()
{
    return wallClock() ? wallClock()() : currentJulianDay();
}

void setWallClockSource(std::function<double()> source)
{
    wallClock() = std::move(source);
}

double eveningJulianDay()
{
    const double zone = settings().timeZone.hours;
    const DateTime local = dateTimeFromJulianDay(wallClockJulianDay() + zone / 24.0);
    // Evening is 20:00 local on the current local date, taken back to UT: with zone 9, 20:00 local
    // is 11:00 UT.
    return julianDayFromDate(local.year, local.month, local.day, 20, 0, 0.0) - zone / 24.0;
}

// --- Mirrored setters ---

bool setJD(double jd)
{
    if (!checkedValue(domains::julianDay, jd))
        return false;
    setPendingTime(jd);
    mirrorDoubleOption(SyncOption::JulianDay, jd);
    return true;
}

bool setTimeStep(int unit)
{
    if (unit < 0 || unit > STEP_VALUE)
        return false;
    timeStepState().step = uint8_t(unit);
    timeStepState().length = kStepDays[unit];
    mirrorByteOption(SyncOption::TimeStep, uint8_t(unit));
    return true;
}

bool setTimeStepValue(double days)
{
    if (!checkedValue(domains::timeStepValue, days))
        return false;
    timeStepState().step = STEP_VALUE;
    timeStepState().length = days;
    mirrorDoubleOption(SyncOption::TimeStepValue, days);
    return true;
}

bool setTimeSpeed(double speed)
{
    const std::optional<double> checked = checkedValue(domains::timeSpeed, speed);
    if (!checked)
        return false;
    // Fractions are cut toward zero: 2.7 gives 2, and -0.5 gives 0, which stops the stepping in
    // advance.
    timeStepState().speed = int32_t(std::trunc(*checked));
    return true;
}

void setRealTimeMode(bool on)
{
    setRealTimeFlag(on);
    mirrorByteOption(SyncOption::RealTimeMode, on);
}

void setTimeInfoVisible(bool on)
{
    timeStepState().infoVisible = on;
    mirrorByteOption(SyncOption::TimeInfo, on);
}

void setCurrentTime()
{
    if (isNetworkSlave())
        return;
    setJD(wallClockJulianDay());
}

void setTimeToEvening()
{
    setJD(eveningJulianDay());
}

bool stepTimeByUnit(int direction)
{
    // Steps from a pending time when one waits, so two steps before a paint move two units;
    // direction -1 steps back one unit.
    return setJD(nextFrameTime() + direction * timeStepState().length);
}

// --- The step ---

bool stepSimulationTime(uint32_t nowMs, bool held)
{
    const SimulationClock::Advance advance = simulationClock().advance(nowMs, held);
    if (advance.toPresent)
        setCurrentTime();
    else if (advance.stepped)
        setJD(advance.time);
    // Reports what advance decided, even when setJD refused the new day.
    return advance.toPresent || advance.stepped;
}

void setSceneTime(double jd, bool force)
{
    sceneServices().bodies->setSceneTime(jd, force);
    // Runs after the bodies are set to jd, so the camera's target follows them at the new time.
    sceneServices().camera->refreshTarget();
}
