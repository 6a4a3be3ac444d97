#pragma once
// What the scene needs of the Qt shell (the OpenGL view, its main window and the splash screen),
// which sits above the core: the shell installs an implementation when its view is made; until
// then, and in programs and tests without a view, every call does nothing and answers the default.
// The scene never includes a shell header. Texts are CP932 bytes. GUI thread only.

#include <string>

class ShellServices {
public:
    virtual ~ShellServices() = default;

    // Writes the view's last drawn frame as a PNG file the right way up; false when there is no
    // view, nothing was drawn yet or the file is not written.
    virtual bool captureFrame(const std::string& path) { return false; }
    // A start-up progress message on the splash screen.
    virtual void showProgress(const std::string& text) { }
    // A modal warning titled after the main window.
    virtual void alert(const std::string& text) { }

    // The view draws and takes the mouse (the renderer's "interactive" property).
    virtual bool isInteractive() const { return true; }
    virtual void setInteractive(bool on) { }
    // Draws one frame at once and shows it.
    virtual void renderNow() { }
    // The render size kept for the renderer's renderWidth and renderHeight; ignored unless both are
    // greater than 0.
    virtual void setOffscreenSize(int width, int height) { }
    virtual int offscreenWidth() const { return 1024; }
    virtual int offscreenHeight() const { return 768; }

    // The main window full screen or back; the view then takes the keyboard focus.
    virtual void setFullScreen(bool on) { }
    virtual bool isFullScreen() const { return false; }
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
