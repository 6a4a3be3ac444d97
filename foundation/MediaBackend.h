#pragma once
// What the program needs of a movie and sound player: open a local file (asynchronously, paused
// on its first frame), play, pause, seek, report position and length in milliseconds, and hand
// over the latest video frame. The Qt Multimedia implementation is foundation/media/; tests use
// fakes. Every call and every event is on the GUI thread.

#include <foundation/Image.h>

#include <cstdint>
#include <string>

class MediaBackend {
public:
    // Events of the open media, delivered on the GUI thread.
    class Listener {
    public:
        virtual ~Listener() = default;
        // The media is loaded: its length is known, and the first frame is ready when it has video.
        virtual void mediaLoaded() { }
        // latestFrame holds a new video frame.
        virtual void mediaFrameReady() { }
        // The media cannot play (or stopped playing); the message is for the user.
        virtual void mediaError(const std::string& message) { }
    };

    virtual ~MediaBackend() = default;
    virtual void setListener(Listener* listener) = 0;
    // Starts opening the local file (never a URL); the player ends paused on its first frame.
    virtual void open(const std::string& path) = 0;
    virtual void close() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(int64_t positionMs) = 0;
    virtual int64_t positionMs() const = 0;
    // 0 until known.
    virtual int64_t durationMs() const = 0;
    virtual bool hasVideo() const = 0;
    // Whether sound can be heard (a sound device exists).
    virtual bool hasAudioOutput() const = 0;
    // The latest video frame, RGBA, bottom row first; empty before the first.
    virtual const Image& latestFrame() const = 0;
};
