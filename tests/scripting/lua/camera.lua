-- The Camera container over the core's camera, the real camera target on the fake catalogues, and
-- recorded navigation commands: argument conversions, the state and view texts, the message each
-- setter mirrors, modes, targets, looks and jumps.

-- Start-up: on the ground at the Earth, 3 AU away, the view 22.5 degrees up, nothing switched on.
local startState = 'Camera.target = "Planet.Earth";\n'
    .. "Camera:forceMode(vln.PLANETARIUM);\n"
    .. "Camera:setOrient(0, 0, 0, 1);\n"
    .. "Camera.zoom = 1.4544410987582523e-05;\n"
    .. "Camera.azimuth = 0;\n"
    .. "Camera.altitude = 22.5;\n"
    .. "Camera.fov = 45;\n"
    .. "Camera.headLight = false;\n"
    .. "Camera.viewInfo = false;\n"
checkEq(Camera:getState(), startState)
checkEq(Camera:getCameraState(), "Camera.azimuth = 0;\nCamera.altitude = 22.5;\nCamera.fov = 45;\n")
local defaults = { mode = vln.PLANETARIUM, landingMode = vln.HORIZONTAL, modeDuration = 5, duration = 3,
    zoomMode = vln.ZOOM_ALWAYS, targetScale = 30, takeoffScale = 7.5, target = "Planet.Earth" }
for name, value in pairs(defaults) do
    checkEq(Camera[name], value, name)
end
checkEq(vln.Camera:instance(), Camera)

