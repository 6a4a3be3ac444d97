-- The binding conventions, seen through the release-mode probe class and the containers.

local p = probe.Probe:new()

-- Plain values keep their conversions: numbers from numeric strings or 0, ints truncated towards
-- zero (and saturated), booleans by Lua truth, strings from numbers or empty.
local cases = {
    { "passDouble", "2.5", 2.5 },
    { "passDouble", "far", 0 },
    { "passDouble", true, 0 },
    { "passDouble", nil, 0 },
    { "passFloat", 0.1, 0.10000000149011612 },
    { "passInt", 3.9, 3 },
    { "passInt", -3.9, -3 },
    { "passInt", "7.8", 7 },
    { "passInt", 1e300, 2147483647 },
    { "passInt", -1e300, -2147483648 },
    { "passInt", 0 / 0, 0 },
    { "passBool", 0, true },
    { "passBool", "", true },
    { "passBool", {}, true },
    { "passBool", nil, false },
    { "passBool", false, false },
    { "passString", 5, "5" },
    { "passString", 0.1, "0.1" },
    { "passString", 1e15, "1e+15" },
    { "passString", nil, "" },
    { "passString", true, "" },
    { "passString", {}, "" },
    { "passString", "a\0b", "a" },
}
for _, c in ipairs(cases) do
    checkEq(p[c[1]](p, c[2]), c[3], c[1] .. "(" .. show(c[2]) .. ")")
end
checkEq(p:passDouble(), 0, "a missing number")
checkEq(p:passDouble(4, 5, 6), 4, "values past the last parameter are ignored")

-- A default applies only to a value that is not passed; nil is passed and converts.
checkEq(p:withDefault(1), -1, "default")
checkEq(p:withDefault(1, nil), 0, "nil passed")

-- Results: the own result, then the modified strings, then the modified numbers.
local r, s1, s2, n1, n2 = p:order("a", 1, "b", 2)
checkEq(r, true)
checkEq(s1, "a1")
checkEq(s2, "b2")
checkEq(n1, 11)
checkEq(n2, 22)

-- Overloads are tried from the last registered; the first runs without tests.
checkEq(p:pick(p), "object", "an object")
checkEq(p:pick(nil), "object", "nil fits an object parameter")
checkEq(p:pick("x"), "string", "a string")
checkEq(p:pick(5), "string", "a number fits a string parameter")
checkEq(p:pick({}), "number", "no test passes: the first overload")
checkEq(p:pick("x", 2), "number", "a surplus value fails every test")

-- Object arguments: nil gives none, an object of the class itself.
local q = probe.Probe:new()
q.tag = 7
checkEq(p:other(q), q, "the same object is the same value")
checkEq(p:other(nil), nil)
checkEq(p:refTag(q), 7, "by reference")
checkEq(p.getTag, nil, "getTag is not bound; only the property")

-- Properties, and names that are neither properties nor methods: a peer table per object.
p.tag = "12.7"
checkEq(p.tag, 12, "an int property truncates")
p.foo = 1
checkEq(p.foo, 1)
checkEq(q.foo, nil, "the peer belongs to one object")
checkEq(tolua.getpeer(p).foo, 1)
checkEq(tolua.getpeer(q), nil)
tolua.setpeer(q, { bar = 2 })
checkEq(q.bar, 2)
tolua.setpeer(q, nil)
checkEq(q.bar, nil)
checkEq(tolua.type(p), "probe::Probe")

-- Objects made with new_local or by calling the class are owned by Lua and freed when collected.
do
    local owned = probe.Probe()
    local local2 = probe.Probe:new_local()
    owned.tag = 3
    checkEq(p:other(owned).tag, 3)
end
collectgarbage()
collectgarbage()

-- One box per object: the containers' instance is their global.
checkEq(vln.StateManager:instance(), State)
checkEq(State:instance(), State, "instance on an object")
checkEq(vln.Renderer:instance(), Renderer)
local before = Renderer
local made = vln.Renderer:new()
check(made ~= before, "new makes a new object")
checkEq(vln.Renderer:instance(), made, "which becomes the instance")
checkEq(tolua.type(made), "vln::Renderer")
checkEq(Renderer.getClassName, nil, "getClassName is not bound")
Renderer.foo = 1
checkEq(Renderer.foo, 1, "a stored name")
checkEq(made.foo, nil)

-- The module tables.
checkEq(getmetatable(vln), nil, "vln has no metatable")
checkEq(type(vln.StateContainer), "table", "the base class is registered")
checkEq(juvInterp.LOOP_LOOP, nil, "loop modes are globals")

p:delete()
q:delete()
