-- The interpolation module in Lua: its classes and errors, the loop modes, the shorthand
-- functions, and interpolators handed to a probe's setters and run by the scheduler.

checkEq(LOOP_STOP, 0)
checkEq(LOOP_LOOP, 1)
checkEq(LOOP_SWING, 2)
checkEq(juvInterp.LOOP_LOOP, nil)

-- Argument tests and their messages.
local function failure(f, ...)
    local ok, message = pcall(f, ...)
    check(not ok, "the call must fail")
    return message
end
checkEq(failure(juvInterp.Linear1.new, juvInterp.Linear1, "a", 2),
    "error in function 'new'.\n     argument #2 is 'string'; 'number' expected.\n")
checkEq(failure(juvInterp.Linear1.new, 5, 2),
    "error in function 'new'.\n     argument #1 is 'number'; 'juvInterp::Linear1' expected.\n")
local i = Smooth1(10, 3)
checkEq(tolua.type(i), "juvInterp::Smooth1")
checkEq(i:getLoop(), 0)
checkEq(failure(i.update, i), "error in function 'update'.\n     argument #2 is '[no object]'; 'number' expected.\n")
checkEq(failure(i.setLoop, i, "x"), "error in function 'setLoop'.\n     argument #2 is 'string'; 'number' expected.\n")
checkEq(failure(i.update, Renderer, 1),
    "error in function 'update'.\n     argument #1 is 'vln::Renderer'; 'juvInterp::InterpBase' expected.\n")
checkEq(failure(function() i.loop = "x" end),
    "invalid type in variable assignment.\n     value is 'string'; 'number' expected.\n")
i.loop = 7.9
checkEq(i.loop, 7, "any integer is kept")
-- Never started: update and finish do nothing.
i:update(100)
i:finish()
i:delete()
checkEq(failure(i.update, i, 1), "invalid 'self' in function 'update'")
checkEq(failure(function() return i.loop end), "invalid 'self' in accessing variable 'loop'")

-- The shorthands are the constructors with loop 0 by default; the bases do nothing.
local made = LinearQuat(1, 2, 3, 4, 5, LOOP_SWING)
checkEq(tolua.type(made), "juvInterp::LinearQuat")
checkEq(made.loop, LOOP_SWING)
made:delete()
local base = juvInterp.Interp1:new()
local p = probe.Probe:new()
p:take1(base)
checkEq(test.running(), 0, "a base class does not run")
base:delete()

-- Every kind through a probe method that takes its base, half way and at the end.
local quarter = math.sin(math.pi / 8) -- a quaternion turned by 45 degrees about z: (0, 0, s, c)
local kinds = {
    { Linear1, "take1", { 10 }, { 5 } },
    { Smooth1, "take1", { 10 }, { 5 } },
    { OneShot1, "take1", { 10 }, { 0 } },
    { Linear3, "take3", { 2, 4, 6 }, { 1, 2, 3 } },
    { Smooth3, "take3", { 2, 4, 6 }, { 1, 2, 3 } },
    { OneShot3, "take3", { 2, 4, 6 }, { 0, 0, 0 } },
    { Linear4, "take4", { 2, 4, 6, 8 }, { 1, 2, 3, 4 } },
    { Smooth4, "take4", { 2, 4, 6, 8 }, { 1, 2, 3, 4 } },
    { OneShot4, "take4", { 2, 4, 6, 8 }, { 0, 0, 0, 0 } },
    { LinearQuat, "takeQuat", { 0, 0, 1, 0 }, { 0, 0, math.sqrt(0.5), math.sqrt(0.5) } },
    { SmoothQuat, "takeQuat", { 0, 0, 1, 0 }, { 0, 0, math.sqrt(0.5), math.sqrt(0.5) } },
    { OneShotQuat, "takeQuat", { 0, 0, 1, 0 }, { 0, 0, 0, 1 } },
}
for n, kind in ipairs(kinds) do
    local make, take, to, half = kind[1], kind[2], kind[3], kind[4]
    local quat = take == "takeQuat"
    p:setValues(0, 0, 0, quat and 1 or 0)
    local args = { unpack(to) }
    table.insert(args, 2)
    p[take](p, make(unpack(args)))
    checkEq(test.running(), 1, "kind " .. n .. " runs")
    test.advance(1)
    for k, v in ipairs(half) do
        checkNear(p:getValue(k - 1), v, 1e-9, "kind " .. n .. ", value " .. k .. " half way")
    end
    test.advance(1.5)
    for k, v in ipairs(to) do
        checkNear(p:getValue(k - 1), v, 1e-9, "kind " .. n .. ", value " .. k .. " at the end")
    end
    checkEq(test.running(), 0, "kind " .. n .. " has ended")
end
-- The cosine ease at a quarter of the time.
p:setValues(0, 0, 0, 0)
p:take1(Smooth1(10, 4))
test.advance(1)
checkNear(p:getValue(0), 10 * (0.5 - 0.5 * math.cos(math.pi / 4)), 1e-9, "eased")
test.advance(4)

-- Loop modes: LOOP_LOOP starts again, LOOP_SWING goes back; neither ends.
p:setValues(0, 0, 0, 0)
p:take1(Linear1(10, 2, LOOP_LOOP))
test.advance(3)
checkNear(p:getValue(0), 5, 1e-9, "looped")
p:setValues(0, 0, 0, 0)
p:take1(Linear1(10, 2, LOOP_SWING)) -- replaces the loop on the same setter
checkEq(test.running(), 1)
test.advance(2.5)
checkNear(p:getValue(0), 7.5, 1e-9, "swinging back")
test.advance(100)
checkEq(test.running(), 1, "a swing never ends")

-- A second move on the same setter destroys the first at once; its box is dead.
local first = Linear1(1, 2)
p:take1(first)
checkEq(test.running(), 1, "it replaced the swing")
local second = Linear1(2, 2)
p:take1(second)
checkEq(test.running(), 1)
check(not pcall(first.getLoop, first), "the replaced interpolator is gone")
checkEq(tolua.takeownership(second), false, "the scheduler holds it")
-- finish hands the end value; the next pass removes it.
second:finish()
checkEq(p:getValue(0), 2)
checkEq(test.running(), 1)
test.advance(0)
checkEq(test.running(), 0)
check(not pcall(second.update, second, 0), "an ended interpolator is gone")
checkEq(tolua.takeownership(second), false)

-- A Lua-owned interpolator handed to a setter runs on after its box is collected, and ends.
p:setValues(0, 0, 0, 0)
do
    local owned = juvInterp.Linear1(10, 2)
    p:take1(owned)
end
collectgarbage()
collectgarbage()
test.advance(1)
checkNear(p:getValue(0), 5, 1e-9, "runs on after collection")
test.advance(2)
checkEq(test.running(), 0)
checkEq(p:getValue(0), 10)

-- A Lua-owned one that ends while its box lives: the box is dead, collecting it frees nothing.
do
    local owned = juvInterp.Smooth1(3, 1)
    p:take1(owned)
    test.advance(2)
    checkEq(test.running(), 0)
    check(not pcall(owned.update, owned, 0))
end
collectgarbage()
collectgarbage()

-- Deleting a running interpolator from a script takes it out of the scheduler.
local running = Linear1(5, 2)
p:take1(running)
running:delete()
checkEq(test.running(), 0)
test.advance(1)

p:delete()
