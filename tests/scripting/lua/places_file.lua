-- The places file the start-up runs, when it does not load whole: a line Lua cannot read, or a call
-- that raises an error, stops the run; a line whose add is skipped leaves its entry out. The start-up then says on the screen which file and line
-- did not load and why, and the store writes no places file (wherever asked), so the file stays
-- byte for byte as it was. Mended, the file runs whole and is saved over as before.

test.writeFile("orbit.dat", "Epoch: 2451545.0\na: 1\ne: 0\ni: 0\nnode: 0\nomg: 0\nL: 0\n")
test.writeFile("system.dat", "Sun\n{\nName: Sun\nRadius: 695700 1\nPlanet\n{\nName: Earth\nRadius: 6378 1\n"
    .. "Orbit: orbit.dat\n}\n}\n")
check(test.load("solarsystem", "system.dat"))
test.mkdir("data")

local head = 'Places:addLabelGroup("City", 0.05, 1, 1, 1, 1, 1);\n'
    .. 'Places:addPlace("Planet.Earth.Tokyo", "Tokyo", 139.75, 35.5, "City", "");\n'
local tail = 'Places:addPlace("Planet.Earth.Osaka", "Osaka", 135.5, 34.75, "City", "");\n'
for _, case in ipairs({
    { what = "a call without its closing );", line = 'Places:addPlace("Planet.Earth.Kyoto", "Kyoto", 135.75, 35\n',
        error = "line 4: ')' expected (to close '(' at line 3) near 'Places'", places = 0 },
    { what = "a longitude that is no number", line = 'Places:addPlace("Planet.Earth.Kyoto", "Kyoto", "east", 35);\n',
        error = "line 3: error in function 'addPlace'. argument #4 is 'string'; 'number' expected.", places = 1 },
    { what = "a place on a body the catalogue lacks", line = 'Places:addPlace("Planet.Vulcan.Kyoto", "Kyoto", 135.75, 35);\n',
        error = 'line 3: place "Planet.Vulcan.Kyoto" (longitude 135.75, latitude 35) skipped: its body is no planet '
            .. 'or satellite of the catalogue', places = 2 },
}) do
    test.clearPlaces()
    local file = head .. case.line .. tail
    check(test.writeFile("data/places.dat", file))
    test.runPlacesFile()
    local notices = test.dataNotices()
    checkEq(#notices, 1, case.what)
    check(contains(notices[1], "data/places.dat did not load whole (" .. case.error .. "): "), notices[1])
    checkEq(#test.store().places, case.places, case.what .. ": the places before the error")
    check(not test.savePlaces("data/places.dat"), case.what .. ": the store does not write over the file")
    check(not test.savePlaces("elsewhere.dat"), case.what .. ": nor anywhere else")
    checkEq(test.readFile("data/places.dat"), file, case.what .. ": the file as it was")
    checkEq(test.readFile("elsewhere.dat"), nil, case.what)
end
test.output()

test.clearPlaces()
check(test.writeFile("data/places.dat", head .. tail))
test.runPlacesFile()
checkEq(#test.dataNotices(), 0, "a whole file has no notice")
checkEq(#test.store().places, 2)
check(test.savePlaces("data/places.dat"))
check(contains(test.readFile("data/places.dat"), 'Places:addPlace("Planet.Earth.Osaka"'))
