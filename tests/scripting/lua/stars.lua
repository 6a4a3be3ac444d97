-- The Stars container over a small star name file: the state text after start-up, the display
-- bits (redraws, messages, label rebuilds), the marking names, the brightness (steps, moves,
-- refused values) and the selection of named stars, with the bound of its lists.

-- Name file: HIP in columns 0-5, the mark in 6, the name in 7-26, the display name from 28.
local function nameLine(hip, mark, name)
    return string.format("%6d%s%-21s%s\n", hip, mark, name, name)
end
test.writeFile("names.dat", nameLine(32349, " ", "Sirius") .. nameLine(91262, " ", "Vega")
    .. nameLine(24436, " ", "Rigel") .. nameLine(11767, " ", "Polaris") .. nameLine(69673, " ", "Arcturus")
    .. nameLine(37279, " ", "Procyon"))
check(test.load("starnames", "names.dat"))
test.labelRebuilds()

checkEq(Stars:getState(), "Stars.visible = true;\nStars.labels = true;\nStars.selectedLabels = true;\n"
    .. "Stars.bayerLabels = false;\nStars:deselect(\"All\");\nStars.flamsteedLabels = false;\n"
    .. "Stars.hipLabels = false;\nStars.markingType = \"None\";\nStars.brightness = 1;\n")

