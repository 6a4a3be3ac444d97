#pragma once
// The Renderer container (Lua global Renderer): how frames are produced (multisampling, point and
// line smoothing, smoothed text, the stereo type and eye separation, the view's interactive flag
// and offscreen size, a frame counter) and the redraw door of every container. The core applies
// the smoothing flags through setup() before each frame it paints. Nothing of it is saved in the
// state script. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <cstdint>
#include <string>

namespace vln {

class Renderer final : public SingleContainer<Renderer> {
public:
    // The new renderer becomes the instance.
    Renderer() = default;
    ~Renderer() = default;

    // Empty: a restored state keeps the present renderer settings.
    std::string getState() override;

    // Flags applied to OpenGL by setup(); their setters request no redraw.
    bool getAntialias() const { return m_antialias; }
    void setAntialias(bool on) { m_antialias = on; }
    bool getPointSmooth() const { return m_pointSmooth; }
    void setPointSmooth(bool on) { m_pointSmooth = on; }
    bool getLineSmooth() const { return m_lineSmooth; }
    void setLineSmooth(bool on) { m_lineSmooth = on; }
    void toggleAntialias() { m_antialias = !m_antialias; }
    void togglePointSmooth() { m_pointSmooth = !m_pointSmooth; }
    void toggleLineSmooth() { m_lineSmooth = !m_lineSmooth; }

    // The text renderer's smoothing switch (glyphs through the GLC library); no redraw.
    bool getTextSmooth() const;
    void setTextSmooth(bool on);
    void toggleTextSmooth();

    // "None", "Anaglyph" or "ColorAnaglyph" after the core's stereo type (any other byte: "None").
    std::string getStereoType() const;
    // Another of the three names (exact case) sets the core's type (mirrored); any text but the
    // present one requests a redraw.
    void setStereoType(const std::string& type);
    // The core's eye separation; set through the core (mirrored), no redraw.
    float getStereoSeparation() const;
    void setStereoSeparation(float separation);

    // The view's interactive flag; no redraw.
    bool getInteractive() const;
    void setInteractive(bool on);

    // Frames counted by render, renderToFile and captureToFile.
    int getFrame() const { return m_frame; }
    void setFrame(int frame) { m_frame = frame; }
    void resetFrame() { m_frame = 0; }

    // Kept as it is; nothing formats or uses it.
    std::string getRenderFileNamePattern() const { return m_renderFileNamePattern; }
    void setRenderFileNamePattern(const std::string& pattern) { m_renderFileNamePattern = pattern; }

    // The view's offscreen render size in pixels; a side the view refuses keeps the old size.
    int getRenderWidth() const;
    void setRenderWidth(int width);
    int getRenderHeight() const;
    void setRenderHeight(int height);

    // Applies multisampling and point and line smoothing to the current OpenGL context (the core
    // calls it before each frame, with the view's context current).
    void setup();
    // setup() from a script: only while the view's context is current.
    void luaSetup();
    // The view paints at the next timeout of its timer.
    void requestRedraw();
    // Paints one frame at once (nothing while a frame is being painted), then counts it.
    void render();
    // Count a frame; no file is written.
    void renderToFile() { countFrame(); }
    void captureToFile() { countFrame(); }

private:
    // Adds 1, wrapping at the end of the range.
    void countFrame() { m_frame = static_cast<int32_t>(static_cast<uint32_t>(m_frame) + 1u); }

    bool m_antialias = false;
    bool m_pointSmooth = false;
    bool m_lineSmooth = true;
    int32_t m_frame = 0;
    std::string m_renderFileNamePattern = "output%04i.png";
};

} // namespace vln
