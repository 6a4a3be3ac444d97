-- One domain per value: hostile numbers set through a Lua statement and through a message a slave
-- decodes and applies reach the same setter, so both roads store the same value, and it lies
-- inside the value's domain (a refused one keeps the value before).

local hostile = { "0/0", "1/0", "-1/0", "1e300", "-1e300", "2^31", "0", "-1", "5e-324", "1e-45", "3.4e38" }

local function between(low, high)
    return function(x)
        return x >= low and x <= high
    end
end

local function firstScale()
    local s = Planets:getScale()
    return s
end

local function pointerYaw()
    local yaw = Pointer:getPos()
    return yaw
end

local kinds = {
    {
        name = "field of view",
        start = "Camera.fov = 45",
        lua = "Camera.fov = %s",
        wire = function(v) test.wire(5, 1, v) end,
        get = function() return Camera.fov end,
        inside = between(0.0099999, 180),
    },
    {
        name = "zoom",
        start = "Camera.zoom = 1",
        lua = "Camera.zoom = %s",
        wire = function(v) test.wire(6, 0, v) end,
        get = function() return Camera.zoom end,
        inside = between(3.24e-17, 2e13),
    },
    {
        -- The Lua azimuth is 180 below the stored one the message carries.
        name = "view azimuth",
        start = "Camera.azimuth = 10; Camera.altitude = 20",
        lua = "Camera.azimuth = (%s) - 180",
        wire = function(v) test.wire(12, 0, v, Camera.altitude) end,
        get = function() return Camera.azimuth + 180 end,
        inside = between(-36000, 36000),
    },
    {
        name = "view altitude",
        start = "Camera.azimuth = 10; Camera.altitude = 20",
        lua = "Camera.altitude = %s",
        wire = function(v) test.wire(12, 0, Camera.azimuth + 180, v) end,
        get = function() return Camera.altitude end,
        inside = between(0, 90),
    },
    {
        name = "JD",
        start = "Time.JD = 2451545",
        lua = "Time.JD = %s",
        wire = function(v) test.wire(6, 1, v) end,
        get = function() return Time.JD end,
        inside = between(-1930999.5, 5373484.5),
    },
    {
        name = "time step",
        start = "Time.stepValue = 1",
        lua = "Time.stepValue = %s",
        wire = function(v) test.wire(6, 2, v) end,
        get = function() return Time.stepValue end,
        inside = between(-36500, 36500),
    },
    {
        name = "star brightness",
        start = "Stars.brightness = 1",
        lua = "Stars.brightness = %s",
        wire = function(v) test.wire(5, 0, v) end,
        get = function() return Stars.brightness end,
        inside = between(0.99999e-6, 1.00001e6),
    },
    {
        name = "font scale",
        start = "System.fontScale = 1.4",
        lua = "System.fontScale = %s",
        wire = function(v) test.wire(5, 6, v) end,
        get = function() return System.fontScale end,
        inside = between(0.0999999, 3),
    },
    {
        name = "stereo separation",
        start = "Renderer.stereoSeparation = 6.4",
        lua = "Renderer.stereoSeparation = %s",
        wire = function(v) test.wire(5, 7, v) end,
        get = function() return Renderer.stereoSeparation end,
        inside = between(0, 1000),
    },
    {
        name = "menu angle",
        start = "ScreenMenu.angle = 10",
        lua = "ScreenMenu.angle = %s",
        wire = function(v) test.wire(5, 2, v) end,
        get = function() return ScreenMenu.angle end,
        inside = between(0, 360),
    },
    {
        name = "planet scale",
        start = "Planets:setScale(1, 1, 1, 1)",
        lua = "Planets:setScale(%s, 1, 1, 1)",
        wire = function(v) test.wire(10, 3, v, 1, 1, 1) end,
        get = firstScale,
        inside = between(1, 10000),
    },
    {
        name = "pointer yaw",
        start = "Pointer:setPos(5, 0, 300)",
        lua = "Pointer:setPos(%s, 0, 300)",
        wire = function(v) test.wire(10, 0, v, 0, 300) end,
        get = pointerYaw,
        inside = between(-36000, 36000),
    },
    {
        name = "camera move duration",
        start = "Camera.duration = 3",
        lua = "Camera.duration = %s",
        wire = function(v) test.wire(6, 3, v) end,
        get = function() return Camera.duration end,
        inside = between(0, 3600),
    },
}

for _, kind in ipairs(kinds) do
    for _, text in ipairs(hostile) do
        local what = kind.name .. " " .. text
        local value = loadstring("return " .. text)()
        checkRuns(kind.start)
        checkRuns(string.format(kind.lua, text))
        local byLua = kind.get()
        checkRuns(kind.start)
        kind.wire(value)
        local byWire = kind.get()
        check(kind.inside(byLua), what .. ": " .. show(byLua) .. " outside the domain")
        checkEq(byWire, byLua, what .. " by the wire")
    end
end

-- The clock's speed (not mirrored: a slave follows the master's time): NaN and infinities are
-- refused and change nothing (real-time mode stays on), the rest is clamped to a million steps a
-- second and truncated, and the state text holds the stored value.
local speeds = { { "0/0", 2 }, { "1/0", 2 }, { "-1/0", 2 }, { "1e300", 1e6 }, { "-1e300", -1e6 },
    { "2^63", 1e6 }, { "-2^63", -1e6 }, { "2^31", 1e6 }, { "2.9", 2 }, { "-2.9", -2 }, { "1e6", 1e6 } }
for _, c in ipairs(speeds) do
    Time.speed = 2
    Time.realtime = true
    checkRuns("Time.speed = " .. c[1])
    checkEq(Time.speed, c[2], "speed " .. c[1])
    checkEq(Time.realtime, c[2] == 2 and c[1] ~= "2.9", "real-time mode after speed " .. c[1])
    check(contains(Time:getState(), string.format("Time.speed = %d;", c[2])), Time:getState())
end
Time.realtime = false
Time:stop()

-- A refusal says so on the console, once until the value is taken again.
Camera.fov = 30
test.output()
Camera.fov = 500
Camera.fov = 600
checkEq(#test.output(), 1, "one line for two refusals")
Camera.fov = 31
Camera.fov = 700
local lines = test.output()
checkEq(#lines, 1, "a line again after a value was taken")
check(contains(lines[1], "Field of view 700 refused"), lines[1])

-- Clamped where the input paths clamp; an azimuth turns through the numbers as the moves do.
Camera.altitude = 120
checkEq(Camera.altitude, 90)
Camera.azimuth = 400
checkEq(Camera.azimuth, 400)
Camera.zoom = 1e-30
checkNear(Camera.zoom, 3.2407793e-17, 1e-24)
System.fontScale = 0.01
checkNear(System.fontScale, 0.1, 1e-6)
-- A move ends inside the domain: a field of view of 2^31 starts none.
Camera:setFovTo(2 ^ 31, 1)
checkEq(test.running(), 0, "no move to a refused field of view")
