-- The Places container: a small places file run through it (the Default group made first, a
-- replaced place, keys that add nothing), the results the adding methods hand back, landscape
-- keys, the switches (which redraw and which are mirrored), the state text, and the program's
-- default places file over its own solar system.

test.writeFile("orbit.dat", "Epoch: 2451545.0\na: 1\ne: 0\ni: 0\nnode: 0\nomg: 0\nL: 0\n")
test.writeFile("moon.dat", "Epoch: 2451545.0\na: 9000\ne: 0\nw: 0\nM0: 0\ni: 0\nnode: 0\nn: 1000\n")
test.writeFile("system.dat", "Sun\n{\nName: Sun\nRadius: 695700 1\nPlanet\n{\nName: Earth\nRadius: 6378 1\n"
    .. "Orbit: orbit.dat\nSatellite\n{\nName: Moon\nRadius: 1737 1\nOrbit: moon.dat\n}\n}\n}\n")
check(test.load("solarsystem", "system.dat"))

-- Seven lines: a place before any group, a place of the same key (replaces it), a key naming only
-- a body, a key of a body nobody knows, a latitude and a longitude out of range, and a group that
-- replaces Default's numbers. The rest loads; each skipped line is named with its reason.
test.writeFile("places.dat", [[
Places:addPlace("Planet.Earth.Tokyo", "Tokyo", 139.75, 35.5);
Places:addPlace("Planet.Earth.Tokyo", "Tokyo-2", 139.5, 35.25, "City", "Hills");
Places:addPlace("Planet.Earth", "Earth alone", 1, 2);
Places:addPlace("Planet.Vulcan.Town", "Town", 3, 4);
Places:addPlace("Planet.Earth.Beyond", "Beyond", 10, 90.5);
Places:addPlace("Planet.Earth.Round", "Round", 361, 0);
Places:addLabelGroup("Default", 0.05, 1.5, 1, 0.5, 0.25, 0.75);
]])
test.output()
checkRuns("dofile('places.dat')")
local skipped = test.output()
checkEq(#skipped, 4, "one warning a skipped line: " .. table.concat(skipped, " || "))
local reasons = { [3] = "no place name", [4] = "no planet or satellite", [5] = "out of range", [6] = "out of range" }
for i, line in ipairs({ 3, 4, 5, 6 }) do
    check(contains(skipped[i], "warning: places.dat:" .. line .. ": place "), skipped[i])
    check(contains(skipped[i], reasons[line]), skipped[i])
end
local store = test.store()
checkEq(#store.groups, 1, "one group")
checkEq(store.groups[1].name, "Default")
checkEq(store.groups[1].textSize, 1.5)
checkEq(store.groups[1].blue, 0.25)
checkEq(#store.places, 1, "one place")
local tokyo = store.places[1]
checkEq(tokyo.key, "Planet.Earth.Tokyo")
checkEq(tokyo.name, "Tokyo")
checkEq(tokyo.text, "Tokyo-2")
checkEq(tokyo.longitude, 139.5)
checkEq(tokyo.latitude, 35.25)
checkEq(tokyo.group, "City")
checkEq(tokyo.landscape, "Hills")
checkEq(tokyo.bodyKind, 2)

-- The texts come back, 2, 3 or 4 of them; the shorter forms store empty names.
checkEq(select("#", Places:addPlace("Satellite.Moon.Base", "Base", 10, -20)), 2)
checkEq(select("#", Places:addPlace("Satellite.Moon.Base", "Base", 10, -20, "Site")), 3)
local a, b, c, d = Places:addPlace("Satellite.Moon.Base", "Base", "10", -20, "Site", "Crater")
checkEq(a .. "|" .. b .. "|" .. c .. "|" .. d, "Satellite.Moon.Base|Base|Site|Crater")
Places:addPlace("Satellite.Moon.Rim", "Rim", 1, 1)
store = test.store()
checkEq(#store.places, 3)
checkEq(store.places[2].landscape, "Crater", "the six-argument form")
checkEq(store.places[2].bodyKind, 3)
checkEq(store.places[3].group, "")
checkEq(store.places[3].landscape, "")
-- Unresolved keys still hand their texts back.
checkEq(select(2, Places:addPlace("Moon.Rim.X", "X", 0, 0)), "X")
checkEq(#test.store().places, 3)
-- A longitude or latitude that is no number (nor a text that reads as one) is an error naming the
-- argument, whichever form the call would take, and adds nothing.
for _, case in ipairs({
    { '"east", 35', 4, "string" },
    { '"east", 35, "Site"', 4, "string" },
    { '"east", 35, "Site", "Crater"', 4, "string" },
    { '10, "north", "Site", "Crater"', 5, "string" },
    { '10, {}, "Site"', 5, "table" },
    { "true, -20", 4, "boolean" },
    { "10, nil", 5, "nil" },
    { "10", 5, "[no object]" },
}) do
    checkFails('Places:addPlace("Satellite.Moon.Bad", "Bad", ' .. case[1] .. ")",
        string.format("error in function 'addPlace'.\n     argument #%d is '%s'; 'number' expected.", case[2], case[3]))
end
checkEq(#test.store().places, 3, "no place added")

-- Label groups and landscapes: echoes, keys, replacement.
checkEq(Places:addLabelGroup("City", 0.03, 0.8, 1, 1, 0.6, 1), "City")
checkEq(table.concat({ Places:addLandscape("Planet.Earth", "Hills", "hills.jpg", 1.5, 0.1, 30) }, "|"),
    "Planet.Earth|Hills|hills.jpg")
Places:addLandscape("Planet.Earth", "Hills", "hills2.jpg", 2, 0.2, 40)
Places:addLandscape("Planet", "Default", "rock.png", 1, 0, 0)
Places:addLandscape("Satellite", "Default", "grey.png", 1, 0, 0)
test.output()
Places:addLandscape("Planet.Vulcan", "Plain", "plain.png", 1, 0, 0)
check(contains(test.output()[1], 'landscape "Plain" skipped: "Planet.Vulcan" names no planet'))
-- A number past the float range or not a number: the file could not hold it; nothing is added.
Places:addLabelGroup("Huge", 3333333333333333333333333333333333333318, 0.8, 1, 1, 1, 1)
Places:addLandscape("Planet.Earth", "Tilted", "tilted.png", 1, 0, 0 / 0)
local refused = test.output()
check(contains(refused[1], 'label group "Huge" skipped: a number is infinite or not a number'), refused[1])
check(contains(refused[2], 'landscape "Tilted" skipped: a number is infinite or not a number'), refused[2])
store = test.store()
checkEq(#store.groups, 2)
checkEq(#store.landscapes, 3)
local hills = store.landscapes[1]
checkEq(hills.key, "Planet.Earth.Hills")
checkEq(hills.file, "hills2.jpg")
checkNear(hills.verticalScale, 2, 1e-6)
checkNear(hills.verticalOffset, 0.2, 1e-6, "vertical offset before the horizontal one")
checkEq(hills.rotation, 40)
checkEq(store.landscapes[2].key, "Planet.Default")
checkEq(store.landscapes[2].bodyIndex, -1)
checkEq(store.landscapes[3].key, "Satellite.Default")

-- Switches: labels, labelSize and landscape are stored without a redraw or a message; the pointer
-- compares, is mirrored and redraws.
test.redraws()
test.messages()
checkEq(Places:getState(), "Places.pointer = true;\nPlaces.labels = true;\nPlaces.landscape = true;\n")
checkNear(Places.labelSize, 3.2, 1e-6, "the label size before the settings")
Places.labels = false
Places:toggleLabels()
Places:toggleLabels()
Places.labelSize = "2.5"
Places.landscape = nil
Places:toggleLandscape()
Places:toggleLandscape()
checkEq(Places.labels, false)
checkEq(Places:getLabelSize(), 2.5)
checkEq(Places.landscape, false)
checkEq(test.redraws(), 0)
checkEq(#test.messages(), 0)
Places.pointer = true
checkEq(test.redraws(), 0)
Places.pointer = false
Places:togglePointer()
Places:togglePointer()
checkEq(Places.pointer, false)
checkEq(test.redraws(), 3)
checkEq(table.concat(test.messages(), "|"), "byte 21 0|byte 21 1|byte 21 0")
local state = Places:getState()
checkEq(state, "Places.pointer = false;\nPlaces.labels = false;\nPlaces.landscape = false;\n")
Places.pointer = true
Places.labels = true
Places.landscape = true
checkRuns(state)
checkEq(Places:getState(), state)
checkEq(Places.labelSize, 2.5, "not part of the state")

-- The program's default places file over the program's own solar system: every place and
-- landscape is taken.
check(test.load("committed solarsystem"))
local file = test.readFile(test.runtime .. "/data/defaultplaces.dat")
local _, placeLines = string.gsub(file, "Places:addPlace%(", "")
local _, landscapeLines = string.gsub(file, "Places:addLandscape%(", "")
checkRuns("dofile(test.runtime .. '/data/defaultplaces.dat')")
checkEq(test.output()[1], nil, "the file runs")
store = test.store()
checkEq(#store.places, placeLines + 2, "the file's places and the two on the Moon (Tokyo is replaced)")
checkNear(store.places[1].longitude, 139.6917, 1e-4, "Tokyo from the file")
checkEq(#store.landscapes, landscapeLines + 1, "the file's landscapes and Earth's Hills")
check(placeLines > 50, "the default file holds places")

-- Everything the store writes to the places file comes back through Places: quoted names, the
-- bare "Planet" and "Satellite" landscapes, numbers at full precision. (The store is filled again:
-- the places above were made on the small solar system.)
test.clearPlaces()
checkRuns("dofile(test.runtime .. '/data/defaultplaces.dat')")
Places:addLabelGroup('Odd "group" \\ \149\92', 0.1234567, 0.7654321, 0.1, 0.2, 0.3, 0.4)
Places:addPlace("Planet.Earth.Quoted", 'Say "hi" \\ \149\92', 12.3456789, -0.0001234, 'Odd "group" \\ \149\92', "Kivora")
local before = test.store()
check(test.savePlaces("saved.dat"))
test.clearPlaces()
checkEq(#test.store().places, 0)
checkRuns("dofile('saved.dat')")
checkEq(test.output()[1], nil, "the saved file runs")
local after = test.store()
checkEq(#after.groups, #before.groups)
checkEq(#after.landscapes, #before.landscapes)
local function byKey(list)
    local map = {}
    for _, entry in ipairs(list) do
        map[entry.key or entry.name] = entry
    end
    return map
end
for _, kind in ipairs({ "groups", "landscapes", "places" }) do
    local old = byKey(before[kind])
    for key, entry in pairs(byKey(after[kind])) do
        for field, value in pairs(entry) do
            checkEq(value, old[key][field], kind .. " " .. key .. " " .. field)
        end
    end
end
checkEq(#after.places, #before.places)

-- The places file the start-up runs is read whole, however many places it holds; the store's cap
-- holds what scripts add afterwards, with one warning for a run of refused adds (a place of a key
-- held is still replaced); a save writes every place back.
test.clearPlaces()
test.mkdir("data")
local lines = {}
for i = 1, 25000 do
    lines[i] = string.format('Places:addPlace("Planet.Earth.P%d", "P%d", %d, %d);', i, i, i % 360 - 180, i % 180 - 90)
end
check(test.writeFile("data/places.dat", table.concat(lines, "\n") .. "\n"))
test.output()
test.runPlacesFile()
checkEq(test.output()[1], nil, "the file runs without a warning")
store = test.store()
checkEq(#store.places, 25000, "every place of the file")
checkEq(store.places[25000].key, "Planet.Earth.P25000")
Places:addPlace("Planet.Earth.Late", "Late", 1, 2)
Places:addPlace("Planet.Earth.Later", "Later", 1, 2)
local capped = test.output()
checkEq(#capped, 1, "one warning: " .. table.concat(capped, " || "))
check(contains(capped[1], 'place "Planet.Earth.Late" skipped: the program keeps at most 20000 places'), capped[1])
Places:addPlace("Planet.Earth.P7", "Seven", 7, 7)
store = test.store()
checkEq(#store.places, 25000)
checkEq(store.places[7].text, "Seven")
check(test.savePlaces("data/places.dat"))
local _, saved = string.gsub(test.readFile("data/places.dat"), "Places:addPlace%(", "")
checkEq(saved, 25000, "the save writes every place")
