-- The input bindings over the view's key-state table and a stand-in controller: key texts, exact
-- modifiers, once and repeating bindings, taps between two polls, replacement in place, controller
-- chords, axes and the [Joystick] mapping, the movement commands by screen mode (one menu move per
-- press), the movie seek lever, navigation inputs, the help overlay switch, and bindings changed
-- while the poll walks them.

local SCENE, MENU, POINTER = 0, 2, 3
local VK = { A = 0x41, S = 0x53, SHIFT = 0x10, CONTROL = 0x11, LEFT = 0x25, RIGHT = 0x27, DOWN = 0x28,
    LBUTTON = 1 }
local CENTRE = 32767
local function press(...)
    for _, k in ipairs({ ... }) do
        test.key(k, true)
    end
end
local function release(...)
    for _, k in ipairs({ ... }) do
        test.key(k, false)
    end
end

-- Key texts: which table takes a text, and its canonical form.
local texts = {
    { "ctrl+shift+f1", true, "SHIFT+CTRL+F1" },
    { "backspace", true, "BACK" },
    { "Control + BackSpace", true, "CTRL+BACK" },
    { " meta+alt+del ", true, "ALT+META+DELETE" },
    { "num5", true, "NUM5" },
    { "CONTROL+LBUTTON", true, nil }, -- a mouse binding: not in the key list
    { "JSBUTTON1+JSBUTTON3", true, nil },
    { "3DMBUTTON1", true, nil },
    { "", false },
    { "SHIFT", false },
    { "SHIFT+PLUS", false },
}
for _, case in ipairs(texts) do
    local before = Input:getNumKeyShortcuts()
    local ok, key = Input:addShortcut(case[1], false, "x = 1", "d")
    checkEq(ok, case[2], "addShortcut " .. show(case[1]))
    checkEq(key, case[1], "key echoed")
    if case[3] then
        checkEq(Input:getNumKeyShortcuts(), before + 1, case[1])
        checkEq(Input:getKeyShortcut(before), case[3], "key text of " .. case[1])
    else
        checkEq(Input:getNumKeyShortcuts(), before, case[1] .. " is no key binding")
    end
end
local k, d = Input:getKeyShortcut(99, "kept", "as passed")
checkEq(k .. "|" .. d, "kept|as passed", "a bad index")
checkEq(select(1, Input:getKeyShortcut(-1)), "", "omitted texts come back empty")
for _, case in ipairs(texts) do
    if case[2] then
        checkEq(Input:removeShortcut(case[1]), true, "remove " .. case[1])
    end
end
checkEq(Input:getNumKeyShortcuts(), 0)
checkEq(Input:removeShortcut("A"), false, "nothing to remove")

-- Replacing in place: the second CTRL+S keeps the place and the count.
Input:addShortcut("A", false, "a = 1", "first")
Input:addShortcut("ctrl+s", false, "saved = 'old'", "old")
Input:addShortcut("CTRL+S", true, "saved = (saved or 0) + 1", "save")
checkEq(Input:getNumKeyShortcuts(), 2)
checkEq(table.concat(test.helpLines(), ","), "A|first,CTRL+S|save", "what the help overlay lists")

-- Exact modifiers, once per press and repeating.
hits = {}
Input:addShortcut("A", false, "table.insert(hits, 'A')", "")
Input:addShortcut("SHIFT+A", false, "table.insert(hits, 'SHIFT+A')", "")
saved = 0
local polls = {
    { { VK.A }, "A" },
    { { VK.A }, "" }, -- held: once per press
    { { VK.A, VK.SHIFT }, "SHIFT+A" },
    { { VK.A, VK.SHIFT, VK.CONTROL }, "" }, -- no binding takes both modifiers
    { {}, "" },
    { { VK.A }, "A" },
}
for i, p in ipairs(polls) do
    release(VK.A, VK.SHIFT, VK.CONTROL)
    press(unpack(p[1]))
    hits = {}
    test.poll()
    checkEq(table.concat(hits, ","), p[2], "poll " .. i)
end
release(VK.A)
press(VK.CONTROL, VK.S)
test.poll()
test.poll()
test.poll()
checkEq(saved, 3, "a repeating binding fires in every poll")
release(VK.CONTROL, VK.S)

-- A tap, pressed and released between two polls, is seen once by the next poll: a binding fires
-- once, with its modifier tapped too, and a repeating binding once; the poll after sees it up.
local taps = {
    { { VK.A }, "A" },
    { {}, "" },
    { { VK.SHIFT, VK.A }, "SHIFT+A" },
    { { VK.A, VK.A }, "A" }, -- twice between two polls: one press
}
for i, t in ipairs(taps) do
    hits = {}
    press(unpack(t[1]))
    release(unpack(t[1]))
    test.poll()
    checkEq(table.concat(hits, ","), t[2], "tap " .. i)
    hits = {}
    test.poll()
    checkEq(table.concat(hits, ","), "", "the poll after tap " .. i)
