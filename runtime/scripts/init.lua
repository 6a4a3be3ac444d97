-- Start-up script of kivoraQt, run once after the places file. It builds the menus and the tool
-- bar of the main window, the key, mouse and controller bindings and the on-screen menu, then
-- runs the settings that the option window saved (scripts/option.lua) and the start state that
-- State:storeAsInit() wrote (state/init.lua), when they exist.
--
-- The file is plain ASCII. Japanese texts are code page 932 bytes written as decimal escapes;
-- make one with
--   python3 -c "print(''.join('\\%d' % b for b in 'TEXT'.encode('cp932')))"
-- T(english, japanese) picks the text of the display language (vln.LANGUAGE is "_jp" for the
-- Japanese interface). Menu and binding commands are separate Lua chunks: they name the global
-- containers (Camera, Time, Stars ...), never the locals of this file.

local japanese = (vln.LANGUAGE == "_jp")
local function T(english, japaneseText)
    if japanese then
        return japaneseText
    end
    return english
end

-- A checkable entry that switches a boolean property: title, the container and the property.
local function addSwitch(menu, title, object, property)
    return menu:addAction(title, object .. "." .. property .. " = not " .. object .. "." .. property .. ";",
        object .. "." .. property)
end

-- A radio-like entry: title, the statement, and the expression that marks it.
local function addChoice(menu, title, statement, check)
    return menu:addAction(title, statement, check)
end

---------------------------------------------------------------------------------------------------
-- Menus of the main window
---------------------------------------------------------------------------------------------------

local fileMenu = GUI:addMenu(T("&File", "\131t\131@\131C\131\139(&F)"))
fileMenu:addAction(T("&Open State...", "\143\243\145\212\130\240\138J\130\173(&O)..."), "GUI:openStateDialog();")
fileMenu:addAction(T("&Save State...", "\143\243\145\212\130\240\149\219\145\182(&S)..."), "GUI:saveStateDialog();")
fileMenu:addAction(T("Save &Image...", "\137\230\145\156\130\240\149\219\145\182(&I)..."), "GUI:saveImageDialog();")
fileMenu:addSeparator()
fileMenu:addAction(T("Keep as Start State", "\139N\147\174\142\158\130\204\143\243\145\212\130\198\130\181\130\196\139L\137\175"), "State:storeAsInit();")
fileMenu:addAction(T("Forget Start State", "\139N\147\174\142\158\130\204\143\243\145\212\130\240\143\193\139\142"), "State:resetInit();")
fileMenu:addSeparator()
fileMenu:addAction(T("&Quit", "\143I\151\185(&Q)"), "GUI:quit();"):setShortcut("Ctrl+Q")

local viewMenu = GUI:addMenu(T("&View", "\149\92\142\166(&V)"))
local starMenu = viewMenu:addMenu(T("Stars", "\141P\144\175"))
addSwitch(starMenu, T("Stars", "\141P\144\175"), "Stars", "visible")
addSwitch(starMenu, T("Star Names", "\141P\144\175\150\188"), "Stars", "labels")
addSwitch(starMenu, T("Bayer Designations", "\131o\131C\131G\131\139\149\132\141\134"), "Stars", "bayerLabels")
addSwitch(starMenu, T("Flamsteed Numbers", "\131t\131\137\131\128\131X\131e\131B\129[\131h\148\212\141\134"), "Stars", "flamsteedLabels")
addSwitch(starMenu, T("HIP Numbers", "HIP\148\212\141\134"), "Stars", "hipLabels")
starMenu:addSeparator()
addChoice(starMenu, T("No Marks", "\136\243\130\200\130\181"), "Stars.markingType = 'None';", "Stars.markingType == 'None'")
addChoice(starMenu, T("Mark Binary Stars", "\152A\144\175\130\201\136\243"), "Stars.markingType = 'Binary';", "Stars.markingType == 'Binary'")
addChoice(starMenu, T("Mark Stars with Planets", "\152f\144\175\130\240\142\157\130\194\141P\144\175\130\201\136\243"), "Stars.markingType = 'ExoPlanets';",
    "Stars.markingType == 'ExoPlanets'")
starMenu:addSeparator()
starMenu:addAction(T("Brighter", "\150\190\130\233\130\173"), "Stars:brighten();")
starMenu:addAction(T("Fainter", "\136\195\130\173"), "Stars:darken();")
starMenu:addAction(T("Default Brightness", "\149W\143\128\130\204\150\190\130\233\130\179"), "Stars:defaultBrightness();")

