#pragma once
// MediaBackend over Qt Multimedia: a QMediaPlayer with an audio output and a video sink, made for
// each open and destroyed at each close, so that the decoding pipeline's threads end and its
// buffers are freed while nothing plays. Frames from the sink are kept one at a time (the newest)
// and taken on the GUI thread as the latest frame (RGBA, bottom row first). Needs the application
// object; GUI thread.

#include <foundation/MediaBackend.h>

#include <QVideoFrame>

#include <memory>
#include <mutex>

class QAudioOutput;
class QMediaPlayer;
class QObject;
class QVideoSink;

// Chooses the GStreamer backend of Qt Multimedia unless the user chose one (QT_MEDIA_BACKEND);
// call before the application object is made.
void prepareMediaBackend();

class QtMediaBackend : public MediaBackend {
public:
    QtMediaBackend();
    ~QtMediaBackend() override;

    void setListener(Listener* listener) override { m_listener = listener; }
    void open(const std::string& path) override;
    void close() override;
    void play() override;
    void pause() override;
    void seek(int64_t positionMs) override;
    int64_t positionMs() const override;
    int64_t durationMs() const override;
    bool hasVideo() const override;
    bool hasAudioOutput() const override;
    const Image& latestFrame() const override { return m_frame; }

private:
    void makePlayer();
    // Stops and destroys the player with its outputs and pipeline; frames not yet taken go too.
    void destroyPlayer();
    // From the sink, on whichever thread it delivers: the frame waits as the newest, and the GUI
    // thread is asked once to take it.
    void offerFrame(const QVideoFrame& frame);
    void takeOfferedFrame();
    void takeFrame(const QVideoFrame& frame);

    Listener* m_listener = nullptr;
    std::unique_ptr<QObject> m_context; // owns the player, its outputs and the connections
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoSink* m_sink = nullptr;
    bool m_loadedReported = false;
    bool m_open = false;
    Image m_frame;
    std::mutex m_offerMutex;
    QVideoFrame m_offered; // the newest frame the GUI thread has not taken yet
    bool m_offerPosted = false;
};
