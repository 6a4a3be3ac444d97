-- Timed moves of the Camera container on the scheduler's clock (test.advance): the cosine ease and
-- durations, the early exits, a plain setter stopping its own move, the script's own
-- interpolators, and the mirroring of every step.

local function ease(p)
    return 0.5 - 0.5 * math.cos(math.pi * p)
end

-- A plain setter stops the move of its value and keeps what it sets.
Camera.zoom = 2
Camera:setZoomTo(50, 10)
test.advance(1)
checkNear(Camera.zoom, 2 + 48 * ease(0.1), 1e-9, "eased")
Camera:setZoom(5)
test.advance(1)
checkEq(Camera.zoom, 5)
checkEq(test.running(), 0)

-- The log move from 1e3 to 1e6 takes a third of a second per decade more than the duration (3 s):
-- the logarithm follows the ease from 3 to 6 over 4 s, and the moves mirror every step.
Camera.zoom = 1e3
test.messages()
Camera:setZoomLogTo(1e6)
local elapsed = 0
for _, t in ipairs({ 1, 2, 3.9 }) do
    test.advance(t - elapsed)
    elapsed = t
    checkNear(Camera:getZoomLog(), 3 + 3 * ease(t / 4), 1e-9, "log zoom at " .. t)
end
test.advance(0.09)
checkEq(test.running(), 1, "still running before 4 s")
test.advance(0.02)
checkNear(Camera.zoom, 1e6, 1e-6, "the end")
checkEq(test.running(), 0)
local sent = test.messages()
check(#sent >= 4 and sent[#sent] == "double 0 1000000", "each step mirrors the zoom: " .. table.concat(sent, ";"))

-- Nothing starts when the end is the present value (or a zoom is refused); a duration of 0 ends at
-- the next frame.
Camera.fov = 40
Camera:setEuler(20, 10, 0)
local x, y, z, w = Camera:getOrient()
local statements = {
    "Camera:setZoomTo(Camera.zoom)", "Camera:setZoomLogTo(Camera.zoom)", "Camera:setZoomLogTo(0)",
    "Camera:setZoomTo(-1, 2)", "Camera:setAzimuthTo(Camera.azimuth)", "Camera:setAltitudeTo(Camera.altitude)",
    "Camera:setFovTo(40)", "Camera:setOrientTo(Camera:getOrient())", "Camera:setOrientTo(0, 0, 0, 0)",
    "Camera:setEulerTo(Camera:getEuler())", "Camera:addEulerTo(0, 0, 0)", "Camera:setZoomTo(nil)",
}
for _, statement in ipairs(statements) do
    checkRuns(statement)
    checkEq(test.running(), 0, statement)
end
checkEq(table.concat({ Camera:getOrient() }, ","), table.concat({ x, y, z, w }, ","))
Camera:setZoomTo(7, 0)
checkEq(Camera.zoom, 1e6, "not before the frame")
test.advance(0.001)
checkEq(Camera.zoom, 7)

-- The azimuth moves straight through the numbers: from 350 to 10 it passes 180.
Camera.azimuth = 350
Camera:setAzimuthTo(10, 2)
test.advance(1)
checkEq(Camera.azimuth, 180)
test.advance(1.01)
checkEq(Camera.azimuth, 10)

-- A script's interpolator: its own end and duration, the present value as start, in the units of
-- the numeric form; an interpolator of another kind falls through to the numeric form, which takes
-- it as 0 (a zoom of 0 is refused).
Camera.zoom = 2
Camera:setZoomTo(Smooth1(10, 3))
test.advance(1.5)
checkNear(Camera.zoom, 6, 1e-9, "halfway")
test.advance(1.6)
checkEq(Camera.zoom, 10)
Camera:setZoomLogTo(Linear1(2, 1))
test.advance(0.5)
checkNear(Camera:getZoomLog(), 1.5, 1e-9, "from log10 of the zoom")
test.advance(0.6)
checkNear(Camera.zoom, 100, 1e-9)
-- (Lua owns these: an interpolator made with new that no setter takes lives until deleted.)
for _, statement in ipairs({ "Camera:setZoomTo(juvInterp.Smooth3(1, 2, 3, 1))",
    "Camera:setZoomLogTo(juvInterp.SmoothQuat(0, 0, 0, 1, 1))", "Camera:setZoomTo(juvInterp.Smooth1(10, 3), 5)" }) do
    checkRuns(statement)
    checkEq(test.running(), 0, statement)
end
checkEq(Camera.zoom, 100)
Camera.altitude = 0
Camera:setAltitudeTo(OneShot1(30, 1))
test.advance(1.01)
checkEq(Camera.altitude, 30)

-- Orientation moves turn the camera (and hold off mode changes), mirror the camera record each
-- step and arrive at the normalised end; Euler moves run on the Euler angles.
Camera:setOrient(0, 0, 0, 1)
test.messages()
Camera:setOrientTo(0, 0, 3, 4, 2)
check(test.cameraInterpolating())
test.advance(1)
checkEq(test.messages()[1], "camera")
test.advance(1.01)
local ox, oy, oz, ow = Camera:getOrient()
checkNear(oz, 0.6, 1e-6, "z")
checkNear(ow, 0.8, 1e-6, "w")
check(not test.cameraInterpolating())
Camera:setOrientTo(SmoothQuat(0, 0, 0, 1, 1))
check(test.cameraInterpolating(), "a script's turn binds the same setter")
test.advance(1.01)
checkEq(table.concat({ Camera:getOrient() }, ","), "0,0,0,1")
Camera:setEulerTo(40, 0, 0, 2)
test.advance(1)
checkNear(Camera:getEuler(), 20, 1e-3, "halfway")
Camera:setEuler(5, 0, 0)
test.advance(1.01)
checkNear(Camera:getEuler(), 5, 1e-4, "the plain setter stopped the Euler move")
Camera:setEulerTo(Linear3(15, 0, 0, 1))
test.advance(1.01)
checkNear(Camera:getEuler(), 15, 1e-4)
Camera:addEulerTo(10, 0, 0, 1)
test.advance(1.01)
checkNear(Camera:getEuler(), 25, 1e-4)

-- A second move of the same value replaces the first; moves of different setters run side by side.
Camera:setFovTo(60, 1)
Camera:setFovTo(20, 1)
Camera:setZoomTo(1, 1)
checkEq(test.running(), 2)
test.advance(1.01)
checkEq(Camera.fov, 20)
checkEq(Camera.zoom, 1)