local constelMenu = viewMenu:addMenu(T("Constellations", "\144\175\141\192"))
addSwitch(constelMenu, T("Figures", "\144\175\141\192\144\252"), "Constels", "lines")
addSwitch(constelMenu, T("Names", "\144\175\141\192\150\188"), "Constels", "labels")
addSwitch(constelMenu, T("Boundaries", "\144\175\141\192\139\171\138E"), "Constels", "bounds")
addSwitch(constelMenu, T("Illustrations", "\144\175\141\192\138G"), "Constels", "illusts")

local milkyMenu = viewMenu:addMenu(T("Milky Way", "\147V\130\204\144\236"))
addChoice(milkyMenu, T("None", "\130\200\130\181"), "Milkyway.type = 'None';", "Milkyway.type == 'None'")
addChoice(milkyMenu, T("Normal", "\149W\143\128"), "Milkyway.type = 'Normal';", "Milkyway.type == 'Normal'")
addChoice(milkyMenu, T("Bright", "\150\190\130\233\130\162"), "Milkyway.type = 'Bright';", "Milkyway.type == 'Bright'")
addChoice(milkyMenu, T("Infrared", "\144\212\138O\144\252"), "Milkyway.type = 'Infrared';", "Milkyway.type == 'Infrared'")

local galaxyMenu = viewMenu:addMenu(T("Galaxies", "\139\226\137\205"))
addSwitch(galaxyMenu, T("Our Galaxy", "\147V\130\204\144\236\139\226\137\205"), "Galaxies", "ourGalaxy")
addSwitch(galaxyMenu, T("Globular Clusters", "\139\133\143\243\144\175\146c"), "Galaxies", "globularClusters")
addSwitch(galaxyMenu, T("NGC/IC Objects", "NGC/IC\147V\145\204"), "Galaxies", "NGCs")
addSwitch(galaxyMenu, T("Nearby Galaxies", "\139\223\150T\130\204\139\226\137\205"), "Galaxies", "nearbyGalaxies")
addSwitch(galaxyMenu, T("Distant Galaxies", "\137\147\149\251\130\204\139\226\137\205"), "Galaxies", "distantGalaxies")
addSwitch(galaxyMenu, T("Quasars", "\131N\131G\129[\131T\129["), "Galaxies", "quasars")

local planetMenu = viewMenu:addMenu(T("Planets", "\152f\144\175"))
addSwitch(planetMenu, T("Planets", "\152f\144\175"), "Planets", "visible")
addSwitch(planetMenu, T("Names", "\150\188\145O"), "Planets", "labels")
addSwitch(planetMenu, T("Orbits", "\139O\147\185"), "Planets", "orbits")
addSwitch(planetMenu, T("Axes", "\142\169\147]\142\178"), "Planets", "axes")
addSwitch(planetMenu, T("Clouds", "\137_"), "Planets", "clouds")
addSwitch(planetMenu, T("City Lights", "\150\233\140i"), "Planets", "cityLights")
addSwitch(planetMenu, T("Eclipse Shadows", "\144H\130\204\137e"), "Planets", "shadows")
planetMenu:addSeparator()
addChoice(planetMenu, T("No Atmosphere", "\145\229\139C\130\200\130\181"), "Planets.atmosphere = vln.ATMOS_NONE;",
    "Planets.atmosphere == vln.ATMOS_NONE")
addChoice(planetMenu, T("Single Scattering", "\146P\142U\151\144\130\204\145\229\139C"), "Planets.atmosphere = vln.ATMOS_SINGLE;",
    "Planets.atmosphere == vln.ATMOS_SINGLE")
addChoice(planetMenu, T("Multiple Scattering", "\145\189\143d\142U\151\144\130\204\145\229\139C"), "Planets.atmosphere = vln.ATMOS_MULTIPLE;",
    "Planets.atmosphere == vln.ATMOS_MULTIPLE")

