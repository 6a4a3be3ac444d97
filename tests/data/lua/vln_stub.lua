-- A stand-in for the program's scripting interface, for checking the default scripts and pages
-- without the program: the containers, classes, properties, methods and constants with the Lua
-- names of the scripting interface, and the host's globals. Reading or writing a name a class does
-- not have, calling a method with "." instead of ":", or passing a non-string where a title or a
-- command belongs raises an error. Every menu, tool-bar, binding and on-screen-menu command and
-- check expression is recorded in stub.commands and stub.checks (with where it was given), so that
-- the caller can compile and run each one; bindings whose key text no table accepts are recorded
-- in stub.badKeys.
--
-- Use: stub = dofile("vln_stub.lua"); stub.install(language) then run the script.

local stub = { commands = {}, checks = {}, badKeys = {}, titles = {}, counts = {} }

local function fail(message)
    error(message, 3)
end

local function capitalised(name)
    return name:sub(1, 1):upper() .. name:sub(2)
end

local function requireString(value, what)
    if type(value) ~= "string" then
        fail(what .. " must be a string, got " .. type(value))
    end
    return value
end

local function recordCommand(where, command)
    requireString(command, "command")
    table.insert(stub.commands, { where = where, text = command })
end

local function recordCheck(where, check)
    requireString(check, "check expression")
    table.insert(stub.checks, { where = where, text = check })
end

local function recordTitle(title)
    requireString(title, "title")
    table.insert(stub.titles, title)
end

-- Classes ---------------------------------------------------------------------------------------

local classes = {}

-- shape: properties = { name = default }, methods = { "name", ... } or { name = function }.
local function defineClass(name, shape)
    local class = { name = name, properties = {}, methods = {} }
    for property, default in pairs(shape.properties or {}) do
        class.properties[property] = default
        class.methods["get" .. capitalised(property)] = true
        class.methods["set" .. capitalised(property)] = true
    end
    for key, value in pairs(shape.methods or {}) do
        if type(key) == "number" then
            class.methods[value] = true
        else
            class.methods[key] = value
        end
    end
    for _, common in ipairs(shape.common or { "new", "new_local", "delete", "instance", "getState" }) do
        if class.methods[common] == nil then
            class.methods[common] = true
        end
    end
    classes[name] = class
    return class
end

local objectMeta = {}

local function newObject(class)
    local object = { [".class"] = class, [".values"] = {} }
    for property, default in pairs(class.properties) do
        object[".values"][property] = default
    end
    return setmetatable(object, objectMeta)
end

local function method(object, class, name)
    local impl = class.methods[name]
    return function(self, ...)
        if self ~= object and self ~= stub.vln[class.name] then
            error("method " .. class.name .. ":" .. name .. " called without its object (use ':')", 2)
        end
        if type(impl) == "function" then
            return impl(object, ...)
        end
        local property = name:match("^get(.+)$")
        if property then
            for p in pairs(class.properties) do
                if capitalised(p) == property then
                    return object[".values"][p]
                end
            end
            return 0
        end
        property = name:match("^set(.+)$")
        if property then
            for p in pairs(class.properties) do
                if capitalised(p) == property then
                    object[".values"][p] = (...)
                    return
                end
            end
        end
        return nil
    end
end

objectMeta.__index = function(object, key)
    local class = rawget(object, ".class")
    if class.properties[key] ~= nil then
        return rawget(object, ".values")[key]
    end
    if class.methods[key] then
        return method(object, class, key)
    end
    error("vln." .. class.name .. " has no member '" .. tostring(key) .. "'", 2)
end

objectMeta.__newindex = function(object, key, value)
    local class = rawget(object, ".class")
    if class.properties[key] == nil then
        error("vln." .. class.name .. " has no property '" .. tostring(key) .. "'", 2)
    end
    rawget(object, ".values")[key] = value
end

-- Class tables (vln.Camera and so on): new, new_local, instance and calling give an object.
local function classTable(class, constructor)
    local t = {}
    local instance
    local function make(_, ...)
        local o = newObject(class)
        if constructor then
            constructor(o, ...)
        end
        return o
    end
    t.new = make
    t.new_local = make
    t.instance = function()
        instance = instance or newObject(class)
        return instance
    end
    return setmetatable(t, {
        __call = make,
        __index = function(_, key)
            error("vln." .. class.name .. " has no class member '" .. tostring(key) .. "'", 2)
        end,
    })
end

-- Key texts of the input bindings: the four name tables and the modifiers.
local keyTable = {}
for c = 0, 9 do
    keyTable[tostring(c)] = 0x30 + c
