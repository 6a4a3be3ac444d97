-- Nothing of the binding run time within a script's reach: with every container made and objects
-- of every class a script can make (owned by Lua or by C++, deleted, with peers, cast, stood in
-- for by a table, inside a suspended thread), a walk through everything a script can reach
-- (tests/scripting/ReachWalk.lua) meets neither the registry nor a box cache, a box metatable, a
-- collector or a light userdata.

dofile(test.runtime .. "/../tests/scripting/ReachWalk.lua")

kept = {}
local made = 0
for name, class in pairs(juvInterp) do
    if type(class) == "table" and rawget(class, "new_local") then
        for count = 0, 6 do
            local ok, object = pcall(class.new_local, class, unpack({ 1, 1, 1, 1, 1, 1 }, 1, count))
            if ok and object then
                kept[name] = object
                made = made + 1
                break
            end
        end
    end
end
check(made >= 12, "an interpolator of every class")
kept.ease = vln.Ease(1, 2, 0.5)
kept.easeOfCpp = vln.Ease:new(1, 2, 0.5)
kept.probe = probe.Probe:new_local()
kept.action = vln.ScreenMenuAction:new_local("Action", "x = 1")
kept.item = vln.ScreenMenuItem:new_local("Item")
kept.child = kept.item:addMenu("Child")
kept.childAction = kept.child:addAction("Child action", "x = 2", "x == 2")
kept.menuAction = ScreenMenu:addAction("Menu action", "x = 3")
kept.deleted = vln.Ease(1, 2, 0.5)
kept.deleted:delete()
kept.cast = tolua.cast(Renderer, "vln::StateContainer")
kept.constCast = tolua.cast(kept.probe, "const probe::Probe")
kept.standIn = {}
tolua.inherit(kept.standIn, Renderer)
Camera.note = { "a peer" }
tolua.setpeer(kept.ease, { value = 1 })
kept.thread = coroutine.create(function(a)
    local inner = { a }
    coroutine.yield(inner)
end)
coroutine.resume(kept.thread, Camera)
kept.handler = function(message)
    return message
end

check(test.collectInternals() > 100, "the run time's tables were noted")
local findings, walked = reachWalk()
check(walked > 3000, "the walk went through the bindings (" .. walked .. " values)")
checkEq(table.concat(findings, "\n"), "", "what the walk met")

kept.easeOfCpp:delete()
