/*
 * Forwards every MediaBackend call to a player made by a module loaded on demand. start() makes
 * that player once. Until then, calls do nothing and queries return zero, false or an empty frame.
 * Only open() and hasAudioOutput() cause loading.
 */
#include <foundation/MediaModule.h>

#include <foundation/PluginModule.h>

MediaModuleBackend::MediaModuleBackend() = default;
MediaModuleBackend::~MediaModuleBackend() = default;

bool MediaModuleBackend::start() const
{
    if (m_backend)
        return true;
    // A failed load is remembered in m_error, so later calls return false at once and never try
    // the module again.
    if (!m_error.empty())
        return false;
    QString error;
    const auto create = reinterpret_cast<CreateMediaBackendFunction>(
        loadPluginModuleFunction(mediaModuleName, mediaCreateSymbol, &error));
    if (!create) {
        m_error = "the movie and sound player is unavailable: " + error.toStdString();
        return false;
    }
    m_backend.reset(create());
    // The listener may have been set before the player existed, so it is passed on here.
    m_backend->setListener(m_listener);
    return true;
}

void MediaModuleBackend::setListener(Listener* listener)
{
    m_listener = listener;
    if (m_backend)
        m_backend->setListener(listener);
}

void MediaModuleBackend::open(const std::string& path)
{
    if (start())
        m_backend->open(path);
    else if (m_listener)
        m_listener->mediaError(m_error);
}

void MediaModuleBackend::close()
{
    if (m_backend)
        m_backend->close();
}

void MediaModuleBackend::play()
{
    if (m_backend)
        m_backend->play();
}

void MediaModuleBackend::pause()
{
    if (m_backend)
        m_backend->pause();
}

void MediaModuleBackend::seek(int64_t positionMs)
{
    if (m_backend)
        m_backend->seek(positionMs);
}

int64_t MediaModuleBackend::positionMs() const
{
    return m_backend ? m_backend->positionMs() : 0;
}

int64_t MediaModuleBackend::durationMs() const
{
    return m_backend ? m_backend->durationMs() : 0;
}

bool MediaModuleBackend::hasVideo() const
{
    return m_backend && m_backend->hasVideo();
}

bool MediaModuleBackend::hasAudioOutput() const
{
    return start() && m_backend->hasAudioOutput();
}

const Image& MediaModuleBackend::latestFrame() const
{
    return m_backend ? m_backend->latestFrame() : m_noFrame;
}
