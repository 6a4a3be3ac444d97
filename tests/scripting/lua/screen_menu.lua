-- The on-screen menu's tree and navigation: building, the generated submenus' commands, enter,
-- cancel, up and down by screen mode, the angle line, and the lifetime of items that Lua made,
-- deleted, or cleared from inside one of the menu's own commands and checks (run under ASan).

local SCENE, MENU, POINTER = 0, 2, 3
local function levels()
    return table.concat(test.menuLevels(), "/")
end
-- Opens the menu with the root's highlight on its first child (the root keeps its highlight).
local function openAtFirst()
    ScreenMenu:enter()
    test.messages()
    ScreenMenu:up()
    ScreenMenu:down()
    local sent = test.messages()
    for _ = 1, 10 do
        if sent[#sent] == "byte 42 0" then
            break
        end
        ScreenMenu:down()
        sent = test.messages()
    end
end

-- Actions: plain ones are neither checkable nor checked and run no Lua for it; a trigger runs
-- the command once each time.
runs = 0
local plain, t, c = vln.ScreenMenuAction:new_local("Plain", "runs = runs + 1")
checkEq(t .. "|" .. c, "Plain|runs = runs + 1", "texts echoed")
checkEq(plain:isCheckable(), false)
checkEq(plain:isChecked(), false)
plain:trigger()
plain:trigger()
checkEq(runs, 2)
checks = 0
local checkable = vln.ScreenMenuAction("Check", "", "(function() checks = checks + 1; return true end)()")
checkEq(checkable:isCheckable(), true)
checkEq(checkable:isChecked(), true)
checkEq(checks, 1, "one evaluation per isChecked")

-- Building: titles, leaves through their action, refused placements.
ScreenMenu.title = "Main"
local solar = ScreenMenu:addMenu("Solar")
local _, st, sc = solar:addAction("Earth", "target = 'Earth'")
checkEq(st .. sc, "Earthtarget = 'Earth'")
solar:addAction("Mars", "target = 'Mars'", "target == 'Mars'")
solar:addAction(plain) -- adopted: the collector must leave it alone
plain = nil
collectgarbage()
local leaf = vln.ScreenMenuItem:new_local(vln.ScreenMenuAction:new_local("Leaf", "leafRan = true"))
checkEq(leaf.title, "Leaf", "a leaf shows its action's title")
leaf.title = "Renamed"
ScreenMenu:addMenu(leaf)
checkEq(ScreenMenu:addMenu(leaf), nil, "an item placed once")
checkEq(solar:addMenu(solar), nil, "an item inside itself")
local nested = solar:addMenu("Nested")
checkEq(nested:addMenu(solar), nil, "an item inside its own child")
leaf = nil
collectgarbage()
ScreenMenu:addMenu("Empty")

-- Navigation: enter opens the root, then the highlighted submenu at 0; down and up wrap.
checkEq(test.screenMode(), SCENE)
ScreenMenu:enter()
checkEq(test.screenMode(), MENU)
checkEq(levels(), "Main")
checkEq(test.redraws(), 1)
ScreenMenu:enter()
checkEq(levels(), "Main/Solar")
-- Four children: Earth, Mars, Plain, Nested; the highlight starts at 0.
local moves = { { "down", 1 }, { "down", 2 }, { "down", 3 }, { "down", 0 }, { "up", 3 }, { "up", 2 } }
test.messages()
test.redraws()
for _, m in ipairs(moves) do
    ScreenMenu[m[1]](ScreenMenu)
    checkEq(table.concat(test.messages(), ","), "byte 42 " .. m[2], m[1] .. " to " .. m[2])
    checkEq(test.redraws(), 1)
end
-- Enter on a leaf runs its command and keeps the menu.
ScreenMenu:down()
ScreenMenu:down()
target = nil
ScreenMenu:enter()
checkEq(target, "Earth")
checkEq(levels(), "Main/Solar")
-- Cancel: a level, then the last one back to the scene.
ScreenMenu:cancel()
checkEq(levels(), "Main")
ScreenMenu:cancel()
checkEq(test.screenMode(), SCENE)
checkEq(levels(), "")
ScreenMenu:cancel()
ScreenMenu:up()
ScreenMenu:down()
checkEq(test.screenMode(), SCENE, "nothing to close, nothing to move")
-- The root keeps its highlight; an empty submenu without action does nothing.
ScreenMenu:enter()
ScreenMenu:down()
ScreenMenu:down()
ScreenMenu:enter()
checkEq(levels(), "Main", "Empty does not open")
ScreenMenu:up()
ScreenMenu:enter()
checkEq(leafRan, true, "the renamed leaf ran")
ScreenMenu:cancel()
ScreenMenu:enter()
ScreenMenu:enter()
checkEq(levels(), "Main", "the root kept its highlight on the leaf")
ScreenMenu:cancel()

-- With a movie open enter does nothing and cancel closes the movie, no level; the pointer closes
-- first of all.
test.mediaLists({ "Moon" }, {}, {})
ScreenMenu:enter()
Movies.visible = true
ScreenMenu:enter()
checkEq(levels(), "Main")
ScreenMenu:cancel()
checkEq(Movies.visible, false)
checkEq(levels(), "Main", "the movie closed, not the menu")
ScreenMenu:cancel()
test.screenMode(POINTER)
ScreenMenu:cancel()
checkEq(test.screenMode(), SCENE, "the pointer hidden")

-- The angle: wrapped once, mirrored, in the state line.
local angles = { { 30, 30 }, { -30, 330 }, { 400, 40 } }
for _, a in ipairs(angles) do
    ScreenMenu.angle = a[1]
    checkEq(ScreenMenu.angle, a[2], "angle " .. a[1])
end
ScreenMenu.angle = 30
checkEq(ScreenMenu:getState(), "ScreenMenu.angle = 30;\n")
check(contains(State:get(), "ScreenMenu.angle = 30;\n"), "in the scene's state")

-- Generated submenus: nil and nothing added for an empty list; one leaf per entry whose command
-- selects first and shows afterwards (the titles the other way round).
ScreenMenu:clear()
test.mediaLists({}, { "Sun", "Comet", "Nebula" }, {})
local none, echoed = ScreenMenu:addMovies("Movies")
checkEq(none, nil)
checkEq(echoed, "Movies")
checkEq(ScreenMenu:addAudio("Sounds"), nil)
local images = ScreenMenu:addImages("Images")
local charts = ScreenMenu:addCharts("Charts")
local titles = ScreenMenu:addTitles("Titles")
check(images and charts and titles, "three submenus")
-- Each leaf's command, run against a recording stand-in of its container.
local function commandOf(path)
    local log = {}
    local names = { "Images", "Charts", "Titles" }
    local real = {}
    for _, name in ipairs(names) do
        real[name] = _G[name]
        _G[name] = setmetatable({}, { __newindex = function(_, k, v)
            table.insert(log, name .. "." .. k .. "=" .. tostring(v))
        end })
    end
    openAtFirst()
    for _, step in ipairs(path) do
        for _ = 1, step do
            ScreenMenu:down()
        end
        ScreenMenu:enter()
    end
    for _, name in ipairs(names) do
        _G[name] = real[name]
    end
    while test.screenMode() == MENU do
        ScreenMenu:cancel()
    end
    return table.concat(log, " ")
end
checkEq(commandOf({ 0, 2 }), "Images.index=2 Images.visible=true")
checkEq(commandOf({ 1, 1 }), "Charts.index=1 Charts.visible=true")
checkEq(commandOf({ 2, 3 }), "Titles.visible=true Titles.index=3")
checkEq(ScreenMenu:addMenu("x"):addTargetToSpacecrafts("Spacecraft"), nil, "no spacecraft")

-- Lifetimes: an open child deleted closes its level and those above; ScreenMenu:clear() from a
-- command and from a check expression (the item runs on until they return); a deleted item's
-- references fail.
ScreenMenu:clear()
menuA = ScreenMenu:addMenu("A")
menuB = menuA:addMenu("B")
menuB:addAction("clear", "ScreenMenu:clear()")
menuB:addAction("checked clear", "", "ScreenMenu:clear()")
openAtFirst()
ScreenMenu:enter()
ScreenMenu:enter()
checkEq(levels(), "Main/A/B")
menuA:delete()
checkEq(levels(), "Main", "the open levels above the root went with their item")
ScreenMenu:cancel()
checkEq(test.screenMode(), SCENE)
checkFails("menuB:getTitle()", "invalid 'self'")
checkFails("menuA:getTitle()", "invalid 'self'")

menuC = ScreenMenu:addMenu("C")
menuC:addAction("clear", "ScreenMenu:clear(); cleared = true")
openAtFirst()
ScreenMenu:enter()
ScreenMenu:enter()
checkEq(cleared, true, "the command ran to its end")
checkEq(levels(), "Main", "the cleared level closed")
checkFails("menuC:getTitle()", "invalid 'self'")
ScreenMenu:cancel()

menuD = ScreenMenu:addMenu("D")
checkClears = menuD:addAction("check", "", "(function() ScreenMenu:clear(); return true end)()")
checkEq(checkClears:isChecked(), true)
checkFails("menuD:getTitle()", "invalid 'self'")
checkFails("checkClears:getTitle()", "invalid 'self'")

-- Lua-owned items made and dropped, placed and dropped, then collected.
for i = 1, 3 do
    local item = vln.ScreenMenuItem:new_local("Loose " .. i)
    item:addAction("x", "")
    if i == 2 then
        ScreenMenu:addMenu(item)
    end
end
collectgarbage()
collectgarbage()
ScreenMenu:enter()
checkEq(levels(), "Main")

-- An item deleted by a command and then cleared with its parent by the same command goes once.
ScreenMenu:clear()
menuE = ScreenMenu:addMenu("E")
menuF = menuE:addMenu("F")
menuF:addAction("delete", "menuF:delete(); ScreenMenu:clear(); deleted = true")
openAtFirst()
ScreenMenu:enter()
ScreenMenu:enter()
checkEq(deleted, true)
checkFails("menuE:getTitle()", "invalid 'self'")
while test.screenMode() == MENU do
    ScreenMenu:cancel()
end

-- A new container becomes the menu shown; the open menu closes.
local old = ScreenMenu
ScreenMenu = vln.ScreenMenu:new()
checkEq(test.screenMode(), SCENE, "the old menu closed")
checkEq(vln.ScreenMenu:instance(), ScreenMenu)
ScreenMenu:addMenu("New")
ScreenMenu:enter()
checkEq(#test.menuLevels(), 1)
checkEq(test.menuLevels()[1], "", "the new, untitled root")
ScreenMenu:cancel()
ScreenMenu = old

