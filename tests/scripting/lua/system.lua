-- The System container: redraw rules of its switches, the refused font scales, its two state lines,
-- full screen through the shell, and which documents are handed to the desktop (a recording
-- opener stands in for it).

checkNear(System.fontScale, 1.4, 1e-6, "start font scale")
checkEq(System:getState(), "System.fontScale = 1.4;\nSystem.FPSInfo = false;\n")

-- Setters: an equal value asks nothing, a change one redraw; toggles go the same way.
local switches = { "pronunciation", "FPSInfo", "applicationInfo", "versionInfo", "debugInfo" }
for _, name in ipairs(switches) do
    System[name] = false
    checkEq(test.redraws(), 0, name .. " unchanged")
    System["set" .. string.upper(string.sub(name, 1, 1)) .. string.sub(name, 2)](System, true)
    checkEq(System[name], true, name)
    checkEq(test.redraws(), 1, name .. " changed")
    System["toggle" .. string.upper(string.sub(name, 1, 1)) .. string.sub(name, 2)](System)
    System["toggle" .. string.upper(string.sub(name, 1, 1)) .. string.sub(name, 2)](System)
    checkEq(System[name], true, name .. " toggled twice")
    checkEq(test.redraws(), 2, name .. " toggles")
end

System.fontScale = 1.4
checkEq(test.redraws(), 0, "same font scale")
System.fontScale = 2
checkEq(test.redraws(), 1, "new font scale")
for _, bad in ipairs({ 3.5, 2 ^ 31, 1 / 0, 0 / 0 }) do
    System.fontScale = bad
    checkEq(System.fontScale, 2, "refused scale " .. tostring(bad))
end
checkEq(test.redraws(), 0, "refused scales ask nothing")
test.output()
-- As the settings reader's [Font] Size, a scale up to 0.1 becomes 0.1.
for _, small in ipairs({ 0, -1 }) do
    System.fontScale = small
    checkNear(System.fontScale, 0.1, 1e-6, "raised scale " .. tostring(small))
    System.fontScale = 2
end
test.redraws()
-- Only the font scale and the frame rate are saved.
checkEq(System:getState(), "System.fontScale = 2;\nSystem.FPSInfo = true;\n")

-- Full screen: through the shell, no redraw, nothing when already there.
System.fullScreen = true
checkEq(System:getFullScreen(), true)
System:setFullScreen(true)
checkEq(test.fullScreenSwitches(), 1, "one switch")
System:toggleFullScreen()
checkEq(System.fullScreen, false)
checkEq(test.fullScreenSwitches(), 1, "toggle")
checkEq(test.redraws(), 0, "full screen asks no redraw")

-- Documents: an ordinary one is handed over as a file URL; missing files, desktop entries,
-- executable bits and scripts (by name or by content) are refused and nothing starts.
check(test.writeFile("page.html", "<html><body>hello</body></html>"))
check(test.writeFile("notes.txt", "plain text"))
check(test.writeFile("launcher.desktop", "[Desktop Entry]\nType=Application\nExec=true\n"))
check(test.writeFile("install.sh", "echo hi\n"))
check(test.writeFile("hidden.txt", "#!/bin/sh\necho hi\n"))
check(test.writeFile("program.txt", "\127ELF\2\1\1\0\0\0\0\0\0\0\0\0\2\0\62\0"))
local ok, path = System:openDocument("page.html")
checkEq(ok, true, "html")
checkEq(path, "page.html", "path returned")
checkEq(System:openDocument("notes.txt"), true, "text")
local opened = test.opened()
checkEq(#opened, 2, "two opened")
check(contains(opened[1], "/page.html"), "absolute file of " .. opened[1])
for _, refused in ipairs({ "", "missing.pdf", "launcher.desktop", "install.sh", "hidden.txt", "program.txt", "." }) do
    local result, given = System:openDocument(refused)
    checkEq(result, false, "refused " .. refused)
    checkEq(given, refused, "path of " .. refused)
end
checkEq(#test.opened(), 0, "nothing started")
check(test.makeExecutable("notes.txt"))
checkEq(System:openDocument("notes.txt"), false, "executable bit")

-- The frame's pronunciation switch is this container's.
System.pronunciation = false
check(contains(State:get(), "System.FPSInfo = true;"), "System in the state")
checkEq(State:get():find("pronunciation", 1, true), nil, "pronunciation is not saved")