local bodyMenu = viewMenu:addMenu(T("Small Bodies", "\143\172\147V\145\204"))
addSwitch(bodyMenu, T("Satellites", "\137q\144\175"), "Satellites", "visible")
addSwitch(bodyMenu, T("Satellite Names", "\137q\144\175\130\204\150\188\145O"), "Satellites", "labels")
addSwitch(bodyMenu, T("Satellite Orbits", "\137q\144\175\130\204\139O\147\185"), "Satellites", "orbits")
bodyMenu:addSeparator()
addSwitch(bodyMenu, T("Asteroids", "\143\172\152f\144\175"), "Asteroids", "visible")
addSwitch(bodyMenu, T("Asteroid Names", "\143\172\152f\144\175\130\204\150\188\145O"), "Asteroids", "labels")
addSwitch(bodyMenu, T("Trans-Neptunian Objects", "\145\190\151z\140n\138O\137\143\147V\145\204"), "TNObjects", "visible")
addSwitch(bodyMenu, T("Oort Cloud", "\131I\129[\131\139\131g\130\204\137_"), "TNObjects", "oort")
addSwitch(bodyMenu, T("Comets", "\156a\144\175"), "Comets", "visible")
addSwitch(bodyMenu, T("Comet Names", "\156a\144\175\130\204\150\188\145O"), "Comets", "labels")
addSwitch(bodyMenu, T("Spacecraft", "\146T\141\184\139@"), "Spacecrafts", "visible")
addSwitch(bodyMenu, T("Spacecraft Trajectories", "\146T\141\184\139@\130\204\139O\144\213"), "Spacecrafts", "orbits")

local gridMenu = viewMenu:addMenu(T("Grids and Scales", "\141\192\149W\144\252\130\198\150\218\144\183\130\232"))
addSwitch(gridMenu, T("Equatorial Grid", "\144\212\147\185\141\192\149W"), "Grids", "equatorial")
addSwitch(gridMenu, T("Ecliptic", "\137\169\147\185"), "Grids", "ecliptic")
addSwitch(gridMenu, T("Galactic Grid", "\139\226\137\205\141\192\149W"), "Grids", "galactic")
addSwitch(gridMenu, T("Altitude and Azimuth", "\141\130\147x\149\251\136\202"), "Grids", "horizontal")
addSwitch(gridMenu, T("Distance Circles", "\139\151\151\163\130\204\137~"), "Grids", "circleScales")
addSwitch(gridMenu, T("Distance Squares", "\139\151\151\163\130\204\142l\138p"), "Grids", "squareScales")

local placeMenu = viewMenu:addMenu(T("Places", "\146n\150\188"))
addSwitch(placeMenu, T("Place Names", "\146n\150\188"), "Places", "labels")
addSwitch(placeMenu, T("Landscape", "\149\151\140i"), "Places", "landscape")
addSwitch(placeMenu, T("Point under the Camera", "\131J\131\129\131\137\146\188\137\186\130\204\147_"), "Places", "pointer")

viewMenu:addSeparator()
addSwitch(viewMenu, T("Date and Time", "\147\250\142\158"), "Time", "timeInfo")
addSwitch(viewMenu, T("View Information", "\142\139\147_\130\204\143\238\149\241"), "Camera", "viewInfo")
addSwitch(viewMenu, T("Frame Rate", "\131t\131\140\129[\131\128\131\140\129[\131g"), "System", "FPSInfo")
addSwitch(viewMenu, T("Readings of Names", "\130\211\130\232\130\170\130\200"), "System", "pronunciation")

local cameraMenu = GUI:addMenu(T("&Camera", "\131J\131\129\131\137(&C)"))
addChoice(cameraMenu, T("Stand on the Ground", "\146n\143\227\130\201\141~\130\232\130\233"), "Camera:setModeTo(vln.PLANETARIUM);",
    "Camera.mode == vln.PLANETARIUM")
addChoice(cameraMenu, T("Fly in Space", "\137F\146\136\130\214\148\242\130\212"), "Camera:setModeTo(vln.HIPPARCOS);", "Camera.mode == vln.HIPPARCOS")
cameraMenu:addAction(T("&Home", "\131z\129[\131\128(&H)"), "Camera:jumpToHome();")
cameraMenu:addSeparator()
addChoice(cameraMenu, T("Horizontal View", "\144\133\149\189\130\204\142\139\150\236"), "Camera.landingMode = vln.HORIZONTAL;",
    "Camera.landingMode == vln.HORIZONTAL")
addChoice(cameraMenu, T("Surface View", "\146n\149\92\130\204\142\139\150\236"), "Camera.landingMode = vln.SURFACEVIEW;",
    "Camera.landingMode == vln.SURFACEVIEW")
addSwitch(cameraMenu, T("Head Light", "\131w\131b\131h\131\137\131C\131g"), "Camera", "headLight")
cameraMenu:addSeparator()

