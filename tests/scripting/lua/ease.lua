-- vln.Ease: a trapezoidal speed profile (distance 10 in 4 time units with ramps of 1: the
-- acceleration is 10/3), in single precision.

local e = vln.Ease:new(10, 4, 1)
local a = 10 / 3
local cases = {
    { -1, 0, 0 },
    { 0, 0, 0 },
    { 0.5, a * 0.125, a * 0.5 },
    { 1, 5 / 3, a },
    { 2, 5, a },
    { 3.5, 10 - a * 0.125, a * 0.5 },
    { 4, 10, 0 },
    { 5, 10, 0 },
}
for _, c in ipairs(cases) do
    checkNear(e:getValue(c[1]), c[2], 1e-5, "value at " .. c[1])
    checkNear(e:getVelocity(c[1]), c[3], 1e-5, "velocity at " .. c[1])
end
e:delete()

-- Owned by Lua when made by calling the class; a zero ramp is not checked (not a number).
local owned = vln.Ease(1, 1, 0)
local v = owned:getValue(0.5)
check(v ~= v, "a zero ramp gives NaN")
checkEq(tolua.type(owned), "vln::Ease")
