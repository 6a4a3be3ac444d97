/*
 * Plays one local media file with a Qt Multimedia player that is built on each open and destroyed
 * on each close, and passes load, error and frame events to the listener. The player, its outputs
 * and every connection hang off m_context, so resetting that object removes them together. m_open
 * gates every callback and query. Sink frames, possibly arriving on a pipeline thread, go through
 * offerFrame, which keeps only the newest and posts one takeOfferedFrame to the GUI thread.
 * takeFrame then converts the frame into m_frame as RGBA, bottom row first.
 */
#include <foundation/media/QtMediaBackend.h>

#include <foundation/ProcessMemory.h>
#include <foundation/YuvFrames.h>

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
    // An empty QT_MEDIA_BACKEND counts as unset and is replaced too.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

QtMediaBackend::QtMediaBackend() = default;

QtMediaBackend::~QtMediaBackend()
{
    destroyPlayer();
}

void QtMediaBackend::makePlayer()
{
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
            // Loaded and Buffered can both arrive; m_loadedReported makes this signal report
            // mediaLoaded once per open.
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
        // Each duration change after the first load report repeats mediaLoaded, so the listener
        // can read durationMs again.
        if (m_open && m_loadedReported && m_listener)
            m_listener->mediaLoaded();
    });
    QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_context.get(),
        [this](QMediaPlayer::Error error, const QString& text) {
            if (m_open && error != QMediaPlayer::NoError && m_listener)
                m_listener->mediaError(text.toStdString());
        });
    // The sink may deliver on the player's own thread, faster than the GUI thread takes frames:
    // only the newest waits, so decoded frames never queue up behind a slow frame of the view.
    QObject::connect(
        m_sink, &QVideoSink::videoFrameChanged, m_context.get(),
        [this](const QVideoFrame& frame) { offerFrame(frame); }, Qt::DirectConnection);
}

void QtMediaBackend::destroyPlayer()
{
    if (!m_player)
        return;
    m_player->stop();
    // The player first: its pipeline stops and joins its threads before the sink goes.
    delete m_player;
    m_player = nullptr;
    m_context.reset(); // the outputs, the connections and a posted take of a frame
    m_audio = nullptr;
    m_sink = nullptr;
    // The slot is locked only after the player is gone, when no sink thread can offer again, so
    // the cleared slot stays empty and the next offer posts afresh.
    const std::lock_guard<std::mutex> lock(m_offerMutex);
    m_offered = QVideoFrame();
    m_offerPosted = false;
}

void QtMediaBackend::offerFrame(const QVideoFrame& frame)
{
    const std::lock_guard<std::mutex> lock(m_offerMutex);
    // Each offer replaces the waiting frame, and only the first offer since the last take posts;
    // e.g. three frames before the GUI thread runs give one take, of the third.
    m_offered = frame;
    if (m_offerPosted)
        return;
    m_offerPosted = true;
    QMetaObject::invokeMethod(
        m_context.get(), [this] { takeOfferedFrame(); }, Qt::QueuedConnection);
}

void QtMediaBackend::takeOfferedFrame()
{
    QVideoFrame frame;
    {
        const std::lock_guard<std::mutex> lock(m_offerMutex);
        // Swapping under the lock empties the slot and clears m_offerPosted, so a frame offered
        // during the conversion below posts a new take instead of being lost.
        std::swap(frame, m_offered);
        m_offerPosted = false;
    }
    takeFrame(frame);
}

namespace {

// The frame's matrix: BT.709 unless it says BT.601 (or JPEG); limited range unless it says full.
YuvMatrix yuvMatrixOf(const QVideoFrameFormat& format)
{
    const QVideoFrameFormat::YCbCrColorSpace space = format.yCbCrColorSpace();
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    if (space == QVideoFrameFormat::YCbCr_JPEG)
        return YuvMatrix::FullRangeBt601;
    if (space == QVideoFrameFormat::YCbCr_BT601 || space == QVideoFrameFormat::YCbCr_xvYCC601)
        return full ? YuvMatrix::FullRangeBt601 : YuvMatrix::Bt601;
    return full ? YuvMatrix::FullRangeBt709 : YuvMatrix::Bt709;
}

// A 4:2:0 frame converted straight into the image (one pass, no intermediate picture); false for
// the other pixel formats, and when the frame cannot be read.
bool convertYuvFrame(const QVideoFrame& source, Image& image)
{
    const QVideoFrameFormat::PixelFormat format = source.pixelFormat();
    const bool planar
        = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12;
    const bool interleaved
        = format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
    if (!planar && !interleaved)
        return false;
    QVideoFrame frame(source);
    if (!frame.map(QVideoFrame::ReadOnly))
        return false;
    YuvPlanes planes;
    planes.y = frame.bits(0);
    planes.yStride = frame.bytesPerLine(0);
    planes.chromaStride = frame.bytesPerLine(1);
    // YV12 stores V before U, so planes 1 and 2 trade places.
    if (planar) {
        const bool swapped = format == QVideoFrameFormat::Format_YV12;
        planes.u = frame.bits(swapped ? 2 : 1);
        planes.v = frame.bits(swapped ? 1 : 2);
    } else {
        const bool swapped = format == QVideoFrameFormat::Format_NV21;
        const uint8_t* chroma = frame.bits(1);
        // NV12 and NV21 interleave U and V in plane 1: a step of 2 walks the pairs, and the offset
        // picks U or V, with NV21 putting V first.
        planes.u = chroma ? chroma + (swapped ? 1 : 0) : nullptr;
        planes.v = chroma ? chroma + (swapped ? 0 : 1) : nullptr;
        planes.chromaStep = 2;
    }
    // A missing plane or a failed allocation returns false, after unmapping, so takeFrame falls
    // back to the QImage path.
    const bool done = planes.y && planes.u && planes.v && image.allocate(frame.width(), frame.height(), 4);
    if (done)
        yuv420ToRgba(planes, frame.width(), frame.height(), yuvMatrixOf(frame.surfaceFormat()), image.data());
    frame.unmap();
    return done;
}

} // namespace

void QtMediaBackend::takeFrame(const QVideoFrame& frame)
{
    if (!m_open || !frame.isValid())
        return;
    if (convertYuvFrame(frame, m_frame)) {
        if (m_listener)
            m_listener->mediaFrameReady();
        return;
    }
    // Other formats go through QImage, and rows are copied in reverse so that m_frame holds the
    // bottom row first; e.g. with height 4, row 0 goes to row 3.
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
    destroyPlayer();
    // State is reset before the existence check, so a missing file leaves the backend open with no
    // player, and play, seek and the queries then do nothing.
    m_frame.release();
    m_loadedReported = false;
    m_open = true;
    // Only ever a local file: the name is a path, never a URL.
    const QString file = QFileInfo(QString::fromUtf8(path.c_str())).absoluteFilePath();
    if (!QFileInfo::exists(file)) {
        if (m_listener)
            m_listener->mediaError("the file does not exist");
        return;
    }
    makePlayer();
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->pause(); // ready on the first frame
}

void QtMediaBackend::close()
{
    m_open = false;
    m_loadedReported = false;
    m_frame.release();
    if (!m_player)
        return;
    {
        // The decoded frames were allocated on the pipeline's threads, in heaps of their own.
        const HeapReturnScope giveBack;
        destroyPlayer();
    }
    releaseFreedMemory();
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
    // With no player, or after close, both position and duration read as 0.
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
    // Asks the system's audio devices, not the player, so it answers even with nothing open.
    return !QMediaDevices::audioOutputs().isEmpty();
}