-- Targets: title, target name.
local targets = {
    { T("Sun", "\145\190\151z"), "Sun" },
    { T("Mercury", "\144\133\144\175"), "Planet.Mercury" },
    { T("Venus", "\139\224\144\175"), "Planet.Venus" },
    { T("Earth", "\146n\139\133"), "Planet.Earth" },
    { T("Moon", "\140\142"), "Satellite.Moon" },
    { T("Mars", "\137\206\144\175"), "Planet.Mars" },
    { T("Jupiter", "\150\216\144\175"), "Planet.Jupiter" },
    { T("Saturn", "\147y\144\175"), "Planet.Saturn" },
    { T("Uranus", "\147V\137\164\144\175"), "Planet.Uranus" },
    { T("Neptune", "\138C\137\164\144\175"), "Planet.Neptune" },
    { T("Pluto", "\150\187\137\164\144\175"), "Planet.Pluto" },
}
local farTargets = {
    { T("Solar System", "\145\190\151z\140n"), "Other.SolarSystem" },
    { T("Galactic Center", "\139\226\137\205\146\134\144S"), "Other.OurGalaxyCenter" },
    { T("Our Galaxy", "\147V\130\204\144\236\139\226\137\205"), "Other.OurGalaxy" },
    { T("Andromeda Galaxy", "\131A\131\147\131h\131\141\131\129\131_\139\226\137\205"), "Other.M31" },
    { T("Virgo Cluster", "\130\168\130\198\130\223\141\192\139\226\137\205\146c"), "Other.M87" },
    { T("Large Scale Structure", "\137F\146\136\130\204\145\229\139K\150\205\141\92\145\162"), "Other.LSS" },
}
local function addTargets(menu, list)
    for _, entry in ipairs(list) do
        menu:addAction(entry[1], "Camera:setTargetTo('" .. entry[2] .. "');", "Camera.target == '" .. entry[2] .. "'")
    end
end
local targetMenu = cameraMenu:addMenu(T("Solar System", "\145\190\151z\140n"))
addTargets(targetMenu, targets)
local farMenu = cameraMenu:addMenu(T("Far Away", "\137\147\130\173\130\214"))
addTargets(farMenu, farTargets)
cameraMenu:addTargetToSpacecrafts(T("Spacecraft", "\146T\141\184\139@"))
cameraMenu:addSeparator()
local zoomMenu = cameraMenu:addMenu(T("Zoom on Flights", "\136\218\147\174\142\158\130\204\131Y\129[\131\128"))
addChoice(zoomMenu, T("Keep the Distance", "\139\151\151\163\130\240\149\219\130\194"), "Camera.zoomMode = vln.ZOOM_NONE;",
    "Camera.zoomMode == vln.ZOOM_NONE")
addChoice(zoomMenu, T("Zoom When Needed", "\149K\151v\130\200\130\198\130\171\131Y\129[\131\128"), "Camera.zoomMode = vln.ZOOM_AUTO;",
    "Camera.zoomMode == vln.ZOOM_AUTO")
addChoice(zoomMenu, T("Always Zoom", "\143\237\130\201\131Y\129[\131\128"), "Camera.zoomMode = vln.ZOOM_ALWAYS;",
    "Camera.zoomMode == vln.ZOOM_ALWAYS")
local pickMenu = cameraMenu:addMenu(T("Pick Labels", "\150\188\145O\130\204\145I\145\240"))
addChoice(pickMenu, T("Never", "\145I\145\240\130\181\130\200\130\162"), "Targets.selectMode = vln.SELECT_NONE;",
    "Targets.selectMode == vln.SELECT_NONE")
addChoice(pickMenu, T("On Mouse Over", "\131}\131E\131X\130\240\143d\130\203\130\196\145I\145\240"), "Targets.selectMode = vln.SELECT_MOUSEOVER;",
    "Targets.selectMode == vln.SELECT_MOUSEOVER")
addChoice(pickMenu, T("On Click", "\131N\131\138\131b\131N\130\197\145I\145\240"), "Targets.selectMode = vln.SELECT_MOUSECLICK;",
    "Targets.selectMode == vln.SELECT_MOUSECLICK")

