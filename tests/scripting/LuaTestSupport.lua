-- Checks for the Lua test files. Each failed check raises an error that names the line of the
-- check, which ends the file and fails its test case.

function show(value)
    if type(value) == "string" then
        return string.format("%q", value)
    end
    return tostring(value)
end

function check(condition, what)
    if not condition then
        error("check failed: " .. (what or "?"), 2)
    end
end

function checkEq(actual, expected, what)
    if actual ~= expected then
        error(string.format("%s: expected %s, got %s", what or "value", show(expected), show(actual)), 2)
    end
end

function checkNear(actual, expected, tolerance, what)
    if type(actual) ~= "number" or math.abs(actual - expected) > tolerance then
        error(string.format("%s: expected %s (within %s), got %s", what or "value", show(expected),
            show(tolerance), show(actual)), 2)
    end
end

-- Whether `text` holds `part` as it is.
function contains(text, part)
    return type(text) == "string" and string.find(text, part, 1, true) ~= nil
end

-- Runs a statement through the host: it must fail with an error text holding `part` (when given),
-- and the host must still run statements afterwards. Returns the error text.
function checkFails(statement, part)
    local err = Script:instance():eval(statement)
    if err == "" then
        error("no error from: " .. statement, 2)
    end
    if part and not contains(err, part) then
        error(string.format("error of %s: expected %s in %s", statement, show(part), show(err)), 2)
    end
    local after = Script:instance():eval("hostStillWorks = (hostStillWorks or 0) + 1")
    if after ~= "" then
        error("the host fails after " .. statement .. ": " .. after, 2)
    end
    test.output()
    return err
end

-- Runs a statement through the host: it must not fail.
function checkRuns(statement)
    local err = Script:instance():eval(statement)
    if err ~= "" then
        error(string.format("%s failed: %s", statement, err), 2)
    end
end

-- Runs a statement through the host: it must not fail and must mirror exactly the messages given
-- (texts as test.messages() gives them; none for a refused or unchanged value).
function checkSends(statement, ...)
    test.messages()
    local err = Script:instance():eval(statement)
    if err ~= "" then
        error(string.format("%s failed: %s", statement, err), 2)
    end
    local sent = table.concat(test.messages(), " | ")
    local expected = table.concat({ ... }, " | ")
    if sent ~= expected then
        error(string.format("%s sent %s, expected %s", statement, show(sent), show(expected)), 2)
    end
end

-- The longest list show, hide, select and deselect take. object:method(list) with a list of that
-- length led by `key` (and a name that matches nothing) is read and changes state(); one a byte
-- longer is refused with a Lua error before it is read, and changes nothing.
listBound = 4 * 1024 * 1024
function checkListBound(object, method, key, state)
    local list = key .. " " .. string.rep("x", listBound - #key - 1)
    local before = state()
    local ok, err = pcall(object[method], object, list .. " ")
    if ok or not contains(err, "argument #2 is a text of 4194305 bytes, longer than the 4194304 a list may have") then
        error(string.format("%s of a list past the bound: %s", method, show(err)), 2)
    end
    if state() ~= before then
        error(method .. " of a list past the bound changed the state", 2)
    end
    object[method](object, list)
    if state() == before then
        error(method .. " of a list at the bound changed nothing", 2)
    end
end
