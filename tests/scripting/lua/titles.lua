-- The titles borrow the names and the date line for the credit roll and give them back when another
-- screen takes their place: a chart (from a script), the on-screen menu and the pointer (as the
-- wire sets them), each closed back to the scene. The settings stay on for good: in the state
-- script, in the messages the slaves follow, and after the titles open and close once more.

ScreenMenu:addAction("x", "")

local names = { { Stars, "Stars", "labels" }, { Planets, "Planets", "labels" },
    { Constels, "Constels", "labels" }, { Time, "Time", "timeInfo" } }
local function setNames(on)
    for _, n in ipairs(names) do
        n[1][n[3]] = on
    end
end
local function namesOn(what)
    for _, n in ipairs(names) do
        checkEq(n[1][n[3]], true, what .. ": " .. n[2] .. "." .. n[3])
    end
end

-- The messages that switch the names and the date line on: the ones the slaves must hear again.
setNames(false)
test.messages()
setNames(true)
local switchedOn = test.messages()
checkEq(#switchedOn, 4, "four settings mirrored")

local replacements = {
    { "a chart", function() Charts.index = 1; Charts.visible = true end, 6, "byte 27 1",
        function() Charts.visible = false end },
    { "the on-screen menu", function() checkEq(test.wire(1, 7), "valid") end, 2, "cmd 7",
        function() ScreenMenu:cancel() end },
    { "the pointer", function() checkEq(test.wire(2, 28, 1), "valid") end, 3, "byte 28 1",
        function() Pointer.visible = false end },
}
for _, r in ipairs(replacements) do
    local what, replace, mode, modeMessage, back = r[1], r[2], r[3], r[4], r[5]
    Titles.visible = true
    check(not (Stars.labels or Planets.labels or Constels.labels or Time.timeInfo), what .. ": hidden for the roll")
    test.messages()

    replace()
    checkEq(test.screenMode(), mode, what)
    checkEq(Titles.visible, false, what .. ": the titles ended")
    namesOn(what)
    local sent = table.concat(test.messages(), ",")
    check(contains(sent, modeMessage), what .. ": " .. sent)
    for _, message in ipairs(switchedOn) do
        check(contains(sent, message), what .. ": the slaves hear " .. message .. " in " .. sent)
    end

    back()
    checkEq(test.screenMode(), 0, what .. ": back to the scene")
    namesOn(what .. ", back in the scene")
    local state = State:get()
    for _, n in ipairs(names) do
        local line = n[2] .. "." .. n[3] .. " = true;"
        check(contains(state, line), what .. ": the state script holds " .. line)
    end

    Titles.visible = true
    Titles.visible = false
    namesOn(what .. ", after the titles once more")
end
ScreenMenu:clear()