end
for c = 0, 25 do
    keyTable[string.char(65 + c)] = 0x41 + c
end
for name, value in pairs({ BACK = 0x08, BS = 0x08, BACKSPACE = 0x08, TAB = 0x09, RETURN = 0x0D,
    ENTER = 0x0D, PAUSE = 0x13, CAPS = 0x14, CAPSLOCK = 0x14, ESCAPE = 0x1B, ESC = 0x1B,
    SPACE = 0x20, PAGEUP = 0x21, PAGEDOWN = 0x22, END = 0x23, HOME = 0x24, LEFT = 0x25, UP = 0x26,
    RIGHT = 0x27, DOWN = 0x28, PRINT = 0x2A, PRINTSCREEN = 0x2C, INSERT = 0x2D, DELETE = 0x2E,
    DEL = 0x2E, MULT = 0x6A, ADD = 0x6B, SEPARATOR = 0x6C, SUB = 0x6D, PERIOD = 0x6E, DIV = 0x6F,
    NUMLOCK = 0x90, SCROLL = 0x91, SCROLLLOCK = 0x91 }) do
    keyTable[name] = value
end
for c = 0, 9 do
    keyTable["NUM" .. c] = 0x60 + c
end
for c = 1, 12 do
    keyTable["F" .. c] = 0x6F + c
end
local mouseTable = { LBUTTON = 1, MBUTTON = 4, RBUTTON = 2 }
local joystickTable, mouse3dTable = {}, {}
for n = 1, 16 do
    joystickTable["JSBUTTON" .. n] = 2 ^ (n - 1)
end
for n = 1, 8 do
    mouse3dTable["3DMBUTTON" .. n] = 2 ^ (n - 1)
end
local modifiers = { SHIFT = true, CONTROL = true, CTRL = true, ALT = true, META = true }

-- The table that accepts a key text (its name), or nil.
function stub.keyTableOf(text)
    for _, entry in ipairs({ { "key", keyTable }, { "mouse", mouseTable }, { "joystick", joystickTable },
        { "3dmouse", mouse3dTable } }) do
        local code = 0
        for piece in (text .. "+"):gmatch("([^+]*)%+") do
            piece = piece:gsub("^[ \t]+", ""):gsub("[ \t]+$", ""):upper()
            if piece ~= "" and not modifiers[piece] and entry[2][piece] then
                code = code + entry[2][piece]
            end
        end
        if code ~= 0 then
            return entry[1]
        end
    end
    return nil
end

-- The classes ------------------------------------------------------------------------------------

local menuItemClass, toolBarClass, menuActionClass, screenItemClass, screenActionClass

local function newMenuAction(where, title, command, check)
    recordTitle(title)
    recordCommand(where, command)
    if check ~= nil then
        recordCheck(where, check)
    end
    return newObject(menuActionClass)
end

local function spacecraftMenu(itemClass)
    return function(self, title)
        recordTitle(title)
        local item = newObject(itemClass)
        recordCommand("spacecraft submenu", "Camera:setTargetTo('Spacecraft.Probe');")
        return item, title
    end
end

menuActionClass = defineClass("MenuAction", {
    methods = { "setIcon", "setShortcut", "updateCheck",
        setIcon = function(self, path) requireString(path, "icon path"); return self, path end,
        setShortcut = function(self, keys) requireString(keys, "key sequence"); return self, keys end },
    common = { "new", "new_local" },
})
menuItemClass = defineClass("MenuItem", {
    methods = {
        "clear", "addSeparator", "updateChildChecks",
        addMenu = function(self, title)
            if type(title) == "table" then
                return title
            end
            recordTitle(title)
            return newObject(menuItemClass), title
        end,
        addAction = function(self, title, command, check)
            if type(title) == "table" then
                return title
            end
            return newMenuAction("menu", title, command, check), title, command, check
        end,
        addTargetToSpacecrafts = nil,
    },
    common = { "new", "new_local" },
})
menuItemClass.methods.addTargetToSpacecrafts = spacecraftMenu(menuItemClass)
toolBarClass = defineClass("ToolBar", {
    methods = {
        "setIconSize", "addSeparator", "clear",
        addAction = function(self, title, command, check)
            if type(title) == "table" then
                return
            end
            return newMenuAction("tool bar", title, command, check), title, command, check
        end,
    },
    common = { "new", "new_local" },
})

local function screenBuilder(kind)
    return function(self, title)
        recordTitle(title)
        local count = stub.counts[kind] or 0
        if count == 0 then
            return nil, title
        end
        return newObject(screenItemClass), title
    end
end

