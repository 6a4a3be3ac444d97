-- The Renderer container: defaults, redraw rules, the frame counter and the view's settings (the
-- view here is a counting stand-in; tests/scripting/gl draws through a real context).

local defaults = {
    antialias = false,
    pointSmooth = false,
    lineSmooth = true,
    textSmooth = false,
    stereoType = "None",
    interactive = true,
    frame = 0,
    renderFileNamePattern = "output%04i.png",
    renderWidth = 1024,
    renderHeight = 768,
}
for name, value in pairs(defaults) do
    checkEq(Renderer[name], value, name)
end
checkNear(Renderer.stereoSeparation, 6.4, 1e-6, "stereoSeparation")
checkEq(Renderer:getState(), "")

-- Flags: properties, getters and setters, toggles; none asks for a frame.
Renderer.antialias = 1
checkEq(Renderer:getAntialias(), true)
Renderer:setPointSmooth(true)
checkEq(Renderer.pointSmooth, true)
Renderer:toggleLineSmooth()
checkEq(Renderer.lineSmooth, false)
Renderer:toggleTextSmooth()
checkEq(Renderer.textSmooth, true)
Renderer.textSmooth = nil
checkEq(Renderer.textSmooth, false)
Renderer.stereoSeparation = 3.5
checkEq(Renderer:getStereoSeparation(), 3.5)
Renderer.interactive = false
checkEq(Renderer.interactive, false)
Renderer:setInteractive(true)
checkEq(Renderer:setRenderFileNamePattern("frame%i.png"), nil, "no result")
checkEq(Renderer.renderFileNamePattern, "frame%i.png")
checkEq(test.redraws(), 0, "no setter so far asks for a frame")

-- Stereo type: its present text changes nothing; the three names in their case change it; any
-- other text changes nothing; both of those ask for a frame. The setter hands its text back.
checkEq(Renderer:setStereoType("None"), "None")
checkEq(test.redraws(), 0)
checkEq(Renderer:setStereoType("anaglyph"), "anaglyph")
checkEq(Renderer.stereoType, "None")
checkEq(test.redraws(), 1)
Renderer.stereoType = "Anaglyph"
checkEq(Renderer.stereoType, "Anaglyph")
checkEq(test.redraws(), 1)
Renderer.stereoType = "ColorAnaglyph"
checkEq(Renderer:getStereoType(), "ColorAnaglyph")
Renderer.stereoType = "ColorAnaglyph"
checkEq(test.redraws(), 1, "the same text again")
Renderer.stereoType = "None"
Renderer:requestRedraw()
checkEq(test.redraws(), 2)

-- Frames: render draws at once and counts; the file variants only count.
Renderer:render()
Renderer:render()
Renderer:captureToFile()
checkEq(Renderer.frame, 3)
checkEq(test.renders(), 2)
Renderer:renderToFile()
checkEq(Renderer:getFrame(), 4)
Renderer:resetFrame()
checkEq(Renderer.frame, 0)
Renderer.frame = 5.9
checkEq(Renderer.frame, 5)
-- A render asked for while a frame is painted (a check expression) draws nothing but counts.
test.painting(true)
Renderer:render()
test.painting(false)
checkEq(test.renders(), 0)
checkEq(Renderer.frame, 6)
-- setup outside the view's context touches no OpenGL state (tests/scripting/gl checks inside).
Renderer:setup()

-- Render size: one side at a time; a side the view refuses keeps the old size.
Renderer.renderWidth = 1920
checkEq(Renderer.renderWidth, 1920)
checkEq(Renderer.renderHeight, 768)
for _, refused in ipairs({ -5, 0, 16385 }) do
    Renderer:setRenderWidth(refused)
    checkEq(Renderer:getRenderWidth(), 1920, "width " .. refused)
end
Renderer.renderHeight = 16384
checkEq(Renderer.renderHeight, 16384)
checkEq(test.redraws(), 0)
