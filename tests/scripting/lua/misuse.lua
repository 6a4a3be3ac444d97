-- Script mistakes and deliberate misuse: each is a Lua error (or the refusal the run time
-- documents), and the host runs statements afterwards. Run under AddressSanitizer, a crash or a
-- use of freed memory ends the test program.

local errors = {
    -- '.' in place of ':', on methods, properties and the class table.
    { "Renderer.setAntialias(true)", "invalid 'self' in function 'setAntialias'" },
    { "State.get()", "invalid 'self' in function 'get'" },
    { "Script.output('x')", "invalid 'self' in function 'output'" },
    { "local x = vln.Renderer.frame", "invalid 'self' in accessing variable 'frame'" },
    { "vln.Renderer.frame = 1", "invalid 'self' in accessing variable 'frame'" },
    { "vln.Ease.getValue(5, 1)", "invalid 'self' in function 'getValue'" },
    -- Objects of the wrong class, as self and as arguments.
    { "Renderer.getFrame(State)", "invalid 'self' in function 'getFrame'" },
    { "State:registerContainer(State)", "argument #2 is 'vln::StateManager'; 'vln::StateContainer' expected" },
    { "State:registerContainer(5)", "argument #2 is 'number'; 'vln::StateContainer' expected" },
    { "State:registerContainer({})", "argument #2 is 'table'; 'vln::StateContainer' expected" },
    { "probe.Probe:new_local():other(Renderer)", "argument #2 is 'vln::Renderer'; 'probe::Probe' expected" },
    { "probe.Probe:new_local():refTag(nil)", "argument #2 is 'nil'; 'const probe::Probe' expected" },
    { "probe.Probe:new_local():take1(juvInterp.Linear3:new_local(1, 2, 3, 1))",
        "'juvInterp::Linear3'; 'juvInterp::Interp1' expected" },
    { "juvInterp.InterpBase.update(Renderer, 1)", "argument #1 is 'vln::Renderer'" },
    -- Singletons are not deleted.
    { "Renderer:delete()", "cannot be deleted" },
    { "State:delete()", "cannot be deleted" },
    { "Script:instance():delete()", "attempt to call method 'delete'" },
    { "Script:new()", "attempt to call method 'new'" },
    -- tolua's functions check their arguments.
    { "tolua.type()", "bad argument #1" },
    { "tolua.getpeer(5)", "object expected" },
    { "tolua.inherit({}, 5)", "object expected" },
    { "tolua.cast(Renderer, 'vln::NoSuchClass')", "unknown type" },
    -- The six statements that used to end the program.
    { "debug.setmetatable(Script:instance(), nil) Script:instance()", "attempt to call field 'setmetatable'" },
    { "local u = newproxy(true) debug.setmetatable(u, getmetatable(Script:instance())) u:output('x')",
        "attempt to call global 'newproxy'" },
    { "tolua.setpeer(Script:instance(), 5)", "table expected" },
    { "tolua.inherit(5, 6)", "table expected" },
    { "tolua.cast(Script:instance(), 'NoSuchType')", "unknown type" },
}
for _, c in ipairs(errors) do
    checkFails(c[1], c[2])
end

-- Other slips on objects and classes: whatever they give, the host runs on.
local slips = {
    "local x = Renderer + 1", "local x = Renderer < State", "local x = Renderer == 5", "local x = #Renderer",
    "local x = Renderer[1]", "Renderer[1] = 2", "local x = tostring(Renderer) .. Renderer",
    "for k in pairs(Renderer) do end", "local x = Renderer()", "local x = vln.Renderer.new(5)",
    "vln.Renderer.setFrame(vln.Renderer, 3)", "local x = juvInterp.Linear1(1, 2)(3)",
    "local x = State:registerContainer(Renderer, 5)", "getmetatable(Renderer).__index(Renderer, 'frame')",
    "local x = vln.Ease.new_local(Renderer, 1, 2, 3)", "local x = tolua.getpeer(Renderer).y",
    "local x = juvInterp.InterpBase():update()", "local t = setmetatable({}, { __index = Renderer }) t:render()",
}
for _, statement in ipairs(slips) do
    Script:instance():eval(statement)
    checkRuns("slipSurvived = true")
end
test.output()
Renderer = vln.Renderer:instance()
State:registerContainer(Renderer) -- the renderers made above stay reachable

