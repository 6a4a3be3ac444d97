/*
 * Implements the Time container over the core clock. getJD reads nextFrameTime(), and every
 * immediate time setter ends in applyTime, which checks the JD against domains::julianDay,
 * switches real-time mode off, sets the core clock and requests a redraw. Eased moves, from moveTo
 * or from a script's interpolator, drive the free function moveClock, which goes back through
 * Time::instance()->setJD. Calendar fields convert the JD to a DateTime, change one field and
 * convert back, so out-of-range values carry; local fields add the zone offset in days first and
 * subtract it at the end.
 */
#include <scripting/Time.h>

#include <core/model/SceneServices.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/model/ValueDomains.h>
#include <foundation/InterpManager.h>
#include <foundation/Interpolator.h>

#include <cmath>
#include <cstdint>

namespace vln {

namespace {

// Indices 0..5 as setField takes them. fieldOf has no seconds case and sends every value it does
// not list to the minute, so setField and getField handle SECOND before reaching it.
enum Field { YEAR, MONTH, DAY, HOUR, MINUTE, SECOND };

// The state line of each step unit 0..9.
constexpr const char* stepLines[] = { "Time.step = vln.STEP_10SEC;", "Time.step = vln.STEP_MIN;",
    "Time.step = vln.STEP_10MIN;", "Time.step = vln.STEP_HOUR;", "Time.step = vln.STEP_DAY;",
    "Time.step = vln.STEP_WEEK;", "Time.step = vln.STEP_MONTH;", "Time.step = vln.STEP_YEAR;",
    "Time.step = vln.STEP_10YEAR;", "Time.step = vln.STEP_100YEAR;" };

// Days from UT to local time.
double zoneDays()
{
    // For example, hours 9 gives 0.375 days, so local = UT + 0.375 and UT = local - 0.375.
    return double(settings().timeZone.hours) / 24.0;
}

void realTimeOff()
{
    // Only an active real-time mode is switched off, so the core setter is not called when nothing
    // would change.
    if (realTimeFlag())
        setRealTimeMode(false);
}

// The clock's moves set the time through the class's instance, whichever container started them:
// one target for the process, and no move holds a container (one that scripts gave up may go
// before its move ends).
void moveClock(double jd)
{
    Time::instance()->setJD(jd);
}

int& fieldOf(DateTime& d, int field)
{
    switch (field) {
    case YEAR:
        return d.year;
    case MONTH:
        return d.month;
    case DAY:
        return d.day;
    case HOUR:
        return d.hour;
    default:
        return d.minute;
    }
}

int wholeSeconds(const DateTime& d)
{
    return int(d.second);
}

} // namespace

std::string Time::getState()
{
    // The state keeps whole seconds only: a clock at 12:00:05.8 is written with 5 and restores to
    // 12:00:05.0.
    const DateTime d = dateTimeToMillisecond(getJD());
    std::string text;
    appendStateLine(text, "Time:setTime(%i, %i, %i, %i, %i, %i);", d.year, d.month, d.day, d.hour, d.minute,
        wholeSeconds(d));
    // STEP_VALUE has no entry in stepLines, so the bound check writes no step for it and a
    // restored state keeps whatever step is current.
    const int step = getStep();
    if (step >= 0 && step < int(std::size(stepLines)))
        appendStateLine(text, "%s", stepLines[step]);
    appendStateLine(text, "Time.speed = %i;", getSpeed());
    // Real-time is written after the setTime line because running setTime on restore switches
    // real-time off; this later line turns it back on.
    appendStateLine(text, "Time.realtime = %s;", boolText(getRealtime()));
    appendStateLine(text, "Time.timeInfo = %s;", boolText(getTimeInfo()));
    return text;
}

// --- Stepping and the present ---

namespace {

// The clock one step forwards (sign 1) or backwards (-1).
double steppedJD(double jd, int sign)
{
    const TimeStepState& s = timeStepState();
    // A STEP_VALUE step moves by the length in days directly; for example, length 0.5 with sign -1
    // gives jd - 0.5.
    if (s.step == STEP_VALUE)
        return jd + sign * s.length;
    // Calendar steps change one DateTime field and leave the carry to julianDayFromDateTime; for
    // example, minute 55 + 10 gives 65, which carries into the next hour.
    DateTime d = dateTimeToMillisecond(jd);
    switch (s.step) {
    case STEP_10SEC:
        d.second += 10.0 * sign;
        break;
    case STEP_MIN:
        d.minute += sign;
        break;
    case STEP_10MIN:
        d.minute += 10 * sign;
        break;
    case STEP_HOUR:
        d.hour += sign;
        break;
    case STEP_DAY:
        d.day += sign;
        break;
    case STEP_WEEK:
        d.day += 7 * sign;
        break;
    case STEP_MONTH:
        d.month += sign;
        break;
    case STEP_YEAR:
        d.year += sign;
        break;
    case STEP_10YEAR:
        d.year += 10 * sign;
        break;
    case STEP_100YEAR:
        d.year += 100 * sign;
        break;
    default:
        break;
    }
    return julianDayFromDateTime(d);
}

} // namespace

void Time::forward()
{
    // No step happens while the camera's target is moving, and rewind keeps the same rule.
    if (sceneServices().camera->isTargetMoving())
        return;
    applyTime(steppedJD(getJD(), 1));
}

void Time::rewind()
{
    if (sceneServices().camera->isTargetMoving())
        return;
    applyTime(steppedJD(getJD(), -1));
}

void Time::setCurrent()
{
    DateTime d = dateTimeToMillisecond(wallClockJulianDay());
    d.second = std::floor(d.second);
    applyTime(julianDayFromDateTime(d));
}

// --- UT and local fields ---

void Time::setTime(int year, int month, int day, int hour, int minute, int second)
{
    // julianDayFromDate takes out-of-range ints and carries them, so hour 25 falls on 01:00 of the
    // next day.
    applyTime(julianDayFromDate(year, month, day, hour, minute, second));
}

void Time::getTime(int* year, int* month, int* day, int* hour, int* minute, int* second) const
{
    const DateTime d = dateTimeToMillisecond(getJD());
    *year = d.year;
    *month = d.month;
    *day = d.day;
    *hour = d.hour;
    *minute = d.minute;
    *second = wholeSeconds(d);
}

void Time::setTimeTo(int year, int month, int day, int hour, int minute, int second, double duration)
{
    moveTo(julianDayFromDate(year, month, day, hour, minute, second), duration);
}

void Time::setLocalTime(int year, int month, int day, int hour, int minute, int second)
{
    // Local fields become UT by subtracting the zone: with zone 9, local 09:00 is 00:00 UT.
    applyTime(julianDayFromDate(year, month, day, hour, minute, second) - zoneDays());
}

void Time::getLocalTime(int* year, int* month, int* day, int* hour, int* minute, int* second) const
{
    const DateTime d = dateTimeToMillisecond(getJD() + zoneDays());
    *year = d.year;
    *month = d.month;
    *day = d.day;
    *hour = d.hour;
    *minute = d.minute;
    *second = wholeSeconds(d);
}

void Time::setLocalTimeTo(int year, int month, int day, int hour, int minute, int second, double duration)
{
    moveTo(julianDayFromDate(year, month, day, hour, minute, second) - zoneDays(), duration);
}

void Time::setField(int field, int value, bool local)
{
    // The field is compared and changed in the frame asked for (local or UT), and the zone is
    // removed only at the end, so one conversion serves both frames.
    const double zone = local ? zoneDays() : 0.0;
    DateTime d = dateTimeToMillisecond(getJD() + zone);
    if (field == SECOND) {
        // Equal whole seconds return early, so setting 30 on 30.6 keeps the .6 and requests no
        // redraw, while setting 31 gives exactly 31.0.
        if (wholeSeconds(d) == value)
            return;
        d.second = value;
    } else {
        int& present = fieldOf(d, field);
        // An equal field returns before applyTime, so real-time mode stays as it is and no redraw
        // is requested.
        if (present == value)
            return;
        present = value;
    }
    applyTime(julianDayFromDateTime(d) - zone);
}

int Time::getField(int field, bool local) const
{
    DateTime d = dateTimeToMillisecond(getJD() + (local ? zoneDays() : 0.0));
    return field == SECOND ? wholeSeconds(d) : fieldOf(d, field);
}

void Time::setYear(int value)
{
    setField(YEAR, value, false);
}

void Time::setMonth(int value)
{
    setField(MONTH, value, false);
}

void Time::setDay(int value)
{
    setField(DAY, value, false);
}

void Time::setHour(int value)
{
    setField(HOUR, value, false);
}

void Time::setMin(int value)
{
    setField(MINUTE, value, false);
}

void Time::setSec(int value)
{
    setField(SECOND, value, false);
}

int Time::getYear() const
{
    return getField(YEAR, false);
}

int Time::getMonth() const
{
    return getField(MONTH, false);
}

int Time::getDay() const
{
    return getField(DAY, false);
}

int Time::getHour() const
{
    return getField(HOUR, false);
}

int Time::getMin() const
{
    return getField(MINUTE, false);
}

int Time::getSec() const
{
    return getField(SECOND, false);
}

void Time::setLocalYear(int value)
{
    setField(YEAR, value, true);
}

void Time::setLocalMonth(int value)
{
    setField(MONTH, value, true);
}

void Time::setLocalDay(int value)
{
    setField(DAY, value, true);
}

void Time::setLocalHour(int value)
{
    setField(HOUR, value, true);
}

void Time::setLocalMin(int value)
{
    setField(MINUTE, value, true);
}

void Time::setLocalSec(int value)
{
    setField(SECOND, value, true);
}

int Time::getLocalYear() const
{
    return getField(YEAR, true);
}

int Time::getLocalMonth() const
{
    return getField(MONTH, true);
}

int Time::getLocalDay() const
{
    return getField(DAY, true);
}

int Time::getLocalHour() const
{
    return getField(HOUR, true);
}

int Time::getLocalMin() const
{
    return getField(MINUTE, true);
}

int Time::getLocalSec() const
{
    return getField(SECOND, true);
}

// --- The clock as a JD ---

void Time::setJD(double jd)
{
    // The probe stands for moves that drive moveClock. They are removed before the equality test,
    // so even setting the present JD stops a running move.
    juvInterp::CBFunc1 probe(&moveClock);
    juvInterp::InterpManager::instance().remove(&probe, false);
    if (jd == getJD())
        return;
    applyTime(jd);
}

double Time::getJD() const
{
    return nextFrameTime();
}

void Time::setJDTo(double jd, double duration)
{
    // Unlike setJD, an equal JD here neither starts a move nor stops a running one.
    if (jd != getJD())
        moveTo(jd, duration);
}

void Time::setJDTo(juvInterp::Interp1* interp)
{
    // The interpolator starts from the present JD and hands each value to moveClock.
    if (interp)
        interp->start(juvInterp::newCBFunc1(&moveClock), getJD());
}

void Time::applyTime(double jd)
{
    // Real-time mode goes off first (and is mirrored first), for a time the clock takes.
    if (!checkedValue(domains::julianDay, jd))
        return;
    // Because the domain check comes first, a refused JD leaves real-time mode as it was.
    realTimeOff();
    ::setJD(jd);
    requestContainerRedraw();
}

void Time::moveTo(double jd, double duration)
{
    // A move ends at a time the clock takes.
    if (!checkedValue(domains::julianDay, jd))
        return;
    realTimeOff();
    auto* move = new juvInterp::Smooth1(jd, duration, juvInterp::LOOP_STOP);
    move->start(juvInterp::newCBFunc1(&moveClock), getJD());
}

// --- Step, speed and flags ---

void Time::setStep(int step)
{
    // setTimeStep reports whether it took the unit, and a refused unit requests no redraw.
    if (setTimeStep(step))
        requestContainerRedraw();
}

int Time::getStep() const
{
    return timeStepState().step;
}

void Time::prevStep()
{
    uint8_t& step = timeStepState().step;
    // Written straight into the core's step state with no redraw. STEP_VALUE or above becomes
    // STEP_100YEAR and 0 stays 0; for example, STEP_HOUR (3) becomes STEP_10MIN (2).
    step = step >= STEP_VALUE ? STEP_100YEAR : step == 0 ? 0 : uint8_t(step - 1);
}

void Time::nextStep()
{
    uint8_t& step = timeStepState().step;
    // Any unit from 9 up gives 9; for example, STEP_DAY (4) becomes STEP_WEEK (5).
    step = step >= STEP_100YEAR ? STEP_100YEAR : uint8_t(step + 1);
}

void Time::setStepValue(double days)
{
    if (setTimeStepValue(days))
        requestContainerRedraw();
}

double Time::getStepValue() const
{
    return timeStepState().length;
}

void Time::setSpeed(double speed)
{
    // Real-time mode goes off only when the core takes the speed, so a refused speed changes
    // nothing.
    if (setTimeSpeed(speed))
        realTimeOff();
}

int Time::getSpeed() const
{
    return timeStepState().speed;
}

void Time::stop()
{
    setSpeed(0);
}

void Time::setRealtime(bool on)
{
    changeAndRedraw(getRealtime(), on, [&] { setRealTimeMode(on); });
}

bool Time::getRealtime() const
{
    return realTimeFlag();
}

void Time::toggleRealtime()
{
    setRealTimeMode(!getRealtime());
    requestContainerRedraw();
}

void Time::setTimeInfo(bool on)
{
    changeAndRedraw(getTimeInfo(), on, [&] { setTimeInfoVisible(on); });
}

bool Time::getTimeInfo() const
{
    return timeStepState().infoVisible;
}

void Time::toggleTimeInfo()
{
    setTimeInfoVisible(!getTimeInfo());
    requestContainerRedraw();
}

} // namespace vln
