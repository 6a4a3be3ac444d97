-- The Planets container: display flags and their redraws, the atmosphere, shadows and terrain
-- tables, the size factors with the zoom that follows a resized target, their eased move, the
-- refusals, and the message of each setter.

checkEq(Planets:getState(), "Planets.visible = true;\nPlanets.labels = true;\nPlanets.orbits = true;\n"
    .. "Planets.axes = false;\nPlanets.atmosphere = vln.ATMOS_MULTIPLE;\nPlanets.clouds = true;\n"
    .. "Planets.cityLights = true;\nPlanets.shadows = true;\nPlanets.shadowBorders = false;\n"
    .. "Planets:setScale(1,1, 1,1);\nPlanets.topoAmplification = 1;\n")
checkEq(table.concat({ Planets:getScale() }, ","), "1,1,1,1")

-- Flags: the value a flag has asks for nothing; a change mirrors the planets' whole byte and
-- redraws; a toggle always changes and redraws.
local byte = 103
local flags = { { "visible", 1, "toggle" }, { "labels", 2, "toggleLabels" }, { "orbits", 4, "toggleOrbits" },
    { "axes", 16, "toggleAxes" }, { "clouds", 32, "toggleClouds" }, { "cityLights", 64, "toggleCityLights" } }
test.redraws()
for _, f in ipairs(flags) do
    local name, bit, toggle = f[1], f[2], f[3]
    local before = Planets[name]
    checkSends("Planets." .. name .. " = " .. tostring(before))
    checkEq(test.redraws(), 0, name .. " unchanged")
    local changed = before and byte - bit or byte + bit
    checkSends("Planets." .. name .. " = " .. tostring(not before), "flags 0 0 " .. changed)
    checkEq(Planets[name], not before, name)
    checkSends("Planets:" .. toggle .. "()", "flags 0 0 " .. byte)
    checkEq(Planets[name], before, toggle)
    checkEq(test.redraws(), 2, name)
end

-- Atmosphere: numbers truncate; modes other than 0..2 change nothing but still redraw; the toggle
-- cycles MULTIPLE -> NONE -> SINGLE -> MULTIPLE.
local atmospheres = {
    { 1.7, vln.ATMOS_SINGLE, "byte 8 1", 1 }, { 5, vln.ATMOS_SINGLE, nil, 1 }, { 1, vln.ATMOS_SINGLE, nil, 0 },
    { -1, vln.ATMOS_SINGLE, nil, 1 }, { 0, vln.ATMOS_NONE, "byte 8 0", 1 }, { 2, vln.ATMOS_MULTIPLE, "byte 8 2", 1 },
}
for _, a in ipairs(atmospheres) do
    checkSends("Planets.atmosphere = " .. a[1], a[3])
    checkEq(Planets.atmosphere, a[2], "atmosphere " .. a[1])
    checkEq(test.redraws(), a[4], "redraws of atmosphere " .. a[1])
end
for _, mode in ipairs({ vln.ATMOS_NONE, vln.ATMOS_SINGLE, vln.ATMOS_MULTIPLE }) do
    checkSends("Planets:toggleAtmosphere()", "byte 8 " .. mode)
    checkEq(Planets.atmosphere, mode)
end

-- Shadows and their borders: bits 1 and 2 of one mirrored byte.
checkSends("Planets.shadows = true")
checkSends("Planets.shadows = false", "byte 3 0")
checkSends("Planets.shadowBorders = true", "byte 3 2")
checkSends("Planets:toggleShadows()", "byte 3 3")
checkSends("Planets:toggleShadowBorders()", "byte 3 1")
checkEq(Planets.shadows and not Planets.shadowBorders, true)

-- Terrain amplification 1..5 (the step 0..4 plus 1); a fraction truncates; anything else is
-- refused.
local topo = { { 3, 3, "byte 9 2" }, { 2.5, 2, "byte 9 1" }, { 2, 2 }, { 0, 2 }, { 0.5, 2 }, { 6, 2 }, { -1, 2 },
    { "0/0", 2 }, { 5.9, 5, "byte 9 4" }, { 1, 1, "byte 9 0" } }