-- The sixth: taking a singleton into Lua's ownership is refused, so the collector never frees it.
checkEq(tolua.takeownership(Script:instance()), false, "a singleton is not owned by Lua")
collectgarbage()
collectgarbage()
checkEq(Script:instance():output("still here"), "still here")
checkEq(tolua.takeownership(Renderer), false)
checkEq(tolua.takeownership(State), false)
checkEq(tolua.takeownership(5), false)
checkEq(getmetatable(setmetatable({}, { __index = Renderer })).__index, Renderer, "tables take metatables")
checkFails("setmetatable(vln.Renderer, {})", "cannot change the metatable of a class table")
checkFails("setmetatable(getmetatable(Renderer), nil)", "cannot change the metatable of a class table")

-- A singleton made with new_local or by calling its class is not owned either.
do
    local r = vln.Renderer:new_local()
    local s = vln.StateManager()
    checkEq(tolua.takeownership(r), false)
end
collectgarbage()
collectgarbage()
checkEq(vln.Renderer:instance():getFrame(), 0, "the collected box left the instance alive")
checkEq(vln.StateManager:instance():getNumContainers(), 0)

-- tolua.cast: to the object's class or a base of it, else nil.
checkEq(tolua.cast(Renderer, "vln::Renderer"), Renderer)
checkEq(tolua.cast(Renderer, "vln::StateContainer"), Renderer, "a base")
checkEq(tolua.cast(Renderer, "const vln::StateContainer"), Renderer)
checkEq(tolua.cast(Renderer, "vln::StateManager"), nil, "an unrelated class")
checkEq(tolua.cast(Renderer, "vln::Ease"), nil)
checkEq(tolua.cast(5, "vln::Renderer"), nil)
checkEq(tolua.cast(Renderer), nil)

-- A table standing for an object (tolua.inherit) is accepted where the object is.
local t = {}
tolua.inherit(t, Renderer)
checkEq(Renderer.getFrame(t), Renderer:getFrame())
rawset(t, ".c_instance", 5)
standIn = t
checkFails("Renderer.getFrame(standIn)", "invalid 'self'")

-- Deleted objects: calling them is an error, collecting them frees nothing twice.
deleted = vln.Ease:new(1, 2, 0.5)
deleted:delete()
checkFails("deleted:getValue(1)", "invalid 'self' in function 'getValue'")
checkFails("deleted:delete()", "invalid 'self' in function 'delete'")
do
    local owned = vln.Ease(1, 2, 0.5)
    owned:delete()
    check(not pcall(owned.getValue, owned, 1), "a deleted Lua-owned object")
    check(not pcall(owned.delete, owned), "deleted twice")
end
collectgarbage()
collectgarbage()

-- nil is no container; the count stays.
local count = State:getNumContainers()
State:registerContainer(nil)
checkEq(State:getNumContainers(), count)

-- Integer properties saturate; counting on from the top wraps.
Renderer.frame = 1e300
checkEq(Renderer.frame, 2147483647)
Renderer:renderToFile()
checkEq(Renderer.frame, -2147483648)
Renderer.renderWidth = 0 / 0
checkEq(Renderer.renderWidth, 1024, "NaN gives 0, which the view ignores")

-- No finalizer of a script's own: Lua runs finalizers with hooks off, where no limit of the host can
-- stop them. Collecting an owned object runs the run time's collector whatever a script stored in
-- the class table, which is what getmetatable gives for an object; the class table holds neither
-- the collector nor the box cache, and an object does not find them either.
finalized = false
local lateCollector = function() finalized = true end
do
    local owned = vln.Ease(1, 2, 0.5)
    local class = getmetatable(owned)
    checkEq(class, vln.Ease)
    checkEq(debug.getmetatable, nil)
    for _, name in ipairs({ "__gc", ".collector", "tolua_ubox" }) do
        checkEq(rawget(class, name), nil, name .. " of the class table")
        checkEq(owned[name], nil, name .. " of an object")
    end
    class.__gc = lateCollector
    class[".collector"] = lateCollector
end
checkFails("debug.getregistry()", "attempt to call field 'getregistry'")
collectgarbage()
collectgarbage()
checkEq(finalized, false, "the collector stayed the run time's")
do
    local owned = vln.Ease(1, 2, 0.5)
    checkEq(owned:getValue(2), 1, "the methods are found through the class table")
    vln.Ease.halfway = function(self) return self:getValue(1) end
    checkEq(owned:halfway(), 0.5, "and what a script adds to it")
end
