#pragma once
// What the scene needs of the Qt shell (the OpenGL view, its main window and the splash screen),
// which sits above the core: the shell installs an implementation when its view is made; until
// then, and in programs and tests without a view, every call does nothing and answers the default
// (the interactive flag and the offscreen size are kept, with the values a view starts with). The
// scene never includes a shell header. Texts are CP932 bytes. GUI thread only.

#include <string>

class ShellServices {
public:
    virtual ~ShellServices() = default;

    // Writes the view's last drawn frame as a PNG file the right way up; false when there is no
    // view, nothing was drawn yet or the file is not written.
    virtual bool captureFrame(const std::string& path) { return false; }
    // A start-up progress message on the splash screen.
    virtual void showProgress(const std::string& text) { }
    // A line of what the start-up could not load (core/host/DataNotices.h), listed on the splash screen
    // above the progress message.
    virtual void showDataNotice(const std::string& text) { }
    // A notice over the view that goes away by itself after a few seconds; nothing waits for it
    // (a failed save of the scene's state, which must not stop a scripted show).
    virtual void showNotice(const std::string& text) { }
    // Handles the pending events of the program (a start-up step that waits keeps the windows
    // alive).
    virtual void processEvents() { }
    // The program is closing (its main window closed: a quit, a start-up script's among them): a
    // step that waits for something outside (the master's wait for its slaves) stops waiting.
    virtual bool isClosing() const { return false; }

    // Larger offscreen render sides are refused.
    static constexpr int maxOffscreenSide = 16384;
    // Whether a view takes an offscreen size: both sides greater than 0 and at most
    // maxOffscreenSide.
    static bool acceptsOffscreenSize(int width, int height)
    {
        return width > 0 && height > 0 && width <= maxOffscreenSide && height <= maxOffscreenSide;
    }

    // The view draws and takes the mouse (the renderer's "interactive" property).
    virtual bool isInteractive() const { return m_interactive; }
    virtual void setInteractive(bool on) { m_interactive = on; }
    // Draws one frame at once and shows it (the view makes its context current).
    virtual void renderNow() { }
    // A frame is being painted (Lua runs inside a paint for the check expressions of menus, and
    // must not start another).
    virtual bool isPainting() const { return false; }
    // The view's OpenGL context is the current one.
    virtual bool isContextCurrent() const { return false; }
    // The render size kept for the renderer's renderWidth and renderHeight, in pixels; a size that
    // acceptsOffscreenSize refuses leaves both sides unchanged.
    virtual void setOffscreenSize(int width, int height)
    {
        if (acceptsOffscreenSize(width, height)) {
            m_offscreenWidth = width;
            m_offscreenHeight = height;
        }
    }
    virtual int offscreenWidth() const { return m_offscreenWidth; }
    virtual int offscreenHeight() const { return m_offscreenHeight; }

    // The main window full screen or back; the view then takes the keyboard focus.
    virtual void setFullScreen(bool on) { }
    virtual bool isFullScreen() const { return false; }

    // The place window, when it is shown: re-reads the place list, or selects the place the camera
    // stands on.
    virtual void refreshPlaceWindow() { }
    virtual void selectCurrentPlace() { }

private:
    bool m_interactive = true;
    int m_offscreenWidth = 1024;
    int m_offscreenHeight = 768;
};

// The installed shell; a do-nothing one until a shell installs its own.
ShellServices& shellServices();
// Installs the shell (not owned); null restores the do-nothing one.
void installShellServices(ShellServices* shell);

// The same under the names the scene uses.
inline void showSplashMessage(const std::string& text)
{
    shellServices().showProgress(text);
}
inline void setMainWindowFullScreen(bool on)
{
    shellServices().setFullScreen(on);
}
inline bool isMainWindowFullScreen()
{
    return shellServices().isFullScreen();
}