end
saved = 0
press(VK.CONTROL, VK.S)
release(VK.S, VK.CONTROL)
test.poll()
test.poll()
checkEq(saved, 1, "a tapped repeating binding fires once")

-- A failing command is reported and the poll goes on to the next binding.
Input:addShortcut("A", false, "error('boom')", "")
Input:addShortcut("LBUTTON", false, "after = true", "")
Input:addShortcut("SHIFT+LBUTTON", false, "never = true", "")
test.output()
press(VK.LBUTTON, VK.A)
test.poll()
check(contains(test.output()[1], "boom"), "the error reported")
checkEq(after, true, "the mouse binding after it ran")
checkEq(never, nil)
release(VK.LBUTTON, VK.A)

-- A command that adds and removes bindings while the walk runs.
Input:addShortcut("S", false, "Input:removeShortcut('S'); Input:addShortcut('RIGHT', false, 'added = (added or 0) + 1', '')", "")
press(VK.S, VK.RIGHT)
test.poll()
test.poll()
checkEq(added, 1, "the added binding fires by the next poll, once")
release(VK.S, VK.RIGHT)
for _, key in ipairs({ "A", "SHIFT+A", "CTRL+S", "LBUTTON", "SHIFT+LBUTTON", "RIGHT" }) do
    Input:removeShortcut(key)
end

-- The controller's chords: exact button masks, shown by their lowest button; 3-D mouse buttons
-- never fire; without a controller nothing changes.
Input:addShortcut("JSBUTTON1+JSBUTTON2", false, "chord = (chord or 0) + 1", "")
Input:addShortcut("3DMBUTTON1", false, "mouse3d = true", "")
local chords = { { 3, 1 }, { 3, 1 }, { 7, 1 }, { 0, 1 }, { 3, 2 } }
for i, c in ipairs(chords) do
    test.joystick(CENTRE, CENTRE, CENTRE, CENTRE, c[1])
    test.poll()
    checkEq(chord, c[2], "chord poll " .. i)
end
test.joystick()
test.poll()
checkEq(chord, 2, "no controller")
checkEq(mouse3d, nil)
Input:removeShortcut("JSBUTTON1+JSBUTTON2")

-- Axis shaping, read through the pointer (pointer speed 1: X, -Y, -R move it).
test.screenMode(POINTER)
local axes = { { 49151, 0.285 }, { 43000, 0.017 }, { 42000, 0 }, { 0, -1 }, { 65535, 1 }, { CENTRE, 0 } }
for _, a in ipairs(axes) do
    Pointer:setPos(0, 0, 100)
    test.joystick(a[1], CENTRE, CENTRE, CENTRE)
    test.poll()
    local yaw = Pointer:getPos()
    checkNear(yaw, a[2], 1e-6, "axis at " .. a[1])
end
test.joystick(CENTRE, 0, CENTRE, 65535)
Input.pointerSpeed = 2
Pointer:setPos(0, 0, 100)
test.poll()
local yaw, pitch, distance = Pointer:getPos()
checkEq(pitch, 2, "-(Y x p)")
checkEq(distance, 98, "-(R x p)")
-- The movement commands move the pointer by its speed.
Pointer:setPos(0, 0, 100)
test.joystick()
Input:left()
Input:up()
Input:zoomDown()
yaw, pitch, distance = Pointer:getPos()
checkEq(yaw .. " " .. pitch .. " " .. distance, "-2 2 98")
Input.pointerSpeed = 1

-- The [Joystick] mapping: a remapped axis and button move to their slots, PowerIndex 2 bends the
-- deflection past the dead zone ((650.01 - 300) / 700)^2 = 0.25; the default gives the values above.
-- AXIS_X reads the device's Y and AXIS_Y its X; BTN_TRI its button 5 and BTN_L2 its button 1.
test.controllerMapping({ 1, 0 }, { 4, 1, 2, 3, 0 })
test.joystick(CENTRE, 49151, CENTRE, CENTRE, 0x10)
Input:addShortcut("JSBUTTON1", false, "slot1 = (slot1 or 0) + 1", "")
Pointer:setPos(0, 0, 100)
test.poll()
local mx, my = Pointer:getPos()
checkNear(mx, 0.285, 1e-6, "X from the device's Y")
checkNear(my, 0, 1e-6, "Y from the device's X (centred)")
checkEq(slot1, 1, "JSBUTTON1 is device button 5")
test.joystick(CENTRE, CENTRE, CENTRE, CENTRE, 0x1)
test.poll()
checkEq(slot1, 1, "device button 1 is BTN_L2 now, not JSBUTTON1")
Input:removeShortcut("JSBUTTON1")
test.controllerMapping(nil, nil, 2)
test.joystick(54066, CENTRE, CENTRE, CENTRE)
Pointer:setPos(0, 0, 100)
test.poll()
checkNear(Pointer:getPos(), 0.25, 1e-6, "PowerIndex 2")
test.controllerMapping()
Pointer:setPos(0, 0, 100)
test.poll()
checkNear(Pointer:getPos(), 0.5, 1e-6, "linear again")

