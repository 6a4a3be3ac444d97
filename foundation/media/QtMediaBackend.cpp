#include <foundation/media/QtMediaBackend.h>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtGlobal>

#include <cstring>

void prepareMediaBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

QtMediaBackend::QtMediaBackend() = default;

QtMediaBackend::~QtMediaBackend()
{
    if (m_player)
        m_player->stop();
}

void QtMediaBackend::ensurePlayer()
{
    if (m_player)
        return;
    m_context = std::make_unique<QObject>();
    m_player = new QMediaPlayer(m_context.get());
    m_audio = new QAudioOutput(m_context.get());
    m_sink = new QVideoSink(m_context.get());
    m_player->setAudioOutput(m_audio);
    m_player->setVideoSink(m_sink);

    QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, m_context.get(),
        [this](QMediaPlayer::MediaStatus status) {
            if (!m_open)
                return;
            if ((status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
                && !m_loadedReported) {
                m_loadedReported = true;
                if (m_listener)
                    m_listener->mediaLoaded();
            } else if (status == QMediaPlayer::InvalidMedia && m_listener) {
                m_listener->mediaError("the file cannot be played");
            }
        });
    QObject::connect(m_player, &QMediaPlayer::durationChanged, m_context.get(), [this](qint64) {
        if (m_open && m_loadedReported && m_listener)
            m_listener->mediaLoaded();
    });
    QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_context.get(),
        [this](QMediaPlayer::Error error, const QString& text) {
            if (m_open && error != QMediaPlayer::NoError && m_listener)
                m_listener->mediaError(text.toStdString());
        });
    // The sink may deliver on the player's own thread: the frame is taken on the GUI thread.
    QObject::connect(
        m_sink, &QVideoSink::videoFrameChanged, m_context.get(),
        [this](const QVideoFrame& frame) { takeFrame(frame); }, Qt::QueuedConnection);
}

void QtMediaBackend::takeFrame(const QVideoFrame& frame)
{
    if (!m_open || !frame.isValid())
        return;
    const QImage image = frame.toImage().convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull() || !m_frame.allocate(image.width(), image.height(), 4))
        return;
    const int rowBytes = image.width() * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(m_frame.data() + std::size_t(image.height() - 1 - y) * rowBytes, image.constScanLine(y),
            std::size_t(rowBytes));
    if (m_listener)
        m_listener->mediaFrameReady();
}

void QtMediaBackend::open(const std::string& path)
{
    ensurePlayer();
    m_player->stop();
    m_frame.release();
    m_loadedReported = false;
    m_open = true;
    // Only ever a local file: the name is a path, never a URL.
    const QString file = QFileInfo(QString::fromUtf8(path.c_str())).absoluteFilePath();
    if (!QFileInfo::exists(file)) {
        m_player->setSource(QUrl());
        if (m_listener)
            m_listener->mediaError("the file does not exist");
        return;
    }
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->pause(); // ready on the first frame
}

void QtMediaBackend::close()
{
    m_open = false;
    m_loadedReported = false;
    m_frame.release();
    if (m_player) {
        m_player->stop();
        m_player->setSource(QUrl());
    }
}

void QtMediaBackend::play()
{
    if (m_player && m_open)
        m_player->play();
}

void QtMediaBackend::pause()
{
    if (m_player && m_open)
        m_player->pause();
}

void QtMediaBackend::seek(int64_t positionMs)
{
    if (m_player && m_open)
        m_player->setPosition(qint64(positionMs));
}

int64_t QtMediaBackend::positionMs() const
{
    return m_player && m_open ? int64_t(m_player->position()) : 0;
}

int64_t QtMediaBackend::durationMs() const
{
    return m_player && m_open ? int64_t(m_player->duration()) : 0;
}

bool QtMediaBackend::hasVideo() const
{
    return m_player && m_open && m_player->hasVideo();
}

bool QtMediaBackend::hasAudioOutput() const
{
    return !QMediaDevices::audioOutputs().isEmpty();
}
