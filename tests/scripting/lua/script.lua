-- The script host as Lua sees it (the class Script, __g_bResult and the wait states).

local host = Script:instance()
checkEq(host, Script:instance(), "one box for the host")
checkEq(tolua.type(host), "Script")

checkEq(WAIT_NONE, 0)
checkEq(WAIT_CONTINUE, 1)
checkEq(WAIT_TIME, 2)
checkEq(WAIT_FRAME, 3)
checkEq(WAIT_COMMAND, 4)

-- eval returns its error text and echoes its statement; errors also go to the console.
local err, text = host:eval("x = 1")
checkEq(err, "")
checkEq(text, "x = 1")
checkEq(x, 1)
err, text = host:eval("x =")
check(err:sub(1, 7) == "error: ", "an error text: " .. err)
checkEq(text, "x =")
local console = test.output()
checkEq(console[#console], err, "the same text on the console")
-- The host's abort is not reported, but returned.
err = host:eval("error('__abort__')")
check(contains(err, "__abort__"))
checkEq(#test.output(), 0, "nothing on the console")

-- evalFile.
test.writeFile("value.lua", "fileValue = 3")
err, text = host:evalFile("value.lua")
checkEq(err, "")
checkEq(text, "value.lua")
checkEq(fileValue, 3)
check(contains(host:evalFile("missing.lua"), "error: cannot open"))
test.output()

-- evalIf by Lua's truth; a failing expression gives false (the host's choice).
local result, expression = host:evalIf("1 == 1")
checkEq(result, true)
checkEq(expression, "1 == 1")
checkEq(host:evalIf("0"), true)
checkEq(host:evalIf("nil"), false)
host:evalIf("true")
checkEq(host:evalIf("nosuch.field"), false, "a failing expression")
check(contains(test.output()[1], "nosuch"), "its error is on the console")
__g_bResult = 5
checkEq(__g_bResult, true)
__g_bResult = nil
checkEq(__g_bResult, false)

-- output writes to the console and hands its text back; recording switches.
checkEq(host:output("abc"), "abc")
checkEq(test.output()[1], "abc")
checkEq(host:isRecording(), false)
host:beginRecording()
checkEq(host:isRecording(), true)
host:endRecording()
checkEq(host:isRecording(), false)
