#pragma once
// MediaBackend over Qt Multimedia: a QMediaPlayer with an audio output and a video sink. Frames
// from the sink reach the GUI thread queued and are kept as the latest frame (RGBA, bottom row
// first). Needs the application object; GUI thread.

#include <foundation/MediaBackend.h>

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QObject;
class QVideoFrame;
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
    void ensurePlayer();
    void takeFrame(const QVideoFrame& frame);

    Listener* m_listener = nullptr;
    std::unique_ptr<QObject> m_context; // owns the player, its outputs and the connections
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoSink* m_sink = nullptr;
    bool m_loadedReported = false;
    bool m_open = false;
    Image m_frame;
};
