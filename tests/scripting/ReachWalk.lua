-- A walk through everything a script can reach, the way a script reaches it: from the global
-- table, the stack of the walk and a value of every kind, through every table's keys and values
-- (raw, and the names the binding run time uses, looked up with the metamethods), the metatable of
-- every value, an object's peer table and the run time's names looked up on it, the environment
-- and the upvalues of every Lua function, what debug.getinfo gives for every function and every
-- level of every thread met, and what every function of the debug table gives for every value. Needs the hooks test.forbidden and
-- test.upvalues (tests/scripting/RunTimeHooks.h).
--
-- reachWalk([visit]) gives every value met to test.forbidden, and to visit when given; it returns
-- the findings ("<path>: <what it is>") and the number of values walked.

local runTimeNames = {
    "tolua_ubox", ".collector", "__gc", "__index", "__newindex", "__call", "__metatable", "__mode",
    ".get", ".set", ".call", ".geti", ".seti", ".self", ".c_instance", "tolua_super", "tolua_gc",
}

local function index(t, k)
    return t[k]
end

-- The first result of f(...) when it runs without an error.
local function try(f, ...)
    local ok, value = pcall(f, ...)
    if ok then
        return value
    end
end

function reachWalk(visit)
    local forbidden, upvalues = test.forbidden, test.upvalues
    local seen, kinds, queue, findings = {}, {}, {}, {}
    -- Every function of the debug table is also called with each value (and a level or index of 1):
    -- whatever it gives is walked too. Not sethook, which would take the host's hook away.
    local debugNames = {}
    for name, f in pairs(debug) do
        if type(f) == "function" and name ~= "sethook" then
            debugNames[#debugNames + 1] = name
        end
    end
    table.sort(debugNames)
    local function add(value, path)
        if value == nil then
            return
        end
        local what = forbidden(value)
        if what then
            findings[#findings + 1] = path .. ": " .. what
            return
        end
        local kind = type(value)
        if kind == "table" or kind == "function" or kind == "userdata" or kind == "thread" then
            if seen[value] then
                return
            end
            seen[value] = true
        elseif kinds[kind] then
            return
        else
            kinds[kind] = true
        end
        queue[#queue + 1] = { value, path }
    end

    add(_G, "_G")
    for _, value in ipairs({ "", 0, true, print, coroutine.create(print) }) do
        add(value, "a " .. type(value))
    end
    for level = 1, 1000 do
        local info = debug.getinfo(level, "nSlufL")
        if not info then
            break
        end
        add(info, "debug.getinfo(" .. level .. ")")
    end

    local head = 1
    while queue[head] do
        local value, path = queue[head][1], queue[head][2]
        queue[head] = false
        head = head + 1
        if visit then
            visit(value)
        end
        local kind = type(value)
        add(getmetatable(value), "getmetatable(" .. path .. ")")
        if kind == "table" then
            for k, v in next, value do
                local name = type(k) == "string" and k or "<" .. type(k) .. ">"
                add(k, path .. ": a key")
                add(v, path .. "[" .. name .. "]")
            end
        elseif kind == "userdata" then
            add(try(tolua.getpeer, value), "tolua.getpeer(" .. path .. ")")
        elseif kind == "function" then
            add(try(getfenv, value), "getfenv(" .. path .. ")")
            local list, count = upvalues(value)
            for i = 1, count do
                add(list[i], "upvalue " .. i .. " of " .. path)
            end
            add(debug.getinfo(value, "nSlufL"), "debug.getinfo(" .. path .. ")")
        elseif kind == "thread" then
            for level = 0, 1000 do
                local info = debug.getinfo(value, level, "nSlufL")
                if not info then
                    break
                end
                add(info, "debug.getinfo(" .. path .. ", " .. level .. ")")
            end
            add(debug.traceback(value), "debug.traceback(" .. path .. ")")
        end
        if kind == "table" or kind == "userdata" then
            for _, name in ipairs(runTimeNames) do
                add(try(index, value, name), path .. "." .. name)
            end
        end
        for _, name in ipairs(debugNames) do
            add(try(debug[name], value), "debug." .. name .. "(" .. path .. ")")
            add(try(debug[name], value, 1), "debug." .. name .. "(" .. path .. ", 1)")
        end
    end
    return findings, head - 1
end
