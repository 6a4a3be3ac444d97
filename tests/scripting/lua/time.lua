-- The Time container over the core's clock: calendar fields and their carries, the pending time a
-- setter leaves for the next frame, stepping, the step table, local time, eased moves of the clock,
-- speed and real-time mode, the state text and the message of each setter.

local function fields()
    return table.concat({ Time:getTime() }, ",")
end

Time:setTime(2000, 1, 1, 12, 0, 0)
checkEq(Time.JD, 2451545)

-- Calendar fields carry; each case starts on 15 May 2007, 12:00:00 UT.
local cases = {
    { "Time.month = 13", "2008,1,15,12,0,0" },
    { "Time.month = -1", "2006,11,15,12,0,0" },
    { "Time.day = 0", "2007,4,30,12,0,0" },
    { "Time.day = 200", "2007,11,16,12,0,0" },
    { "Time.hour = -1", "2007,5,14,23,0,0" },
    { "Time.minute = 90", "2007,5,15,13,30,0" },
    { "Time.min = 5; Time.second = 61", "2007,5,15,12,6,1" },
    { "Time.year = -4712", "-4712,5,15,12,0,0" },
    { "Time:setTime(2007, 2, 29, 24, 0, 0)", "2007,3,2,0,0,0" },
    { "Time:setTime(2007, 5, 15.9, 12.9, 0, 0)", "2007,5,15,12,0,0" },
}
for _, c in ipairs(cases) do
    Time:setTime(2007, 5, 15, 12, 0, 0)
    checkRuns(c[1])
    checkEq(fields(), c[2], c[1])
end

-- Seconds: whole seconds read back as set, a fraction is dropped by reading and by setting them.
Time:setTime(2007, 5, 15, 12, 0, 30)
local at30 = Time.JD
for second = 0, 59 do
    Time:setTime(2007, 5, 15, 12, 0, second)
    checkEq(Time.sec, second, "second " .. second)
