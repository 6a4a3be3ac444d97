-- What scripts make the program keep is bounded, so that no loop of container calls can grow the
-- program's memory past the Lua state's limit: a text argument longer than 4096 bytes is an error
-- before anything is read (chunks and the show, hide and select lists excepted), and the lists that
-- scripts grow keep a fixed number of entries, refusing more with one warning.

-- Texts: 4096 bytes are taken, one more is an error naming the function and the argument.
edge = string.rep("x", 4096)
box = ScreenMenu:addMenu("box")
checkRuns("box:addMenu(edge)")
checkFails("box:addMenu(edge .. 'x')", "function 'addMenu': argument #2 is a text of 4097 bytes")
checkFails("box:addAction('Go', edge .. 'x')", "function 'addAction': argument #3")
checkFails("Places:addPlace('Planet.Earth.' .. edge, 'Long', 1, 2)", "argument #2 is a text of 4109 bytes")
checkFails("Places:addLandscape('Planet.Earth', 'Hills', edge .. edge, 1, 0, 0)", "argument #4")
checkFails("box.title = edge .. 'x'", "accessing variable 'title': argument #2")

-- The loop of the hostile one-liner ends at its first call, whatever memory its strings took.
checkFails("for i = 1, 1e9 do n = i box:addMenu(string.rep('x', 2^26)) end", "longer than the 4096")
checkEq(n, 1)
collectgarbage()

-- Chunks and lists are not bounded: a state line lists every hidden asteroid in one text.
long = string.rep(" ", 5000)
checkRuns("Asteroids:show('All' .. long)")
checkRuns("Stars:select(long) Stars:deselect(long)")
checkEq(Script:instance():eval("x = 1" .. long), "")

-- On-screen menu items: at most 10000 live at once, counting every item alive (the containers'
-- roots and what earlier statements made); beyond, an add gives nil and one warning for the whole
-- loop.
test.output()
local live = test.menuItems()
local made = 0
for i = 1, 10100 do
    if box:addAction("m", "") then
        made = made + 1
    end
end
checkEq(made, 10000 - live, "items made up to the cap")
checkEq(test.menuItems(), 10000, "items alive at the cap")
local warnings = test.output()
checkEq(#warnings, 1, "one warning for the loop")
check(contains(warnings[1], "on-screen menu item not added: the program keeps at most 10000"), warnings[1])
box:clear()
check(box:addMenu("again") ~= nil, "room again once the items are gone")
ScreenMenu:clear()