local screenMethods = {
    "clear",
    addMenu = function(self, title)
        if type(title) == "table" then
            return title
        end
        recordTitle(title)
        return newObject(screenItemClass), title
    end,
    addAction = function(self, title, command, check)
        if type(title) == "table" then
            return title
        end
        recordTitle(title)
        recordCommand("on-screen menu", command)
        if check ~= nil then
            recordCheck("on-screen menu", check)
        end
        return newObject(screenActionClass), title, command, check
    end,
    addImages = screenBuilder("Images"),
    addMovies = screenBuilder("Movies"),
    addAudio = screenBuilder("Audio"),
    addCharts = screenBuilder("Charts"),
    addTitles = screenBuilder("Titles"),
}
screenActionClass = defineClass("ScreenMenuAction", {
    properties = { title = "" },
    methods = { "trigger", "isCheckable", "isChecked" },
    common = { "new", "new_local" },
})
screenItemClass = defineClass("ScreenMenuItem", {
    properties = { title = "" },
    methods = screenMethods,
    common = { "new", "new_local", "delete" },
})
screenItemClass.methods.addTargetToSpacecrafts = spacecraftMenu(screenItemClass)

local containers = {
    Camera = { properties = { mode = 1, modeDuration = 5, landingMode = 0, zoom = 1, azimuth = 0,
        altitude = 0, fov = 45, target = "Planet.Earth", duration = 3, zoomMode = 2, targetScale = 30,
        takeoffScale = 7.5, headLight = false, viewInfo = false },
        methods = { "getCameraState", "forceMode", "setModeTo", "toggleMode", "toggleModeTo",
            "toggleLandingMode", "setOrient", "addOrient", "getOrient", "setOrientTo", "setEuler",
            "addEuler", "getEuler", "setEulerTo", "addEulerTo", "setZoomTo", "setZoomLog", "getZoomLog",
            "setZoomLogTo", "setAzimuthTo", "setAltitudeTo", "setFovTo", "setTargetTo", "look", "lookTo",
            "jumpToTarget", "jumpToHome", "toggleHeadLight", "toggleViewInfo" } },
    Targets = { properties = { selectMode = 1 }, methods = { "select" } },
    Time = { properties = { year = 2000, month = 1, day = 1, hour = 0, min = 0, minute = 0, sec = 0,
        second = 0, localYear = 2000, localMonth = 1, localDay = 1, localHour = 9, localMin = 0,
        localMinute = 0, localSec = 0, localSecond = 0, JD = 2451544.5, step = 2, stepValue = 0.0069,
        speed = 0, realtime = false, timeInfo = true },
        methods = { "forward", "rewind", "setCurrent", "setTime", "getTime", "setTimeTo", "setLocalTime",
            "getLocalTime", "setLocalTimeTo", "setJDTo", "prevStep", "nextStep", "stop", "toggleRealtime",
            "toggleTimeInfo" } },
    Places = { properties = { pointer = true, labels = true, labelSize = 3.2, landscape = true },
        methods = { "togglePointer", "toggleLabels", "toggleLandscape", "addLabelGroup", "addLandscape",
            "addPlace" } },
    Planets = { properties = { visible = true, labels = true, orbits = true, axes = false, clouds = true,
        cityLights = true, atmosphere = 2, shadows = true, shadowBorders = false, topoAmplification = 1 },
        methods = { "toggle", "toggleLabels", "toggleOrbits", "toggleAxes", "toggleClouds",
            "toggleCityLights", "toggleAtmosphere", "toggleShadows", "toggleShadowBorders", "setScale",
            "setScaleTo", "getScale" } },
    Stars = { properties = { visible = true, labels = true, selectedLabels = true, bayerLabels = false,
        flamsteedLabels = false, hipLabels = false, markingType = "None", brightness = 1 },
        methods = { "toggle", "toggleLabels", "toggleSelectedLabels", "toggleBayerLabels",
            "toggleFlamsteedLabels", "toggleHipLabels", "toggleMarkingType", "setBrightnessTo", "brighten",
            "darken", "defaultBrightness", "select", "deselect", "isSelected" } },
    Constels = { properties = { labels = false, lines = false, illusts = false, bounds = false },
        methods = { "toggleLabels", "toggleLines", "toggleIllusts", "toggleBounds", "show", "hide",
            "isVisible" } },
    Milkyway = { properties = { type = "Normal" }, methods = { "toggleType" } },
    Galaxies = { properties = { ourGalaxy = true, globularClusters = true, GCs = true, NGCs = false,
        nearbyGalaxies = true, distantGalaxies = true, SDSS = true, quasars = true, QSOs = true },
        methods = { "toggleOurGalaxy", "toggleGlobularClusters", "toggleGCs", "toggleNGCs",
            "toggleNearbyGalaxies", "toggleDistantGalaxies", "toggleSDSS", "toggleQuasars", "toggleQSOs" } },
    Grids = { properties = { equatorial = false, ecliptic = false, galactic = false, horizontal = false,
        circleScales = true, squareScales = false },
        methods = { "toggleEquatorial", "toggleEcliptic", "toggleGalactic", "toggleHorizontal",
            "toggleCircleScales", "toggleSquareScales" } },
    Pointer = { properties = { visible = false }, methods = { "toggle", "setPos", "addPos", "getPos" } },
    Input = { properties = { orientSpeed = 1, zoomSpeed = 1, rollSpeed = 1, pointerSpeed = 1,
        inertiaThreshold = 150, helpInfo = false },
        methods = { "removeShortcut", "getKeyShortcut", "getNumKeyShortcuts", "left", "right", "up", "down",
            "zoomUp", "zoomDown", "rollLeft", "rollRight", "close", "toggleHelpInfo",
            addShortcut = function(self, key, rep, command, description)
                requireString(key, "key text")
                requireString(description, "description")
                recordCommand("binding " .. key, command)
                if not stub.keyTableOf(key) then
                    table.insert(stub.badKeys, key)
                    return false, key, command, description
                end
                return true, key, command, description
            end } },
    Renderer = { properties = { antialias = false, pointSmooth = false, lineSmooth = true, textSmooth = false,
        stereoType = "None", stereoSeparation = 6.4, interactive = true, frame = 0,
        renderFileNamePattern = "output%04i.png", renderWidth = 1024, renderHeight = 768 },
        methods = { "toggleAntialias", "togglePointSmooth", "toggleLineSmooth", "toggleTextSmooth", "setup",
            "requestRedraw", "render", "renderToFile", "captureToFile", "resetFrame" } },
    System = { properties = { fontScale = 1.4, pronunciation = false, FPSInfo = false, applicationInfo = false,
        versionInfo = false, debugInfo = false, fullScreen = false },
        methods = { "togglePronunciation", "toggleFPSInfo", "toggleApplicationInfo", "toggleVersionInfo",
            "toggleDebugInfo", "toggleFullScreen", "openDocument" } },
    GUI = { properties = { targetBrowser = false, timeSetting = false, UIBrowser = false, scriptEditor = false,
        scriptOutput = false, UIBrowserUrl = "ui/index.html", styleSheet = "" },
        methods = { "setPlaceSetting", "getPlaceSetting", "togglePlaceSetting", "setOptionSetting",
            "getOptionSetting", "toggleOptionSetting", "toggleTargetBrowser", "toggleTimeSetting",
            "toggleUIBrowser", "toggleScriptEditor", "toggleScriptOutput", "saveImageDialog",
            "openStateDialog", "saveStateDialog", "openScriptDialog", "saveScriptDialog", "clearScript",
            "runScript", "quit", "resetWindows", "aboutDialog", "updateProgress", "loadStyleSheet",
            addMenu = function(self, title)
                if type(title) == "table" then
                    return title
                end
                recordTitle(title)
                return newObject(menuItemClass), title
            end,
            addToolBar = function(self, title)
                if type(title) == "table" then
                    return title
                end
                recordTitle(title)
                return newObject(toolBarClass), title
            end } },
    ScreenMenu = { properties = { angle = 0, title = "" },
        methods = { "enter", "cancel", "up", "down" } },
}
for name, shape in pairs(screenMethods) do
    if type(name) == "number" then
        table.insert(containers.ScreenMenu.methods, shape)
    else
        containers.ScreenMenu.methods[name] = shape
    end
