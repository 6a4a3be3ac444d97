-- What scripts make the program keep is bounded, so that no loop of container calls can grow the
-- program's memory past the Lua state's limit: a text argument is bounded by the kind its parameter
-- declares (a kept text 4096 bytes, a recorded text 65535, a list 4 MB: past it an error before
-- anything is read; chunks and console texts are not bounded here), and the lists that scripts grow
-- keep a fixed number of entries, refusing more with one warning.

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

-- The kind is the parameter's, whatever the class or the method is called: a target's name is a
-- kept text (Targets:select too), chunks run whole, the console takes a long text (it cuts it
-- itself), the recording a state script.
long = string.rep(" ", 100000)
for _, row in ipairs({
    { "Camera:setTarget(('x'):rep(5000))", "function 'setTarget': argument #2 is a text of 5000 bytes" },
    { "Targets:select(('x'):rep(5000))", "function 'select': argument #2 is a text of 5000 bytes" },
    { "Script:instance():record(('x'):rep(65536))", "longer than the 65535 a recorded text may have" },
    { "Script:instance():record(('x'):rep(65535))" },
    { "assert(Script:instance():eval('x = 1' .. long) == '')" },
    { "assert(Script:instance():evalIf('true' .. long))" },
    { "State:set('y = 2' .. long) assert(y == 2)" },
    { "assert(#Script:instance():output('z' .. long) == 100001)" },
    { "Asteroids:show('All' .. long) Stars:select(long) Constels:hide(long)" },
}) do
    local statement, refused = unpack(row)
    if refused then
        checkFails(statement, refused)
    else
        checkRuns(statement)
    end
end
test.output()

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
