-- The five body-list containers over small catalogues: the list-wide switches (redraws, mirrored
-- messages), show and hide (every match, "All", numbers for asteroids and TNOs), isVisible, the
-- member script for 0, 3, 7 and 10 visible members of 10, quoted names, and Spacecrafts' own
-- rules (no selectedOnly, unmirrored flags, one mirrored message per changed member), and the
-- bound of a list.

-- Ten members of each list, hidden at first: satellites M01..M10 (of one planet), spacecraft
-- S01..S10, asteroids numbered 1..10, TNOs numbered 101..110 (one catalogue with the asteroids),
-- comets C01..C10.
local function keys(format, first)
    local list = {}
    for i = 1, 10 do
        list[i] = string.format(format, first + i - 1)
    end
    return list
end
local satellites, craft = keys("M%02d", 1), keys("S%02d", 1)
local asteroids, tnos, comets = keys("%d", 1), keys("%d", 101), keys("C%02d", 1)

test.writeFile("orbit.dat", "Epoch: 2451545.0\na: 1\ne: 0\ni: 0\nnode: 0\nomg: 0\nL: 0\n")
test.writeFile("moon.dat", "Epoch: 2451545.0\na: 9000\ne: 0\nw: 0\nM0: 0\ni: 0\nnode: 0\nn: 1000\n")
local system = "Sun\n{\nName: Sun\nRadius: 695700 1\nPlanet\n{\nName: Earth\nRadius: 6378 1\nOrbit: orbit.dat\n"
for _, name in ipairs(satellites) do
    system = system .. "Satellite\n{\nName: " .. name .. "\nRadius: 10 1\nOrbit: moon.dat\n}\n"
end
system = system .. "}\n}\n"
test.writeFile("system.dat", system)
check(test.load("solarsystem", "system.dat"))
test.mkdir("craft")
for i, name in ipairs(craft) do
    test.writeFile("craft/" .. name .. ".dat", "Name: " .. name .. "\nDisplayName: Probe " .. i .. "\n")
end
check(test.load("spacecraft", "craft"))
local function orbit(number, type)
    return string.format("Name: %s%d\nNo: %d\nType: %s\nEpoch: 2451545\nM0: 0\ne: 0.1\na: %d\nw: 0\nnode: 0\ni: 0\n",
        type, number, number, type, type == "TNO" and 40 or 2)
end
for i = 1, 10 do
    test.writeFile("a.dat", orbit(i, "Asteroid"))
    check(test.load("minorbody", "a.dat"))
    test.writeFile("t.dat", orbit(100 + i, "TNO"))
    check(test.load("minorbody", "t.dat"))
end
for _, name in ipairs(comets) do
    test.writeFile("c.dat", "Name: " .. name .. "\nTp: 20000101.5\nq: 1\ne: 0.5\n")
    check(test.load("comet", "c.dat"))
end

local lists = {
    { Satellites, "Satellites", satellites, 1 },
    { Spacecrafts, "Spacecrafts", craft },
    { Asteroids, "Asteroids", asteroids, 2 },
    { TNObjects, "TNObjects", tnos, 3 },
    { Comets, "Comets", comets, 4 },
}