local timeMenu = GUI:addMenu(T("&Time", "\142\158\138\212(&T)"))
timeMenu:addAction(T("&Now", "\140\187\141\221\142\158\141\143(&N)"), "Time:setCurrent();")
addSwitch(timeMenu, T("&Real Time", "\142\192\142\158\138\212(&R)"), "Time", "realtime")
timeMenu:addSeparator()
addChoice(timeMenu, T("Stop", "\146\226\142~"), "Time:stop();", "Time.speed == 0 and not Time.realtime")
addChoice(timeMenu, T("Run Forward", "\144i\130\223\130\233"), "Time.speed = 1;", "Time.speed == 1")
addChoice(timeMenu, T("Run Backward", "\150\223\130\183"), "Time.speed = -1;", "Time.speed == -1")
addChoice(timeMenu, T("Run Fast", "\145\172\130\173\144i\130\223\130\233"), "Time.speed = 10;", "Time.speed == 10")
timeMenu:addSeparator()
timeMenu:addAction(T("One Step Forward", "1\131X\131e\131b\131v\144i\130\222"), "Time:forward();")
timeMenu:addAction(T("One Step Back", "1\131X\131e\131b\131v\150\223\130\233"), "Time:rewind();")
local stepMenu = timeMenu:addMenu(T("Step", "\131X\131e\131b\131v"))
local steps = {
    { T("10 Seconds", "10\149b"), "STEP_10SEC" }, { T("1 Minute", "1\149\170"), "STEP_MIN" },
    { T("10 Minutes", "10\149\170"), "STEP_10MIN" }, { T("1 Hour", "1\142\158\138\212"), "STEP_HOUR" },
    { T("1 Day", "1\147\250"), "STEP_DAY" }, { T("1 Week", "1\143T\138\212"), "STEP_WEEK" },
    { T("1 Month", "1\130\169\140\142"), "STEP_MONTH" }, { T("1 Year", "1\148N"), "STEP_YEAR" },
    { T("10 Years", "10\148N"), "STEP_10YEAR" }, { T("100 Years", "100\148N"), "STEP_100YEAR" },
}
for _, step in ipairs(steps) do
    addChoice(stepMenu, step[1], "Time.step = vln." .. step[2] .. ";", "Time.step == vln." .. step[2])
end

-- Media entries come from the lists read at start-up.
local showMenu = GUI:addMenu(T("&Show", "\143\227\137f(&S)"))
local function addListEntries(menu, title, container, name, count)
    if count <= 0 then
        return
    end
    local sub = menu:addMenu(title)
    for i = 0, count - 1 do
        local show
        if name == "Titles" then
            -- showing the titles starts with the first kind: show first, then select
            show = "Titles.visible = true; Titles.index = " .. i .. ";"
        else
            show = name .. ".index = " .. i .. "; " .. name .. ".visible = true;"
        end
        sub:addAction(container:getName(i), show, name .. ".visible and " .. name .. ".index == " .. i)
    end
end
addListEntries(showMenu, T("Images", "\137\230\145\156"), Images, "Images", Images:getNumImages())
addListEntries(showMenu, T("Movies", "\147\174\137\230"), Movies, "Movies", Movies:getNumMovies())
addListEntries(showMenu, T("Sounds", "\137\185\144\186"), Audio, "Audio", Audio:getNumAudio())
addListEntries(showMenu, T("Charts", "\144}\149\92"), Charts, "Charts", Charts:getNumCharts())
addListEntries(showMenu, T("Titles", "\131^\131C\131g\131\139"), Titles, "Titles", Titles:getNumTitles())
showMenu:addSeparator()
addChoice(showMenu, T("Play", "\141\196\144\182"), "Movies:play();", "Movies.playing")
showMenu:addAction(T("Pause", "\136\234\142\158\146\226\142~"), "Movies:pause();")
showMenu:addAction(T("Close", "\149\194\130\182\130\233"), "Input:close();")
showMenu:addSeparator()
addSwitch(showMenu, T("Pointer", "\131|\131C\131\147\131^"), "Pointer", "visible")
showMenu:addAction(T("On-screen Menu", "\137\230\150\202\130\204\131\129\131j\131\133\129["), "ScreenMenu:enter();")

local windowMenu = GUI:addMenu(T("&Window", "\131E\131B\131\147\131h\131E(&W)"))
addChoice(windowMenu, T("Options", "\131I\131v\131V\131\135\131\147"), "GUI:toggleOptionSetting();", "GUI:getOptionSetting()")
addChoice(windowMenu, T("Time", "\142\158\141\143"), "GUI:toggleTimeSetting();", "GUI.timeSetting")
addChoice(windowMenu, T("Places", "\143\234\143\138"), "GUI:togglePlaceSetting();", "GUI:getPlaceSetting()")
addChoice(windowMenu, T("Target Browser", "\147V\145\204\131u\131\137\131E\131U"), "GUI:toggleTargetBrowser();", "GUI.targetBrowser")
addChoice(windowMenu, T("Script Editor", "\131X\131N\131\138\131v\131g\131G\131f\131B\131^"), "GUI:toggleScriptEditor();", "GUI.scriptEditor")
addChoice(windowMenu, T("Script Console", "\131X\131N\131\138\131v\131g\131R\131\147\131\92\129[\131\139"), "GUI:toggleScriptOutput();", "GUI.scriptOutput")
addChoice(windowMenu, T("UI Browser", "UI\131u\131\137\131E\131U"), "GUI:toggleUIBrowser();", "GUI.UIBrowser")
windowMenu:addSeparator()
addChoice(windowMenu, T("Full Screen", "\145S\137\230\150\202"), "System:toggleFullScreen();", "System.fullScreen"):setShortcut("F11")
windowMenu:addAction(T("Reset Windows", "\131E\131B\131\147\131h\131E\130\204\148z\146u\130\240\150\223\130\183"), "GUI:resetWindows();")
local styleMenu = windowMenu:addMenu(T("Style", "\131X\131^\131C\131\139"))
addChoice(styleMenu, T("Default", "\149W\143\128"), "GUI.styleSheet = '';", "GUI.styleSheet == ''")
addChoice(styleMenu, T("Dark", "\131_\129[\131N"), "GUI.styleSheet = 'stylesheets/dark.qss';",
    "GUI.styleSheet == 'stylesheets/dark.qss'")