end
-- Movies, Audio, Images, Charts and Titles: the media-list family.
local function mediaList(countGetter, playback)
    local methods = { "toggle", "prev", "next", "first", "last",
        [countGetter] = function() return stub.counts[countGetter:sub(7)] or 0 end,
        getName = function(self, i) return "Entry" .. tostring(i or "") end }
    if playback then
        for _, m in ipairs({ "play", "pause", "togglePlaying" }) do
            table.insert(methods, m)
        end
    end
    local properties = { visible = false, name = "None", index = 0 }
    if playback then
        properties.playing = false
        properties.frame = 0
        properties.frameLength = 0
    end
    return { properties = properties, methods = methods }
end
containers.Movies = mediaList("getNumMovies", true)
containers.Audio = mediaList("getNumAudio", true)
containers.Images = mediaList("getNumImages", false)
containers.Charts = mediaList("getNumCharts", false)
containers.Titles = mediaList("getNumTitles", false)
for _, body in ipairs({ "Satellites", "Asteroids", "TNObjects", "Comets", "Spacecrafts" }) do
    local shape = { properties = { visible = true, labels = true, orbits = true },
        methods = { "toggle", "toggleLabels", "toggleOrbits", "show", "hide", "isVisible" } }
    if body ~= "Spacecrafts" then
        shape.properties.selectedOnly = true
        table.insert(shape.methods, "toggleSelectedOnly")
    end
    if body == "TNObjects" then
        shape.properties.oort = true
        table.insert(shape.methods, "toggleOort")
    end
    containers[body] = shape
