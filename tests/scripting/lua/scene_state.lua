-- The state script of the scene with the containers built: their lines in the start-up order,
-- and a scene that is saved, changed and restored comes back line for line, reaching the slaves.

local startup = State:get()
local cameraAt = startup:find("Camera.target = ", 1, true)
local timeAt = startup:find("Time:setTime(", 1, true)
local planetsAt = startup:find("Planets.visible = ", 1, true)
check(cameraAt == 1 and timeAt > cameraAt and planetsAt > timeAt, startup)
for name, count in pairs({ Camera = 9, Time = 5, Planets = 11 }) do
    checkEq(select(2, ("\n" .. startup):gsub("\n" .. name .. "[.:]", "")), count, name .. " lines")
end

local function setScene()
    Camera.target = "Star.Sirius"
    Camera:forceMode(vln.HIPPARCOS)
    Camera:setOrient(0.1, 0.2, 0.3, 0.9)
    Camera.zoom = 12.3456789
    Camera.azimuth = 33.3
    Camera.altitude = -12.5
    Camera.fov = 27.3
    Camera.headLight = true
    Camera.viewInfo = true
    Time:setTime(1987, 2, 24, 7, 35, 41)
    Time.step = vln.STEP_WEEK
    Time.speed = -4
    Time.timeInfo = false
    Planets.axes = true
    Planets.clouds = false
    Planets.atmosphere = vln.ATMOS_NONE
    Planets.shadowBorders = true
    Planets:setScale(500, 1.5, 20, 1)
    Planets.topoAmplification = 5
end

local function perturb()
    Camera.target = "Planet.Mars"
    Camera:forceMode(vln.PLANETARIUM)
    Camera:setOrient(0, 0, 0, 1)
    Camera.zoom = 1
    Camera.azimuth = 0
    Camera.altitude = 0
    Camera.fov = 60
    Camera.headLight = false
    Camera.viewInfo = false
    Time:setTime(2000, 1, 1, 0, 0, 0)
    Time.step = vln.STEP_DAY
    Time.speed = 1
    Time.realtime = true
    Time.timeInfo = true
    Planets:toggleAxes()
    Planets:toggleClouds()
    Planets:toggleAtmosphere()
    Planets:toggleShadowBorders()
    Planets:setScale(1, 1, 1, 1)
    Planets.topoAmplification = 1
end

setScene()
local saved = State:get()
check(saved ~= startup)
perturb()
check(State:get() ~= saved, "perturbed")
test.messages()
State:set(saved)
checkEq(State:get(), saved)
local sent = table.concat(test.messages(), "\n")
for _, message in ipairs({ "text 0 Star.Sirius", "camera", "double 0 12.3456789", "float 1 27.2999992",
    "byte 20 1", "byte 25 0", "byte 24 5", "byte 23 0", "flags 0 0 87", "byte 8 0", "byte 3 3",
    "raw 3 500,1.5,20,1", "byte 9 4" }) do
    check(contains(sent, message), message .. " not in\n" .. sent)
end

-- Through a state file, and from the start-up state.
checkEq(test.saveState("scene.lua"), true)
perturb()
checkEq(test.loadState("scene.lua"), true)
checkEq(State:get(), saved)
State:set(startup)
checkEq(State:get(), startup)