local helpMenu = GUI:addMenu(T("&Help", "\131w\131\139\131v(&H)"))
addSwitch(helpMenu, T("&Keys", "\131L\129[\145\128\141\236(&K)"), "Input", "helpInfo"):setShortcut("F1")
helpMenu:addAction(T("&UI Pages", "UI\131y\129[\131W(&U)"),
    T("GUI.UIBrowserUrl = 'ui/index.html'; GUI.UIBrowser = true;",
        "GUI.UIBrowserUrl = 'ui/index_jp.html'; GUI.UIBrowser = true;"))
helpMenu:addAction(T("&Credits", "\131N\131\140\131W\131b\131g(&C)"), "Titles.visible = true;")
helpMenu:addSeparator()
helpMenu:addAction(T("&About", "\131o\129[\131W\131\135\131\147\143\238\149\241(&A)"), "GUI:aboutDialog();")

---------------------------------------------------------------------------------------------------
-- Tool bar
---------------------------------------------------------------------------------------------------

local toolBar = GUI:addToolBar(T("Navigation", "\131i\131r\131Q\129[\131V\131\135\131\147"))
toolBar:setIconSize(16, 16)
toolBar:addAction(T("Home", "\131z\129[\131\128"), "Camera:jumpToHome();"):setIcon(":/kivoraQt/res/browser_home.png")
toolBar:addSeparator()
toolBar:addAction(T("Step Back", "\150\223\130\233"), "Time:rewind();"):setIcon(":/kivoraQt/res/browser_prev.png")
toolBar:addAction(T("Stop Time", "\142\158\138\212\130\240\142~\130\223\130\233"), "Time:stop();"):setIcon(":/kivoraQt/res/browser_stop.png")
toolBar:addAction(T("Run Time", "\142\158\138\212\130\240\144i\130\223\130\233"), "Time.speed = 1;", "Time.speed == 1"):setIcon(":/kivoraQt/res/toolsplay.png")
toolBar:addAction(T("Step Forward", "\144i\130\222"), "Time:forward();"):setIcon(":/kivoraQt/res/browser_forward.png")
toolBar:addAction(T("Now", "\140\187\141\221"), "Time:setCurrent();"):setIcon(":/kivoraQt/res/browser_reload.png")
toolBar:addSeparator()
toolBar:addAction(T("Ground", "\146n\143\227"), "Camera:setModeTo(vln.PLANETARIUM);", "Camera.mode == vln.PLANETARIUM")
toolBar:addAction(T("Space", "\137F\146\136"), "Camera:setModeTo(vln.HIPPARCOS);", "Camera.mode == vln.HIPPARCOS")
toolBar:addSeparator()
toolBar:addAction(T("Figures", "\144\175\141\192\144\252"), "Constels:toggleLines();", "Constels.lines")
toolBar:addAction(T("Names", "\144\175\141\192\150\188"), "Constels:toggleLabels();", "Constels.labels")
toolBar:addAction(T("Grid", "\141\192\149W"), "Grids:toggleEquatorial();", "Grids.equatorial")

---------------------------------------------------------------------------------------------------
-- Key, mouse and controller bindings (polled every frame while the view has the focus)
---------------------------------------------------------------------------------------------------