end

-- Installing the globals -------------------------------------------------------------------------

function stub.install(language)
    local vln = { LANGUAGE = language or "", APPNAME = "kivoraQt", APPVERSION = "0.1.0",
        UNIT_KM = 3.2407793e-14, UNIT_AU = 4.8481368e-06, UNIT_LY = 0.30660139,
        PLANETARIUM = 0, HIPPARCOS = 1, HORIZONTAL = 0, SURFACEVIEW = 1,
        ZOOM_NONE = 0, ZOOM_AUTO = 1, ZOOM_ALWAYS = 2,
        SELECT_NONE = 0, SELECT_MOUSEOVER = 1, SELECT_MOUSECLICK = 2,
        ATMOS_NONE = 0, ATMOS_SINGLE = 1, ATMOS_MULTIPLE = 2, STEP_VALUE = 10 }
    for i, step in ipairs({ "STEP_10SEC", "STEP_MIN", "STEP_10MIN", "STEP_HOUR", "STEP_DAY", "STEP_WEEK",
        "STEP_MONTH", "STEP_YEAR", "STEP_10YEAR", "STEP_100YEAR" }) do
        vln[step] = i - 1
    end
    stub.vln = vln
    _G.vln = vln
    for name, shape in pairs(containers) do
        local class = classes[name] or defineClass(name, shape)
        vln[name] = classTable(class)
        _G[name] = vln[name]:instance()
    end
    vln.MenuItem = classTable(menuItemClass, function(o, title) recordTitle(title) end)
    vln.ToolBar = classTable(toolBarClass, function(o, title) recordTitle(title) end)
    vln.MenuAction = classTable(menuActionClass, function(o, title, command, check)
        recordTitle(title)
        recordCommand("action", command)
        if check ~= nil then
            recordCheck("action", check)
        end
    end)
    vln.ScreenMenuItem = classTable(screenItemClass)
    vln.ScreenMenuAction = classTable(screenActionClass, function(o, title, command, check)
        recordTitle(title)
        recordCommand("on-screen action", command)
        if check ~= nil then
            recordCheck("on-screen action", check)
        end
    end)
    local easeClass = defineClass("Ease", { methods = { "getValue", "getVelocity" },
        common = { "new", "new_local", "delete" } })
    vln.Ease = classTable(easeClass)
    local stateClass = defineClass("StateManager", { methods = { "registerContainer", "getNumContainers",
        "get", "set", "store", "restore", "getStored", "canRestore", "storeAsInit", "resetInit" },
        common = { "new", "new_local", "delete", "instance" } })
    vln.StateManager = classTable(stateClass)
    _G.State = vln.StateManager:instance()
    local scriptClass = defineClass("Script", { methods = { "eval", "evalFile", "evalIf", "beginRecording",
        "endRecording", "isRecording", "record", "output" }, common = { "new", "new_local", "delete", "instance" } })
    scriptClass.name = "Script"
    _G.Script = classTable(scriptClass)
    stub.vln.Script = _G.Script
    _G.__g_bResult = false
    _G.WAIT_NONE, _G.WAIT_CONTINUE, _G.WAIT_TIME, _G.WAIT_FRAME, _G.WAIT_COMMAND = 0, 1, 2, 3, 4
    _G.LOOP_STOP, _G.LOOP_LOOP, _G.LOOP_SWING = 0, 1, 2
    _G.waitTime = function(seconds) assert(type(seconds) == "number", "waitTime needs seconds") end
    _G.waitFrame = function(frames) assert(type(frames) == "number", "waitFrame needs frames") end
    _G.waitCommand = function() end
    _G.waitNext = function() end
    _G.print = function() end
    local interp = {}
    for _, kind in ipairs({ "Linear", "Smooth", "OneShot" }) do
        for _, size in ipairs({ "1", "3", "4", "Quat" }) do
            local name = kind .. size
            interp[name] = { new = function() return {} end }
            _G[name] = function() return {} end
        end
    end
    _G.juvInterp = interp
end

return stub
