#pragma once
// The System container (Lua global System): program-wide presentation switches that belong to no
// scene object: the scale of on-screen text, ruby readings on labels, the information overlays,
// full screen, and opening a document with the program the desktop associates with it. Only the
// font scale and the frame-rate overlay are written to the state script. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <functional>
#include <string>

class QUrl;

namespace vln {

class System final : public SingleContainer<System> {
public:
    // The new object becomes the instance (pronunciation off).
    System() = default;
    ~System() = default;

    // "System.fontScale = %g;" and "System.FPSInfo = %s;".
    std::string getState() override;

    // The core's text scale; a new positive, finite value is stored (mirrored) and a redraw
    // requested; any other value is refused.
    float getFontScale() const;
    void setFontScale(float scale);

    // Ruby readings on labels (read by the core before each frame); not mirrored.
    bool getPronunciation() const { return m_pronunciation; }
    void setPronunciation(bool on);
    void togglePronunciation() { setPronunciation(!m_pronunciation); }

    // The overlays: frame rate (not mirrored), application title, version and counts, debug
    // values (mirrored). A change requests a redraw.
    bool getFPSInfo() const;
    void setFPSInfo(bool on);
    void toggleFPSInfo() { setFPSInfo(!getFPSInfo()); }
    bool getApplicationInfo() const;
    void setApplicationInfo(bool on);
    void toggleApplicationInfo() { setApplicationInfo(!getApplicationInfo()); }
    bool getVersionInfo() const;
    void setVersionInfo(bool on);
    void toggleVersionInfo() { setVersionInfo(!getVersionInfo()); }
    bool getDebugInfo() const;
    void setDebugInfo(bool on);
    void toggleDebugInfo() { setDebugInfo(!getDebugInfo()); }

    // The main window full screen; no redraw request.
    bool getFullScreen() const;
    void setFullScreen(bool on);
    void toggleFullScreen();

    // Hands the document at `path` (script bytes, CP932) to the desktop's associated program,
    // without waiting. False, and nothing started, when the file does not exist, is executable
    // or a desktop entry, has the type of a program, script or library, or when the desktop cannot
    // open it. The path is returned to Lua as given.
    bool openDocument(const std::string& path);

    // What opens a checked document's file URL (QDesktopServices::openUrl by default); tests
    // install a recording one. An empty function restores the default.
    using DocumentOpener = std::function<bool(const QUrl&)>;
    static void setDocumentOpener(DocumentOpener opener);

private:
    bool m_pronunciation = false;
};

// Whether a local file may be handed to the desktop to open: it exists, is a plain readable file
// that is not executable, and is neither a desktop entry nor of a program, script or library type.
bool isSafeDocument(const std::string& path);

} // namespace vln
