-- Containers a script replaces as their class's instance. The instance is never deleted; one given
-- up is deleted by delete, or goes once no script reaches it, and nothing the program keeps goes
-- with it unseen: its place in the state manager's list is the new instance's, the moves it
-- started go on through the instance, and one whose poll of bindings or menu command is running
-- goes after it.
-- Run under AddressSanitizer, a use of a container that went ends the test program.

-- delete: never the instance; a container given up, whose boxes are then invalid.
oldRenderer = Renderer
Renderer = vln.Renderer:new()
checkFails("Renderer:delete()", "is its class's instance and cannot be deleted")
checkEq(test.containers("vln::Renderer"), 2)
checkRuns("oldRenderer:delete()")
checkFails("oldRenderer:getFrame()", "invalid 'self'")
checkEq(test.containers("vln::Renderer"), 1)

-- The start-up's Camera and Time, replaced and then collected or deleted: the state script keeps
-- their lines, the same text at the same place, now the new instances'. A show that registers the
-- new one again changes nothing; one that registers a container it gave up has its lines twice
-- until it goes. Keep as Start State and Save State write the same script.
local before = State:get()
local count = State:getNumContainers()
local cameraLines, timeLines = Camera:getState(), Time:getState()
check(before:sub(1, #cameraLines) == cameraLines, "the Camera's lines come first")
check(contains(before, cameraLines .. Targets:getState() .. timeLines), "then Targets', then Time's")
local function sameState(what)
    checkEq(State:getNumContainers(), count, what)
    checkEq(State:get(), before, what)
end
Camera = vln.Camera:new()
Time = vln.Time:new()
collectgarbage()
checkEq(test.containers("vln::Camera"), 1)
checkEq(test.containers("vln::Time"), 1)
sameState("collected")
oldCamera, oldTime = Camera, Time
Camera = vln.Camera:new()
Time = vln.Time:new()
State:registerContainer(Camera)
State:registerContainer(Time)
sameState("registered again")
checkRuns("oldCamera:delete() oldTime:delete()")
sameState("deleted")
oldCamera = Camera
Camera = vln.Camera:new()
State:registerContainer(oldCamera)
checkEq(State:get(), before .. cameraLines, "a container given up and registered: its lines last")
oldCamera = nil
collectgarbage()
checkEq(test.containers("vln::Camera"), 1)
sameState("gone again")
checkEq(test.saveState("replaced.lua"), true)
checkEq(test.readFile("replaced.lua"), before)

-- Moves started on a container that goes end through the class's instance.
local moves = {
    { "Stars:setBrightnessTo(0.5, 2)", "Stars", function() return Stars.brightness end, 0.5 },
    { "Planets:setScaleTo(3, 1, 1, 1, 2)", "Planets", function() return (Planets:getScale()) end, 3 },
    { "Time:setJDTo(2451600, 2)", "Time", function() return Time:getJD() end, 2451600 },
}
for _, m in ipairs(moves) do
    checkRuns(m[1])
    checkRuns(m[2] .. " = vln." .. m[2] .. ":new() collectgarbage()")
    checkEq(test.containers("vln::" .. m[2]), 1, m[2] .. " went")
    test.advance(1)
    test.advance(1.5)
    checkNear(m[3](), m[4], 1e-6, m[1])
    checkEq(test.running(), 0)
end

-- A binding's command that replaces Input and deletes or drops the one whose poll runs it: that one
-- goes when the poll ends.
local A = 0x41
for _, command in ipairs({ "oldInput = Input Input = vln.Input:new() oldInput:delete()",
    "Input = vln.Input:new() collectgarbage()" }) do
    Input = vln.Input:new()
    Input:addShortcut("A", false, command .. " ran = true", "")
    Input:addShortcut("B", false, "", "")
    ran = false
    test.key(A, true)
    test.poll()
    test.key(A, false)
    checkEq(ran, true, command)
    collectgarbage()
    checkEq(test.containers("vln::Input"), 1, command)
end

-- A command of the on-screen menu that replaces ScreenMenu: the tree it runs from goes with the old
-- container, once the command has returned.
ScreenMenu:addAction("Replace", "ScreenMenu = vln.ScreenMenu:new() collectgarbage() replaced = true")
ScreenMenu:enter()
ScreenMenu:enter()
checkEq(replaced, true)
collectgarbage()
checkEq(test.containers("vln::ScreenMenu"), 1)
checkEq(#test.menuLevels(), 0, "the old menu closed")
