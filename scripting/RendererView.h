#pragma once
// What the Renderer container needs of the OpenGL view: its interactive flag, its offscreen
// render size, drawing one frame at once, and whether a paint is in progress or its context is
// current. The entry point installs the view's implementation; the default keeps the values a
// view starts with (interactive, 1024 x 768) and draws nothing. GUI thread only.

namespace vln {

class RendererView {
public:
    // Larger render sides are ignored.
    static constexpr int maxOffscreenSide = 16384;

    virtual ~RendererView() = default;

    virtual bool isInteractive() const { return m_interactive; }
    virtual void setInteractive(bool on) { m_interactive = on; }

    // Pixels. A side that is not positive or larger than maxOffscreenSide leaves both unchanged.
    virtual int offscreenWidth() const { return m_width; }
    virtual int offscreenHeight() const { return m_height; }
    virtual void setOffscreenSize(int width, int height)
    {
        if (width > 0 && height > 0 && width <= maxOffscreenSide && height <= maxOffscreenSide) {
            m_width = width;
            m_height = height;
        }
    }

    // Draws one frame at once and shows it (the view makes its context current).
    virtual void renderNow() { }
    // A frame is being painted (Lua runs inside a paint for the check expressions of menus).
    virtual bool isPainting() const { return false; }
    // The view's OpenGL context is the current one.
    virtual bool isContextCurrent() const { return false; }

private:
    bool m_interactive = true;
    int m_width = 1024;
    int m_height = 768;
};

// Installs the view (not owned; null restores the default).
void setRendererView(RendererView* view);
RendererView& rendererView();

} // namespace vln
