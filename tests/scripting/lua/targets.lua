-- The Targets container over the pick registry: the select mode and held button (kept only there),
-- and selecting by name or by a point among the label rectangles of the frame.

checkEq(Targets.selectMode, vln.SELECT_MOUSEOVER)
checkEq(Targets:getState(), "")
check(not contains(State:get(), "Targets"), "no line of Targets in the state script")

-- When labels are picked: never in SELECT_NONE, while the button is held in SELECT_MOUSECLICK,
-- always in SELECT_MOUSEOVER and in any other mode (stored as given, truncated).
local modes = { { 0, false, false }, { 0, true, false }, { 1, false, true }, { 1, true, true }, { 2, false, false },
    { 2, true, true }, { 2.9, false, false }, { 7, false, true }, { -1, false, true } }
test.redraws()
for _, m in ipairs(modes) do
    Targets.selectMode = m[1]
    if m[2] then test.pressButton() else test.releaseButton() end
    checkEq(test.isSelecting(), m[3], "mode " .. m[1] .. (m[2] and " held" or ""))
end
checkEq(Targets:getSelectMode(), -1)
checkEq(test.redraws(), 0)
checkEq(#test.messages(), 0)

-- A new container becomes the instance with the mode SELECT_MOUSEOVER and the button released.
Targets.selectMode = vln.SELECT_MOUSECLICK
test.pressButton()
local fresh = vln.Targets:new()
checkEq(vln.Targets:instance(), fresh)
checkEq(Targets.selectMode, vln.SELECT_MOUSEOVER, "one mode, the registry's")
fresh.selectMode = vln.SELECT_MOUSECLICK
checkEq(test.isSelecting(), false, "released")
State:registerContainer(fresh)

-- Selecting by name: a name of no target clears the selection; the name comes back.
Targets.selectMode = vln.SELECT_MOUSEOVER
checkEq(Targets:select("Planet.Mars"), "Planet.Mars")
checkEq(test.selection(), "Planet.Mars")
checkEq(test.redraws(), 1)
checkEq(Targets:select("None"), "None")
checkEq(test.selection(), "None")
Targets:select("Satellite.Moon")
Targets:select("Planet.Vulcan")
checkEq(test.selection(), "None")

-- Selecting by a point: the first rectangle registered that holds it; two numbers take the point
-- form, one number the name form.
test.addPick("Planet.Venus", 0, 0, 50, 50)
test.addPick("Satellite.Moon", 10, 10, 50, 50)
local picks = { { "Targets:select(20, 15)", "Planet.Venus" }, { "Targets:select(55, 55)", "Satellite.Moon" },
    { "Targets:select(20)", "None" }, { "Targets:select(20.9, '15')", "Planet.Venus" },
    { "Targets:select(500, 500)", "None" } }
for _, p in ipairs(picks) do
    checkRuns(p[1])
    checkEq(test.selection(), p[2], p[1])
end
checkEq(Targets:select(20), "20")
-- Picking off: no target; by click: only while the button is held.
Targets.selectMode = vln.SELECT_NONE
Targets:select(20, 15)
checkEq(test.selection(), "None")
Targets.selectMode = vln.SELECT_MOUSECLICK
test.releaseButton()
Targets:select(20, 15)
checkEq(test.selection(), "None")
test.pressButton()
Targets:select(20, 15)
checkEq(test.selection(), "Planet.Venus")
checkEq(#test.messages(), 0, "selection is not mirrored")