local bindings = {
    -- navigation: repeated while held
    { "LEFT", true, "Input:left();", T("turn left", "\141\182\130\214") },
    { "RIGHT", true, "Input:right();", T("turn right", "\137E\130\214") },
    { "UP", true, "Input:up();", T("turn up / menu up", "\143\227\130\214 / \131\129\131j\131\133\129[\130\204\143\227") },
    { "DOWN", true, "Input:down();", T("turn down / menu down", "\137\186\130\214 / \131\129\131j\131\133\129[\130\204\137\186") },
    { "PAGEUP", true, "Input:zoomUp();", T("zoom in", "\139\223\130\195\130\173") },
    { "PAGEDOWN", true, "Input:zoomDown();", T("zoom out", "\151\163\130\234\130\233") },
    { "SHIFT+LEFT", true, "Input:rollLeft();", T("roll left", "\141\182\130\201\137\241\130\233") },
    { "SHIFT+RIGHT", true, "Input:rollRight();", T("roll right", "\137E\130\201\137\241\130\233") },
    { "HOME", false, "Camera:jumpToHome();", T("home", "\131z\129[\131\128") },
    { "M", false, "Camera:toggleModeTo();", T("ground / space", "\146n\143\227 / \137F\146\136") },
    { "T", false, "Camera:jumpToTarget(-1);", T("go to the target", "\150\218\149W\130\214\136\218\147\174") },
    -- time
    { "L", true, "Time:forward();", T("time one step forward", "\142\158\138\212\130\2401\131X\131e\131b\131v\144i\130\223\130\233") },
    { "J", true, "Time:rewind();", T("time one step back", "\142\158\138\212\130\2401\131X\131e\131b\131v\150\223\130\183") },
    { "K", false, "Time:stop();", T("stop time", "\142\158\138\212\130\240\142~\130\223\130\233") },
    { "SPACE", false, "if Time.speed == 0 then Time.speed = 1; else Time:stop(); end", T("run / stop time", "\142\158\138\212\130\240\144i\130\223\130\233 / \142~\130\223\130\233") },
    { "N", false, "Time:setCurrent();", T("now", "\140\187\141\221\142\158\141\143") },
    { "R", false, "Time:toggleRealtime();", T("real time", "\142\192\142\158\138\212") },
    { "ADD", false, "Time:nextStep();", T("larger time step", "\145\229\130\171\130\200\131X\131e\131b\131v") },
    { "SUB", false, "Time:prevStep();", T("smaller time step", "\143\172\130\179\130\200\131X\131e\131b\131v") },
    -- display
    { "C", false, "Constels:toggleLines();", T("constellation figures", "\144\175\141\192\144\252") },
    { "V", false, "Constels:toggleLabels();", T("constellation names", "\144\175\141\192\150\188") },
    { "B", false, "Constels:toggleBounds();", T("constellation boundaries", "\144\175\141\192\139\171\138E") },
    { "I", false, "Constels:toggleIllusts();", T("constellation pictures", "\144\175\141\192\138G") },
    { "G", false, "Grids:toggleEquatorial();", T("equatorial grid", "\144\212\147\185\141\192\149W") },
    { "A", false, "Planets:toggleAtmosphere();", T("atmosphere", "\145\229\139C") },
    { "W", false, "Milkyway:toggleType();", T("Milky Way picture", "\147V\130\204\144\236\130\204\137\230\145\156") },
    { "S", false, "Stars:toggleLabels();", T("star names", "\141P\144\175\150\188") },
    { "P", false, "Planets:toggleLabels();", T("planet names", "\152f\144\175\150\188") },
    -- on-screen menu and shows
    { "RETURN", false, "ScreenMenu:enter();", T("on-screen menu / choose", "\137\230\150\202\130\204\131\129\131j\131\133\129[ / \140\136\146\232") },
    { "BACK", false, "ScreenMenu:cancel();", T("menu back", "\131\129\131j\131\133\129[\130\240\150\223\130\233") },
    { "ESCAPE", false, "Input:close();", T("close picture, movie or titles", "\137\230\145\156\129E\147\174\137\230\129E\131^\131C\131g\131\139\130\240\149\194\130\182\130\233") },
    { "F2", false, "Pointer:toggle();", T("pointer", "\131|\131C\131\147\131^") },
    { "F3", false, "Titles:toggle();", T("titles", "\131^\131C\131g\131\139") },
    { "F4", false, "if Titles.visible then Titles:next(); end", T("next title", "\142\159\130\204\131^\131C\131g\131\139") },
    -- help
    { "F12", false, "Input:toggleHelpInfo();", T("this help", "\130\177\130\204\131w\131\139\131v") },
    -- mouse and game controller
    { "MBUTTON", false, "Camera:jumpToTarget(-1);", T("go to the target", "\150\218\149W\130\214\136\218\147\174") },
    { "JSBUTTON1", false, "ScreenMenu:enter();", T("menu / choose", "\131\129\131j\131\133\129[ / \140\136\146\232") },
    { "JSBUTTON2", false, "ScreenMenu:cancel();", T("back", "\150\223\130\233") },
    { "JSBUTTON3", false, "Input:close();", T("close", "\149\194\130\182\130\233") },
    { "JSBUTTON5", true, "Time:rewind();", T("time back", "\142\158\138\212\130\240\150\223\130\183") },
    { "JSBUTTON6", true, "Time:forward();", T("time forward", "\142\158\138\212\130\240\144i\130\223\130\233") },
    { "JSBUTTON9", false, "Camera:jumpToHome();", T("home", "\131z\129[\131\128") },
    { "JSBUTTON10", false, "Camera:toggleModeTo();", T("ground / space", "\146n\143\227 / \137F\146\136") },
}
for _, b in ipairs(bindings) do
    Input:addShortcut(b[1], b[2], b[3], b[4])
