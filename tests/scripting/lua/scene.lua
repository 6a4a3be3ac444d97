-- The scene's containers together: their start-up order in the state script, one object each,
-- misuse that must raise a Lua error, and the whole state script run back after a change of
-- every container.

local order = { "Camera", "Targets", "Time", "Places", "Planets", "Satellites", "Spacecrafts", "Asteroids",
    "TNObjects", "Comets", "Stars", "Constels", "Milkyway", "Galaxies", "Grids", "ScreenMenu", "Movies", "Images",
    "Audio", "Charts", "Titles", "Pointer", "Input", "System" }
-- Targets writes no line.
local writers = {}
for _, name in ipairs(order) do
    if name ~= "Targets" then
        table.insert(writers, name)
    end
end

-- Small catalogues: a comet, a star name, two constellations.
test.writeFile("c.dat", "Name: Halley\nTp: 19860209.5\nq: 0.586\ne: 0.967\n")
check(test.load("comet", "c.dat"))
test.writeFile("names.dat", string.format("%6d %-21s%s\n", 32349, "Sirius", "Sirius"))
check(test.load("starnames", "names.dat"))
local function record(abbreviation)
    local text = ""
    for _, s in ipairs({ abbreviation, abbreviation, "", abbreviation, "", "" }) do
        text = text .. string.char(#s) .. s
    end
    return text .. string.rep("\0", 11)
end
test.writeFile("k.dat", record("Ori") .. record("UMa"))
check(test.load("constellations", "k.dat"))

-- One object per class, the registered one; each writes its lines in start-up order (the
-- Renderer writes none).
for _, name in ipairs(order) do
    checkEq(vln[name]:instance(), _G[name], name .. " is its class's instance")
    checkEq(tolua.type(_G[name]), "vln::" .. name)
end
checkEq(State:getNumContainers(), #order + 1, "the containers and the Renderer")
local function checkOrder(script)
    local last = 0
    for _, name in ipairs(writers) do
        local at = string.find(script, "\n" .. name .. "[.:]")
        if name == writers[1] then
            at = string.find(script, "^" .. name .. "[.:]")
        end
        check(at and at > last, name .. " lines in order")
        last = at
    end
end
local start = State:get()
checkOrder(start)

-- Misuse: '.' for ':', another container as self, deleting a container: Lua errors, nothing done.
for _, name in ipairs(order) do
    checkFails(name .. ".getState()", "invalid 'self'")
    checkFails(string.format("vln.%s.getState(%s)", name, name == "Grids" and "Stars" or "Grids"), "invalid 'self'")
    checkFails(name .. ":delete()")
end
checkFails("Places.addPlace('Planet.Earth.X', 'X', 1, 2)", "invalid 'self'")
checkFails("Stars.setBrightnessTo(Grids, 2)", "invalid 'self'")
-- An object that is no interpolator takes the value form, as the number 0, which is refused.
checkRuns("Stars:setBrightnessTo(Grids)")
checkEq(test.running(), 0)
check(contains(test.output()[1], "Star brightness 0 refused"), "the refusal is said")
checkEq(State:get(), start, "nothing changed")

-- Change every container, keep the script, change everything back, and run the script.
local changes = [[
Places.pointer = false; Places.landscape = false
Satellites.labels = false; Spacecrafts.orbits = false; Asteroids.selectedOnly = false
TNObjects.oort = false; Comets:show("Halley"); Comets.visible = false
Stars.hipLabels = true; Stars:select("32349"); Stars.markingType = "Binary"; Stars.brightness = 0.5
Constels.bounds = true; Constels:hide("UMa")
Milkyway.type = "Infrared"
Galaxies.NGCs = true; Galaxies.QSOs = false
Grids.ecliptic = true; Grids.squareScales = true
Pointer:setPos(3, -4.5, 100)
ScreenMenu.angle = 30; Charts.index = 1; Input.helpInfo = true
]]
checkRuns(changes)
local changed = State:get()
checkOrder(changed)
check(changed ~= start)
State:set(start)
checkEq(test.output()[1], nil, "the start-up script runs")
checkEq(State:get(), start, "back at the start-up state")
test.messages()
State:set(changed)
checkEq(State:get(), changed, "the changed scene restored")
check(#test.messages() > 0, "and mirrored to the slaves")