for _, t in ipairs(topo) do
    checkSends("Planets.topoAmplification = " .. t[1], t[3])
    checkEq(Planets.topoAmplification, t[2], "topoAmplification " .. t[1])
end

-- Size factors in space: the zoom follows a Sun (s2) or planet (s1) target, not a satellite; on
-- the ground nothing follows. The factors are mirrored; setScale itself asks for no frame.
Camera:forceMode(vln.HIPPARCOS)
Camera.target = "Sun"
Camera.zoom = 1e-5
test.redraws()
checkSends("Planets:setScale(1, 10, 1, 1)", "double 0 0.0001", "raw 3 1,10,1,1")
checkNear(Camera.zoom, 1e-4, 1e-18, "Sun")
checkEq(test.redraws(), 0)
Camera.target = "Planet.Mars"
Camera.zoom = 1e-5
checkSends("Planets:setScale(2, 10, 1, 1)", "double 0 2e-05", "raw 3 2,10,1,1")
Camera.target = "Satellite.Moon"
checkSends("Planets:setScale(4, 1, 1, 1)", "raw 3 4,1,1,1")
checkEq(Camera.zoom, 2e-5)
Camera:forceMode(vln.PLANETARIUM)
Camera.target = "Planet.Earth"
checkSends("Planets:setScale(1, 1, 20, 1)", "raw 3 1,1,20,1")
checkEq(Camera.zoom, 2e-5)
-- The present factors change nothing (a replayed state keeps its zoom).
checkSends("Planets:setScale(1, 1, 20, 1)")
checkEq(table.concat({ Planets:getScale() }, ","), "1,1,20,1")
-- Factors that are not positive and finite are refused, by the move too.
for _, refused in ipairs({ "0, 1, 1, 1", "1, -1, 1, 1", "1, 1, 1/0, 1", "1, 1, 1, 0/0", "" }) do
    checkSends("Planets:setScale(" .. refused .. ")")
    checkSends("Planets:setScaleTo(" .. refused .. ")")
    checkEq(test.running(), 0, refused)
end

-- The eased move: every step goes through setScale (mirrored); a direct setScale one second into
-- a three-second move ends it; a second move replaces the first; duration 0 ends at the next frame.
Planets:setScaleTo(2, 2, 1, 1, 3)
test.messages()
test.advance(1)
checkEq(test.messages()[1], "raw 3 1.25,1.25,15.25,1")
Planets:setScale(1, 1, 1, 1)
test.advance(1)
checkEq(table.concat({ Planets:getScale() }, ","), "1,1,1,1")
checkEq(test.running(), 0)
Planets:setScaleTo(5, 5, 5, 5, 2)
Planets:setScaleTo(3, 1, 1, 1)
checkEq(test.running(), 1)
checkEq(Planets:getScale(), 1, "not before the frame")
test.advance(0.001)
checkEq(table.concat({ Planets:getScale() }, ","), "3,1,1,1")
-- Nothing while the camera turns.
Camera:setOrientTo(0, 0, 0.6, 0.8, 1)
Planets:setScale(7, 1, 1, 1)
Planets:setScaleTo(8, 1, 1, 1, 1)
checkEq(test.running(), 1, "the turn only")
test.advance(1.01)
checkEq(Planets:getScale(), 3)

-- The state text restores every setting.
Planets.axes = true
Planets.atmosphere = vln.ATMOS_SINGLE
Planets.topoAmplification = 4
local state = Planets:getState()
check(contains(state, "Planets:setScale(3,1, 1,1);\nPlanets.topoAmplification = 4;\n"), state)
Planets:toggleAxes()
Planets:toggleAtmosphere()
Planets.topoAmplification = 1
Planets:setScale(1, 2, 3, 4)
checkRuns(state)
checkEq(Planets:getState(), state)