end

---------------------------------------------------------------------------------------------------
-- On-screen menu (theatre: keys, controller or Lua drive it)
---------------------------------------------------------------------------------------------------

ScreenMenu:clear()
ScreenMenu:setTitle(T("Menu", "\131\129\131j\131\133\129["))
local screenTargets = ScreenMenu:addMenu(T("Solar System", "\145\190\151z\140n"))
addTargets(screenTargets, targets)
screenTargets:addTargetToSpacecrafts(T("Spacecraft", "\146T\141\184\139@"))
local screenFar = ScreenMenu:addMenu(T("Far Away", "\137\147\130\173\130\214"))
addTargets(screenFar, farTargets)
local screenView = ScreenMenu:addMenu(T("Display", "\149\92\142\166"))
addSwitch(screenView, T("Constellation Figures", "\144\175\141\192\144\252"), "Constels", "lines")
addSwitch(screenView, T("Constellation Names", "\144\175\141\192\150\188"), "Constels", "labels")
addSwitch(screenView, T("Constellation Pictures", "\144\175\141\192\138G"), "Constels", "illusts")
addSwitch(screenView, T("Star Names", "\141P\144\175\150\188"), "Stars", "labels")
addSwitch(screenView, T("Planet Orbits", "\152f\144\175\130\204\139O\147\185"), "Planets", "orbits")
addSwitch(screenView, T("Equatorial Grid", "\144\212\147\185\141\192\149W"), "Grids", "equatorial")
addSwitch(screenView, T("Galactic Grid", "\139\226\137\205\141\192\149W"), "Grids", "galactic")
addSwitch(screenView, T("Distance Circles", "\139\151\151\163\130\204\137~"), "Grids", "circleScales")
screenView:addAction(T("Next Milky Way Picture", "\147V\130\204\144\236\130\204\137\230\145\156\130\240\144\216\130\232\145\214\130\166"), "Milkyway:toggleType();")
local screenTime = ScreenMenu:addMenu(T("Time", "\142\158\138\212"))
screenTime:addAction(T("Now", "\140\187\141\221\142\158\141\143"), "Time:setCurrent();")
addChoice(screenTime, T("Stop", "\146\226\142~"), "Time:stop();", "Time.speed == 0 and not Time.realtime")
addChoice(screenTime, T("Run Forward", "\144i\130\223\130\233"), "Time.speed = 1;", "Time.speed == 1")
addChoice(screenTime, T("Run Fast", "\145\172\130\173\144i\130\223\130\233"), "Time.speed = 10;", "Time.speed == 10")
addChoice(screenTime, T("One Day Steps", "1\147\250\130\184\130\194"), "Time.step = vln.STEP_DAY;", "Time.step == vln.STEP_DAY")
addChoice(screenTime, T("One Hour Steps", "1\142\158\138\212\130\184\130\194"), "Time.step = vln.STEP_HOUR;", "Time.step == vln.STEP_HOUR")
ScreenMenu:addImages(T("Images", "\137\230\145\156"))
ScreenMenu:addMovies(T("Movies", "\147\174\137\230"))
ScreenMenu:addAudio(T("Sounds", "\137\185\144\186"))
ScreenMenu:addCharts(T("Charts", "\144}\149\92"))
ScreenMenu:addTitles(T("Titles", "\131^\131C\131g\131\139"))
ScreenMenu:addAction(T("Home", "\131z\129[\131\128"), "Camera:jumpToHome();")
addChoice(ScreenMenu, T("Ground / Space", "\146n\143\227 / \137F\146\136"), "Camera:toggleModeTo();", "Camera.mode == vln.PLANETARIUM")

---------------------------------------------------------------------------------------------------
-- Saved options and the stored start state
---------------------------------------------------------------------------------------------------

pcall(dofile, "scripts/option.lua")
pcall(dofile, "state/init.lua")
