-- The state manager: composing, running, storing and the state files, with a probe container
-- whose state text holds a quoted name and a number.

-- The containers built so far, registered at start-up; a probe container after them.
local base = State:get()
local count = State:getNumContainers()
checkEq(State:canRestore(), false)
checkRuns("State:restore()")
checkEq(State:get(), base, "an empty restore changes nothing")

ProbeState = probe.Container:new()
State:registerContainer(ProbeState)
checkEq(State:getNumContainers(), count + 1)

-- A name with a double quote, a backslash, a line break, a percent sign and a Shift-JIS character
-- whose trail byte is 0x5C comes back through get and set.
local name = 'a"b\\c\nd%s %% \149\92e'
ProbeState.name = name
ProbeState.count = 3
local probeLines = 'ProbeState.name = "a\\"b\\\\c\\nd%s %% \149\\\\e";\nProbeState.count = 3;\n'
local script = State:get()
checkEq(script, base .. probeLines)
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

-- Registration order is the order of the lines; a container registered again is ignored, however
-- often, so that its lines stand once in every state.
local second = probe.Container:new()
second.name = "second"
State:registerContainer(second)
for i = 1, 10000 do
    State:registerContainer(ProbeState)
    State:registerContainer(second)
end
checkEq(State:getNumContainers(), count + 2)
checkEq(State:get(), script .. 'ProbeState.name = "second";\nProbeState.count = 0;\n')
-- The second container's lines come last: from here on they set what ProbeState's set.
second.name = name
second.count = 3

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

-- state/init.lua: without the folder there is nothing to forget, and the start state cannot be
-- kept (which is said); resetInit empties it, storeAsInit fills it.
test.output()
checkEq(State:storeAsInit(), false)
check(contains(test.output()[1], "error: state/init.lua cannot be written"), "the failure is on the console")
checkEq(#test.notices(), 1, "and in a notice over the view")
checkEq(State:resetInit(), true)
checkEq(test.readFile("state/init.lua"), nil)
test.mkdir("state")
test.writeFile("state/init.lua", "old")
checkEq(State:resetInit(), true)
checkEq(test.readFile("state/init.lua"), "")
checkEq(State:storeAsInit(), true)
checkEq(test.readFile("state/init.lua"), State:get())
checkEq(#test.output() + #test.notices(), 0, "a save that works says nothing")

-- "Keep as Start State" on a full disk: false, a console line and a notice naming the file, which
-- nothing waits for (the chunk goes on to its next statement), and the start state kept before is
-- still there, whole. Forgetting it still works (an empty file fits).
local kept = "-- the start state kept before\nProbeState.count = 1;\n"
test.writeFile("state/init.lua", kept)
check(#State:get() > 2 * #kept, "the state does not fit where the old one did")
checkEq(test.fileSizeLimit(#kept), true)
checkEq(Script:instance():eval("stored = State:storeAsInit() wentOn = true"), "")
checkEq(wentOn, true)
local after = test.readFile("state/init.lua")
local forgotten = State:resetInit()
test.fileSizeLimit()
checkEq(stored, false)
checkEq(after, kept)
local lines = test.output()
checkEq(#lines, 1)
check(contains(lines[1], "state/init.lua cannot be written (File too large)"), lines[1])
local shown = test.notices()
checkEq(#shown, 1)
check(contains(shown[1], "start state could not be kept") and contains(shown[1], "state/init.lua"), shown[1])
checkEq(forgotten, true)
checkEq(test.readFile("state/init.lua"), "")
