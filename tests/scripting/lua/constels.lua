-- The Constels container over a file of four constellations: the four bits (redraws, messages,
-- the boundaries bit rebuilding the star labels), show and hide by exact abbreviation, isVisible,
-- the bound of a list, and the visibility lines.

-- A record: six strings (a length byte, then the bytes), the label point (two floats), no figure
-- lines (a zero byte) and no boundary points (a zero int16).
local function record(abbreviation)
    local text = ""
    for _, s in ipairs({ abbreviation, abbreviation, "", abbreviation .. "name", "", "" }) do
        text = text .. string.char(#s) .. s
    end
    return text .. string.rep("\0", 4 + 4 + 1 + 2)
end
local names = { "Ori", "UMa", "Cyg", "Lyr" }
local file = ""
for _, abbreviation in ipairs(names) do
    file = file .. record(abbreviation)
end
test.writeFile("constellation_HIP.dat", file)
check(test.load("constellations", "constellation_HIP.dat"))

checkEq(Constels:getState(), "Constels.labels = false;\nConstels.lines = false;\nConstels.illusts = false;\n"
    .. "Constels.bounds = false;\nConstels:show(\"All\");\n")

-- The bits: the present value does nothing; a change sends the byte and redraws; only the
-- boundaries rebuild the star labels (the designations drop the abbreviation).
local bits = {
    { "labels", "toggleLabels", 1 },
    { "lines", "toggleLines", 2 },
    { "illusts", "toggleIllusts", 4 },
    { "bounds", "toggleBounds", 8 },
}
for _, row in ipairs(bits) do
    local name, toggle, bit = unpack(row)
    Constels[name] = false
    checkEq(test.redraws() + #test.messages() + test.labelRebuilds(), 0, name .. " set to its value")
    Constels[name] = 0
    checkEq(Constels[name], true, name)
    checkEq(test.redraws(), 1, name)
    checkEq(table.concat(test.messages(), "|"), "byte 5 " .. bit, name .. " message")
    checkEq(test.labelRebuilds(), bit == 8 and 1 or 0, name .. " label rebuilds")
    Constels[toggle](Constels)
    Constels[toggle](Constels)
    checkEq(Constels[name], true, name .. " toggled twice")
    checkEq(test.redraws(), 2)
    checkEq(table.concat(test.messages(), "|"), "byte 5 0|byte 5 " .. bit)
    Constels["set" .. name:sub(1, 1):upper() .. name:sub(2)](Constels, false)
    test.redraws()
    test.messages()
    test.labelRebuilds()
end

-- Visibility: exact case, unknown names ignored, every call redraws; the shorter restoring text.
local cases = {
    -- statement, visible constellations after it, the lines after the four bit lines
    { 'Constels:hide("All") Constels:show("Ori Cyg")', "Ori Cyg",
        'Constels:show("All");\nConstels:hide("UMa Lyr");\n' },
    { 'Constels:hide("Cyg")', "Ori", 'Constels:hide("All");\nConstels:show("Ori");\n' },
    { 'Constels:show("ori XYZ")', "Ori", 'Constels:hide("All");\nConstels:show("Ori");\n' },
    { 'Constels:hide("Ori")', "", 'Constels:hide("All");\n' },
    { 'Constels:show("All Lyr")', "Ori UMa Cyg Lyr", 'Constels:show("All");\n' },
    { "Constels:hide()", "Ori UMa Cyg Lyr", 'Constels:show("All");\n' },
}
for _, row in ipairs(cases) do
    local statement, visible, lines = unpack(row)
    checkRuns(statement)
    check(test.redraws() >= 1, statement .. " redraws")
    local shown = {}
    for _, abbreviation in ipairs(names) do
        if Constels:isVisible(abbreviation) then
            shown[#shown + 1] = abbreviation
        end
    end
    checkEq(table.concat(shown, " "), visible, statement)
    local state = Constels:getState()
    checkEq(state:sub((state:find("Constels:", 1, true))), lines, statement .. " state")
end
checkEq(Constels:isVisible("XYZ"), false)
checkEq(Constels:isVisible("ori"), false)
local function orion()
    return Constels:isVisible("Ori")
end
Constels:hide("All")
checkListBound(Constels, "show", "Ori", orion)
checkListBound(Constels, "hide", "Ori", orion)
test.redraws()
checkEq(#test.messages(), 0, "visibility is not mirrored")

-- The state text restores bits and visibility.
Constels.lines = true
Constels:hide("UMa")
local state = Constels:getState()
Constels.lines = false
Constels:show("All")
checkRuns(state)
checkEq(Constels:getState(), state)
checkEq(Constels:isVisible("UMa"), false)