-- Conversions: 0 is true in Lua and nil false; a numeric string converts, any other gives 0, which
-- no zoom takes. Echoes of the name (a number as its text, nothing as the empty text).
Camera.headLight = 0
checkEq(Camera.headLight, true, "0 is true")
Camera.headLight = nil
checkEq(Camera.headLight, false, "nil is false")
Camera:setZoom("2.5")
checkEq(Camera.zoom, 2.5)
Camera:setZoom("far")
checkEq(Camera.zoom, 2.5, "a zoom of 0 is refused")
checkEq(Camera:setTarget(5), "5")
checkEq(Camera:setTarget(), "")
checkEq(Camera:setTargetTo("Planet.Vulcan"), "Planet.Vulcan")
checkEq(Camera:look("Planet.Mars"), "Planet.Mars")
checkEq(Camera.target, "Planet.Earth", "unknown names leave the target")
Camera:setOrient(0, 0, 0, 2)
local orient = { Camera:getOrient() }
checkEq(#orient, 4, "getOrient gives four numbers")
checkEq(table.concat(orient, ","), "0,0,0,1", "normalised")
checkEq(select("#", Camera:getEuler()), 3)
-- A value stored with the one object reaches nothing of the scene.
test.messages()
test.redraws()
Camera.foo = 1
checkEq(Camera.foo, 1)
checkEq(#test.messages(), 0)
checkEq(test.redraws(), 0)
-- new makes an object that becomes the instance; it is the same one camera.
local other = vln.Camera:new()
check(other ~= Camera)
checkEq(vln.Camera:instance(), other)
other.zoom = 4
checkEq(Camera.zoom, 4)
State:registerContainer(other)
test.redraws()

-- Each setter mirrors exactly its message; a value refused or unchanged sends nothing.
checkSends("Camera.headLight = true", "byte 20 1")
checkSends("Camera.headLight = true")
checkSends("Camera:toggleHeadLight()", "byte 20 0")
checkSends("Camera.viewInfo = true", "byte 34 1")
checkSends("Camera:toggleViewInfo()", "byte 34 0")
checkSends("Camera.landingMode = vln.SURFACEVIEW", "byte 10 1")
checkSends("Camera.landingMode = 2")
checkSends("Camera:toggleLandingMode()", "byte 10 0")
checkSends("Camera.zoom = 2", "double 0 2")
checkSends("Camera.zoom = 2")
for _, refused in ipairs({ "0", "-1", "1/0", "0/0" }) do
    checkSends("Camera.zoom = " .. refused)
end
checkSends("Camera:setZoomLog(1)", "double 0 10")
checkSends("Camera:setZoomLog(-1/0)")
checkSends("Camera.fov = 30", "float 1 30")
checkSends("Camera.fov = 0")
checkSends("Camera.azimuth = 10", "angles 190 22.5")
checkSends("Camera.altitude = 5", "angles 190 5")
checkSends("Camera.altitude = 5")
checkSends("Camera:setOrient(0, 0, 0.6, 0.8)", "camera")
checkSends("Camera:addOrient(0, 0, 0, 3)", "camera")
checkSends("Camera:setOrient(0, 0, 0, 0)")
checkSends("Camera:setOrient(0/0, 0, 0, 1)")
checkSends("Camera:addOrient(0, 0, 0, 0)")
checkSends("Camera:setEuler(90, 0, 0)", "camera")
checkSends("Camera.target = 'Planet.Mars'", "text 0 Planet.Mars")
for _, refused in ipairs({ "None", "", "Planet.Vulcan", "planet.mars" }) do
    checkSends("Camera.target = '" .. refused .. "'")
end
checkSends("Camera:setTargetTo('Planet.Venus')", "text 0 Planet.Venus")
checkSends("Camera.duration = 4; Camera.zoomMode = vln.ZOOM_AUTO; Camera.targetScale = 20;"
    .. " Camera.takeoffScale = 5; Camera.modeDuration = 2")
checkEq(Camera.duration + Camera.zoomMode + Camera.targetScale + Camera.takeoffScale + Camera.modeDuration,
    4 + 1 + 20 + 5 + 2)
checkEq(test.redraws(), 17, "one redraw for each change")

-- Euler angles: a turn about the first axis adds up.
Camera:setEuler(30, 0, 0)
Camera:addEuler(15, 0, 0)
local a, b, c = Camera:getEuler()
checkNear(a, 45, 1e-4, "a")
checkNear(b, 0, 1e-4, "b")
checkNear(c, 0, 1e-4, "c")

-- Modes, through the navigation commands: at once for setMode and toggleMode, the given duration
-- (or -1 for the default, which the command turns into the mode duration) for the "To" forms,
-- forced at once for forceMode; nothing for the present mode or another value (which still
-- redraws).
test.cameraCalls()
local modes = {
    { "Camera.mode = vln.PLANETARIUM", "", vln.PLANETARIUM },
    { "Camera.mode = vln.HIPPARCOS", "takeOff 0", vln.HIPPARCOS },
    { "Camera:setModeTo(0)", "land -1", vln.PLANETARIUM },
    { "Camera:setModeTo(1, nil)", "takeOff 0", vln.HIPPARCOS },
    { "Camera:setModeTo(0, 2.5)", "land 2.5", vln.PLANETARIUM },
    { "Camera:forceMode(1)", "force takeOff 0", vln.HIPPARCOS },
    { "Camera:forceMode(1)", "", vln.HIPPARCOS },
    { "Camera:forceMode(0)", "force land 0", vln.PLANETARIUM },
    { "Camera:toggleMode()", "takeOff 0", vln.HIPPARCOS },
    { "Camera:toggleModeTo()", "land -1", vln.PLANETARIUM },
    { "Camera.mode = 7", "", vln.PLANETARIUM },
}
for _, m in ipairs(modes) do
    checkRuns(m[1])
    checkEq(table.concat(test.cameraCalls(), ","), m[2], m[1])
    checkEq(Camera.mode, m[3], m[1])
end
test.redraws()
Camera.mode = 7
checkEq(test.redraws(), 1, "an unknown mode still redraws")
-- While the camera turns, only forceMode acts.
Camera:setOrientTo(0, 0, 0, 1, 5)
check(test.cameraInterpolating())
Camera.mode = vln.HIPPARCOS
Camera:setModeTo(1)
Camera:toggleMode()
Camera:toggleModeTo(2)
checkEq(#test.cameraCalls(), 0, "refused while a move runs")
Camera:forceMode(1)
checkEq(table.concat(test.cameraCalls(), ","), "force takeOff 0")
test.advance(6)

-- Targets: in space a flight with the present duration and zoom mode, mirrored as the flight;
-- on the ground (above) at once.
checkSends("Camera:setTargetTo('Planet.Earth', 2)", "double 3 2", "byte 43 1", "text 1 Planet.Earth")
checkEq(table.concat(test.cameraCalls(), ","), "fly Planet.Earth -1")
checkEq(Camera.target, "Planet.Earth")
checkEq(Camera.duration, 2, "a flight keeps its duration")
checkSends("Camera:setTargetTo('Planet.Vulcan', 2)")
test.advance(10)

-- Looks and jumps: the duration rule, then the core.
local commands = {
    { "Camera:lookTo('Planet.Mars')", "look Planet.Mars 2" },
    { "Camera:lookTo('Planet.Mars', 0.5)", "look Planet.Mars 0.5" },
    { "Camera:look('Sun')", "look Sun" },
    { "Camera:jumpToTarget()", "jump 2" },
    { "Camera:jumpToTarget(-7)", "jump 2" },
    { "Camera:jumpToTarget(1.5)", "jump 1.5" },
    { "Camera:jumpToTarget(0)", "jump" },
    { "Camera:jumpToHome()", "home" },
}
for _, c in ipairs(commands) do
    checkRuns(c[1])
    checkEq(table.concat(test.cameraCalls(), ","), c[2], c[1])
end

-- The state text has its nine lines in either mode; the view text follows the mode. A target name
-- is quoted for Lua.
test.addTarget('Other.A "quoted\\ name')
Camera.target = 'Other.A "quoted\\ name'
Camera:setOrient(0, 0, 0.6, 0.8)
Camera.zoom = 0.25
Camera.headLight = true
local state = Camera:getState()
checkEq(select(2, state:gsub("\n", "")), 9)
check(contains(state, 'Camera.target = "Other.A \\"quoted\\\\ name";\n'), state)
check(contains(state, "Camera:forceMode(vln.HIPPARCOS);\nCamera:setOrient(0, 0, 0.6, 0.8);\nCamera.zoom = 0.25;\n"),
    state)
checkEq(Camera:getCameraState(), "Camera:setOrient(0, 0, 0.6, 0.8);\nCamera.zoom = 0.25;\nCamera.fov = 30;\n")
Camera.target = "Planet.Earth"
Camera:forceMode(vln.PLANETARIUM)
checkEq(select(2, Camera:getState():gsub("\n", "")), 9)
checkRuns(state)
checkEq(Camera:getState(), state, "the state text restores the view")