-- The list-wide switches: start values, the present value does nothing, a change redraws and
-- (display flags) sends the class's new byte, a toggle always changes.
for _, row in ipairs(lists) do
    local list, name, _, class = unpack(row)
    local switches = { visible = 1, labels = 2, orbits = 4, selectedOnly = 8 }
    if not class then
        switches.selectedOnly = nil
        check(list.selectedOnly == nil and list.toggleSelectedOnly == nil and list.getSelectedOnly == nil,
            name .. " has no selectedOnly")
    end
    for property, bit in pairs(switches) do
        local what = name .. "." .. property
        checkEq(list[property], true, what .. " at start")
        list[property] = 1 -- true by Lua truth: the present value
        checkEq(test.redraws(), 0, what .. " set to its value")
        list[property] = nil
        checkEq(list[property], false, what)
        checkEq(test.redraws(), 1, what .. " changed")
        checkEq(table.concat(test.messages(), "|"), class and string.format("flags 0 %d %d", class, 15 - bit) or "",
            what .. " message")
        local toggle = property == "visible" and "toggle" or "toggle" .. property:sub(1, 1):upper() .. property:sub(2)
        list[toggle](list)
        checkEq(list[property], true, what .. " toggled")
        list[toggle](list)
        list[toggle](list)
        checkEq(test.redraws(), 3, what .. " toggles")
        checkEq(#test.messages(), class and 3 or 0, what .. " toggle messages")
    end
    local lines = select(2, string.gsub(list:getState(), string.format("%s%%.%%a+ = true;\n", name), ""))
    checkEq(lines, class and (class == 3 and 5 or 4) or 3, name .. " list-wide lines")
end
-- The Oort cloud.
checkEq(TNObjects.oort, true)
TNObjects.oort = true
checkEq(test.redraws(), 0)
TNObjects:setOort(false)
TNObjects:toggleOort()
TNObjects:toggleOort()
checkEq(TNObjects:getOort(), false)
checkEq(test.redraws(), 3)
checkEq(table.concat(test.messages(), "|"), "byte 11 0|byte 11 1|byte 11 0")
check(contains(TNObjects:getState(), "TNObjects.selectedOnly = true;\nTNObjects.oort = false;\n"))
TNObjects.oort = true
test.messages()
test.redraws()

-- The member script for V visible of 10, reached both ways (hide all, then show the first V;
-- show all, then hide the others); running it restores the marks after they were scrambled.
local function memberScript(name, members, visible)
    local first, rest = {}, {}
    for i, key in ipairs(members) do
        table.insert(i <= visible and first or rest, key)
    end
    if visible < 10 - visible then
        local text = name .. ':hide("All");\n'
        return visible > 0 and text .. name .. ':show("' .. table.concat(first, " ") .. '");\n' or text
    end
    local text = name .. ':show("All");\n'
    return visible < 10 and text .. name .. ':hide("' .. table.concat(rest, " ") .. '");\n' or text
end
local function tail(text, name)
    return string.sub(text, (string.find(text, name .. ":", 1, true)))
end
for _, row in ipairs(lists) do
    local list, name, members = unpack(row)
    for _, visible in ipairs({ 0, 3, 7, 10 }) do
        local first = table.concat(members, " ", 1, math.max(visible, 1)):sub(1, visible > 0 and -1 or 0)
        local rest = visible < 10 and table.concat(members, " ", visible + 1, 10) or ""
        local expected = memberScript(name, members, visible)
        list:hide("All")
        list:show(first)
        checkEq(tail(list:getState(), name), expected, string.format("%s %d visible after hiding all", name, visible))
        list:show("All")
        list:hide(rest)
        local state = list:getState()
        checkEq(tail(state, name), expected, string.format("%s %d visible after showing all", name, visible))
        list:show(members[1] .. " " .. members[10])
        list:hide(members[4])
        checkRuns(state)
        checkEq(list:getState(), state, string.format("%s %d visible restored", name, visible))
        for i, key in ipairs(members) do
            checkEq(list:isVisible(key), i <= visible, name .. ":isVisible " .. key)
        end
    end
    test.redraws()
    test.messages()
    -- show and hide always redraw; isVisible never; unknown keys change nothing.
    list:show("nobody")
    list:hide("")
    list:hide()
    checkEq(list:isVisible("nobody"), false)
    checkEq(list:isVisible(), false)
    checkEq(test.redraws(), 3, name .. " show and hide redraw")
    checkEq(tail(list:getState(), name), name .. ':show("All");\n', name .. " unchanged")
    -- "All" and a name mark every member once.
    list:hide("All " .. members[2])
    checkEq(tail(list:getState(), name), name .. ':hide("All");\n')
end
test.messages()

-- Lists are bounded: one past the bound is refused before it is read.
for _, row in ipairs(lists) do
    local list, _, members = unpack(row)
    local function shown()
        return list:isVisible(members[1])
    end
    list:hide("All")
    checkListBound(list, "show", members[1], shown)
    checkListBound(list, "hide", members[1], shown)
end
test.messages()

-- Spacecrafts: every changed member is mirrored by index (raw option 1); a member whose mark
-- does not change sends nothing.
Spacecrafts:show("S03 S03 S05")
checkEq(table.concat(test.messages(), "|"), "raw 1 2,1|raw 1 4,1")
Spacecrafts:show("All S01")
local messages = test.messages()
checkEq(#messages, 8, "the eight still hidden, once each")
checkEq(messages[1], "raw 1 0,1")
Spacecrafts:hide("S10")
checkEq(table.concat(test.messages(), "|"), "raw 1 9,0")
-- The spacecraft list's flags are not mirrored.
Spacecrafts.labels = false
Spacecrafts:toggleOrbits()
checkEq(#test.messages(), 0)
Spacecrafts.labels = true
Spacecrafts.orbits = true

-- Asteroids and TNOs by number or name, each class apart.
Asteroids:hide("All")
TNObjects:hide("All")
Asteroids:show("3 Asteroid5 105 007")
checkEq(tail(Asteroids:getState(), "Asteroids"), 'Asteroids:hide("All");\nAsteroids:show("3 5 7");\n')
checkEq(tail(TNObjects:getState(), "TNObjects"), 'TNObjects:hide("All");\n', "a TNO number is not an asteroid")
checkEq(Asteroids:isVisible("Asteroid3"), true)
checkEq(Asteroids:isVisible("4"), false)
checkEq(Asteroids:isVisible(5), true)
checkEq(TNObjects:isVisible("105"), false)
TNObjects:show("TNO110 102")
checkEq(tail(TNObjects:getState(), "TNObjects"), 'TNObjects:hide("All");\nTNObjects:show("102 110");\n')

-- Names shared by two members: show and hide change both; isVisible reads the first.
test.writeFile("twins.dat", "Sun\n{\nName: Sun\nRadius: 695700 1\nPlanet\n{\nName: Earth\nRadius: 6378 1\nOrbit: orbit.dat\n"
    .. "Satellite\n{\nName: Twin\nRadius: 1 1\nOrbit: moon.dat\n}\nSatellite\n{\nName: Moon\nRadius: 1 1\nOrbit: moon.dat\n}\n}\n"
    .. "Planet\n{\nName: Mars\nRadius: 3396 1\nOrbit: orbit.dat\nSatellite\n{\nName: Twin\nRadius: 1 1\nOrbit: moon.dat\n}\n}\n}\n")
check(test.load("solarsystem", "twins.dat"))
Satellites:hide("All")
Satellites:show("Twin")
checkEq(tail(Satellites:getState(), "Satellites"), 'Satellites:show("All");\nSatellites:hide("Moon");\n')
checkEq(Satellites:isVisible("Twin"), true)
test.mkdir("more")
test.writeFile("more/x1.dat", "Name: Twin\n")
test.writeFile("more/x2.dat", "Name: Twin\n")
check(test.load("spacecraft", "more"))
test.messages()
Spacecrafts:show("Twin")
checkEq(table.concat(test.messages(), "|"), "raw 1 10,1|raw 1 11,1")
checkEq(Spacecrafts:isVisible("Twin"), true)

-- Names that need quoting come back through the state script: a double quote, a backslash and a
-- Shift-JIS character whose trail byte is 0x5C.
local odd = { 'q"uote', "back\\slash", "\149\92x" }
for _, name in ipairs(odd) do
    test.writeFile("odd.dat", "Name: " .. name .. "\nTp: 20000101.5\nq: 1\ne: 0.5\n")
    check(test.load("comet", "odd.dat"))
end
Comets:hide("All")
Comets:show(table.concat(odd, " "))
local state = State:get()
check(contains(state, 'Comets:show("q\\"uote back\\\\slash \149\\\\x");\n'), state)
Comets:show("All")
State:set(state)
checkEq(test.output()[1], nil, "the state script runs")
for _, name in ipairs(odd) do
    checkEq(Comets:isVisible(name), true, name)
end
checkEq(Comets:isVisible("C01"), false)
checkEq(State:get(), state)