-- The on-screen menu: a held, repeating key moves the highlight once per press.
test.screenMode(SCENE)
ScreenMenu:clear()
for _, title in ipairs({ "one", "two", "three" }) do
    ScreenMenu:addAction(title, "")
end
ScreenMenu:enter()
Input:addShortcut("DOWN", true, "Input:down()", "")
test.messages()
press(VK.DOWN)
for _ = 1, 4 do
    test.poll()
end
release(VK.DOWN)
test.poll()
press(VK.DOWN)
test.poll()
release(VK.DOWN)
local moved = test.messages()
checkEq(#moved, 2, "two presses, two moves: " .. table.concat(moved, ","))

-- The lever: one menu move per deflection, Z turns the menu; with a movie shown it seeks instead.
test.messages()
test.joystick(CENTRE, 65535, CENTRE, CENTRE)
test.poll()
test.poll()
test.joystick(CENTRE, CENTRE, CENTRE, CENTRE)
test.poll()
test.joystick(CENTRE, 65535, CENTRE, CENTRE)
test.poll()
checkEq(#test.messages(), 2, "one move per deflection")
ScreenMenu.angle = 10
test.joystick(CENTRE, CENTRE, 49151, CENTRE)
test.poll()
checkNear(ScreenMenu.angle, 10.285, 1e-4, "Z turns the menu")
test.joystick(CENTRE, CENTRE, CENTRE, CENTRE)
test.redraws()
test.poll()
checkEq(test.redraws(), 0, "a centred lever asks nothing")
test.mediaLists({ "Moon" }, {}, {})
Movies.visible = true
test.mediaPosition(1000, 2 ^ 32)
test.mediaCalls()
test.messages()
test.joystick(CENTRE, 65535, 65535, CENTRE)
test.poll()
test.poll()
checkEq(table.concat(test.mediaCalls(), ","), "seek " .. string.format("%.0f", 1000 + math.floor(2 ^ 32 / 50)),
    "one step of 2 % per deflection")
test.joystick(CENTRE, CENTRE, CENTRE, CENTRE)
test.poll()
test.joystick(CENTRE, CENTRE, 0, CENTRE)
test.poll()
checkEq(table.concat(test.mediaCalls(), ","), "seek 1000", "and back")
for _, m in ipairs(test.messages()) do
    check(not contains(m, "byte 42"), "the menu does not move while the movie shows")
end
-- Input:close() closes the movie, the titles and the pointer.
Input:close()
checkEq(Movies.visible, false)
test.joystick()
ScreenMenu:cancel()
Input:removeShortcut("DOWN")

-- Navigation: in space the trackball, on the ground the levers; a key wins over the controller;
-- the zoom buttons replace the zoom.
test.screenMode(SCENE)
Input:addShortcut("RIGHT", true, "Input:right()", "")
test.cameraMode(1)
test.joystick(0, CENTRE, CENTRE, CENTRE)
test.poll()
local x = test.navigation()
check(x > 0, "controller left turns one way: " .. x)
press(VK.RIGHT)
test.poll()
local x2 = test.navigation()
checkNear(x2, -x, 1e-6, "the key's right wins")
release(VK.RIGHT)
test.joystick()
Input:addShortcut("A", true, "Input:zoomUp(); Input:rollLeft()", "")
press(VK.A)
test.poll()
local _, _, roll, zoom = test.navigation()
check(roll < 0 and zoom > 0, "roll and zoom: " .. roll .. " " .. zoom)
release(VK.A)
test.holdButton("zoomOut", true)
test.poll()
_, _, _, zoom = test.navigation()
check(zoom < 0, "the zoom-out button")
test.holdButton("zoomOut", false)
test.cameraMode(0)
press(VK.RIGHT)
test.poll()
local _, _, _, _, azimuth, altitude, fov = test.navigation()
check(azimuth < 0 and altitude == 0 and fov == 0, "ground: " .. azimuth)
release(VK.RIGHT)
Input:removeShortcut("RIGHT")
Input:removeShortcut("A")

-- Speeds and the threshold (no redraw), the help switch (one redraw per change), the state line.
test.redraws()
Input.orientSpeed = 2
Input.zoomSpeed = 0.5
Input.rollSpeed = -1
Input.inertiaThreshold = 300
checkEq(Input.orientSpeed + Input.zoomSpeed + Input.rollSpeed, 1.5)
checkEq(Input.inertiaThreshold, 300)
checkEq(test.redraws(), 0)
Input.helpInfo = true
Input.helpInfo = true
checkEq(test.redraws(), 1, "helpInfo twice: one redraw")
checkEq(Input:getState(), "Input.helpInfo = true;\n")
Input:toggleHelpInfo()
checkEq(Input.helpInfo, false)
Input = vln.Input:new()
checkEq(Input.inertiaThreshold, 150, "a new container resets the threshold")
checkEq(Input:getNumKeyShortcuts(), 0)