-- Display bits: the present value changes nothing (no redraw, no message, no label rebuild); a
-- change sends the star byte; only the label bits rebuild the labels.
local bits = {
    { "visible", "toggle", 1, false },
    { "labels", "toggleLabels", 2, true },
    { "selectedLabels", "toggleSelectedLabels", 4, true },
    { "bayerLabels", "toggleBayerLabels", 8, true },
    { "flamsteedLabels", "toggleFlamsteedLabels", 16, true },
    { "hipLabels", "toggleHipLabels", 32, true },
}
for _, row in ipairs(bits) do
    local name, toggle, bit, label = unpack(row)
    local start = bit <= 4
    checkEq(Stars[name], start, name)
    Stars[name] = start
    checkEq(test.redraws() + #test.messages() + test.labelRebuilds(), 0, name .. " set to its value")
    Stars[name] = not start
    checkEq(Stars[name], not start)
    checkEq(test.redraws(), 1, name .. " redraw")
    checkEq(table.concat(test.messages(), "|"), "byte 4 " .. (start and 7 - bit or 7 + bit), name .. " message")
    checkEq(test.labelRebuilds(), label and 1 or 0, name .. " label rebuilds")
    Stars[toggle](Stars)
    Stars[toggle](Stars)
    Stars[toggle](Stars)
    checkEq(Stars[name], start, name .. " toggled three times")
    checkEq(test.redraws(), 3)
    checkEq(#test.messages(), 3)
    test.labelRebuilds()
end

-- Marking: the cycle, the exact names, another text always asks the core again.
local marking = {
    { "Stars:toggleMarkingType()", "Binary", 1, "byte 7 1" },
    { "Stars:toggleMarkingType()", "ExoPlanets", 1, "byte 7 2" },
    { "Stars:toggleMarkingType()", "None", 1, "byte 7 0" },
    { 'Stars.markingType = "None"', "None", 0, "" },
    { 'Stars.markingType = "binary"', "None", 1, "byte 7 0" },
    { 'Stars:setMarkingType("ExoPlanets")', "ExoPlanets", 1, "byte 7 2" },
    { "Stars:setMarkingType(1)", "None", 1, "byte 7 0" },
}
for _, row in ipairs(marking) do
    local statement, type, redraws, messages = unpack(row)
    checkRuns(statement)
    checkEq(Stars.markingType, type, statement)
    checkEq(test.redraws(), redraws, statement .. " redraws")
    checkEq(table.concat(test.messages(), "|"), messages, statement .. " messages")
end
checkEq(Stars:setMarkingType("Binary"), "Binary")
test.redraws()
test.messages()

-- Brightness steps: half a magnitude each way, mirrored as the new value.
Stars:brighten()
Stars:brighten()
checkNear(Stars.brightness, 0.398107, 1e-5, "two steps brighter")
Stars:darken()
Stars:darken()
checkNear(Stars.brightness, 1, 1e-6, "and back")
checkEq(test.redraws(), 4)
local sent = test.messages()
checkEq(#sent, 4)
checkEq(sent[1], "float 0 0.630957305")
Stars:darken()
Stars:defaultBrightness()
checkEq(Stars:getBrightness(), 1)
sent = test.messages()
checkNear(tonumber(sent[1]:match("^float 0 (.*)")), 1.5848932, 1e-6, "darker")
checkEq(sent[2], "float 0 1")
checkEq(Stars:getState():match("Stars.brightness = [^;]*;"), "Stars.brightness = 1;")

-- A move: setBrightness stops it and ends at its own value.
test.redraws()
Stars:setBrightnessTo(0.5, 2)
checkEq(test.running(), 1)
test.advance(1)
local halfWay = Stars.brightness
checkNear(halfWay, 0.75, 1e-6, "half way along the cosine ease")
Stars:setBrightness(1)
checkEq(test.running(), 0, "the move stopped")
test.advance(1)
checkEq(Stars.brightness, 1)
-- A move to the present value does nothing; brighten does not stop a move, which then overrides.
Stars:setBrightnessTo(1, 2)
checkEq(test.running(), 0)
Stars:setBrightnessTo(2)
Stars:brighten()
checkEq(test.running(), 1)
test.advance(0)
checkEq(Stars.brightness, 2, "a move without a duration ends at its first step")
checkEq(test.running(), 0)
-- The script's own interpolator.
Stars:setBrightnessTo(Linear1(4, 2))
test.advance(1)
checkNear(Stars.brightness, 3, 1e-6)
test.advance(1)
checkEq(Stars.brightness, 4)
test.advance(1)
checkEq(test.running(), 0, "the interpolator ended")
checkEq(Stars:getState():match("Stars.brightness = [^;]*;"), "Stars.brightness = 4;")

-- Brightness values that are not positive and finite are refused by every door.
test.redraws()
test.messages()
local kept, negative = Linear1(0, 1), Linear1(-1, 1)
for _, statement in ipairs({ "Stars.brightness = 0", "Stars:setBrightness(-1)", "Stars:setBrightness(1/0)",
    "Stars:setBrightness(0/0)", "Stars:setBrightness('dim')", "Stars:setBrightness(1e39)",
    "Stars:setBrightnessTo(0, 1)", "Stars:setBrightnessTo(-2)", "Stars:setBrightnessTo(negative)",
    "Stars:setBrightnessTo(nil)" }) do
    checkRuns(statement)
    checkEq(Stars.brightness, 4, statement)
end
Stars:setBrightnessTo(kept)
checkEq(test.running(), 0)
checkEq(test.redraws() + #test.messages(), 0, "nothing redrawn or sent")
-- Refused interpolators stay the script's own.
kept:delete()
negative:delete()
for _ = 1, 200 do
    Stars:brighten()
end
check(Stars.brightness > 0, "brightening stops short of 0")
Stars.brightness = 1

-- Selection: named stars by HIP number, "All", the state lines that restore the marks.
test.redraws()
Stars:select("All")
Stars:deselect("32349")
checkEq(test.redraws(), 2)
checkEq(Stars:isSelected("32349"), false)
checkEq(Stars:isSelected("91262"), true)
checkEq(Stars:isSelected("Vega"), false, "a name is not a number")
local state = Stars:getState()
check(contains(state, 'Stars.bayerLabels = false;\nStars:select("All");\nStars:deselect("32349");\n'
    .. "Stars.flamsteedLabels = false;\n"), state)
Stars:deselect("All")
local function sirius()
    return Stars:isSelected("32349")
end
checkListBound(Stars, "select", "32349", sirius)
checkListBound(Stars, "deselect", "32349", sirius)
Stars:select("24436 32349 x 0")
check(contains(Stars:getState(), 'Stars:deselect("All");\nStars:select("32349 24436");\n'), "in list order")
checkRuns(state)
checkEq(Stars:getState(), state)
checkEq(Stars:isSelected(91262), true)
