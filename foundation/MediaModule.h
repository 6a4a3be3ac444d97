#pragma once
// The movie and sound player of the program: a MediaBackend that loads the module "kivoraMedia"
// (the Qt Multimedia player of foundation/media/) when media is first opened, so that neither Qt
// Multimedia nor its GStreamer and sound-server back ends start with the program. Until then it
// reports nothing open; a module that cannot be loaded makes every open report an error. GUI
// thread.

#include <foundation/MediaBackend.h>

#include <memory>

// The module's one function: makes its player (the caller owns it).
using CreateMediaBackendFunction = MediaBackend* (*)();
inline constexpr char mediaModuleName[] = "kivoraMedia";
inline constexpr char mediaCreateSymbol[] = "kivoraCreateMediaBackend";

class MediaModuleBackend : public MediaBackend {
public:
    MediaModuleBackend();
    ~MediaModuleBackend() override;

    void setListener(Listener* listener) override;
    void open(const std::string& path) override;
    void close() override;
    void play() override;
    void pause() override;
    void seek(int64_t positionMs) override;
    int64_t positionMs() const override;
    int64_t durationMs() const override;
    bool hasVideo() const override;
    // Asks the player: loads the module.
    bool hasAudioOutput() const override;
    const Image& latestFrame() const override;

    // Whether the module is loaded and its player made.
    bool started() const { return m_backend != nullptr; }

private:
    // Loads the module and makes the player once; false (with m_error) when it cannot.
    bool start() const;

    Listener* m_listener = nullptr;
    mutable std::unique_ptr<MediaBackend> m_backend;
    mutable std::string m_error;
    Image m_noFrame;
};
