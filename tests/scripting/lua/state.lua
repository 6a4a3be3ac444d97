-- The state manager: composing, running, storing and the state files, with a probe container
-- whose state text holds a quoted name and a number.

-- Start-up registered the containers (scene.lua checks them); this file works on a manager of its
-- own, which becomes the instance, so that only its probe containers write lines.
check(State:getNumContainers() > 1)
State = vln.StateManager:new()
checkEq(vln.StateManager:instance(), State)
checkEq(State:getNumContainers(), 0)
checkEq(State:get(), "")
checkEq(State:canRestore(), false)
checkRuns("State:restore()")

ProbeState = probe.Container:new()
State:registerContainer(ProbeState)
checkEq(State:getNumContainers(), 1)

-- A name with a double quote, a backslash, a line break, a percent sign and a Shift-JIS character
-- whose trail byte is 0x5C comes back through get and set.
local name = 'a"b\\c\nd%s %% \149\92e'
ProbeState.name = name
ProbeState.count = 3
local script = State:get()
checkEq(script, 'ProbeState.name = "a\\"b\\\\c\\nd%s %% \149\\\\e";\nProbeState.count = 3;\n')
ProbeState.name = "x"
ProbeState.count = 0
State:set(script)
checkEq(ProbeState.name, name)
checkEq(ProbeState.count, 3)

-- store and restore.
State:store()
checkEq(State:canRestore(), true)
checkEq(State:getStored(), script)
ProbeState.count = 4
State:restore()
checkEq(ProbeState.count, 3)

-- Registration order is the order of the lines; a container registered twice writes twice.
local second = probe.Container:new()
second.name = "second"
State:registerContainer(second)
State:registerContainer(ProbeState)
checkEq(State:get(), script .. 'ProbeState.name = "second";\nProbeState.count = 0;\n' .. script)
second.name = ""

-- Files: saved byte for byte, loaded and run.
checkEq(test.saveState("saved.lua"), true)
checkEq(test.readFile("saved.lua"), State:get())
ProbeState.name = "changed"
checkEq(test.loadState("saved.lua"), true)
checkEq(ProbeState.name, name)

-- A file longer than 65535 bytes runs whole.
local long = string.rep("-- a line of padding in a long state file\n", 2500) .. "ProbeState.count = 77;\n"
check(#long > 100000, "the file is long")
test.writeFile("long.lua", long)
checkEq(test.loadState("long.lua"), true)
checkEq(ProbeState.count, 77)

-- The text runs up to its first zero byte.
test.writeFile("cut.lua", "ProbeState.count = 5;\0ProbeState.count = 6;")
checkEq(test.loadState("cut.lua"), true)
checkEq(ProbeState.count, 5)

-- Nothing to run: false, and nothing changes.
test.writeFile("empty.lua", "")
test.mkdir("folder.lua")
for _, path in ipairs({ "empty.lua", "missing.lua", "folder.lua", "" }) do
    checkEq(test.loadState(path), false, "loading " .. show(path))
end
checkEq(ProbeState.count, 5)
test.output()

-- A file that does not load or stops with an error counts as loaded; the host reports the error;
-- the file stays as it was.
local broken = "ProbeState.count = 9; ProbeState.count ="
test.writeFile("broken.lua", broken)
checkEq(test.loadState("broken.lua"), true)
checkEq(ProbeState.count, 5, "a chunk that does not load runs nothing")
check(contains(test.output()[1], "error: "), "the load error is on the console")
checkEq(test.readFile("broken.lua"), broken)
test.writeFile("failing.lua", "ProbeState.count = 10; error('stop here'); ProbeState.count = 11")
checkEq(test.loadState("failing.lua"), true)
checkEq(ProbeState.count, 10, "the statements before the error have run")
check(contains(test.output()[1], "stop here"))

-- A file too large to be a state is refused with a console line (the file is sparse).
test.writeFile("huge.lua", "ProbeState.count = 12;")
test.resize("huge.lua", 64 * 1024 * 1024 + 1)
checkEq(test.loadState("huge.lua"), false)
checkEq(ProbeState.count, 10)
check(contains(test.output()[1], "huge.lua"), "the refusal is on the console")

-- A save that cannot be written gives false and leaves what was there.
test.mkdir("taken/inside")
checkEq(test.saveState("taken"), false, "a folder is in the way")
checkEq(test.readFile("taken/inside"), nil)
checkEq(test.saveState("no/such/folder/state.lua"), false)
checkEq(test.saveState(""), false)

-- state/init.lua: nothing happens without the folder; resetInit empties it, storeAsInit fills it.
State:storeAsInit()
State:resetInit()
checkEq(test.readFile("state/init.lua"), nil)
test.mkdir("state")
test.writeFile("state/init.lua", "old")
State:resetInit()
checkEq(test.readFile("state/init.lua"), "")
State:storeAsInit()
checkEq(test.readFile("state/init.lua"), State:get())