end
Time:setTime(2007, 5, 15, 12, 0, 10)
Time.JD = Time.JD + 0.75 / 86400
test.messages()
Time.sec = 10
checkEq(#test.messages(), 0, "the same whole second changes nothing")
Time.sec = 30
checkEq(Time.JD, at30)
Time:setTime(2007, 5, 15, 12, 0, 59)
Time.JD = Time.JD + 0.9 / 86400
checkEq(fields(), "2007,5,15,12,0,59")

-- A setter's time waits for the next frame, but the container reads it at once: statements of one
-- chunk and the state script see it.
Time:setTime(2007, 5, 15, 12, 0, 0)
test.frame()
checkRuns("Time:setTime(2010, 5, 31, 0, 0, 0); Time.month = 13")
checkEq(fields(), "2011,1,31,0,0,0")
check(test.frameTime() ~= Time.JD, "the frame has not applied it yet")
check(contains(State:get(), "Time:setTime(2011, 1, 31, 0, 0, 0);\n"))
test.frame()
checkEq(test.frameTime(), Time.JD)

-- The step table: the step length of each unit, and one step forwards and back from 15 May 2007
-- (a month from 31 January is 3 March).
local steps = {
    { vln.STEP_10SEC, 1 / 8640, 10 / 86400 }, { vln.STEP_MIN, 1 / 1440, 1 / 1440 },
    { vln.STEP_10MIN, 1 / 144, 10 / 1440 }, { vln.STEP_HOUR, 1 / 24, 1 / 24 }, { vln.STEP_DAY, 1, 1 },
    { vln.STEP_WEEK, 7, 7 }, { vln.STEP_MONTH, 31, 31 }, { vln.STEP_YEAR, 365, 366 },
    { vln.STEP_10YEAR, 3650, 3653 }, { vln.STEP_100YEAR, 36500, 36524 },
}
for _, s in ipairs(steps) do
    Time.step = s[1]
    checkEq(Time.step, s[1])
    checkNear(Time.stepValue, s[2], 1e-12, "length of step " .. s[1])
    Time:setTime(2007, 5, 15, 12, 0, 0)
    local jd = Time.JD
    Time:forward()
    checkNear(Time.JD - jd, s[3], 1e-8, "forward by step " .. s[1])
    Time:rewind()
    checkNear(Time.JD, jd, 1e-8, "back by step " .. s[1])
end
Time.step = vln.STEP_MONTH
Time:setTime(2007, 1, 31, 0, 0, 0)
Time:forward()
checkEq(fields(), "2007,3,3,0,0,0")
Time:setTime(2007, 3, 31, 0, 0, 0)
Time:rewind()
checkEq(fields(), "2007,3,3,0,0,0")
-- A free step: 0 days until a length is set; setting a length makes the step STEP_VALUE.
Time.step = vln.STEP_VALUE
checkEq(Time.stepValue, 0)
local jd = Time.JD
Time:forward()
checkEq(Time.JD, jd)
Time.step = vln.STEP_DAY
Time.stepValue = 2.5
checkEq(Time.step, vln.STEP_VALUE)
Time:forward()
checkEq(Time.JD, jd + 2.5)
-- Units outside the table are refused; numbers truncate toward zero.
Time:setStep(3.9)
checkEq(Time.step, vln.STEP_HOUR)
for _, refused in ipairs({ 11, -3.9, 255, 256 }) do
    Time.step = refused
    checkEq(Time.step, vln.STEP_HOUR, "step " .. refused)
end
-- prevStep and nextStep stay within 0..9 and keep the step length.
local stepping = {
    { vln.STEP_100YEAR, "nextStep", vln.STEP_100YEAR }, { vln.STEP_VALUE, "nextStep", vln.STEP_100YEAR },
    { vln.STEP_VALUE, "prevStep", vln.STEP_100YEAR }, { vln.STEP_10SEC, "prevStep", vln.STEP_10SEC },
    { vln.STEP_DAY, "nextStep", vln.STEP_WEEK }, { vln.STEP_DAY, "prevStep", vln.STEP_HOUR },
}
for _, s in ipairs(stepping) do
    Time.step = s[1]
    local length = Time.stepValue
    test.messages()
    Time[s[2]](Time)
    checkEq(Time.step, s[3], s[2] .. " from " .. s[1])
    checkEq(Time.stepValue, length)
    checkEq(#test.messages(), 0, "not mirrored")
end
-- Nothing steps while the camera target flies.
test.targetMoving(true)
jd = Time.JD
Time:forward()
Time:rewind()
checkEq(Time.JD, jd)
test.targetMoving(false)

-- Local time is [TimeZone] DT hours east of UT, without daylight saving.
test.timeZone(-5)
Time:setTime(2007, 5, 15, 3, 0, 0)
checkEq(table.concat({ Time:getLocalTime() }, ","), "2007,5,14,22,0,0")
checkEq(Time.localDay, 14)
checkEq(Time.localHour, 22)
Time.localHour = 23
checkEq(fields(), "2007,5,15,4,0,0")
Time.localDay = 15
checkEq(fields(), "2007,5,16,4,0,0")
Time:setLocalTime(2007, 12, 31, 20, 0, 0)
checkEq(fields(), "2008,1,1,1,0,0")
Time.localMinute = 15
Time.localSecond = 30
Time.localMonth = 13
checkEq(table.concat({ Time:getLocalTime() }, ","), "2008,1,31,20,15,30")
checkEq(Time.localYear, 2008)
Time:setLocalTimeTo(2008, 2, 1, 0, 0, 0)
test.advance(0.001)
checkEq(fields(), "2008,2,1,5,0,0")
test.timeZone(9)
checkEq(table.concat({ Time:getLocalTime() }, ","), "2008,2,1,14,0,0")

-- Eased moves of the clock: without a duration at the next frame; a plain setJD stops one; the
-- present time starts nothing; a script's interpolator runs from the present JD.
Time:setJD(2451545)
Time:setJDTo(2451600)
checkEq(test.running(), 1)
checkEq(Time.JD, 2451545)
test.advance(0.001)
checkEq(Time.JD, 2451600)
checkEq(test.running(), 0)
Time:setJDTo(2451600)
Time:setJDTo(0 / 0, 1)
checkEq(test.running(), 0)
Time:setJDTo(2451610, 10)
test.advance(5)
checkNear(Time.JD, 2451605, 1e-6, "halfway")
Time:setJD(2451500)
test.advance(6)
checkEq(Time.JD, 2451500)
Time:setJDTo(Linear1(2451510, 1))
test.advance(0.5)
checkNear(Time.JD, 2451505, 1e-6)
test.advance(0.6)
checkEq(Time.JD, 2451510)
Time.realtime = true
Time:setTimeTo(2000, 1, 1, 12, 0, 0, 2)
checkEq(Time.realtime, false, "a move switches real-time mode off at once")
test.advance(2.01)
checkEq(Time.JD, 2451545)

-- Speed and real-time mode: setting the speed switches real-time mode off; the state text sets the
-- time, the step, the speed and then real-time mode as they were.
Time.step = vln.STEP_MONTH
Time.speed = 3
Time.realtime = true
Time.timeInfo = false
local state = Time:getState()
checkEq(state, "Time:setTime(2000, 1, 1, 12, 0, 0);\nTime.step = vln.STEP_MONTH;\nTime.speed = 3;\n"
    .. "Time.realtime = true;\nTime.timeInfo = false;\n")
Time.speed = -2
checkEq(Time.realtime, false)
Time.step = vln.STEP_DAY
Time.timeInfo = true
Time:setTime(1999, 1, 1, 0, 0, 0)
checkRuns(state)
checkEq(Time:getState(), state)
Time:stop()
checkEq(Time.speed, 0)
checkEq(Time.realtime, false)
Time.stepValue = 1
checkEq(Time:getState(), "Time:setTime(2000, 1, 1, 12, 0, 0);\nTime.speed = 0;\nTime.realtime = false;\n"
    .. "Time.timeInfo = false;\n", "no step line for a free step")

-- setCurrent: the present moment in whole seconds.
Time:setTime(2026, 12, 13, 10, 20, 30)
local now = Time.JD
test.wallClock(now + 0.75 / 86400)
Time:setTime(2000, 1, 1, 0, 0, 0)
Time:setCurrent()
checkEq(Time.JD, now)

-- Each setter mirrors exactly its message; the speed and the step moves are not mirrored.
Time:setTime(2000, 1, 1, 12, 0, 0)
checkSends("Time:setJD(2451545)")
checkSends("Time.JD = 2451546", "double 1 2451546")
checkSends("Time.JD = 1/0")
checkSends("Time.realtime = true", "byte 25 1")
checkSends("Time.realtime = true")
checkSends("Time:setTime(2000, 1, 1, 12, 0, 0)", "byte 25 0", "double 1 2451545")
checkSends("Time.day = 2", "double 1 2451546")
checkSends("Time.step = vln.STEP_DAY", "byte 24 4")
checkSends("Time.step = 11")
checkSends("Time.speed = 3; Time:nextStep(); Time:prevStep(); Time:stop()")
checkSends("Time:forward()", "double 1 2451547")
checkSends("Time.stepValue = 0.5", "double 2 0.5")
checkSends("Time.stepValue = 0/0")
checkSends("Time:rewind()", "double 1 2451546.5")
checkSends("Time.timeInfo = true", "byte 23 1")
checkSends("Time:toggleTimeInfo()", "byte 23 0")
checkSends("Time:toggleRealtime()", "byte 25 1")
checkSends("Time:stop()", "byte 25 0")
test.redraws()
Time.speed = 5
checkEq(test.redraws(), 0, "the speed asks for no frame")
Time.day = 9
checkEq(test.redraws(), 1)
