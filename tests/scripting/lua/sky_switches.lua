-- Grids, Pointer, Galaxies and Milkyway: start values and state texts, the comparing setters and
-- the toggles (redraws and mirrored messages), aliases, the Milky Way names, the pointer's mode
-- rules and position.

-- Start-up state texts.
checkEq(Grids:getState(), "Grids.equatorial = false;\nGrids.ecliptic = false;\nGrids.galactic = false;\n"
    .. "Grids.horizontal = false;\nGrids.circleScales = true;\nGrids.squareScales = false;\n")
checkEq(Galaxies:getState(), "Galaxies.ourGalaxy = true;\nGalaxies.globularClusters = true;\n"
    .. "Galaxies.NGCs = false;\nGalaxies.nearbyGalaxies = true;\nGalaxies.distantGalaxies = true;\n"
    .. "Galaxies.quasars = true;\n")
checkEq(Milkyway:getState(), 'Milkyway.type = "Normal";\n')
checkEq(Pointer:getState(), "Pointer:setPos(0, 0, 0);\n")

-- One row per switch: the property, its toggle, the value it starts with, and the message that
-- sets it (the value in the message is the new flag or byte).
local switches = {
    { Grids, "equatorial", "toggleEquatorial", false, "byte 14 %d" },
    { Grids, "ecliptic", "toggleEcliptic", false, "byte 15 %d" },
    { Grids, "horizontal", "toggleHorizontal", false, "byte 16 %d" },
    { Grids, "galactic", "toggleGalactic", false, "byte 17 %d" },
    { Grids, "circleScales", "toggleCircleScales", true, "byte 18 %d", { [true] = 1, [false] = 0 } },
    { Grids, "squareScales", "toggleSquareScales", false, "byte 18 %d", { [true] = 3, [false] = 1 } },
    { Galaxies, "ourGalaxy", "toggleOurGalaxy", true, "byte 6 %d", { [true] = 31, [false] = 30 } },
    { Galaxies, "globularClusters", "toggleGlobularClusters", true, "byte 6 %d", { [true] = 31, [false] = 29 } },
    { Galaxies, "GCs", "toggleGCs", true, "byte 6 %d", { [true] = 31, [false] = 29 } },
    { Galaxies, "NGCs", "toggleNGCs", false, "byte 19 %d" },
    { Galaxies, "nearbyGalaxies", "toggleNearbyGalaxies", true, "byte 6 %d", { [true] = 31, [false] = 27 } },
    { Galaxies, "distantGalaxies", "toggleDistantGalaxies", true, "byte 6 %d", { [true] = 31, [false] = 23 } },
    { Galaxies, "SDSS", "toggleSDSS", true, "byte 6 %d", { [true] = 31, [false] = 23 } },
    { Galaxies, "quasars", "toggleQuasars", true, "byte 6 %d", { [true] = 31, [false] = 15 } },
    { Galaxies, "QSOs", "toggleQSOs", true, "byte 6 %d", { [true] = 31, [false] = 15 } },
}
for _, row in ipairs(switches) do
    local object, name, toggle, start, message, bytes = unpack(row)
    local function sentFor(value)
        return string.format(message, bytes and bytes[value] or (value and 1 or 0))
    end
    checkEq(object[name], start, name .. " at start")
    -- The present value: nothing happens.
    object[name] = start
    checkEq(test.redraws(), 0, name .. " set to its value")
    checkEq(#test.messages(), 0, name .. " set to its value sends nothing")
    -- A change through the property and the setter method; 0 is true (Lua truth).
    object[name] = not start
    checkEq(object["get" .. name:sub(1, 1):upper() .. name:sub(2)](object), not start, name .. " changed")
    checkEq(test.redraws(), 1, name .. " change")
    checkEq(table.concat(test.messages(), "|"), sentFor(not start), name .. " change message")
    object["set" .. name:sub(1, 1):upper() .. name:sub(2)](object, start and 0 or nil)
    checkEq(object[name], start, name .. " back")
    test.redraws()
    test.messages()
    -- A toggle always changes and redraws: twice leaves the value as it was, with two redraws.
    object[toggle](object)
    object[toggle](object)
    checkEq(object[name], start, name .. " toggled twice")
    checkEq(test.redraws(), 2, name .. " toggles")
    checkEq(table.concat(test.messages(), "|"), sentFor(not start) .. "|" .. sentFor(start), name .. " toggle messages")
end

-- The aliases share their bit; the state text names each bit once.
Galaxies.GCs = false
checkEq(Galaxies.globularClusters, false)
Galaxies.SDSS = false
checkEq(Galaxies.distantGalaxies, false)
Galaxies.QSOs = false
Galaxies.NGCs = true
Grids.circleScales = false
Grids.galactic = true
local grids, galaxies = Grids:getState(), Galaxies:getState()
check(contains(grids, "Grids.circleScales = false;\n"), grids)
checkEq(galaxies, "Galaxies.ourGalaxy = true;\nGalaxies.globularClusters = false;\nGalaxies.NGCs = true;\n"
    .. "Galaxies.nearbyGalaxies = true;\nGalaxies.distantGalaxies = false;\nGalaxies.quasars = false;\n")
-- Running the texts restores every bit and option.
Galaxies.ourGalaxy = false
Galaxies.GCs = true
Galaxies.NGCs = false
Grids.circleScales = true
Grids.galactic = false
checkRuns(galaxies .. grids)
checkEq(Galaxies:getState(), galaxies)
checkEq(Grids:getState(), grids)

-- Milky Way: the names in their case, anything else none; the setter hands its text back.
test.redraws()
test.messages()
local milkyWay = {
    -- statement, type after it, redraws, messages
    { 'Milkyway.type = "Normal"', "Normal", 0, "" },
    { 'Milkyway.type = "Infrared"', "Infrared", 1, "byte 13 3" },
    { "Milkyway:toggleType()", "None", 1, "byte 13 0" },
    { "Milkyway:toggleType()", "Normal", 1, "byte 13 1" },
    { "Milkyway:toggleType()", "Bright", 1, "byte 13 2" },
    { "Milkyway:toggleType()", "Infrared", 1, "byte 13 3" },
    { 'Milkyway:setType("bright")', "None", 1, "byte 13 0" },
    { 'Milkyway:setType("none")', "None", 1, "" }, -- another text: asked again, nothing sent
    { "Milkyway:setType()", "None", 1, "" },
    { 'Milkyway:setType("Bright")', "Bright", 1, "byte 13 2" },
}
for _, row in ipairs(milkyWay) do
    local statement, type, redraws, messages = unpack(row)
    checkRuns(statement)
    checkEq(Milkyway.type, type, statement)
    checkEq(test.redraws(), redraws, statement .. " redraws")
    checkEq(table.concat(test.messages(), "|"), messages, statement .. " messages")
end
checkEq(Milkyway:setType("Bright"), "Bright")
checkEq(Milkyway:setType("x"), "x")
checkEq(Milkyway:getState(), 'Milkyway.type = "None";\n')

-- Pointer: shown only from the scene, hidden only from the pointer mode.
test.redraws()
test.messages()
test.screenMode(2) -- the on-screen menu
Pointer.visible = true
Pointer:toggle()
checkEq(test.screenMode(), 2, "nothing while the menu is open")
checkEq(test.redraws(), 0)
checkEq(#test.messages(), 0)
test.screenMode(0)
Pointer.visible = false
checkEq(test.redraws(), 0, "hiding from the scene does nothing")
Pointer.visible = true
checkEq(Pointer.visible, true)
checkEq(test.screenMode(), 3)
local x, y, z = Pointer:getPos()
checkEq(x, 0)
checkEq(y, 0)
checkNear(z, 217.3, 1e-4, "the screen distance")
checkEq(test.redraws(), 1)
checkEq(table.concat(test.messages(), "|"), "raw 0 0,0,217.300003|byte 28 1")
Pointer:setVisible(true)
checkEq(test.redraws(), 0, "already shown")
Pointer:addPos(1, 0, 0)
Pointer:addPos("1", nil, 0)
checkEq(Pointer:getState(), "Pointer:setPos(2, 0, 217.3);\n")
checkEq(test.redraws(), 2)
checkEq(table.concat(test.messages(), "|"), "raw 0 1,0,217.300003|raw 0 2,0,217.300003")
Pointer:toggle()
checkEq(Pointer:getVisible(), false)
checkEq(test.screenMode(), 0)
checkEq(table.concat(test.messages(), "|"), "byte 28 0")
Pointer:toggle()
checkEq(test.screenMode(), 3)
checkEq(Pointer:getState(), "Pointer:setPos(0, 0, 217.3);\n", "shown again at the centre")
test.messages()
test.redraws()
-- Values that are not finite, and turns beyond a hundred either way, are refused: nothing
-- changes, nothing is sent.
for _, statement in ipairs({ "Pointer:setPos(0/0, 0, 1)", "Pointer:setPos(1, 1/0, 1)", "Pointer:addPos(0, 0, -1/0)",
    "Pointer:addPos(3e38, 0, 0)", "Pointer:addPos(20000, 0, 0) Pointer:addPos(20000, 0, 0)" }) do
    checkRuns(statement)
end
checkEq(#test.messages(), 1, "only the first move within a hundred turns")
test.output()
test.redraws()
Pointer:setPos(-12.5, 4, 300)
checkEq(select("#", Pointer:getPos(9, 9, 9)), 3)
checkEq(select(2, Pointer:getPos(9, 9, 9)), 4)
-- The state line restores the position.
local line = Pointer:getState()
Pointer:setPos(0, 0, 0)
checkRuns(line)
checkEq(Pointer:getState(), "Pointer:setPos(-12.5, 4, 300);\n")
